/*
 * Holds the cell-level rules of the region table: vertex header names, goal texts in both
 * directions, cell trimming, and splitting a vertex cell into its x and y numbers. White space is
 * looked up by byte, so UTF-8 bytes of 0x80 and above are never white space.
 */
#include "vorelith/exchange/region_table.hpp"

#include <array>

#include "vorelith/text/number_text.hpp"

namespace vorelith {

namespace {

// goal_mode_text indexes this by the mode's value and goal_mode_from_text casts the index back, so
// its order must follow GoalMode.
constexpr std::array<std::string_view, 3> kGoalModeTexts = {"Off", "Convergence", "Monitoring"};

// ASCII white space: space, tab, line feed, vertical tab, form feed, carriage return. Looked up, since the
// cells of a table are scanned character by character.
constexpr std::array<bool, 256> kWhiteSpace = [] {
  std::array<bool, 256> white{};
  for (const unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) white[c] = true;
  return white;
}();

bool is_white_space(char c) { return kWhiteSpace[static_cast<unsigned char>(c)]; }

}  // namespace

std::string vertex_header(std::size_t k) { return "vert" + std::to_string(k); }

std::string_view goal_mode_text(GoalMode mode) { return kGoalModeTexts[static_cast<std::size_t>(mode)]; }

std::optional<GoalMode> goal_mode_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kGoalModeTexts.size(); ++i) {
    if (text == kGoalModeTexts[i]) return static_cast<GoalMode>(i);
  }
  return std::nullopt;
}

// Returns a view into the caller's text.
std::string_view trim_white_space(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && is_white_space(text[first])) ++first;
  while (last > first && is_white_space(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// For "1.5 -2 1" this gives (1.5, -2); the third piece is ignored.
std::optional<Point2D> vertex_point(std::string_view cell) {
  const auto pieces = vertex_pieces(cell);
  if (!pieces) return std::nullopt;
  const auto x = parse_decimal_number(pieces->x);
  const auto y = parse_decimal_number(pieces->y);
  if (!x || !y) return std::nullopt;
  return Point2D{*x, *y};
}

std::optional<VertexPieces> vertex_pieces(std::string_view cell) {
  std::string_view pieces[2];
  std::size_t i = 0;
  for (std::string_view& piece : pieces) {
    while (i < cell.size() && is_white_space(cell[i])) ++i;
    const std::size_t start = i;
    while (i < cell.size() && !is_white_space(cell[i])) ++i;
    // An empty run means the cell ended first, so "  7  " gives none.
    if (i == start) return std::nullopt;
    piece = cell.substr(start, i - start);
  }
  return VertexPieces{pieces[0], pieces[1]};
}

}  // namespace vorelith

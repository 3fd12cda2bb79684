#include "vorelith/exchange/region_table.hpp"

#include <array>

namespace vorelith {

namespace {

constexpr std::array<std::string_view, 3> kGoalModeTexts = {"Off", "Convergence", "Monitoring"};

bool is_white_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string vertex_header(std::size_t k) { return "vert" + std::to_string(k); }

std::string_view goal_mode_text(GoalMode mode) { return kGoalModeTexts[static_cast<std::size_t>(mode)]; }

std::optional<GoalMode> goal_mode_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kGoalModeTexts.size(); ++i) {
    if (text == kGoalModeTexts[i]) return static_cast<GoalMode>(i);
  }
  return std::nullopt;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && is_white_space(text[first])) ++first;
  while (last > first && is_white_space(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::optional<VertexPieces> vertex_pieces(std::string_view cell) {
  std::string_view pieces[2];
  std::size_t i = 0;
  for (std::string_view& piece : pieces) {
    while (i < cell.size() && is_white_space(cell[i])) ++i;
    const std::size_t start = i;
    while (i < cell.size() && !is_white_space(cell[i])) ++i;
    if (i == start) return std::nullopt;
    piece = cell.substr(start, i - start);
  }
  return VertexPieces{pieces[0], pieces[1]};
}

}  // namespace vorelith

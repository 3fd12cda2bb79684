/*
 * Text helpers for region tables: "vert" headers numbered by k, goal-mode names to and from their
 * enum, and trimming or splitting on the six ASCII white-space characters. Trimmed and split
 * results are views into the given text.
 */
#include "vorelith/region_table.hpp"

#include <array>

namespace vorelith {

namespace {

// Both directions convert by index, so this order must follow GoalMode's values.
constexpr std::array<std::string_view, 3> kGoalModeTexts = {"Off", "Convergence", "Monitoring"};
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

}  // namespace

std::string vertex_header(std::size_t k) { return "vert" + std::to_string(k); }

std::string_view goal_mode_text(GoalMode mode) { return kGoalModeTexts[static_cast<std::size_t>(mode)]; }

std::optional<GoalMode> goal_mode_from_text(std::string_view text) {
  for (std::size_t i = 0; i < kGoalModeTexts.size(); ++i) {
    // The match is exact and case-sensitive: "off" gives none.
    if (text == kGoalModeTexts[i]) return static_cast<GoalMode>(i);
  }
  return std::nullopt;
}

std::string_view trim_white_space(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kWhiteSpace);
  // An empty or all-white-space text gives an empty view.
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(kWhiteSpace);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = text.find_first_not_of(kWhiteSpace);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(kWhiteSpace, start);
    // Runs of white space yield no empty pieces: " a  b " gives "a" and "b".
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(kWhiteSpace, end);
  }
  return pieces;
}

}  // namespace vorelith

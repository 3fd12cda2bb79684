#pragma once

// Lists of grid cells drawn in code, for the suites that turn cells into outlines.

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith::cell_patterns {

using Cells = std::vector<Cell>;

// The cells (i, j) of an n x n square that `chosen` picks, each listed `repeats` times in a row.
inline Cells pattern(std::uint32_t n, const std::function<bool(std::uint32_t, std::uint32_t)>& chosen,
                     int repeats = 1) {
  Cells cells;
  for (std::uint32_t i = 0; i < n; ++i) {
    for (std::uint32_t j = 0; j < n; ++j) {
      for (int r = 0; r < repeats && chosen(i, j); ++r) cells.push_back({i, j});
    }
  }
  return cells;
}

// About `percent` of the cells of an n x n square, drawn from `seed`.
inline Cells random_cells(std::uint32_t n, unsigned percent, unsigned seed, int repeats = 1) {
  std::mt19937 random(seed);
  return pattern(
      n, [&](std::uint32_t, std::uint32_t) { return random() % 100 < percent; }, repeats);
}

// A square spiral of cells with a gap of one cell between its turns, from the centre of an n x n square.
inline Cells spiral(std::uint32_t n) {
  Cells cells;
  std::uint32_t i = n / 2;
  std::uint32_t j = n / 2;
  const std::array<int, 4> step_i = {1, 0, -1, 0};
  const std::array<int, 4> step_j = {0, 1, 0, -1};
  for (std::uint32_t length = 2, turn = 0; length < n - 2; length += turn % 2 == 1 ? 2 : 0, ++turn) {
    for (std::uint32_t k = 0; k < length; ++k) {
      cells.push_back({i, j});
      i += static_cast<std::uint32_t>(step_i[turn % 4]);
      j += static_cast<std::uint32_t>(step_j[turn % 4]);
    }
  }
  return cells;
}

}  // namespace vorelith::cell_patterns

#pragma once

// Lists of grid cells drawn in code, for the suites that turn cells into outlines.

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

}  // namespace vorelith::cell_patterns

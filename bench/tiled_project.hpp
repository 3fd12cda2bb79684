#pragma once

// A tiled floorplan on the large die: 100 columns by 60 rows of tiles that fill the die without gaps. The
// boundary between two tiles of a column is a staircase of 8 steps that both tiles share whole; tiles side by
// side share parts of their vertical edges, since the staircases of neighbouring columns end at different
// heights. 6,000 tiles of 32 vertices (18 along the die's bottom and top edges), 189,200 in all, under a
// die-wide background region.

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "large_project.hpp"

namespace vorelith::bench {

inline constexpr std::uint32_t kTileColumns = 100;
inline constexpr std::uint32_t kTileRows = 60;
inline constexpr std::uint32_t kTileWidthCells = kCellsPerSide / kTileColumns;
inline constexpr std::uint32_t kStairSteps = 8;
inline constexpr int kStairAmplitudeCells = 3;

// One staircase from the left to the right edge of a column, as lattice points (in cells).
struct Staircase {
  std::vector<std::uint32_t> x;
  std::vector<std::uint32_t> y;
};

// The boundary above row `row` of tiles: flat at the die's edges, else 8 steps of distinct heights around
// the row's nominal height.
inline Staircase staircase(std::uint32_t column, std::uint32_t row, std::mt19937& random) {
  const std::uint32_t x0 = column * kTileWidthCells;
  const auto nominal = static_cast<int>(row * kCellsPerSide / kTileRows);
  Staircase s;
  if (row == 0 || row == kTileRows) {
    s.x = {x0, x0 + kTileWidthCells};
    s.y = {static_cast<std::uint32_t>(nominal), static_cast<std::uint32_t>(nominal)};
    return s;
  }
  // Step k spans [x0 + cut[k], x0 + cut[k + 1]): 7 inner cuts chosen among the 9 inner cell borders.
  std::vector<std::uint32_t> cuts;
  for (std::uint32_t c = 1; c < kTileWidthCells; ++c) cuts.push_back(c);
  std::shuffle(cuts.begin(), cuts.end(), random);
  cuts.resize(kStairSteps - 1);
  std::sort(cuts.begin(), cuts.end());
  cuts.insert(cuts.begin(), 0);
  cuts.push_back(kTileWidthCells);
  std::uniform_int_distribution<int> offset(-kStairAmplitudeCells, kStairAmplitudeCells);
  int previous = nominal + kStairAmplitudeCells + 1;
  for (std::uint32_t k = 0; k < kStairSteps; ++k) {
    int height = nominal + offset(random);
    while (height == previous) height = nominal + offset(random);
    previous = height;
    for (const std::uint32_t cut : {cuts[k], cuts[k + 1]}) {
      s.x.push_back(x0 + cut);
      s.y.push_back(static_cast<std::uint32_t>(height));
    }
  }
  return s;
}

inline VorelithProject tiled_project() {
  VorelithProject project = large_project();
  project.regions.resize(1);  // the die-wide background
  std::mt19937 random(6000);
  std::vector<std::vector<Staircase>> boundaries(kTileColumns);
  for (std::uint32_t column = 0; column < kTileColumns; ++column) {
    for (std::uint32_t row = 0; row <= kTileRows; ++row)
      boundaries[column].push_back(staircase(column, row, random));
  }
  const auto at = [](std::uint32_t i, std::uint32_t j) { return Point2D{i * kCellM, j * kCellM}; };
  for (std::uint32_t row = 0; row < kTileRows; ++row) {
    for (std::uint32_t column = 0; column < kTileColumns; ++column) {
      const Staircase& bottom = boundaries[column][row];
      const Staircase& top = boundaries[column][row + 1];
      DieRegion tile = project.regions.front();
      const std::size_t k = project.regions.size();
      tile.id = "tile-" + std::to_string(k);
      tile.name = "Tile " + std::to_string(k);
      tile.priority = 1 + static_cast<std::int32_t>(k % 3);
      tile.leakage_model_id = model_id(project.leakage_models[k % project.leakage_models.size()]);
      tile.polygon.vertices.clear();
      for (std::size_t p = 0; p < bottom.x.size(); ++p)
        tile.polygon.vertices.push_back(at(bottom.x[p], bottom.y[p]));
      for (std::size_t p = top.x.size(); p-- > 0;) tile.polygon.vertices.push_back(at(top.x[p], top.y[p]));
      project.regions.push_back(std::move(tile));
    }
  }
  return project;
}

}  // namespace vorelith::bench

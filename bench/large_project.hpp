/*
 * Builds one fixed large project from inline helpers. large_project sets the die, the grid and
 * five leakage models, adds the die-wide region, then walks the slots in row-major order. For each
 * slot it asks slot_rectangle, slot_polygon or slot_cells for vertices in metres, placed from the
 * slot's lower-left corner. One mt19937 seeded 5000 first shuffles the slot kinds and then feeds
 * every slot_cells call in slot order, so adding or reordering a draw changes every cell-built
 * outline after it.
 */
#pragma once

// The large project of the performance budget: a 50 x 50 mm die with a 1000 x 1000 grid, a die-wide
// background region and 4,999 regions in slots of 10 x 20 cells (rectangles that fill their slot,
// 50-vertex polygons inside it and cell-built outlines across it), 200,000 vertices in all.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith::bench {

inline constexpr double kDieSideM = 0.05;
inline constexpr std::uint32_t kCellsPerSide = 1000;
// Cells are 0.05 / 1000 = 0.00005 m, 50 micrometres a side.
inline constexpr double kCellM = kDieSideM / kCellsPerSide;
inline constexpr std::uint32_t kSlotColumns = 100;
inline constexpr std::uint32_t kSlotRows = 50;
inline constexpr std::uint32_t kSlotWidthCells = 10;
// 100 slots of 10 cells across and 50 slots of 20 cells up tile the 1000 x 1000 grid exactly, each
// slot 0.5 mm by 1 mm.
inline constexpr std::uint32_t kSlotHeightCells = 20;
inline constexpr std::size_t kRectangles = 651;
// Of the 4,999 slots, 651 rectangles and 2,348 polygons leave 2,000 cell-built outlines: 651 × 4 +
// 2,348 × 50 + 2,000 × 40 = 200,004 vertices, plus the background's 4.
inline constexpr std::size_t kPolygons = 2348;
inline constexpr std::size_t kPolygonVertices = 50;

inline std::vector<Point2D> slot_rectangle(double x0, double y0) {
  const double x1 = x0 + kSlotWidthCells * kCellM;
  const double y1 = y0 + kSlotHeightCells * kCellM;
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

inline std::vector<Point2D> slot_polygon(double x0, double y0) {
  // Half-axes of 0.45 slot, 0.225 mm and 0.45 mm, keep the ellipse 5 % of the slot inside each
  // edge.
  const double rx = 0.45 * kSlotWidthCells * kCellM;
  const double ry = 0.45 * kSlotHeightCells * kCellM;
  const double cx = x0 + kSlotWidthCells * kCellM / 2;
  const double cy = y0 + kSlotHeightCells * kCellM / 2;
  std::vector<Point2D> v;
  for (std::size_t k = 0; k < kPolygonVertices; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / kPolygonVertices;
    v.push_back({cx + rx * std::cos(angle), cy + ry * std::sin(angle)});
  }
  return v;
}

// Each column of cells runs from a bottom step to a top step, neighbouring steps differing: 40 vertices.
inline std::vector<Point2D> slot_cells(std::uint32_t slot_x, std::uint32_t slot_y, std::mt19937& random) {
  std::uniform_int_distribution<std::uint32_t> bottom(0, 9);
  // Bottoms lie in 0 to 9 and tops in 11 to 20, so every column spans at least two cells, and the
  // bottom walk never meets the top walk.
  std::uniform_int_distribution<std::uint32_t> top(11, 20);
  std::vector<std::uint32_t> bottoms;
  std::vector<std::uint32_t> tops;
  for (std::uint32_t i = 0; i < kSlotWidthCells; ++i) {
    std::uint32_t b = bottom(random);
    std::uint32_t t = top(random);
    while (!bottoms.empty() && b == bottoms.back()) b = bottom(random);
    while (!tops.empty() && t == tops.back()) t = top(random);
    bottoms.push_back(b);
    tops.push_back(t);
  }
  const std::uint32_t cx = slot_x * kSlotWidthCells;
  const std::uint32_t cy = slot_y * kSlotHeightCells;
  const auto at = [](std::uint32_t i, std::uint32_t j) { return Point2D{i * kCellM, j * kCellM}; };
  std::vector<Point2D> v;
  // The bottom is walked left to right and the top right to left, two vertices per column each
  // way, so the 40 vertices run counter-clockwise. With bottoms 3 then 5, the walk goes (0,3),
  // (1,3), (1,5), (2,5) in cells.
  for (std::uint32_t i = 0; i < kSlotWidthCells; ++i) {
    v.push_back(at(cx + i, cy + bottoms[i]));
    v.push_back(at(cx + i + 1, cy + bottoms[i]));
  }
  for (std::uint32_t i = kSlotWidthCells; i-- > 0;) {
    v.push_back(at(cx + i + 1, cy + tops[i]));
    v.push_back(at(cx + i, cy + tops[i]));
  }
  return v;
}

inline VorelithProject large_project() {
  VorelithProject project = default_project();
  project.die = Die{"Die", kDieSideM, kDieSideM, 0.0008, 0, 0};
  project.grid = GridDefinition{kCellsPerSide, kCellsPerSide, kCellsPerSide, kCellM, kCellM, true};
  for (int k = 0; k < 3; ++k) {
    project.leakage_models.push_back(AnalyticalLeakageModel{"a" + std::to_string(k),
                                                            "Analytical " + std::to_string(k), 298.15,
                                                            0.01 * (k + 1), 1.0, 0.02, 423.15});
  }
  for (int k = 0; k < 2; ++k) {
    project.leakage_models.push_back(TableLeakageModel{"t" + std::to_string(k),
                                                       "Table " + std::to_string(k),
                                                       298.15,
                                                       0.02,
                                                       {{273.15, 0.5}, {298.15, 1}, {398.15, 4}},
                                                       Extrapolation::clamp,
                                                       423.15});
  }
  // k is taken before the push, so the background is region-0. Models are assigned round-robin
  // over the five, and every seventh region, the background included, gets a leakage override.
  const auto add = [&](std::vector<Point2D> vertices, std::int32_t priority) {
    const std::size_t k = project.regions.size();
    DieRegion r;
    r.id = "region-" + std::to_string(k);
    r.name = "Region " + std::to_string(k);
    r.polygon.vertices = std::move(vertices);
    r.dynamic_power_w = 0.001 * static_cast<double>(k % 17);
    r.derating_factor = 1;
    r.leakage_model_id = model_id(project.leakage_models[k % project.leakage_models.size()]);
    if (k % 7 == 0) r.leakage_power_at_t0_override_w = 0.005;
    r.priority = priority;
    r.color = "#4080c0";
    project.regions.push_back(std::move(r));
  };
  add({{0, 0}, {kDieSideM, 0}, {kDieSideM, kDieSideM}, {0, kDieSideM}}, 100);

  std::mt19937 random(5000);
  // Starts as 4,999 kinds, all 2. The first 651 become 0 and the next 2,348 become 1 before the
  // shuffle scatters them.
  std::vector<int> kinds(kSlotColumns * kSlotRows - 1, 2);
  std::fill_n(kinds.begin(), kRectangles, 0);
  std::fill_n(kinds.begin() + kRectangles, kPolygons, 1);
  std::shuffle(kinds.begin(), kinds.end(), random);
  for (std::size_t slot = 0; slot < kinds.size(); ++slot) {
    // Slots go row-major: slot 123 is column 23 of row 1, at x0 = 23 × 10 × 50 µm = 11.5 mm and y0
    // = 1 mm. Only 4,999 slots are filled, so the top-right slot holds nothing but the background.
    const auto sx = static_cast<std::uint32_t>(slot % kSlotColumns);
    const auto sy = static_cast<std::uint32_t>(slot / kSlotColumns);
    const double x0 = sx * kSlotWidthCells * kCellM;
    const double y0 = sy * kSlotHeightCells * kCellM;
    switch (kinds[slot]) {
      case 0:
        add(slot_rectangle(x0, y0), 1);
        break;
      case 1:
        add(slot_polygon(x0, y0), 1);
        break;
      default:
        add(slot_cells(sx, sy, random), 1);
        break;
    }
  }
  return project;
}

}  // namespace vorelith::bench

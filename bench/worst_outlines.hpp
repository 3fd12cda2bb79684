#pragma once

// Projects of one region whose outline is a worst case for per-vertex work: a star of alternating long and
// short spikes around one centre (its edges' boxes all overlap near the centre), a flower of petals that
// all touch at one centre, a saw of long thin spikes along one axis, and a comb of long teeth on a bar.
// Each has a million vertices on a 10 x 10 mm die with a 1000 x 1000 grid.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith::bench {

inline constexpr std::size_t kWorstOutlineVertices = 1'000'000;
inline constexpr double kWorstDieSideM = 0.01;
inline constexpr std::uint32_t kWorstGridCells = 1000;

// Vertices alternate between the outer and the inner radius, evenly spread in angle.
inline std::vector<Point2D> star_outline(std::size_t vertices) {
  const double centre = kWorstDieSideM / 2;
  const double outer = 0.45 * kWorstDieSideM;
  const double inner = 0.05 * kWorstDieSideM;
  std::vector<Point2D> v;
  v.reserve(vertices);
  for (std::size_t k = 0; k < vertices; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(vertices);
    const double radius = k % 2 == 0 ? outer : inner;
    v.push_back({centre + radius * std::cos(angle), centre + radius * std::sin(angle)});
  }
  return v;
}

// Petals that all start and end at the die's centre: every edge touches the others there. The vertices lie
// on a lattice of 2^-32 m, on which the crossing test's products are exact.
inline std::vector<Point2D> flower_outline(std::size_t vertices) {
  const std::size_t petals = vertices / 3;
  const double lattice = 0x1p-32;
  const auto on_lattice = [&](double c) { return std::round(c / lattice) * lattice; };
  const double centre = on_lattice(kWorstDieSideM / 2);
  const double radius = 0.45 * kWorstDieSideM;
  std::vector<Point2D> v;
  v.reserve(3 * petals);
  for (std::size_t k = 0; k < petals; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(petals);
    const double width = std::numbers::pi / static_cast<double>(petals);
    v.push_back({centre, centre});
    for (const double a : {angle, angle + width}) {
      v.push_back({on_lattice(centre + radius * std::cos(a)), on_lattice(centre + radius * std::sin(a))});
    }
  }
  return v;
}

// Spikes along x, each rising from the base line to near the die's top, closed under the base.
inline std::vector<Point2D> saw_outline(std::size_t vertices) {
  const std::size_t spikes = (vertices - 3) / 2;
  const double left = 0.05 * kWorstDieSideM;
  const double pitch = 0.9 * kWorstDieSideM / static_cast<double>(spikes);
  const double base = 0.1 * kWorstDieSideM;
  const double top = 0.95 * kWorstDieSideM;
  std::vector<Point2D> v;
  v.reserve(2 * spikes + 3);
  for (std::size_t k = 0; k < spikes; ++k) {
    v.push_back({left + pitch * static_cast<double>(k), base});
    v.push_back({left + pitch * (static_cast<double>(k) + 0.5), top});
  }
  const double right = left + pitch * static_cast<double>(spikes);
  v.push_back({right, base});
  v.push_back({right, 0.05 * kWorstDieSideM});
  v.push_back({left, 0.05 * kWorstDieSideM});
  return v;
}

// Teeth as wide as the gaps between them, standing on a bar: axis-aligned edges only, counter-clockwise.
inline std::vector<Point2D> comb_outline(std::size_t vertices) {
  const std::size_t teeth = vertices / 4;
  const double left = 0.05 * kWorstDieSideM;
  const double pitch = 0.9 * kWorstDieSideM / (static_cast<double>(teeth) - 0.5);
  const double bottom = 0.05 * kWorstDieSideM;
  const double bar = 0.1 * kWorstDieSideM;
  const double top = 0.95 * kWorstDieSideM;
  const auto tooth_left = [&](std::size_t k) { return left + pitch * static_cast<double>(k); };
  std::vector<Point2D> v;
  v.reserve(4 * teeth);
  v.push_back({left, bottom});
  v.push_back({tooth_left(teeth - 1) + pitch / 2, bottom});
  for (std::size_t k = teeth; k-- > 0;) {
    const double x0 = tooth_left(k);
    const double x1 = x0 + pitch / 2;
    if (k + 1 < teeth) v.push_back({x1, bar});
    v.push_back({x1, top});
    v.push_back({x0, top});
    if (k > 0) v.push_back({x0, bar});
  }
  return v;
}

inline VorelithProject one_region_project(std::vector<Point2D> outline) {
  VorelithProject project = default_project();
  project.die.length_x_m = project.die.width_y_m = kWorstDieSideM;
  const double cell = kWorstDieSideM / kWorstGridCells;
  project.grid = GridDefinition{kWorstGridCells, kWorstGridCells, kWorstGridCells, cell, cell, true};
  DieRegion region;
  region.id = "worst";
  region.name = "Worst";
  region.polygon.vertices = std::move(outline);
  region.dynamic_power_w = 1;
  region.derating_factor = 1;
  region.priority = 1;
  region.color = "#4f8ef7";
  project.regions.push_back(std::move(region));
  return project;
}

}  // namespace vorelith::bench

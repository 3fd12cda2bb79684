#pragma once

// The grid rule (N cells on the die's longer edge) and the conversion of grid cells into outlines.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "vorelith/model/model.hpp"
#include "vorelith/model/record_fields.hpp"

namespace vorelith {

inline constexpr std::uint32_t kMinGridCount = 1;
inline constexpr std::uint32_t kMaxGridCount = 1000;

// The outlines built from cells: outer ones counter-clockwise, holes clockwise. Only written.
struct PolygonSet {
  std::vector<Polygon2D> outer;
  std::vector<Polygon2D> holes;
  friend bool operator==(const PolygonSet&, const PolygonSet&) = default;
};
template <>
struct Fields<PolygonSet> {
  static constexpr std::string_view name = "PolygonSet";
  static constexpr auto list =
      std::tuple{field("outer", &PolygonSet::outer), field("holes", &PolygonSet::holes)};
};

// The grid for a die of the given extents with N cells on its longer edge: pitch = longer edge / N, each
// count rounded half away from zero and raised to 1, `snapEnabled` true. Checks nothing, so it also covers
// the degenerate values a project file may hold: N = 0 gives an infinite pitch; a count that is not a number
// or is negative counts as 0, one beyond u32 as the largest u32, before being raised to 1.
GridDefinition compute_grid(double length_x_m, double width_y_m, std::uint32_t longest_edge_count);

// The cells with repeats left out, in the order of their first occurrence.
std::vector<Cell> distinct_cells(std::span<const Cell> cells);

// Whether the cells lie far above every tolerance of the polygon clean-up (kPlainCellM on each side), so that
// an outline is the turns of its boundary loop as they stand.
bool has_plain_cells(const GridDefinition& grid, const Die& die);

// The coordinates of grid corner (i, j), measured from (0, 0) whatever the die's origin: i * length / nx and
// j * width / ny.
double corner_x_m(const GridDefinition& grid, const Die& die, std::uint64_t i);
double corner_y_m(const GridDefinition& grid, const Die& die, std::uint64_t j);

// The outlines of a set of distinct cells, corners measured from (0, 0) whatever the die's origin (corner
// (i, j) at i * length / nx, j * width / ny). Every outline is simple: a boundary that passes a corner twice
// is split there. None when an outline does not survive the polygon clean-up.
std::optional<PolygonSet> cells_to_rings(const GridDefinition& grid, const Die& die,
                                         std::span<const Cell> distinct);

}  // namespace vorelith

#include "vorelith/geometry/grid.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>

#include "vorelith/geometry/geometry.hpp"

namespace vorelith {

namespace {

// Whole count from a measured ratio: halves away from zero, not-a-number and negatives as 0, clamped to u32,
// then at least 1.
std::uint32_t cell_count(double ratio) {
  const double rounded = std::round(ratio);
  if (!(rounded >= 0)) return 1;
  if (rounded >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return std::max<std::uint32_t>(static_cast<std::uint32_t>(rounded), 1);
}

// A corner of the grid lattice; i + 1 of the last u32 cell needs 33 bits.
struct Corner {
  std::uint64_t i = 0;
  std::uint64_t j = 0;
  friend bool operator==(const Corner&, const Corner&) = default;
};

struct CornerHash {
  std::size_t operator()(const Corner& c) const noexcept {
    std::uint64_t h = c.i * 0x9E3779B97F4A7C15ULL ^ c.j;
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ULL;
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

// Unit steps in counter-clockwise order, so that direction + 1 is a left turn and direction + 2 turns back.
enum Direction : unsigned { east, north, west, south };
constexpr std::array<std::array<int, 2>, 4> kSteps = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

Corner step(const Corner& c, unsigned direction) {
  return {c.i + static_cast<std::uint64_t>(kSteps[direction][0]),
          c.j + static_cast<std::uint64_t>(kSteps[direction][1])};
}

unsigned opposite(unsigned direction) { return (direction + 2) % 4; }

// The boundary edges leaving one corner: bit d set when the edge in direction d is there, bit d + 4 once it
// is used by a loop.
struct CornerEdges {
  std::uint8_t bits = 0;

  bool has(unsigned d) const { return (bits >> d) & 1U; }
  bool unused(unsigned d) const { return has(d) && !((bits >> (d + 4)) & 1U); }
  void add(unsigned d) { bits = static_cast<std::uint8_t>(bits | (1U << d)); }
  void remove(unsigned d) { bits = static_cast<std::uint8_t>(bits & ~(1U << d)); }
  void use(unsigned d) { bits = static_cast<std::uint8_t>(bits | (1U << (d + 4))); }
  int edge_count() const { return std::popcount(static_cast<unsigned>(bits & 0xFU)); }
};

using EdgeSet = std::pmr::unordered_map<Corner, CornerEdges, CornerHash>;

// Every cell brings its four edges counter-clockwise; an edge whose opposite is already there cancels it, so
// what remains lies between a chosen and an unchosen cell, with the chosen cell on its left. The edges are
// kept under their start corner, which is also the listing by corner that the tracing needs.
EdgeSet boundary_edges(std::span<const Cell> cells, std::pmr::memory_resource* memory) {
  EdgeSet edges(memory);
  edges.reserve(cells.size() * 2);
  for (const Cell& cell : cells) {
    const Corner corners[4] = {
        {cell.i, cell.j}, {cell.i + 1ULL, cell.j}, {cell.i + 1ULL, cell.j + 1ULL}, {cell.i, cell.j + 1ULL}};
    for (unsigned d = east; d <= south; ++d) {
      const auto end = edges.find(corners[(d + 1) % 4]);
      if (end != edges.end() && end->second.has(opposite(d))) {
        end->second.remove(opposite(d));
      } else {
        edges[corners[d]].add(d);
      }
    }
  }
  return edges;
}

// Left turn first, then straight on, then right, then back.
unsigned next_direction(const CornerEdges& edges, unsigned current) {
  for (const unsigned turn : {1U, 0U, 3U, 2U}) {
    const unsigned d = (current + turn) % 4;
    if (edges.unused(d)) return d;
  }
  return 4;
}

using CornerLoop = std::vector<Corner>;

// Follows unused edges from `first` (direction `d`) until the loop returns to its first corner or no unused
// edge leaves the corner reached. Wherever the walk comes back to a corner it already passed, the part walked
// since then is cut off as a loop of its own, so that every loop is simple whichever edge the walk began
// with. Only corners with two edges leaving them can be passed twice.
void trace_loops(EdgeSet& edges, Corner first, CornerEdges& first_edges, unsigned d,
                 std::vector<CornerLoop>& loops) {
  CornerLoop path{first};
  std::unordered_map<Corner, std::size_t, CornerHash> shared_corner_at;
  first_edges.use(d);
  Corner corner = first;
  for (;;) {
    corner = step(corner, d);
    if (corner == first) break;
    const auto found = edges.find(corner);
    if (found == edges.end()) break;
    CornerEdges& leaving = found->second;
    if (leaving.edge_count() > 1) {
      const auto [seen, inserted] = shared_corner_at.try_emplace(corner, path.size());
      if (!inserted) {
        const std::size_t start = seen->second;
        loops.emplace_back(path.begin() + static_cast<std::ptrdiff_t>(start), path.end());
        for (std::size_t k = start + 1; k < path.size(); ++k) shared_corner_at.erase(path[k]);
        path.resize(start);
      }
    }
    path.push_back(corner);
    d = next_direction(leaving, d);
    if (d > south) break;
    leaving.use(d);
  }
  loops.push_back(std::move(path));
}

}  // namespace

GridDefinition compute_grid(double length_x_m, double width_y_m, std::uint32_t longest_edge_count) {
  const double longer = (length_x_m < width_y_m || std::isnan(length_x_m)) ? width_y_m : length_x_m;
  const double pitch = longer / longest_edge_count;
  GridDefinition grid;
  grid.longest_edge_count = longest_edge_count;
  grid.nx = cell_count(length_x_m / pitch);
  grid.ny = cell_count(width_y_m / pitch);
  grid.cell_size_x_m = length_x_m / grid.nx;
  grid.cell_size_y_m = width_y_m / grid.ny;
  grid.snap_enabled = true;
  return grid;
}

std::vector<Cell> distinct_cells(std::span<const Cell> cells) {
  std::unordered_set<std::uint64_t> seen;
  seen.reserve(cells.size());
  std::vector<Cell> distinct;
  distinct.reserve(cells.size());
  for (const Cell& cell : cells) {
    if (seen.insert(static_cast<std::uint64_t>(cell.i) << 32 | cell.j).second) distinct.push_back(cell);
  }
  return distinct;
}

std::optional<PolygonSet> cells_to_rings(const GridDefinition& grid, const Die& die,
                                         std::span<const Cell> distinct) {
  // The edge set lives and dies with this call: its nodes come from one arena instead of one allocation each.
  std::pmr::monotonic_buffer_resource arena;
  EdgeSet edges = boundary_edges(distinct, &arena);
  std::vector<CornerLoop> loops;
  for (auto& [corner, leaving] : edges) {
    for (unsigned d = east; d <= south; ++d) {
      if (leaving.unused(d)) trace_loops(edges, corner, leaving, d, loops);
    }
  }

  PolygonSet rings;
  std::vector<Point2D> points;
  for (const CornerLoop& loop : loops) {
    if (loop.size() < 3) continue;
    points.clear();
    for (const Corner& c : loop) {
      points.push_back({static_cast<double>(c.i) * die.length_x_m / grid.nx,
                        static_cast<double>(c.j) * die.width_y_m / grid.ny});
    }
    auto cleaned = clean_polygon(points);
    if (!cleaned) return std::nullopt;
    const double area = signed_area(*cleaned);
    if (area > 0) rings.outer.push_back(Polygon2D{std::move(*cleaned)});
    if (area < 0) rings.holes.push_back(Polygon2D{std::move(*cleaned)});
  }
  return rings;
}

}  // namespace vorelith

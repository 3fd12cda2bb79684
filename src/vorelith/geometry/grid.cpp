#include "vorelith/geometry/grid.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vorelith/geometry/box_loops.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/geometry/turn_order.hpp"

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

// The unit step of each direction.
constexpr std::array<std::array<int, 2>, 4> kSteps = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

Corner step(const Corner& c, unsigned direction) {
  return {c.i + static_cast<std::uint64_t>(kSteps[direction][0]),
          c.j + static_cast<std::uint64_t>(kSteps[direction][1])};
}

unsigned opposite(unsigned direction) { return (direction + 2) % 4; }

// The boundary edges leaving one corner, in the bits that kNextDirection reads.
struct CornerEdges {
  std::uint8_t bits = 0;

  bool has(unsigned d) const { return (bits >> d) & 1U; }
  bool unused(unsigned d) const { return has(d) && !(bits & used_bit(d)); }
  void add(unsigned d) { bits = static_cast<std::uint8_t>(bits | (1U << d)); }
  void remove(unsigned d) { bits = static_cast<std::uint8_t>(bits & ~(1U << d)); }
  void use(unsigned d) { bits = static_cast<std::uint8_t>(bits | used_bit(d)); }
  int edge_count() const { return std::popcount(static_cast<unsigned>(bits & 0xFU)); }
};

// The edges of cells spread over a large box with few cells, in a hash map by corner, the same edges as
// BoxLoopTracer's (see there). Edges are kept under their start corner, which is also the listing by corner
// that the tracing needs. Corners passed twice
// by the loop being traced are remembered in a second map.
class SparseEdges {
 public:
  explicit SparseEdges(std::span<const Cell> cells) : edges_(&arena_), seen_at_(&arena_) {
    edges_.reserve(cells.size() * 2);
    for (const Cell& cell : cells) {
      const Corner corners[4] = {
          {cell.i, cell.j}, {cell.i + 1ULL, cell.j}, {cell.i + 1ULL, cell.j + 1ULL}, {cell.i, cell.j + 1ULL}};
      for (unsigned d = east; d <= south; ++d) {
        const auto end = edges_.find(corners[(d + 1) % 4]);
        if (end != edges_.end() && end->second.has(opposite(d))) {
          end->second.remove(opposite(d));
        } else {
          edges_[corners[d]].add(d);
        }
      }
    }
  }

  CornerEdges* at(const Corner& c) {
    const auto found = edges_.find(c);
    return found == edges_.end() ? nullptr : &found->second;
  }
  // The path index under which `c` was first remembered, or `index` when it is new.
  std::size_t remember(const Corner& c, std::size_t index) {
    return seen_at_.try_emplace(c, index).first->second;
  }
  void forget(const Corner& c) { seen_at_.erase(c); }

  template <class Visit>
  void for_each_corner(Visit visit) {
    for (auto& [corner, leaving] : edges_) visit(corner, leaving);
  }

 private:
  // The maps live and die with one conversion: their nodes come from one arena instead of one allocation
  // each.
  std::pmr::monotonic_buffer_resource arena_;
  std::pmr::unordered_map<Corner, CornerEdges, CornerHash> edges_;
  std::pmr::unordered_map<Corner, std::size_t, CornerHash> seen_at_;
};

// The loops found, one after another in one list: loop k ends before ends[k].
struct CornerLoops {
  std::vector<Corner> corners;
  std::vector<std::size_t> ends;

  void add(std::span<const Corner> loop) {
    corners.insert(corners.end(), loop.begin(), loop.end());
    ends.push_back(corners.size());
  }
};

// Follows unused edges from a first corner until the loop returns to it or no unused edge leaves the corner
// reached. Wherever the walk comes back to a corner it already passed, the part walked since then is cut off
// as a loop of its own, so that every loop is simple whichever edge the walk began with. Only corners with
// two edges leaving them can be passed twice. The walk's lists are kept from one loop to the next.
template <class Edges>
class LoopTracer {
 public:
  explicit LoopTracer(Edges& edges) : edges_(edges) {}

  CornerLoops loops() && {
    std::size_t edge_count = 0;  // each edge starts one corner of one loop
    edges_.for_each_corner([&](const Corner&, CornerEdges& leaving) { edge_count += leaving.edge_count(); });
    loops_.corners.reserve(edge_count);
    edges_.for_each_corner([&](const Corner& corner, CornerEdges& leaving) {
      for (unsigned d = east; d <= south; ++d) {
        if (leaving.unused(d)) trace(corner, leaving, d);
      }
    });
    return std::move(loops_);
  }

 private:
  void trace(Corner first, CornerEdges& first_edges, unsigned d) {
    path_.assign(1, first);
    remembered_.clear();
    first_edges.use(d);
    Corner corner = first;
    for (;;) {
      corner = step(corner, d);
      if (corner == first) break;
      CornerEdges* leaving = edges_.at(corner);
      if (leaving == nullptr) break;
      if (leaving->edge_count() > 1) {
        const std::size_t start = edges_.remember(corner, path_.size());
        if (start == path_.size()) {
          remembered_.push_back(corner);
        } else {
          loops_.add(std::span(path_).subspan(start));
          for (std::size_t k = start + 1; k < path_.size(); ++k) edges_.forget(path_[k]);
          path_.resize(start);
        }
      }
      path_.push_back(corner);
      d = kNextDirection[leaving->bits][d];
      if (d == kNoDirection) break;
      leaving->use(d);
    }
    for (const Corner& c : remembered_) edges_.forget(c);
    loops_.add(path_);
  }

  Edges& edges_;
  CornerLoops loops_;
  std::vector<Corner> path_;
  std::vector<Corner> remembered_;
};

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
  std::vector<Cell> distinct;
  distinct.reserve(cells.size());
  if (cells.empty()) return distinct;
  if (const CellBox box = box_of(cells); fills_its_box(cells.size(), box)) {
    std::vector<bool> taken(box.columns() * box.rows());
    for (const Cell& cell : cells) {
      const std::size_t index = (cell.j - box.min_j) * box.columns() + (cell.i - box.min_i);
      if (!taken[index]) {
        taken[index] = true;
        distinct.push_back(cell);
      }
    }
    return distinct;
  }
  std::unordered_set<std::uint64_t> seen;
  seen.reserve(cells.size());
  for (const Cell& cell : cells) {
    if (seen.insert(static_cast<std::uint64_t>(cell.i) << 32 | cell.j).second) distinct.push_back(cell);
  }
  return distinct;
}

bool has_plain_cells(const GridDefinition& grid, const Die& die) {
  const double cell_x_m = die.length_x_m / grid.nx;
  const double cell_y_m = die.width_y_m / grid.ny;
  return std::isfinite(cell_x_m) && std::isfinite(cell_y_m) && cell_x_m > kPlainCellM &&
         cell_y_m > kPlainCellM;
}

double corner_x_m(const GridDefinition& grid, const Die& die, std::uint64_t i) {
  return static_cast<double>(i) * die.length_x_m / grid.nx;
}

double corner_y_m(const GridDefinition& grid, const Die& die, std::uint64_t j) {
  return static_cast<double>(j) * die.width_y_m / grid.ny;
}

std::optional<PolygonSet> cells_to_rings(const GridDefinition& grid, const Die& die,
                                         std::span<const Cell> distinct) {
  // On cells well above the clean-up's tolerances, the clean-up drops exactly the corners a loop runs
  // straight through and keeps every turn: the loop's turns are then its outline as they stand.
  const bool plain_cells = has_plain_cells(grid, die);
  PolygonSet rings;
  std::vector<Point2D> points;
  // False when the outline does not survive the clean-up.
  const auto add_outline = [&](std::span<const Corner> loop) {
    if (loop.size() < 3) return true;
    points.clear();
    for (std::size_t k = 0; k < loop.size(); ++k) {
      const Corner& before = loop[(k + loop.size() - 1) % loop.size()];
      const Corner& c = loop[k];
      const Corner& after = loop[(k + 1) % loop.size()];
      const bool straight = (before.i == c.i && c.i == after.i) || (before.j == c.j && c.j == after.j);
      if (plain_cells && straight) continue;
      points.push_back({corner_x_m(grid, die, c.i), corner_y_m(grid, die, c.j)});
    }
    std::optional<std::vector<Point2D>> outline;
    if (plain_cells) {
      outline = points;
    } else {
      outline = clean_polygon(points);
      if (!outline) return false;
    }
    const double area = signed_area(*outline);
    if (area > 0) rings.outer.push_back(Polygon2D{std::move(*outline)});
    if (area < 0) rings.holes.push_back(Polygon2D{std::move(*outline)});
    return true;
  };

  if (distinct.empty()) return rings;
  const CellBox box = box_of(distinct);
  if (fills_its_box(distinct.size(), box)) {
    BoxLoopTracer tracer;
    tracer.mark(distinct, box);
    const BoxLoops& loops = tracer.trace(plain_cells ? LoopCorners::turns : LoopCorners::every);
    // One loop at a time in grid corners, rather than all of them in a second large list.
    std::vector<Corner> loop;
    for (std::size_t k = 0; k < loops.size(); ++k) {
      loop.clear();
      for (const BoxCorner& c : loops.loop(k)) loop.push_back({box.min_i + c.x, box.min_j + c.y});
      if (!add_outline(loop)) return std::nullopt;
    }
    return rings;
  }
  SparseEdges edges(distinct);
  const CornerLoops loops = LoopTracer(edges).loops();
  std::size_t begin = 0;
  for (const std::size_t end : loops.ends) {
    if (!add_outline(std::span(loops.corners).subspan(begin, end - begin))) return std::nullopt;
    begin = end;
  }
  return rings;
}

}  // namespace vorelith

#include "vorelith/geometry/box_loops.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace vorelith {

namespace {

// The flat arrays serve when the box has at most this many corners per cell, or this many in all, and its
// corners can be counted in 32 bits.
constexpr double kDenseCornersPerCell = 16;
constexpr double kDenseCornersAlways = 65536;

constexpr std::uint32_t kNotSeen = std::numeric_limits<std::uint32_t>::max();

// Unit steps in counter-clockwise order, so that direction + 1 is a left turn and direction + 2 turns back.
enum Direction : unsigned { east, north, west, south };
constexpr unsigned kNoDirection = 4;
constexpr std::array<std::uint32_t, 4> kStepX = {1, 0, std::numeric_limits<std::uint32_t>::max(), 0};
constexpr std::array<std::uint32_t, 4> kStepY = {0, 1, 0, std::numeric_limits<std::uint32_t>::max()};

constexpr std::uint8_t used_bit(unsigned direction) {
  return static_cast<std::uint8_t>(1U << (direction + 4));
}

// The edges leaving a corner, from its four cells (bit 0 north-east, 1 north-west, 2 south-west, 3
// south-east): each cell's own edge that runs along an unchosen neighbour.
constexpr std::array<std::uint8_t, 16> kEdgesAround = [] {
  std::array<std::uint8_t, 16> table{};
  for (unsigned cells = 0; cells < 16; ++cells) {
    const bool ne = cells & 1U;
    const bool nw = cells & 2U;
    const bool sw = cells & 4U;
    const bool se = cells & 8U;
    table[cells] = static_cast<std::uint8_t>((ne && !se) << east | (nw && !ne) << north |
                                             (sw && !nw) << west | (se && !sw) << south);
  }
  return table;
}();

// The direction a walk leaves a corner by, from the corner's edge bits and the direction it came in: the
// first unused edge of a left turn, straight on, a right turn and turning back; none when all are used.
constexpr std::array<std::array<std::uint8_t, 4>, 256> kNextDirection = [] {
  std::array<std::array<std::uint8_t, 4>, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned current = 0; current < 4; ++current) {
      table[bits][current] = kNoDirection;
      for (const unsigned turn : {1U, 0U, 3U, 2U}) {
        const unsigned d = (current + turn) % 4;
        if ((bits >> d) & 1U && !(bits & used_bit(d))) {
          table[bits][current] = static_cast<std::uint8_t>(d);
          break;
        }
      }
    }
  }
  return table;
}();

bool has_unused(std::uint8_t bits, unsigned direction) {
  return (bits >> direction) & 1U && !(bits & used_bit(direction));
}

// Only a corner with two edges leaving it can be passed twice.
bool has_two_edges(std::uint8_t bits) {
  const unsigned edges = bits & 0xFU;
  return (edges & (edges - 1)) != 0;
}

}  // namespace

CellBox box_of(std::span<const Cell> cells) {
  CellBox box{cells[0].i, cells[0].j, cells[0].i, cells[0].j};
  for (const Cell& c : cells) {
    box = {std::min(box.min_i, c.i), std::min(box.min_j, c.j), std::max(box.max_i, c.i),
           std::max(box.max_j, c.j)};
  }
  return box;
}

bool fills_its_box(std::size_t cell_count, const CellBox& box) {
  constexpr std::size_t kMaxSide = std::numeric_limits<std::uint32_t>::max();
  if (box.columns() >= kMaxSide || box.rows() >= kMaxSide) return false;
  const double corners = (static_cast<double>(box.columns()) + 1) * (static_cast<double>(box.rows()) + 1);
  return corners <= kDenseCornersPerCell * static_cast<double>(cell_count) + kDenseCornersAlways;
}

BoxLoopTracer::BoxLoopTracer() = default;

std::size_t BoxLoopTracer::mark(std::span<const Cell> cells, const CellBox& box) {
  columns_ = box.columns() + 1;
  rows_ = box.rows() + 1;
  stride_ = box.columns() + 2;
  chosen_.assign(stride_ * (box.rows() + 2), 0);
  std::size_t distinct = 0;
  for (const Cell& cell : cells) {
    std::uint8_t& chosen =
        chosen_[(std::size_t{cell.j} - box.min_j + 1) * stride_ + (cell.i - box.min_i + 1)];
    distinct += chosen ^ 1U;
    chosen = 1;
  }
  return distinct;
}

void BoxLoopTracer::build_edges() {
  edges_.assign(rows_ * stride_, 0);
  for (std::size_t y = 0; y < rows_; ++y) {
    const std::uint8_t* south = chosen_.data() + y * stride_;
    const std::uint8_t* north = south + stride_;
    std::uint8_t* edges = edges_.data() + y * stride_;
    for (std::size_t x = 0; x < columns_; ++x) {
      const unsigned around = north[x + 1] | north[x] << 1 | south[x] << 2 | south[x + 1] << 3;
      edges[x] = kEdgesAround[around];
    }
  }
  if (seen_at_.size() < edges_.size()) seen_at_.resize(edges_.size(), kNotSeen);
}

void BoxLoopTracer::trace(LoopCorners kept, BoxLoops& loops) {
  loops.corners.clear();
  loops.ends.clear();
  build_edges();
  for (std::size_t y = 0; y < rows_; ++y) {
    for (std::size_t x = 0; x < columns_; ++x) {
      const std::size_t at = y * stride_ + x;
      if ((edges_[at] & 0xFU) == 0) continue;
      for (unsigned d = east; d <= south; ++d) {
        if (has_unused(edges_[at], d)) trace_from(at, d, kept, loops);
      }
    }
  }
}

// Follows unused edges from the first corner until the walk returns to it. A corner the walk passes twice
// is remembered in `seen_at_` by its place in `path_`; every mark is taken back before the next walk.
void BoxLoopTracer::trace_from(std::size_t first, unsigned direction, LoopCorners kept, BoxLoops& loops) {
  const std::array<std::size_t, 4> step_at = {1, stride_, static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(0) - stride_};
  BoxCorner corner{static_cast<std::uint32_t>(first % stride_), static_cast<std::uint32_t>(first / stride_)};
  path_.assign(1, corner);
  remembered_.clear();
  edges_[first] |= used_bit(direction);
  const unsigned first_direction = direction;
  std::size_t at = first;
  for (;;) {
    at += step_at[direction];
    corner = {corner.x + kStepX[direction], corner.y + kStepY[direction]};
    if (at == first) break;
    std::uint8_t& bits = edges_[at];
    const unsigned next = kNextDirection[bits][direction];
    if (has_two_edges(bits)) {
      std::uint32_t& seen = seen_at_[at];
      if (seen == kNotSeen) {
        seen = static_cast<std::uint32_t>(path_.size());
        remembered_.push_back(at);
      } else {
        const std::size_t start = seen;
        loops.corners.insert(loops.corners.end(), path_.begin() + static_cast<std::ptrdiff_t>(start),
                             path_.end());
        loops.ends.push_back(loops.corners.size());
        for (std::size_t k = start + 1; k < path_.size(); ++k) {
          seen_at_[std::size_t{path_[k].y} * stride_ + path_[k].x] = kNotSeen;
        }
        path_.resize(start);
      }
      // Such a corner always turns: its two edges are at right angles to the two that arrive.
      path_.push_back(corner);
    } else if (kept == LoopCorners::every || next != direction) {
      path_.push_back(corner);
    }
    if (next == kNoDirection) break;
    bits |= used_bit(next);
    direction = next;
  }
  for (const std::size_t c : remembered_) seen_at_[c] = kNotSeen;
  // The first corner is a turn unless the loop arrives in the direction it left by.
  const bool drop_first = kept == LoopCorners::turns && direction == first_direction;
  loops.corners.insert(loops.corners.end(), path_.begin() + (drop_first ? 1 : 0), path_.end());
  loops.ends.push_back(loops.corners.size());
}

}  // namespace vorelith

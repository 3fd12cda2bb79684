#include "vorelith/geometry/box_loops.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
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

constexpr std::array<std::uint8_t, 16> kEdgeCount = [] {
  std::array<std::uint8_t, 16> table{};
  for (unsigned cells = 0; cells < 16; ++cells) {
    table[cells] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(kEdgesAround[cells])));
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

void BoxLoops::reserve(std::size_t count) {
  if (count <= capacity_) return;
  const std::size_t capacity = std::max(count, 2 * capacity_);
  auto corners = std::make_unique_for_overwrite<BoxCorner[]>(capacity);
  std::copy(corners_.get(), corners_.get() + corner_count_, corners.get());
  corners_ = std::move(corners);
  capacity_ = capacity;
}

std::size_t BoxLoopTracer::build_edges() {
  // Whole words of corners for the scan, the padding without edges.
  edges_.assign((rows_ * stride_ + 7) / 8 * 8, 0);
  std::size_t edge_count = 0;
  for (std::size_t y = 0; y < rows_; ++y) {
    const std::uint8_t* south = chosen_.data() + y * stride_;
    const std::uint8_t* north = south + stride_;
    std::uint8_t* edges = edges_.data() + y * stride_;
    for (std::size_t x = 0; x < columns_; ++x) {
      const unsigned around = north[x + 1] | north[x] << 1 | south[x] << 2 | south[x + 1] << 3;
      edges[x] = kEdgesAround[around];
      edge_count += kEdgeCount[around];
    }
  }
  if (seen_at_.size() < edges_.size()) seen_at_.resize(edges_.size(), kNotSeen);
  return edge_count;
}

void BoxLoopTracer::trace(LoopCorners kept, BoxLoops& loops) {
  loops.corner_count_ = 0;
  loops.ends_.clear();
  // Each edge adds at most one corner to one loop; a walk that found no way on (which the edges' balance at
  // every corner rules out) one more.
  loops.reserve(build_edges() + 1);
  // The corners in index order are the corners in rows from the bottom, each row from the left. Eight at a
  // time: most have no unused edge left by the time the scan reaches them.
  constexpr std::uint64_t kEdgeBits = 0x0F0F0F0F0F0F0F0FULL;
  for (std::size_t word = 0; word < edges_.size(); word += 8) {
    for (;;) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, edges_.data() + word, sizeof bits);
      const std::uint64_t unused = bits & ~(bits >> 4) & kEdgeBits;
      if (unused == 0) break;
      const unsigned bit = static_cast<unsigned>(std::countr_zero(unused));
      trace_from(word + bit / 8, bit % 8, kept, loops);
    }
  }
}

// Follows unused edges from the first corner until the walk returns to it. The walk's path is kept at the
// end of the loops' corners, where most loops, which nothing is cut off from, stay as they are. A corner
// the walk passes twice is remembered in `seen_at_` by its place in the path; every mark is taken back
// before the next walk.
void BoxLoopTracer::trace_from(std::size_t first, unsigned direction, LoopCorners kept, BoxLoops& loops) {
  const std::array<std::size_t, 4> step_at = {1, stride_, static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(0) - stride_};
  BoxCorner* const path = loops.corners_.get() + loops.corner_count_;
  std::size_t length = 0;
  BoxCorner corner{static_cast<std::uint32_t>(first % stride_), static_cast<std::uint32_t>(first / stride_)};
  path[length++] = corner;
  remembered_.clear();
  cut_off_.clear();
  cut_off_ends_.clear();
  edges_[first] |= used_bit(direction);
  const unsigned first_direction = direction;
  const bool every = kept == LoopCorners::every;
  std::size_t at = first;
  for (;;) {
    at += step_at[direction];
    corner = {corner.x + kStepX[direction], corner.y + kStepY[direction]};
    if (at == first) break;
    std::uint8_t& bits = edges_[at];
    const unsigned next = kNextDirection[bits][direction];
    path[length] = corner;
    if (has_two_edges(bits)) {
      std::uint32_t& seen = seen_at_[at];
      if (seen == kNotSeen) {
        seen = static_cast<std::uint32_t>(length);
        remembered_.push_back(at);
      } else {
        cut_off_.insert(cut_off_.end(), path + seen, path + length);
        cut_off_ends_.push_back(cut_off_.size());
        for (std::size_t k = seen + 1; k < length; ++k) {
          seen_at_[std::size_t{path[k].y} * stride_ + path[k].x] = kNotSeen;
        }
        length = seen;
        path[length] = corner;
      }
      // Such a corner always turns: its two edges are at right angles to the two that arrive.
      ++length;
    } else {
      length += every || next != direction ? 1 : 0;
    }
    if (next == kNoDirection) break;
    bits |= used_bit(next);
    direction = next;
  }
  for (const std::size_t c : remembered_) seen_at_[c] = kNotSeen;
  // The first corner is a turn unless the loop arrives in the direction it left by.
  if (!every && direction == first_direction) {
    std::copy(path + 1, path + length, path);
    --length;
  }
  // The loops cut off come before the rest of the walk.
  if (!cut_off_.empty()) {
    std::copy_backward(path, path + length, path + length + cut_off_.size());
    std::copy(cut_off_.begin(), cut_off_.end(), path);
    for (const std::size_t end : cut_off_ends_) loops.ends_.push_back(loops.corner_count_ + end);
    length += cut_off_.size();
  }
  loops.corner_count_ += length;
  loops.ends_.push_back(loops.corner_count_);
}

}  // namespace vorelith

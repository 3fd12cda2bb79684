#include "vorelith/geometry/box_loops.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#include "vorelith/geometry/turn_order.hpp"

namespace vorelith {

namespace {

// The flat arrays serve when the box has at most this many corners per cell, or this many in all, and its
// corners can be counted in 32 bits.
constexpr double kDenseCornersPerCell = 16;
constexpr double kDenseCornersAlways = 65536;

constexpr std::uint32_t kNotSeen = std::numeric_limits<std::uint32_t>::max();

// A walk finds the corners it passes again in its own path while the path is shorter than this, and marks
// them in seen_at_ from then on: most loops are short, and a few compares cost less than the marks.
constexpr std::size_t kScannedPath = 16;

// The unit step of each direction.
constexpr std::array<std::uint32_t, 4> kStepX = {1, 0, std::numeric_limits<std::uint32_t>::max(), 0};
constexpr std::array<std::uint32_t, 4> kStepY = {0, 1, 0, std::numeric_limits<std::uint32_t>::max()};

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
  stride_ = (columns_ + 1 + 7) / 8 * 8;
  chosen_.assign(stride_ * (box.rows() + 2), 0);
  // Marked without reading the marks first, then counted in one pass: the marks scattered over the box and
  // the count in one loop took half as long again. The row length and the array are held in locals, which
  // the byte stores cannot alias.
  const std::size_t stride = stride_;
  std::uint8_t* const chosen = chosen_.data();
  // Cell (i, j) is at j * stride + i + first, the box's first cell one row and one column in; `first` wraps.
  const std::size_t first = stride + 1 - (std::size_t{box.min_j} * stride + box.min_i);
  for (const Cell& cell : cells) chosen[std::size_t{cell.j} * stride + cell.i + first] = 1;
  std::size_t distinct = 0;
  for (const std::uint8_t c : chosen_) distinct += c;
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

void BoxLoops::clear() {
  corner_count_ = 0;
  ends_.clear();
}

std::size_t BoxLoopTracer::build_edges() {
  std::size_t count = 0;
  for (std::size_t y = 0; y < rows_; ++y) {
    const std::uint8_t* south = chosen_.data() + y * stride_;
    const std::uint8_t* north = south + stride_;
    std::uint8_t* edges = edges_.data() + y * stride_;
    for (std::size_t x = 0; x < columns_; ++x) {
      const unsigned around = north[x + 1] | north[x] << 1 | south[x] << 2 | south[x + 1] << 3;
      edges[x] = kEdgesAround[around];
      count += kEdgeCount[around];
    }
    // The scan reads the row's padding too.
    std::fill(edges + columns_, edges + stride_, 0);
  }
  return count;
}

const BoxLoops& BoxLoopTracer::trace(LoopCorners kept) {
  // Every byte is written by build_edges.
  edges_.resize(rows_ * stride_);
  if (seen_at_.size() < edges_.size()) seen_at_.resize(edges_.size(), kNotSeen);
  loops_.clear();
  // A walk writes at most one corner for each edge it takes.
  loops_.reserve(build_edges() + 1);
  // The corners in index order are the corners in rows from the bottom, each row from the left. Eight at a
  // time: most have no unused edge left by the time the scan reaches them. Rows begin at whole words.
  constexpr std::uint64_t kEdgeBits = 0x0F0F0F0F0F0F0F0FULL;
  for (std::size_t word = 0; word < edges_.size(); word += 8) {
    for (;;) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, edges_.data() + word, sizeof bits);
      const std::uint64_t unused = bits & ~(bits >> 4) & kEdgeBits;
      if (unused == 0) break;
      const unsigned bit = static_cast<unsigned>(std::countr_zero(unused));
      const std::size_t first = word + bit / 8;
      // A corner with an edge east has a chosen cell north-east of it, below the frame's top row.
      if (bit % 8 == east && is_lone_cell(first)) {
        add_square(first);
      } else {
        walk(first, bit % 8, kept);
      }
    }
  }
  return loops_;
}

// The cell north-east of the corner, whose south side is an edge, shares no side with a chosen cell.
bool BoxLoopTracer::is_lone_cell(std::size_t corner) const {
  const std::uint8_t* cell = chosen_.data() + corner + stride_ + 1;
  return (cell[-1] | cell[1] | cell[stride_]) == 0;
}

// The walk from the corner east would take the left turn at each of the lone cell's corners, where it is
// always free, and come back after four steps: its loop is the cell's square.
void BoxLoopTracer::add_square(std::size_t corner) {
  edges_[corner] |= used_bit(east);
  edges_[corner + 1] |= used_bit(north);
  edges_[corner + 1 + stride_] |= used_bit(west);
  edges_[corner + stride_] |= used_bit(south);
  const auto x = static_cast<std::uint32_t>(corner % stride_);
  const auto y = static_cast<std::uint32_t>(corner / stride_);
  BoxCorner* const square = loops_.corners_.get() + loops_.corner_count_;
  square[0] = {x, y};
  square[1] = {x + 1, y};
  square[2] = {x + 1, y + 1};
  square[3] = {x, y + 1};
  loops_.corner_count_ += 4;
  loops_.ends_.push_back(loops_.corner_count_);
}

// The loops cut off come before the rest of the walk.
void BoxLoopTracer::add_walk_loops(std::size_t length) {
  BoxCorner* const path = loops_.corners_.get() + loops_.corner_count_;
  if (!cut_off_.empty()) {
    std::copy_backward(path, path + length, path + length + cut_off_.size());
    std::copy(cut_off_.begin(), cut_off_.end(), path);
    for (const std::size_t end : cut_off_ends_) loops_.ends_.push_back(loops_.corner_count_ + end);
    length += cut_off_.size();
  }
  loops_.corner_count_ += length;
  loops_.ends_.push_back(loops_.corner_count_);
}

// Follows the left turns from the first corner until the walk returns to it. The walk's path is kept at
// the end of the loops' corners, where most loops, which nothing is cut off from, stay as they are. A
// corner the walk passes twice is found in the path while it is short, and then remembered in `seen_at_` by
// its place in the path; every mark is taken back before the next walk.
void BoxLoopTracer::walk(std::size_t first, unsigned direction, LoopCorners kept) {
  const std::array<std::size_t, 4> step_at = {1, stride_, static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(0) - stride_};
  BoxCorner* const path = loops_.corners_.get() + loops_.corner_count_;
  std::size_t length = 0;
  BoxCorner corner{static_cast<std::uint32_t>(first % stride_), static_cast<std::uint32_t>(first / stride_)};
  path[length++] = corner;
  remembered_.clear();
  cut_off_.clear();
  cut_off_ends_.clear();
  edges_[first] |= used_bit(direction);
  const unsigned first_direction = direction;
  const bool every = kept == LoopCorners::every;
  // Whether the corners passed twice are marked in seen_at_ yet, or still found in the short path itself.
  bool marking = false;
  std::size_t at = first;
  for (;;) {
    at += step_at[direction];
    corner = {corner.x + kStepX[direction], corner.y + kStepY[direction]};
    if (at == first) break;
    std::uint8_t& bits = edges_[at];
    const unsigned next = kNextDirection[bits][direction];
    path[length] = corner;
    if (has_two_edges(bits)) {
      if (!marking && length >= kScannedPath) {
        for (std::size_t k = 1; k < length; ++k) {
          const std::size_t passed = std::size_t{path[k].y} * stride_ + path[k].x;
          if (!has_two_edges(edges_[passed])) continue;
          seen_at_[passed] = static_cast<std::uint32_t>(k);
          remembered_.push_back(passed);
        }
        marking = true;
      }
      std::size_t seen = kNotSeen;
      if (marking) {
        seen = seen_at_[at];
      } else if (const BoxCorner* passed = std::find(path + 1, path + length, corner);
                 passed != path + length) {
        seen = static_cast<std::size_t>(passed - path);
      }
      if (seen == kNotSeen) {
        if (marking) {
          seen_at_[at] = static_cast<std::uint32_t>(length);
          remembered_.push_back(at);
        }
      } else {
        cut_off_.insert(cut_off_.end(), path + seen, path + length);
        cut_off_ends_.push_back(cut_off_.size());
        for (std::size_t k = seen + 1; marking && k < length; ++k) {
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
    bits |= used_bit(next);
    direction = next;
  }
  for (const std::size_t c : remembered_) seen_at_[c] = kNotSeen;
  // The first corner is a turn unless the loop arrives in the direction it left by.
  if (!every && direction == first_direction) {
    std::copy(path + 1, path + length, path);
    --length;
  }
  add_walk_loops(length);
}

}  // namespace vorelith

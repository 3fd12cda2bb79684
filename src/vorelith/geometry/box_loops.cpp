#include "vorelith/geometry/box_loops.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>

#include "vorelith/geometry/turn_order.hpp"
#include "vorelith/io/parallel_for.hpp"

namespace vorelith {

namespace {

// The flat arrays serve when the box has at most this many corners per cell, or this many in all, and its
// corners can be counted in 32 bits.
constexpr double kDenseCornersPerCell = 16;
constexpr double kDenseCornersAlways = 65536;

// A band of rows is worth a thread of its own from this many edges on (four per cell at most).
constexpr std::size_t kEdgesPerBand = 4096;

constexpr std::uint32_t kNotSeen = std::numeric_limits<std::uint32_t>::max();

// A band's state while it is traced at once with the others.
constexpr unsigned kBandTracing = 0;
constexpr unsigned kBandTraced = 1;
constexpr unsigned kBandFailed = 2;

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

// Makes partners of a cycle's two visits of each corner passed twice, from the corners and places of its
// visits of corners with two edges, which it sorts.
template <class Visit>
void pair_visits(std::vector<std::pair<std::size_t, std::uint32_t>>& passed, Visit* visits) {
  std::ranges::sort(passed);
  for (std::size_t k = 1; k < passed.size(); ++k) {
    const auto [corner, place] = passed[k];
    const auto [earlier_corner, earlier_place] = passed[k - 1];
    if (corner != earlier_corner) continue;
    visits[place].partner = earlier_place;
    visits[earlier_place].partner = place;
  }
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
  cell_count_ = distinct;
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

void BoxLoops::append(const BoxLoops& other) {
  std::copy(other.corners_.get(), other.corners_.get() + other.corner_count_, corners_.get() + corner_count_);
  for (const std::size_t end : other.ends_) ends_.push_back(corner_count_ + end);
  corner_count_ += other.corner_count_;
}

std::size_t BoxLoopTracer::build_edges(std::size_t first_row, std::size_t end_row) {
  std::size_t count = 0;
  for (std::size_t y = first_row; y < end_row; ++y) {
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

void BoxLoopTracer::trace(LoopCorners kept, std::size_t bands, std::vector<LoopRun>& runs,
                          const BandWork& work) {
  // Every byte is written by the band that holds its row.
  edges_.resize(rows_ * stride_);
  if (seen_at_.size() < edges_.size()) seen_at_.resize(edges_.size(), kNotSeen);
  const std::size_t band_count =
      std::clamp<std::size_t>(4 * cell_count_ / kEdgesPerBand, 1, std::min(bands, rows_));
  bands_.resize(band_count + 1);
  for (std::size_t b = 0; b < band_count; ++b) {
    bands_[b].first_row = rows_ * b / band_count;
    bands_[b].end_row = rows_ * (b + 1) / band_count;
  }
  // The bands first, then the pieces of work, band after band. Ranges are taken in order, so a piece is
  // taken once its band is on a running thread, and waits until that thread has traced it. A single band's
  // pieces are done on its own thread: waking the helpers for them would cost more.
  const std::size_t spread = band_count > 1 ? work.pieces : 0;
  std::vector<std::atomic<unsigned>> states(band_count);
  parallel_for(band_count * (1 + spread), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      if (k < band_count) {
        try {
          trace_band(kept, bands_[k]);
          if (work.traced) work.traced(k, bands_[k].loops);
        } catch (...) {
          states[k].store(kBandFailed, std::memory_order_release);
          states[k].notify_all();
          throw;
        }
        states[k].store(kBandTraced, std::memory_order_release);
        states[k].notify_all();
        trace_crossings(kept, bands_[k]);
      } else {
        const std::size_t band = (k - band_count) / spread;
        states[band].wait(kBandTracing, std::memory_order_acquire);
        if (states[band].load(std::memory_order_acquire) == kBandTraced) {
          work.piece(band, (k - band_count) % spread, bands_[band].loops);
        }
      }
    }
  });
  if (spread == 0) {
    for (std::size_t piece = 0; piece < work.pieces; ++piece) work.piece(0, piece, bands_[0].loops);
  }
  // In the order of their first corners, band after band.
  Band& crossing = bands_[band_count];
  crossing.loops.clear();
  crossing.keys.clear();
  std::size_t corner_count = 0;
  for (std::size_t b = 0; b < band_count; ++b) corner_count += bands_[b].crossing_loops.corner_count_;
  crossing.loops.reserve(corner_count);
  for (std::size_t b = 0; b < band_count; ++b) {
    crossing.loops.append(bands_[b].crossing_loops);
    crossing.keys.insert(crossing.keys.end(), bands_[b].crossing_keys.begin(), bands_[b].crossing_keys.end());
  }
  if (work.traced) work.traced(band_count, crossing.loops);
  for (std::size_t piece = 0; piece < work.pieces; ++piece) work.piece(band_count, piece, crossing.loops);
  order_bands(band_count, runs);
}

void BoxLoopTracer::trace_band(LoopCorners kept, Band& band) {
  band.loops.clear();
  band.keys.clear();
  band.crossings.clear();
  const std::size_t edge_count = build_edges(band.first_row, band.end_row);
  // A walk writes at most one corner for each edge it takes, whether it keeps them or leaves the band.
  band.loops.reserve(edge_count + 1);
  // The corners in index order are the corners in rows from the bottom, each row from the left. Eight at a
  // time: most have no unused edge left by the time the scan reaches them. Rows begin at whole words.
  constexpr std::uint64_t kEdgeBits = 0x0F0F0F0F0F0F0F0FULL;
  // A lone cell's square ends below the band's last row.
  const std::size_t squares_end = (band.end_row - 1) * stride_;
  for (std::size_t word = band.first_row * stride_; word < band.end_row * stride_; word += 8) {
    for (;;) {
      std::uint64_t bits = 0;
      std::memcpy(&bits, edges_.data() + word, sizeof bits);
      const std::uint64_t unused = bits & ~(bits >> 4) & kEdgeBits;
      if (unused == 0) break;
      const unsigned bit = static_cast<unsigned>(std::countr_zero(unused));
      const std::size_t first = word + bit / 8;
      if (bit % 8 == east && first < squares_end && is_lone_cell(first)) {
        add_square(first, band.loops);
        band.keys.push_back(first);
      } else if (walk(first, bit % 8, kept, band.first_row, band.end_row, band.walker, band.loops)) {
        band.keys.resize(band.loops.size(), first);
      } else {
        band.crossings.push_back(first * 4 + bit % 8);
      }
    }
  }
}

// The cell north-east of the corner, whose south side is an edge, shares no side with a chosen cell.
bool BoxLoopTracer::is_lone_cell(std::size_t corner) const {
  const std::uint8_t* cell = chosen_.data() + corner + stride_ + 1;
  return (cell[-1] | cell[1] | cell[stride_]) == 0;
}

// The walk from the corner east would take the left turn at each of the lone cell's corners, where it is
// always free, and come back after four steps: its loop is the cell's square.
void BoxLoopTracer::add_square(std::size_t corner, BoxLoops& loops) {
  edges_[corner] |= used_bit(east);
  edges_[corner + 1] |= used_bit(north);
  edges_[corner + 1 + stride_] |= used_bit(west);
  edges_[corner + stride_] |= used_bit(south);
  const auto x = static_cast<std::uint32_t>(corner % stride_);
  const auto y = static_cast<std::uint32_t>(corner / stride_);
  BoxCorner* const square = loops.corners_.get() + loops.corner_count_;
  square[0] = {x, y};
  square[1] = {x + 1, y};
  square[2] = {x + 1, y + 1};
  square[3] = {x, y + 1};
  loops.corner_count_ += 4;
  loops.ends_.push_back(loops.corner_count_);
}

// Each cycle that left a band was listed by every band it left, from the first of its edges the band met
// in each stretch of the cycle in it; the band that holds the cycle's first corner met that corner first.
// The band walks its cycles from each such edge to the next: its walks used all its edges of the cycles
// but these, which it unuses; so it walks each of its cycles once however the cycle winds, and the parts
// of a cycle hold all its corners. A band's first edge in a cycle is that of the cycle's first corner if
// the band holds it.
void BoxLoopTracer::trace_crossings(LoopCorners kept, Band& band) {
  band.crossing_loops.clear();
  band.crossing_keys.clear();
  band.parts.clear();
  band.part_passed.clear();
  for (const std::size_t crossing : band.crossings) {
    edges_[crossing / 4] &= static_cast<std::uint8_t>(~used_bit(crossing % 4));
  }
  for (std::size_t k = 0; k < band.crossings.size(); ++k) list_part(k, kept, band);
  for (std::size_t k = 0; k < band.parts.size(); ++k) {
    if (band.parts[k].taken) continue;
    std::size_t lowest = std::numeric_limits<std::size_t>::max();
    for (std::size_t p = k; !band.parts[p].taken; p = band.parts[p].next) {
      band.parts[p].taken = true;
      lowest = std::min(lowest, band.parts[p].lowest);
    }
    const std::size_t first = band.crossings[k] / 4;
    if (lowest != first) continue;
    const std::size_t count = join_parts(k, band);
    // The first corner's visit ends the last part.
    add_cycle_loops({band.walker.visits.data(), count}, count - 1, band.walker, band.crossing_loops);
    band.crossing_keys.resize(band.crossing_loops.size(), first);
  }
}

std::uint8_t BoxLoopTracer::edges_from_cells(std::size_t corner) const {
  const std::uint8_t* const south = chosen_.data() + corner;
  const std::uint8_t* const north = south + stride_;
  return kEdgesAround[north[1] | north[0] << 1 | south[0] << 2 | south[1] << 3];
}

// The edges are read from the cells, which other bands' threads only read. The part ends at the next of
// the band's unused edges, those that band walks left by.
void BoxLoopTracer::list_part(std::size_t k, LoopCorners kept, Band& band) const {
  const std::array<std::size_t, 4> step_at = {1, stride_, static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(0) - stride_};
  const bool every = kept == LoopCorners::every;
  const std::size_t band_rows = band.end_row - band.first_row;
  std::vector<CrossingVisit>& visits = band.part_visits;
  std::size_t at = band.crossings[k] / 4;
  auto direction = static_cast<unsigned>(band.crossings[k] % 4);
  BoxCorner corner{static_cast<std::uint32_t>(at % stride_), static_cast<std::uint32_t>(at / stride_)};
  CrossingPart part{.lowest = at};
  std::size_t listed = band.parts.empty() ? 0 : band.parts.back().visits_end;
  for (;;) {
    at += step_at[direction];
    corner = {corner.x + kStepX[direction], corner.y + kStepY[direction]};
    part.lowest = std::min(part.lowest, at);
    const std::uint8_t bits = edges_from_cells(at);
    const unsigned next = kNextDirection[bits][direction];
    if (listed == visits.size()) visits.resize(2 * listed + 1);
    // Written whether it is kept or not: a branch on the turns, which no one foresees, cost more.
    visits[listed] = {corner, kNotSeen, kNotSeen};
    if (has_two_edges(bits)) band.part_passed.push_back({at, static_cast<std::uint32_t>(listed)});
    listed += static_cast<std::size_t>(every | (next != direction));
    direction = next;
    if (corner.y - band.first_row < band_rows && !(edges_[at] & used_bit(next))) break;
  }
  part.visits_end = listed;
  part.passed_end = band.part_passed.size();
  part.next = static_cast<std::size_t>(std::ranges::lower_bound(band.crossings, at * 4 + direction) -
                                       band.crossings.begin());
  band.parts.push_back(part);
}

std::size_t BoxLoopTracer::join_parts(std::size_t k, Band& band) const {
  Walker& walker = band.walker;
  walker.visits.clear();
  walker.passed_twice.clear();
  std::size_t p = k;
  do {
    const std::size_t visits_begin = p == 0 ? 0 : band.parts[p - 1].visits_end;
    const std::size_t passed_begin = p == 0 ? 0 : band.parts[p - 1].passed_end;
    // The places of the part's visits of corners with two edges, in the cycle's list.
    const std::size_t joined = walker.visits.size();
    for (std::size_t v = passed_begin; v < band.parts[p].passed_end; ++v) {
      const auto [passed, place] = band.part_passed[v];
      walker.passed_twice.push_back({passed, static_cast<std::uint32_t>(place - visits_begin + joined)});
    }
    walker.visits.insert(walker.visits.end(),
                         band.part_visits.begin() + static_cast<std::ptrdiff_t>(visits_begin),
                         band.part_visits.begin() + static_cast<std::ptrdiff_t>(band.parts[p].visits_end));
    p = band.parts[p].next;
  } while (p != k);
  pair_visits(walker.passed_twice, walker.visits.data());
  return walker.visits.size();
}

// The loops cut off come before the rest of the walk.
void BoxLoopTracer::add_walk_loops(std::size_t length, const Walker& walker, BoxLoops& loops) {
  BoxCorner* const path = loops.corners_.get() + loops.corner_count_;
  if (!walker.cut_off.empty()) {
    std::copy_backward(path, path + length, path + length + walker.cut_off.size());
    std::copy(walker.cut_off.begin(), walker.cut_off.end(), path);
    for (const std::size_t end : walker.cut_off_ends) loops.ends_.push_back(loops.corner_count_ + end);
    length += walker.cut_off.size();
  }
  loops.corner_count_ += length;
  loops.ends_.push_back(loops.corner_count_);
}

// The path from the cycle's first corner, with the loops cut off wherever it comes back to a corner still
// in it, as walk() does. A visit's partner is still in the path if the path holds its corner at its place:
// only the visit itself could have put the corner there again.
void BoxLoopTracer::add_cycle_loops(std::span<CrossingVisit> visits, std::size_t start, Walker& walker,
                                    BoxLoops& loops) const {
  loops.reserve(loops.corner_count_ + visits.size());
  BoxCorner* const path = loops.corners_.get() + loops.corner_count_;
  std::size_t length = 0;
  walker.cut_off.clear();
  walker.cut_off_ends.clear();
  for (std::size_t v = start, left = visits.size(); left > 0;
       --left, v = v + 1 == visits.size() ? 0 : v + 1) {
    CrossingVisit& visit = visits[v];
    if (visit.partner != kNotSeen) {
      const std::size_t seen = visits[visit.partner].place;
      if (seen < length && path[seen] == visit.corner) {
        walker.cut_off.insert(walker.cut_off.end(), path + seen, path + length);
        walker.cut_off_ends.push_back(walker.cut_off.size());
        length = seen;
      }
    }
    visit.place = static_cast<std::uint32_t>(length);
    path[length++] = visit.corner;
  }
  add_walk_loops(length, walker, loops);
}

// Follows the left turns from the first corner until the walk returns to it. The walk's path is kept at
// the end of the loops' corners, where most loops, which nothing is cut off from, stay as they are. A
// corner the walk passes twice is found in the path while it is short, and then remembered in `seen_at_` by
// its place in the path; every mark is taken back before the next walk.
bool BoxLoopTracer::walk(std::size_t first, unsigned direction, LoopCorners kept, std::size_t first_row,
                         std::size_t end_row, Walker& walker, BoxLoops& loops) {
  const std::array<std::size_t, 4> step_at = {1, stride_, static_cast<std::size_t>(-1),
                                              static_cast<std::size_t>(0) - stride_};
  BoxCorner* const path = loops.corners_.get() + loops.corner_count_;
  std::size_t length = 0;
  BoxCorner corner{static_cast<std::uint32_t>(first % stride_), static_cast<std::uint32_t>(first / stride_)};
  path[length++] = corner;
  walker.remembered.clear();
  walker.cut_off.clear();
  walker.cut_off_ends.clear();
  edges_[first] |= used_bit(direction);
  const unsigned first_direction = direction;
  const bool every = kept == LoopCorners::every;
  const std::size_t band_rows = end_row - first_row;
  bool inside = true;
  // Whether the corners passed twice are marked in seen_at_ yet, or still found in the short path itself.
  bool marking = false;
  std::size_t at = first;
  for (;;) {
    at += step_at[direction];
    corner = {corner.x + kStepX[direction], corner.y + kStepY[direction]};
    if (at == first) break;
    if (corner.y - first_row >= band_rows) {
      inside = false;
      break;
    }
    std::uint8_t& bits = edges_[at];
    const unsigned next = kNextDirection[bits & 0xFU][direction];
    if (next == kNoDirection || (bits & used_bit(next))) {
      inside = false;
      break;
    }
    path[length] = corner;
    if (has_two_edges(bits)) {
      if (!marking && length >= kScannedPath) {
        for (std::size_t k = 1; k < length; ++k) {
          const std::size_t passed = std::size_t{path[k].y} * stride_ + path[k].x;
          if (!has_two_edges(edges_[passed])) continue;
          seen_at_[passed] = static_cast<std::uint32_t>(k);
          walker.remembered.push_back(passed);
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
          walker.remembered.push_back(at);
        }
      } else {
        walker.cut_off.insert(walker.cut_off.end(), path + seen, path + length);
        walker.cut_off_ends.push_back(walker.cut_off.size());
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
  for (const std::size_t c : walker.remembered) seen_at_[c] = kNotSeen;
  if (!inside) return false;
  // The first corner is a turn unless the loop arrives in the direction it left by.
  if (!every && direction == first_direction) {
    std::copy(path + 1, path + length, path);
    --length;
  }
  add_walk_loops(length, walker, loops);
  return true;
}

// Puts each band's loops and those of the crossing cycles that begin in the band in the order of the
// corners their cycles begin at, the bands one after another.
void BoxLoopTracer::order_bands(std::size_t band_count, std::vector<LoopRun>& runs) const {
  const Band& crossing = bands_[band_count];
  const auto add = [&](std::size_t band, std::size_t begin, std::size_t end) {
    if (begin < end) runs.push_back({&bands_[band].loops, band, begin, end});
  };
  runs.clear();
  std::size_t other = 0;
  for (std::size_t b = 0; b < band_count; ++b) {
    const Band& band = bands_[b];
    // The crossing loops that begin in the band are [other, others_end).
    std::size_t others_end = other;
    while (others_end < crossing.keys.size() && crossing.keys[others_end] / stride_ < band.end_row) {
      ++others_end;
    }
    std::size_t own = 0;
    while (own < band.keys.size() || other < others_end) {
      // The band's loops that begin before the next crossing one, then the crossing ones that begin at or
      // before the next of the band's.
      const std::size_t own_end =
          other == others_end
              ? band.keys.size()
              : static_cast<std::size_t>(
                    std::lower_bound(band.keys.begin() + own, band.keys.end(), crossing.keys[other]) -
                    band.keys.begin());
      add(b, own, own_end);
      own = own_end;
      const std::size_t other_end =
          own == band.keys.size() ? others_end
                                  : static_cast<std::size_t>(
                                        std::upper_bound(crossing.keys.begin() + other,
                                                         crossing.keys.begin() + others_end, band.keys[own]) -
                                        crossing.keys.begin());
      add(band_count, other, other_end);
      other = other_end;
    }
  }
}

}  // namespace vorelith

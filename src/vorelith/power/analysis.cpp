#include "vorelith/power/analysis.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <utility>

#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/power/leakage.hpp"

namespace vorelith {

namespace {

// How far beyond the exact reach of the on-edge test a cell still counts as near an edge, relative to the
// size of the coordinates: far above the rounding of the test, far below a cell.
constexpr double kNearEdgeRelativeMargin = 1e-9;
constexpr double kOnEdgeTolerance = std::max(kOnEdgeCrossToleranceM2, kOnEdgeProjectionToleranceM2);
// How far, in cells, a centre's position may be misjudged from a coordinate: far above rounding.
constexpr double kCentreIndexSlack = 1e-6;
// How far a value in cells found by multiplying may stray from the exact quotient, and a centre's own
// rounding from its index, as a share of the value: far above rounding.
constexpr double kCellsRoundingShare = 0x1p-48;
// How far a crossing found from the edge's slope may stray from the one of the ray-casting formula, as a
// share of the sizes of the edge's x: far above rounding.
constexpr double kSlopeCrossingShare = 0x1p-48;
// How far the rounded crossings of an edge with the rows may stray from the exact ones, which move one way
// along the edge, relative to the coordinates: far above rounding.
constexpr double kCrossingRelativeSlack = 1e-9;
// An edge that crosses more than this many rows for each column it crosses is taken in runs of rows.
constexpr double kRowsPerColumnOfASteepEdge = 64;

// The cell centres along one axis in increasing order: position p is cell p, or cell count - 1 - p when
// the cells have a negative size.
class Axis {
 public:
  Axis(std::uint32_t count, double cell_size_m) : count_(count), cell_size_m_(cell_size_m) {}

  std::uint64_t count() const { return count_; }
  double cell_size() const { return cell_size_m_; }

  double centre(std::uint64_t position) const {
    const std::uint64_t cell = cell_size_m_ < 0 ? count_ - 1 - position : position;
    return (static_cast<double>(cell) + 0.5) * cell_size_m_;
  }

  // The first position whose centre is not below `value`; count() when there is none.
  std::uint64_t first_not_below(double value) const {
    return partition(value, [&](double centre) { return centre >= value; });
  }

  // True only when no centre lies in [low, high]: the interval falls between two centres with room for
  // any rounding of them to spare. A quick test before the searches, for intervals far below a cell.
  bool surely_no_centre_within(double low, double high) const {
    if (!(cell_size_m_ > 0) || !std::isfinite(cell_size_m_)) return false;
    const double from = low / cell_size_m_ - 0.5 - kCentreIndexSlack;
    const double to = high / cell_size_m_ - 0.5 + kCentreIndexSlack;
    if (!std::isfinite(from) || !std::isfinite(to)) return false;
    return std::ceil(from) > std::floor(to);
  }

  // A value in cells: multiplied by the inverse of the cell size, for the quick tests below.
  double in_cells(double value) const { return value * inverse_size_; }

  // True only when no centre lies within `spread` cells of `cells`, with room for any rounding: then
  // first_not_below gives every value there `*first`. For a quick answer without the search; false for
  // cells of a size that is not above 0.
  bool surely_no_centre_near(double cells, double spread, std::uint64_t* first) const {
    if (!(cell_size_m_ > 0) || !std::isfinite(inverse_size_)) return false;
    // Centre p lies at p + 0.5 cells. Left of the first centre, or right of the last, the search
    // answers.
    const double room = spread + kCentreIndexSlack + std::abs(cells) * kCellsRoundingShare;
    const double low = cells - 0.5 - room;
    if (!(low >= 0 && low < static_cast<double>(count_))) return false;
    const auto below = static_cast<std::uint64_t>(low);
    if (!(cells - 0.5 + room < static_cast<double>(below + 1))) return false;
    *first = below + 1;
    return true;
  }

  // The first position whose centre is above `value`; count() when there is none.
  std::uint64_t first_above(double value) const {
    return partition(value, [&](double centre) { return centre > value; });
  }

 private:
  // A binary search for the first position that holds, narrowed first around the cell that `value` falls in.
  template <class Predicate>
  std::uint64_t partition(double value, Predicate holds) const {
    std::uint64_t low = 0;
    std::uint64_t high = count_;
    if (cell_size_m_ > 0) {
      const double estimate = std::ceil(value / cell_size_m_ - 0.5);
      const std::uint64_t guess = !(estimate > 0) ? 0
                                  : estimate >= static_cast<double>(count_)
                                      ? count_
                                      : static_cast<std::uint64_t>(estimate);
      if (guess > 0) {
        if (holds(centre(guess - 1))) {
          high = guess - 1;
        } else {
          low = guess;
        }
      }
      if (low <= guess && guess < high) {
        if (holds(centre(guess))) {
          high = guess;
        } else {
          low = guess + 1;
        }
      }
    }
    while (low < high) {
      const std::uint64_t middle = low + (high - low) / 2;
      if (holds(centre(middle))) {
        high = middle;
      } else {
        low = middle + 1;
      }
    }
    return low;
  }

  std::uint64_t count_;
  double cell_size_m_;
  double inverse_size_ = 1 / cell_size_m_;
};

// Cells [first, last) of a row, near the edge that starts at vertex `edge`.
struct Span {
  std::uint64_t row;
  std::uint64_t first;
  std::uint64_t last;
  std::size_t edge;
};

// Where the crossings of a steep edge with the rows from `row` on fall before another column: the column they
// fell before until then, and the one they fall before from there.
struct Toggle {
  std::uint64_t row;
  std::uint64_t column;
};

// The rows [first, last) whose centres the edge from `a` to `b` crosses; the ends kept beside the rows, so
// that each row reads the edges crossing it from one place.
struct EdgeRows {
  std::uint64_t first;
  std::uint64_t last;
  Point2D a;
  Point2D b;
};

// The start (+1) or end (-1) of a span: `key` is the row in the high 32 bits and the cell position in the
// low.
struct Event {
  std::uint64_t key;
  std::int32_t delta;
};

// Scans one region at a time row by row, and records the cells it holds as spans of +1 / -1 events.
// point_in_polygon holds a cell centre when an edge takes it or when an odd number of crossings lie to its
// right. Away from every edge the crossings decide; the cells near an edge, where the on-edge test might
// hold, are judged by that test over the edges near them. Each row's crossings are counted by the column
// they fall before, never kept for the whole outline: an outline of many long edges crosses each row many
// times.
class RegionScan {
 public:
  RegionScan(const GridDefinition& grid, std::vector<Event>& events)
      : columns_(grid.nx, grid.cell_size_x_m), rows_(grid.ny, grid.cell_size_y_m), events_(events) {
    grid_extent_m_ = std::abs(static_cast<double>(grid.nx) * grid.cell_size_x_m) +
                     std::abs(static_cast<double>(grid.ny) * grid.cell_size_y_m);
  }

  void add(std::span<const Point2D> outline) {
    if (outline.size() < 3 || columns_.count() == 0 || rows_.count() == 0) return;
    edge_rows_.clear();
    near_.clear();
    const std::size_t n = outline.size();
    toggles_.clear();
    for (std::size_t k = 0; k < n; ++k) {
      const Point2D& a = outline[k];
      const Point2D& b = outline[(k + 1) % n];
      if (steep(a, b)) {
        add_crossing_runs(a, b);
      } else {
        add_crossing_rows(a, b);
      }
      add_near_band(a, b, k);
    }
    count_crossings_by_edge();
    std::ranges::sort(edge_rows_, {}, &EdgeRows::first);
    std::ranges::sort(toggles_, {}, &Toggle::row);
    sort_by_row_and_first(near_, sorted_near_);
    // The rows in increasing order, each with the edges that cross it; `odd_` holds the columns before which
    // an odd number of the steep edges' crossings fall.
    active_.clear();
    odd_.clear();
    std::size_t next_edge = 0;
    std::size_t t = 0;
    std::size_t s = 0;
    std::uint64_t row = 0;
    while (next_edge < edge_rows_.size() || !active_.empty() || t < toggles_.size() || !odd_.empty() ||
           s < near_.size() || row < dense_last_) {
      if (active_.empty() && odd_.empty() && !(dense_first_ <= row && row < dense_last_)) {
        row = std::min({next_edge < edge_rows_.size() ? edge_rows_[next_edge].first : UINT64_MAX,
                        t < toggles_.size() ? toggles_[t].row : UINT64_MAX,
                        s < near_.size() ? near_[s].row : UINT64_MAX,
                        row < dense_first_ ? dense_first_ : UINT64_MAX});
      }
      for (; next_edge < edge_rows_.size() && edge_rows_[next_edge].first == row; ++next_edge)
        active_.push_back(edge_rows_[next_edge]);
      for (; t < toggles_.size() && toggles_[t].row == row; ++t) {
        if (!odd_.insert(toggles_[t].column).second) odd_.erase(toggles_[t].column);
      }
      add_cuts(row);
      const std::size_t s_end = end_of_row(near_, s, row);
      scan_row(outline, row, std::span(near_).subspan(s, s_end - s));
      s = s_end;
      ++row;
    }
  }

 private:
  // Dense counts of a row's crossings pay off above this many crossings per column.
  static constexpr std::size_t kDenseCutsPerColumn = 8;
  static constexpr std::uint64_t kMaxDenseColumns = std::uint64_t{1} << 24;
  // From this many spans on, they are sorted by digits rather than by comparisons.
  static constexpr std::size_t kSpansSortedByDigits = std::size_t{1} << 16;
  // The most cells counted edge after edge: 64 MiB.
  static constexpr std::uint64_t kMaxDenseCells = std::uint64_t{1} << 26;

  // Orders the spans by row, then by first cell, the order the row scan reads them in. Many spans are put
  // in order by digits of 16 bits from the lowest, each a pass over them, a pass skipped where all spans
  // share the digit.
  static void sort_by_row_and_first(std::vector<Span>& spans, std::vector<Span>& room) {
    const auto key = [](const Span& span) { return span.row << 32 | span.first; };
    if (spans.size() < kSpansSortedByDigits) {
      std::ranges::sort(spans, [&](const Span& a, const Span& b) { return key(a) < key(b); });
      return;
    }
    std::vector<std::size_t> starts(std::size_t{1} << 16);
    for (unsigned shift = 0; shift < 64; shift += 16) {
      std::ranges::fill(starts, 0);
      for (const Span& span : spans) ++starts[key(span) >> shift & 0xFFFF];
      if (std::ranges::find(starts, spans.size()) != starts.end()) continue;
      std::size_t start = 0;
      for (std::size_t& count : starts) start += std::exchange(count, start);
      room.resize(spans.size());
      for (const Span& span : spans) room[starts[key(span) >> shift & 0xFFFF]++] = span;
      spans.swap(room);
    }
  }

  template <class T>
  static std::size_t end_of_row(const std::vector<T>& items, std::size_t from, std::uint64_t row) {
    while (from < items.size() && items[from].row == row) ++from;
    return from;
  }

  // An edge that crosses many rows for each column it crosses.
  bool steep(const Point2D& a, const Point2D& b) const {
    const double rows = std::abs((b.y_m - a.y_m) / rows_.cell_size());
    const double columns = std::abs((b.x_m - a.x_m) / columns_.cell_size());
    return rows > kRowsPerColumnOfASteepEdge * (columns + 1);
  }

  // The rows whose centre y has (y < a.y) != (y < b.y), as point_in_polygon counts an edge.
  void add_crossing_rows(const Point2D& a, const Point2D& b) {
    const std::uint64_t first = rows_.first_not_below(std::min(a.y_m, b.y_m));
    const std::uint64_t last = rows_.first_not_below(std::max(a.y_m, b.y_m));
    if (first < last) edge_rows_.push_back({first, last, a, b});
  }

  // The rows of add_crossing_rows for a steep edge, taken in runs: where the crossings at both ends of a
  // run of rows fall between the same two centres, with room for rounding, so do all the crossings between
  // (the crossing moves one way along the edge); else the run is halved. The edge thus costs about the
  // number of columns it crosses, not the number of rows.
  void add_crossing_runs(const Point2D& a, const Point2D& b) {
    const std::uint64_t first = rows_.first_not_below(std::min(a.y_m, b.y_m));
    const std::uint64_t last = rows_.first_not_below(std::max(a.y_m, b.y_m));
    if (!(first < last)) return;
    const auto crossing = [&](std::uint64_t row) {
      return (b.x_m - a.x_m) * (rows_.centre(row) - a.y_m) / (b.y_m - a.y_m) + a.x_m;
    };
    const auto add_run = [&](std::uint64_t from, std::uint64_t to, double x) {
      const std::uint64_t column = columns_.first_not_below(x);
      toggles_.push_back({from, column});
      toggles_.push_back({to, column});
    };
    runs_.assign(1, {first, last});
    while (!runs_.empty()) {
      const auto [from, to] = runs_.back();
      runs_.pop_back();
      const double x0 = crossing(from);
      const double x1 = crossing(to - 1);
      // A crossing that is not a number never lies to the right of a point.
      if (to - from == 1) {
        if (!std::isnan(x0)) add_run(from, to, x0);
        continue;
      }
      const double slack =
          kCrossingRelativeSlack * (std::abs(a.x_m) + std::abs(b.x_m) + std::abs(x0) + std::abs(x1));
      if (!std::isnan(x0) && !std::isnan(x1) &&
          columns_.surely_no_centre_within(std::min(x0, x1) - slack, std::max(x0, x1) + slack)) {
        add_run(from, to, x0);
        continue;
      }
      const std::uint64_t middle = from + (to - from) / 2;
      runs_.push_back({middle, to});
      runs_.push_back({from, middle});
    }
  }

  // The first column whose centre is not left of the edge's crossing with the row, by the ray-casting
  // formula of point_in_polygon: the crossing lies to the right of the centres before it. None for a
  // crossing that is not a number, which never lies to the right of a point.
  std::optional<std::uint64_t> cut_of(const EdgeRows& edge, double y) const {
    const Point2D& a = edge.a;
    const Point2D& b = edge.b;
    const double x = (b.x_m - a.x_m) * (y - a.y_m) / (b.y_m - a.y_m) + a.x_m;
    if (std::isnan(x)) return std::nullopt;
    return columns_.first_not_below(x);
  }

  // When the edges cross their rows so often that every row would count its cuts by column, they are
  // counted edge after edge into one array of the rows' columns instead: row after row, the edges that
  // cross a row would be read again from memory for each row. The rows then take no edges.
  void count_crossings_by_edge() {
    dense_first_ = dense_last_ = 0;
    const std::uint64_t columns = columns_.count();
    if (edge_rows_.empty() || columns > kMaxDenseColumns) return;
    std::uint64_t first = UINT64_MAX;
    std::uint64_t last = 0;
    std::uint64_t crossings = 0;
    for (const EdgeRows& edge : edge_rows_) {
      first = std::min(first, edge.first);
      last = std::max(last, edge.last);
      crossings += edge.last - edge.first;
    }
    const std::uint64_t cells = (last - first) * (columns + 1);
    if (cells > kMaxDenseCells || crossings * kDenseCutsPerColumn < cells) return;
    dense_words_ = columns / 64 + 1;
    dense_first_ = first;
    dense_last_ = last;
    dense_cuts_.assign((last - first) * dense_words_, 0);
    // Most crossings are found from the edge's slope, far from every centre; the formula decides the rest.
    for (const EdgeRows& edge : edge_rows_) {
      const Point2D& a = edge.a;
      const Point2D& b = edge.b;
      const double slope = (b.x_m - a.x_m) / (b.y_m - a.y_m);
      const double spread =
          std::abs(columns_.in_cells(kSlopeCrossingShare * (std::abs(a.x_m) + std::abs(b.x_m))));
      const bool quick = std::isfinite(slope) && std::isfinite(spread) && std::isfinite(a.x_m);
      for (std::uint64_t row = edge.first; row < edge.last; ++row) {
        const double y = rows_.centre(row);
        std::uint64_t* const counted = dense_cuts_.data() + (row - first) * dense_words_;
        std::uint64_t cut = 0;
        if (quick &&
            columns_.surely_no_centre_near(columns_.in_cells(a.x_m + (y - a.y_m) * slope), spread, &cut)) {
          counted[cut / 64] ^= std::uint64_t{1} << cut % 64;
        } else if (const auto exact = cut_of(edge, y)) {
          counted[*exact / 64] ^= std::uint64_t{1} << *exact % 64;
        }
      }
    }
    edge_rows_.clear();
  }

  // For each edge crossing the row its cut, sorted, and pairs of cuts before the same column dropped where
  // counting them is cheaper than sorting.
  void add_cuts(std::uint64_t row) {
    const double y = rows_.centre(row);
    cuts_.clear();
    const std::uint64_t columns = columns_.count();
    if (dense_first_ <= row && row < dense_last_) {
      std::uint64_t* const counted = dense_cuts_.data() + (row - dense_first_) * dense_words_;
      for (const std::uint64_t column : odd_) counted[column / 64] ^= std::uint64_t{1} << column % 64;
      for (std::uint64_t word = 0; word < dense_words_; ++word) {
        for (std::uint64_t bits = counted[word]; bits != 0; bits &= bits - 1)
          cuts_.push_back(word * 64 + static_cast<std::uint64_t>(std::countr_zero(bits)));
      }
      return;
    }
    for (std::size_t k = 0; k < active_.size();) {
      if (const auto cut = cut_of(active_[k], y)) cuts_.push_back(*cut);
      if (active_[k].last == row + 1) {
        active_[k] = active_.back();
        active_.pop_back();
      } else {
        ++k;
      }
    }
    cuts_.insert(cuts_.end(), odd_.begin(), odd_.end());
    if (columns > kMaxDenseColumns || cuts_.size() * kDenseCutsPerColumn < columns) {
      std::ranges::sort(cuts_);
      return;
    }
    odd_cuts_.resize(columns + 1);
    for (const std::uint64_t cut : cuts_) odd_cuts_[cut] ^= 1;
    cuts_.clear();
    for (std::uint64_t column = 0; column <= columns; ++column) {
      if (odd_cuts_[column] != 0) cuts_.push_back(column);
      odd_cuts_[column] = 0;
    }
  }

  // Every cell the on-edge test could accept lies within 1e-12 / length of the segment across and along it,
  // or, for an edge of zero length, at its point; `reach` doubles that and adds a margin for rounding. An
  // edge whose direction is not finite is never accepted.
  void add_near_band(const Point2D& a, const Point2D& b, std::size_t edge) {
    const double dx = b.x_m - a.x_m;
    const double dy = b.y_m - a.y_m;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    const double scale =
        grid_extent_m_ + std::abs(a.x_m) + std::abs(a.y_m) + std::abs(b.x_m) + std::abs(b.y_m);
    const double accepted = dx == 0 && dy == 0 ? std::sqrt(kCoincidentDistanceSquaredM2)
                                               : kOnEdgeTolerance / std::sqrt(dx * dx + dy * dy);
    const double reach = 2 * accepted + kNearEdgeRelativeMargin * scale;
    if (!std::isfinite(reach)) {
      for (std::uint64_t row = 0; row < rows_.count(); ++row)
        near_.push_back({row, 0, columns_.count(), edge});
      return;
    }
    const std::uint64_t first = rows_.first_not_below(std::min(a.y_m, b.y_m) - reach);
    const std::uint64_t last = rows_.first_above(std::max(a.y_m, b.y_m) + reach);
    // The part of the segment within `reach` of a row's centre in y, as the range of x it takes.
    const auto part = [&](std::uint64_t row) {
      const double y = rows_.centre(row);
      double s0 = 0;
      double s1 = 1;
      if (dy != 0) {
        const double u = (y - reach - a.y_m) / dy;
        const double w = (y + reach - a.y_m) / dy;
        s0 = std::clamp(std::min(u, w), 0.0, 1.0);
        s1 = std::clamp(std::max(u, w), 0.0, 1.0);
      }
      const double x0 = a.x_m + s0 * dx;
      const double x1 = a.x_m + s1 * dx;
      return std::pair{std::min(x0, x1) - reach, std::max(x0, x1) + reach};
    };
    const auto add_row = [&](std::uint64_t row) {
      const auto [low, high] = part(row);
      if (columns_.surely_no_centre_within(low, high)) return;
      const std::uint64_t from = columns_.first_not_below(low);
      const std::uint64_t to = columns_.first_above(high);
      if (from < to) near_.push_back({row, from, to, edge});
    };
    if (!steep(a, b)) {
      // Most rows' parts lie far from every centre around the edge's crossing with the row's centre line.
      const double slope = dx / dy;
      const double spread = std::abs(columns_.in_cells(
          reach * (std::abs(slope) + 1) + kSlopeCrossingShare * (std::abs(a.x_m) + std::abs(b.x_m))));
      const bool quick = dy != 0 && std::isfinite(slope) && std::isfinite(spread) && std::isfinite(a.x_m);
      for (std::uint64_t row = first; row < last; ++row) {
        std::uint64_t unused = 0;
        const double crossing = a.x_m + (rows_.centre(row) - a.y_m) * slope;
        if (quick && columns_.surely_no_centre_near(columns_.in_cells(crossing), spread, &unused)) continue;
        add_row(row);
      }
      return;
    }
    // A steep edge in runs of rows: the parts of the rows of a run lie between those of its two ends (they
    // move one way along the edge), so a run whose ends' parts, with room for rounding, hold no centre
    // between them holds none.
    const double slack = kCrossingRelativeSlack * (std::abs(a.x_m) + std::abs(b.x_m));
    runs_.clear();
    if (first < last) runs_.push_back({first, last});
    while (!runs_.empty()) {
      const auto [from, to] = runs_.back();
      runs_.pop_back();
      if (to - from == 1) {
        add_row(from);
        continue;
      }
      const auto [low0, high0] = part(from);
      const auto [low1, high1] = part(to - 1);
      if (columns_.surely_no_centre_within(std::min(low0, low1) - slack, std::max(high0, high1) + slack))
        continue;
      const std::uint64_t middle = from + (to - from) / 2;
      runs_.push_back({middle, to});
      runs_.push_back({from, middle});
    }
  }

  void scan_row(std::span<const Point2D> outline, std::uint64_t row, std::span<const Span> near_spans) {
    const double y = rows_.centre(row);
    merged_.clear();
    for (const Span& span : near_spans) {
      if (!merged_.empty() && span.first <= merged_.back().last) {
        merged_.back().last = std::max(merged_.back().last, span.last);
      } else {
        merged_.push_back(span);
      }
    }
    // A near cell is held when an edge near it takes its centre, or when an odd number of crossings lie to
    // its right: as point_in_polygon judges it, whose other edges do not take it.
    const std::size_t m = cuts_.size();
    std::size_t cuts_before = 0;  // cuts at or before the column: the crossings not to its right
    std::size_t next_span = 0;
    open_.clear();
    for (const Span& span : merged_) {
      std::uint64_t run_start = 0;
      bool in_run = false;
      for (std::uint64_t column = span.first; column < span.last; ++column) {
        while (cuts_before < m && cuts_[cuts_before] <= column) ++cuts_before;
        for (; next_span < near_spans.size() && near_spans[next_span].first <= column; ++next_span)
          open_.push_back(near_spans[next_span]);
        std::erase_if(open_, [&](const Span& near) { return near.last <= column; });
        const Point2D centre{columns_.centre(column), y};
        const bool held =
            (m - cuts_before) % 2 == 1 || std::ranges::any_of(open_, [&](const Span& near) {
              return point_on_edge(centre, outline[near.edge], outline[(near.edge + 1) % outline.size()]);
            });
        if (held && !in_run) run_start = column;
        if (!held && in_run) add_span(row, run_start, column);
        in_run = held;
      }
      if (in_run) add_span(row, run_start, span.last);
    }
    // Left of the k-th cut from the left (and not left of the one before), m - k crossings lie to the
    // right of a centre.
    std::size_t next_near = 0;
    for (std::size_t k = 0; k < m; ++k) {
      if ((m - k) % 2 == 0) continue;
      std::uint64_t from = k == 0 ? 0 : cuts_[k - 1];
      const std::uint64_t to = cuts_[k];
      while (from < to) {
        while (next_near < merged_.size() && merged_[next_near].last <= from) ++next_near;
        if (next_near == merged_.size() || merged_[next_near].first >= to) {
          add_span(row, from, to);
          break;
        }
        add_span(row, from, std::max(from, merged_[next_near].first));
        from = merged_[next_near].last;
      }
    }
  }

  void add_span(std::uint64_t row, std::uint64_t first, std::uint64_t last) {
    if (first >= last) return;
    events_.push_back({row << 32 | first, +1});
    events_.push_back({row << 32 | last, -1});
  }

  Axis columns_;
  Axis rows_;
  double grid_extent_m_ = 0;
  std::vector<Event>& events_;
  std::vector<EdgeRows> edge_rows_;
  std::vector<EdgeRows> active_;  // the edges that cross the row being scanned
  std::vector<Toggle> toggles_;
  std::set<std::uint64_t> odd_;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs_;  // runs of rows [from, to) still to judge
  std::vector<std::uint64_t> cuts_;
  std::vector<std::uint8_t> odd_cuts_;  // by column, while counting a row's cuts
  // Rows [dense_first_, dense_last_) whose cuts were counted edge after edge: a bit by row and column.
  std::uint64_t dense_first_ = 0;
  std::uint64_t dense_last_ = 0;
  std::uint64_t dense_words_ = 0;  // per row, a bit for each column in whole words
  std::vector<std::uint64_t> dense_cuts_;
  std::vector<Span> near_;
  std::vector<Span> sorted_near_;  // room for sorting near_
  std::vector<Span> merged_;
  std::vector<Span> open_;  // the near spans of the row that hold the column being judged
};

std::uint32_t saturated_u32(std::uint64_t count) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(count, std::numeric_limits<std::uint32_t>::max()));
}

double leakage_power_w(const DieRegion& region, const std::vector<LeakageModel>& models,
                       double temperature_k) {
  if (region.leakage_model_id) {
    if (const LeakageModel* model = find_leakage_model(models, *region.leakage_model_id)) {
      const auto evaluation =
          eval_leakage_model(*model, temperature_k, region.leakage_power_at_t0_override_w);
      return evaluation ? evaluation->power_w : 0.0;
    }
  }
  // Without a model the override is a constant power.
  return region.leakage_power_at_t0_override_w.value_or(0.0);
}

}  // namespace

CoverageResult compute_coverage(const GridDefinition& grid, const std::vector<DieRegion>& regions) {
  std::vector<Event> events;
  RegionScan scan(grid, events);
  for (const DieRegion& region : regions) scan.add(region.polygon.vertices);
  std::ranges::sort(events, {}, &Event::key);

  // Cells held by one region (depth 1) or more (depth 2 and up), row by row.
  std::uint64_t covered = 0;
  std::uint64_t multiply_covered = 0;
  int depth = 0;
  for (std::size_t k = 0; k < events.size(); ++k) {
    const Event& event = events[k];
    if (k > 0 && events[k - 1].key >> 32 == event.key >> 32) {
      const std::uint64_t length = event.key - events[k - 1].key;
      if (depth >= 1) covered += length;
      if (depth >= 2) multiply_covered += length;
    }
    depth += event.delta;
  }

  const std::uint64_t total = static_cast<std::uint64_t>(grid.nx) * grid.ny;
  return CoverageResult{saturated_u32(covered), saturated_u32(total), saturated_u32(multiply_covered),
                        total == 0 ? 0.0 : static_cast<double>(covered) / static_cast<double>(total)};
}

MetricsResult compute_metrics(const VorelithProject& project, double temperature_c) {
  const double temperature_k = kelvin_from_celsius(temperature_c);
  MetricsResult result;
  result.regions.reserve(project.regions.size());
  for (const DieRegion& region : project.regions) {
    RegionMetrics m;
    m.region_id = region.id;
    m.area_m2 = polygon_area(region.polygon.vertices);
    m.effective_dynamic_power_w = region.dynamic_power_w * region.derating_factor;
    m.leakage_power_w = leakage_power_w(region, project.leakage_models, temperature_k);
    m.total_power_w = m.effective_dynamic_power_w + m.leakage_power_w;
    m.power_density_w_per_m2 = m.area_m2 > 0 ? m.total_power_w / m.area_m2 : 0.0;
    result.total_dynamic_power_w += m.effective_dynamic_power_w;
    result.total_leakage_power_w += m.leakage_power_w;
    result.regions.push_back(std::move(m));
  }
  // The two sums added, not the region totals summed.
  result.total_power_w = result.total_dynamic_power_w + result.total_leakage_power_w;
  result.coverage = compute_coverage(project.grid, project.regions);
  return result;
}

}  // namespace vorelith

#include "vorelith/geometry/crossing_sweep.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <vector>

namespace vorelith {

namespace {

// The sweep keeps the edges that meet its line in their order along it, and tests each pair of edges only
// when they come next to each other there: the first point where two edges cross is passed only after they
// came next to each other. Every decision of order is an orientation whose sign is exact, so that edges that
// touch (at a shared point, with a vertex on another edge, or overlapping along a line) keep a consistent
// order: an edge through a point of another is ordered by where it goes from there, and edges along one
// line by their numbers. Neighbours are judged by the outline's own crossing test. Edges that cross exactly
// where that test, within its tolerances, sees no crossing (at a point within the tolerance of an end)
// change places unseen: the sweep leaves such an outline Undecided.

// Shewchuk's bound on the rounding of a 2 x 2 orientation determinant, as a share of its terms' sum.
constexpr double kOrientationErrorShare = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;
// The sizes of the coordinates whose orientations are exact; an outline with others is left Undecided.
constexpr double kSmallestExactCoordinate = 0x1p-300;
constexpr double kLargestExactCoordinate = 0x1p300;

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

bool lexicographically_before(const Point& a, const Point& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// A sum of doubles kept exactly, as components of increasing magnitude that do not overlap.
class ExactSum {
 public:
  void add(double term) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < count_; ++k) {
      const double sum = term + parts_[k];
      const double back = sum - term;
      const double error = (term - (sum - back)) + (parts_[k] - back);
      term = sum;
      if (error != 0) parts_[kept++] = error;
    }
    count_ = kept;
    if (term != 0) parts_[count_++] = term;
  }

  // The sign of the sum: that of its largest component.
  int sign() const {
    if (count_ == 0) return 0;
    return parts_[count_ - 1] > 0 ? 1 : -1;
  }

 private:
  std::array<double, 16> parts_{};
  std::size_t count_ = 0;
};

// The exact a - b as a rounded difference and what rounding left out.
std::array<double, 2> exact_difference(double a, double b) {
  const double difference = a - b;
  const double back = a - difference;
  return {difference, (a - (difference + back)) + (back - b)};
}

// Whether the exact orientations below hold for a coordinate: zero, or far from overflow and from the
// numbers too small for the products' remainders.
bool exact_in_range(double coordinate) {
  const double size = std::abs(coordinate);
  return size == 0 || (size >= kSmallestExactCoordinate && size <= kLargestExactCoordinate);
}

// +1 when c lies to the left of the line from a to b, -1 to its right, 0 on it, exactly.
int orientation(const Point& a, const Point& b, const Point& c) {
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double determinant = left - right;
  const double band = kOrientationErrorShare * (std::abs(left) + std::abs(right));
  if (determinant > band) return 1;
  if (determinant < -band) return -1;
  // Each difference is exactly the sum of two doubles, and each product of two doubles is exactly the sum
  // of its rounded value and fma's remainder.
  const auto bx = exact_difference(b.x, a.x);
  const auto by = exact_difference(b.y, a.y);
  const auto cx = exact_difference(c.x, a.x);
  const auto cy = exact_difference(c.y, a.y);
  ExactSum sum;
  for (const double u : bx) {
    for (const double v : cy) {
      const double product = u * v;
      sum.add(product);
      sum.add(std::fma(u, v, -product));
    }
  }
  for (const double u : by) {
    for (const double v : cx) {
      const double product = u * v;
      sum.add(-product);
      sum.add(-std::fma(u, v, -product));
    }
  }
  return sum.sign();
}

// The edges of non-zero length of one outline, appended to `kept`. A repeated vertex makes an edge of length
// zero, which crosses nothing (it is parallel to every edge), and the edges on either side of it meet where
// it lies, as neighbours along the outline do.
void keep_edges_with_length(std::span<const OutlineEdge> edges, std::vector<const OutlineEdge*>& kept) {
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const Point2D& a = edges[k].start;
    const Point2D& b = edges[k + 1 < edges.size() ? k + 1 : 0].start;
    if (a.x_m != b.x_m || a.y_m != b.y_m) kept.push_back(&edges[k]);
  }
}

class Sweep {
 public:
  // Over the edges of non-zero length of each outline: kept edge e runs from its start to the start of the
  // next kept edge of its outline.
  explicit Sweep(std::span<const std::span<const OutlineEdge>> outlines) : active_(Below{this}) {
    for (const std::span<const OutlineEdge> edges : outlines) {
      const auto begin = static_cast<std::uint32_t>(kept_.size());
      keep_edges_with_length(edges, kept_);
      const auto end = static_cast<std::uint32_t>(kept_.size());
      for (std::uint32_t e = begin; e < end; ++e) {
        outline_.push_back(static_cast<std::uint32_t>(origins_.size()));
        next_.push_back(e + 1 < end ? e + 1 : begin);
        previous_.push_back(e > begin ? e - 1 : end - 1);
      }
      origins_.push_back(edges.data());
      fewest_kept_ = std::min(fewest_kept_, static_cast<std::size_t>(end - begin));
    }
    places_.resize(kept_.size());
    left_.resize(kept_.size());
    right_.resize(kept_.size());
    for (std::uint32_t e = 0; e < kept_.size(); ++e) {
      const bool forward = lexicographically_before(vertex(e), vertex(next_[e]));
      left_[e] = forward ? e : next_[e];
      right_[e] = forward ? next_[e] : e;
    }
  }

  // The fewest edges of non-zero length an outline kept.
  std::size_t fewest_kept() const { return fewest_kept_; }

  // Whether the pair of the last Crossing belongs to two outlines.
  bool crossing_between_outlines() const { return crossing_between_outlines_; }

  // Vertices at one point are met together: every edge ending there leaves the line before any edge
  // starting there joins it.
  SweepResult run() {
    const std::size_t n = kept_.size();
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::uint32_t a, std::uint32_t b) {
      return lexicographically_before(vertex(a), vertex(b));
    });
    for (std::size_t first = 0; first < n;) {
      std::size_t end = first + 1;
      while (end < n && vertex(order[end]) == vertex(order[first])) ++end;
      for (std::size_t k = first; k < end; ++k) {
        for (const std::uint32_t e : edges_at(order[k])) {
          if (right_[e] == order[k] && !remove(e)) return result_;
        }
      }
      for (std::size_t k = first; k < end; ++k) {
        for (const std::uint32_t e : edges_at(order[k])) {
          if (left_[e] == order[k] && !insert(e)) return result_;
        }
      }
      first = end;
    }
    return SweepResult{SweepVerdict::NoCrossing, {}};
  }

 private:
  // Orders the edges met by the sweep line from below (the side of smaller y) upwards. It is asked only
  // about the edge being inserted and an edge already met, at the inserted edge's left vertex.
  struct Below {
    Sweep* sweep;
    bool operator()(std::uint32_t a, std::uint32_t b) const {
      if (a == b) return false;
      if (a == sweep->probe_) return sweep->probe_below(b);
      return !sweep->probe_below(a);
    }
  };
  using Active = std::set<std::uint32_t, Below>;

  Point vertex(std::uint32_t k) const {
    const Point2D& p = kept_[k]->start;
    return Point{p.x_m, p.y_m};
  }

  // The edge ending at vertex k and the one starting there.
  std::array<std::uint32_t, 2> edges_at(std::uint32_t k) const { return {previous_[k], k}; }

  // Whether the edge being inserted lies below edge t at its left vertex, or, from a point of t, runs
  // below it; along t's line the lower number is below.
  bool probe_below(std::uint32_t t) const {
    const Point a = vertex(left_[t]);
    const Point b = vertex(right_[t]);
    int side = orientation(a, b, vertex(left_[probe_]));
    if (side == 0) side = orientation(a, b, vertex(right_[probe_]));
    if (side == 0) return probe_ < t;
    return side < 0;
  }

  bool insert(std::uint32_t e) {
    probe_ = e;
    const auto place = active_.insert(e).first;
    places_[e] = place;
    if (place != active_.begin() && !neighbours_consistent(*std::prev(place), e)) return false;
    const auto above = std::next(place);
    return above == active_.end() || neighbours_consistent(e, *above);
  }

  bool remove(std::uint32_t e) {
    const auto place = places_[e];
    const auto above = std::next(place);
    const bool between = place != active_.begin() && above != active_.end();
    const std::uint32_t lower = between ? *std::prev(place) : 0;
    const std::uint32_t upper = between ? *above : 0;
    active_.erase(place);
    return !between || neighbours_consistent(lower, upper);
  }

  bool adjacent(std::uint32_t s, std::uint32_t t) const { return next_[s] == t || next_[t] == s; }

  // The two edges cross at a point inside each, exactly.
  bool cross_exactly(std::uint32_t s, std::uint32_t t) const {
    const Point sl = vertex(left_[s]);
    const Point sr = vertex(right_[s]);
    const Point tl = vertex(left_[t]);
    const Point tr = vertex(right_[t]);
    return orientation(sl, sr, tl) * orientation(sl, sr, tr) < 0 &&
           orientation(tl, tr, sl) * orientation(tl, tr, sr) < 0;
  }

  // Neighbours that cross by the outline's own test stop the sweep with their pair, each numbered as an edge
  // of its outline; neighbours that cross exactly where the test sees none stop it undecided. Else their
  // order holds.
  bool neighbours_consistent(std::uint32_t s, std::uint32_t t) {
    if (adjacent(s, t)) return true;
    if (edges_cross_properly(*kept_[s], *kept_[t])) {
      const std::uint32_t low = std::min(s, t);
      const std::uint32_t high = std::max(s, t);
      result_ = SweepResult{SweepVerdict::Crossing, SelfIntersection{number(low), number(high)}};
      crossing_between_outlines_ = outline_[s] != outline_[t];
      return false;
    }
    if (!cross_exactly(s, t)) return true;
    result_ = SweepResult{SweepVerdict::Undecided, {}};
    return false;
  }

  std::size_t number(std::uint32_t e) const {
    return static_cast<std::size_t>(kept_[e] - origins_[outline_[e]]);
  }

  std::vector<const OutlineEdge*> kept_;
  std::vector<std::uint32_t> outline_;  // each kept edge's outline
  std::vector<std::uint32_t> next_;     // the kept edge after each along its outline
  std::vector<std::uint32_t> previous_;
  std::vector<const OutlineEdge*> origins_;  // each outline's first edge
  std::size_t fewest_kept_ = std::numeric_limits<std::size_t>::max();
  std::vector<std::uint32_t> left_;  // each edge's vertex first met by the sweep
  std::vector<std::uint32_t> right_;
  Active active_;
  std::vector<Active::iterator> places_;
  std::uint32_t probe_ = 0;
  SweepResult result_;
  bool crossing_between_outlines_ = false;
};

bool exact_in_range(std::span<const OutlineEdge> edges) {
  return std::ranges::all_of(
      edges, [](const OutlineEdge& e) { return exact_in_range(e.start.x_m) && exact_in_range(e.start.y_m); });
}

}  // namespace

SweepResult sweep_for_crossing(std::span<const OutlineEdge> edges) {
  if (edges.size() >= std::numeric_limits<std::uint32_t>::max() || !exact_in_range(edges)) return {};
  const std::span<const OutlineEdge> outlines[] = {edges};
  Sweep sweep(outlines);
  if (sweep.fewest_kept() < 4) return {};
  return sweep.run();
}

SweepVerdict sweep_for_crossing_between(std::span<const OutlineEdge> first,
                                        std::span<const OutlineEdge> second) {
  if (first.size() + second.size() >= std::numeric_limits<std::uint32_t>::max() || !exact_in_range(first) ||
      !exact_in_range(second)) {
    return SweepVerdict::Undecided;
  }
  const std::span<const OutlineEdge> outlines[] = {first, second};
  Sweep sweep(outlines);
  if (sweep.fewest_kept() < 3) return SweepVerdict::Undecided;
  const SweepVerdict verdict = sweep.run().verdict;
  if (verdict == SweepVerdict::Crossing && !sweep.crossing_between_outlines()) return SweepVerdict::Undecided;
  return verdict;
}

}  // namespace vorelith

#include "vorelith/geometry/crossing_sweep.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <set>
#include <utility>
#include <vector>

namespace vorelith {

namespace {

// The sweep keeps the edges that meet its line in their order along it, and tests each pair of edges only
// when they come next to each other there: a pair that crosses comes next to each other before any other
// crossing is passed. With tolerances that needs care: edges may touch (a vertex on another edge, overlaps
// along a line) or cross by less than the crossing test's margins, so that two edges change places unseen,
// and the rounding of the crossing test may call two edges crossing that pass just beside each other. So the
// sweep decides only an outline whose vertices, and whose neighbouring edges wherever both run, stay more
// than a margin apart that lies far beyond any rounding; every decision of order along the line is an
// orientation whose sign is sure. Any closer outline is left Undecided, for the caller to judge by the
// index over the edges' boxes. An edge that passes a vertex closely but steeply, far from it along the
// line, comes next to it in the sweep along the other axis: the sweep runs along x and along y.

// The margin as a share of the largest coordinate: beyond rounding by 2^20, below any drawn detail.
constexpr double kNearShare = 0x1p-32;
// Shewchuk's bound on the rounding of a 2 x 2 orientation determinant, as a share of its terms' sum.
constexpr double kOrientationErrorShare = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;

struct Point {
  double x = 0;
  double y = 0;
};

bool lexicographically_before(const Point& a, const Point& b) {
  return a.x < b.x || (a.x == b.x && a.y < b.y);
}

// +1 when c lies to the left of the line from a to b, -1 to its right, 0 when the rounding leaves it open.
// `margin` widens the open band by that distance from the line.
int orientation(const Point& a, const Point& b, const Point& c, double margin = 0) {
  const double left = (b.x - a.x) * (c.y - a.y);
  const double right = (b.y - a.y) * (c.x - a.x);
  const double determinant = left - right;
  const double band =
      kOrientationErrorShare * (std::abs(left) + std::abs(right)) + margin * std::hypot(b.x - a.x, b.y - a.y);
  if (determinant > band) return 1;
  if (determinant < -band) return -1;
  return 0;
}

// The edges of non-zero length, by number. A repeated vertex makes an edge of length zero, which crosses
// nothing (it is parallel to every edge), and the edges on either side of it meet where it lies, as
// neighbours along the outline do.
std::vector<std::uint32_t> edges_with_length(std::span<const OutlineEdge> edges) {
  std::vector<std::uint32_t> kept;
  kept.reserve(edges.size());
  for (std::size_t k = 0; k < edges.size(); ++k) {
    const Point2D& a = edges[k].start;
    const Point2D& b = edges[k + 1 < edges.size() ? k + 1 : 0].start;
    if (a.x_m != b.x_m || a.y_m != b.y_m) kept.push_back(static_cast<std::uint32_t>(k));
  }
  return kept;
}

// Any two starts of the kept edges closer than `near` on both axes.
bool vertices_near(std::span<const OutlineEdge> edges, std::span<const std::uint32_t> kept, double near) {
  const auto at = [&](std::uint32_t k) -> const Point2D& { return edges[kept[k]].start; };
  std::vector<std::uint32_t> order(kept.size());
  std::iota(order.begin(), order.end(), 0);
  std::ranges::sort(order, [&](std::uint32_t a, std::uint32_t b) { return at(a).x_m < at(b).x_m; });
  std::set<std::pair<double, std::uint32_t>> window;  // by y, the vertices within `near` on x behind
  std::size_t oldest = 0;
  for (const std::uint32_t k : order) {
    const Point2D& p = at(k);
    for (; at(order[oldest]).x_m < p.x_m - near; ++oldest)
      window.erase({at(order[oldest]).y_m, order[oldest]});
    const auto close = window.lower_bound({p.y_m - near, 0});
    if (close != window.end() && close->first <= p.y_m + near) return true;
    window.emplace(p.y_m, k);
  }
  return false;
}

class Sweep {
 public:
  // Over the outline of the kept edges' starts, whose edge e is kept edge e.
  Sweep(std::span<const OutlineEdge> edges, std::span<const std::uint32_t> kept, bool along_y, double near)
      : edges_(edges),
        kept_(kept),
        along_y_(along_y),
        near_(near),
        active_(Below{this}),
        places_(kept.size()) {
    const std::size_t n = kept.size();
    left_.resize(n);
    right_.resize(n);
    for (std::size_t e = 0; e < n; ++e) {
      const auto a = static_cast<std::uint32_t>(e);
      const auto b = static_cast<std::uint32_t>(e + 1 < n ? e + 1 : 0);
      const bool forward = lexicographically_before(vertex(a), vertex(b));
      left_[e] = forward ? a : b;
      right_[e] = forward ? b : a;
    }
  }

  SweepResult run() {
    const std::size_t n = kept_.size();
    std::vector<std::uint32_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::uint32_t a, std::uint32_t b) {
      return lexicographically_before(vertex(a), vertex(b));
    });
    for (const std::uint32_t k : order) {
      // The two edges at vertex k: the one ending there and the one starting there.
      const std::uint32_t at[] = {static_cast<std::uint32_t>(k == 0 ? n - 1 : k - 1), k};
      for (const std::uint32_t e : at) {
        if (right_[e] == k && !remove(e)) return result_;
      }
      for (const std::uint32_t e : at) {
        if (left_[e] == k && !insert(e)) return result_;
      }
    }
    return SweepResult{SweepVerdict::NoCrossing, {}};
  }

 private:
  // Orders the edges met by the sweep line from below (the side of smaller y, or x along y) upwards. It is
  // asked only about the edge being inserted and an edge already met, at the inserted edge's left vertex.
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
    const Point2D& p = edges_[kept_[k]].start;
    return along_y_ ? Point{p.y_m, p.x_m} : Point{p.x_m, p.y_m};
  }

  // Whether the edge being inserted lies below edge t at its left vertex. The sign of an orientation that
  // is not sure leaves the sweep undecided (the set is then left as it is).
  bool probe_below(std::uint32_t t) {
    const std::uint32_t p = left_[probe_];
    const int side = left_[t] == p ? orientation(vertex(p), vertex(right_[t]), vertex(right_[probe_]))
                                   : orientation(vertex(left_[t]), vertex(right_[t]), vertex(p));
    if (side == 0) unsure_ = true;
    return side < 0;
  }

  bool insert(std::uint32_t e) {
    probe_ = e;
    unsure_ = false;
    const auto [place, inserted] = active_.insert(e);
    if (unsure_ || !inserted) return undecided();
    places_[e] = place;
    if (place != active_.begin() && !neighbours_apart(*std::prev(place), e)) return false;
    const auto above = std::next(place);
    return above == active_.end() || neighbours_apart(e, *above);
  }

  bool remove(std::uint32_t e) {
    const auto place = places_[e];
    const auto above = std::next(place);
    const bool between = place != active_.begin() && above != active_.end();
    const std::uint32_t lower = between ? *std::prev(place) : 0;
    const std::uint32_t upper = between ? *above : 0;
    active_.erase(place);
    return !between || neighbours_apart(lower, upper);
  }

  bool undecided() {
    result_ = SweepResult{SweepVerdict::Undecided, {}};
    return false;
  }

  bool share_vertex(std::uint32_t s, std::uint32_t t) const {
    return left_[s] == left_[t] || left_[s] == right_[t] || right_[s] == left_[t] || right_[s] == right_[t];
  }

  // Edge s, just below edge t, crosses it properly (the outline's own test), or stays clear of it: each
  // end of one that the other spans (but a vertex they share) lies on its side of the other by more than
  // the margin. Else the sweep stops.
  bool neighbours_apart(std::uint32_t s, std::uint32_t t) {
    const bool adjacent = share_vertex(s, t);
    if (!adjacent && edges_cross_properly(edges_[kept_[s]], edges_[kept_[t]])) {
      const std::size_t first = kept_[std::min(s, t)];
      const std::size_t second = kept_[std::max(s, t)];
      result_ = SweepResult{SweepVerdict::Crossing, SelfIntersection{first, second}};
      return false;
    }
    for (const std::uint32_t end : {left_[s], right_[s]}) {
      if (end != left_[t] && end != right_[t] && !clear_of(end, t, -1)) return undecided();
    }
    for (const std::uint32_t end : {left_[t], right_[t]}) {
      if (end != left_[s] && end != right_[s] && !clear_of(end, s, +1)) return undecided();
    }
    return true;
  }

  // Vertex k lies on the side `side` (+1 above, -1 below) of edge e by more than the margin, or outside
  // the span of e along the sweep. Along an edge across the sweep's axis, beyond its end is clear: the
  // vertices lie apart.
  bool clear_of(std::uint32_t k, std::uint32_t e, int side) const {
    const Point p = vertex(k);
    const Point a = vertex(left_[e]);
    const Point b = vertex(right_[e]);
    if (p.x < a.x || p.x > b.x) return true;
    if (a.x == b.x) return side > 0 ? p.y > b.y : p.y < a.y;
    return orientation(a, b, p, near_) == side;
  }

  std::span<const OutlineEdge> edges_;
  std::span<const std::uint32_t> kept_;
  bool along_y_;
  double near_;
  std::vector<std::uint32_t> left_;  // each edge's vertex first met by the sweep
  std::vector<std::uint32_t> right_;
  Active active_;
  std::vector<Active::iterator> places_;
  std::uint32_t probe_ = 0;
  bool unsure_ = false;
  SweepResult result_;
};

}  // namespace

SweepResult sweep_for_crossing(std::span<const OutlineEdge> edges) {
  if (edges.size() >= std::numeric_limits<std::uint32_t>::max()) return {};
  double largest = 0;
  for (const OutlineEdge& e : edges) {
    if (!std::isfinite(e.start.x_m) || !std::isfinite(e.start.y_m)) return {};
    largest = std::max({largest, std::abs(e.start.x_m), std::abs(e.start.y_m)});
  }
  const std::vector<std::uint32_t> kept = edges_with_length(edges);
  const double near = kNearShare * largest;
  if (kept.size() < 4 || vertices_near(edges, kept, near)) return {};
  const SweepResult along_x = Sweep(edges, kept, false, near).run();
  if (along_x.verdict != SweepVerdict::NoCrossing) return along_x;
  return Sweep(edges, kept, true, near).run();
}

}  // namespace vorelith

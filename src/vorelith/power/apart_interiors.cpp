#include "vorelith/power/apart_interiors.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "vorelith/geometry/box.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/tolerances.hpp"

namespace vorelith {

namespace {

// The slivers along shared edges may add up to this share of the smallest area the clipping would still
// call nothing (a billionth of either area).
constexpr double kSliverBudgetShare = 1e-12;
// Cuts closer than this share of the edge are one cut.
constexpr double kCutMergeShare = 1e-9;
// Boxes that skip work are widened by this share of the largest coordinate, far beyond rounding.
constexpr double kReachShare = 1e-9;

struct Edge {
  Point2D start;
  double dx = 0;
  double dy = 0;
  double squared_length = 0;
  Box box;  // of the start and start + (dx, dy)
};

Edge edge(std::span<const Point2D> v, std::size_t k) {
  const Point2D& a = v[k];
  const Point2D& b = v[k + 1 < v.size() ? k + 1 : 0];
  const double dx = b.x_m - a.x_m;
  const double dy = b.y_m - a.y_m;
  const double end_x = a.x_m + dx;
  const double end_y = a.y_m + dy;
  return {a,
          dx,
          dy,
          dx * dx + dy * dy,
          {std::min(a.x_m, end_x), std::min(a.y_m, end_y), std::max(a.x_m, end_x), std::max(a.y_m, end_y)}};
}

std::vector<Edge> edges_of(std::span<const Point2D> v) {
  std::vector<Edge> edges;
  edges.reserve(v.size());
  for (std::size_t k = 0; k < v.size(); ++k) edges.push_back(edge(v, k));
  return edges;
}

double cross_from(const Edge& e, const Point2D& p) {
  return (p.x_m - e.start.x_m) * e.dy - (p.y_m - e.start.y_m) * e.dx;
}
double dot_from(const Edge& e, const Point2D& p) {
  return (p.x_m - e.start.x_m) * e.dx + (p.y_m - e.start.y_m) * e.dy;
}

// The test point_in_polygon uses for a point on an edge.
bool on_edge(const Edge& e, const Point2D& p) {
  const double projection = dot_from(e, p);
  return std::abs(cross_from(e, p)) <= kOnEdgeCrossToleranceM2 &&
         projection >= -kOnEdgeProjectionToleranceM2 &&
         projection <= e.squared_length + kOnEdgeProjectionToleranceM2;
}

bool usable(const OutlineFacts& outline, std::span<const Edge> edges) {
  const std::span<const Point2D> v = outline.vertices;
  if (!outline.simple || v.size() < 3 || !(std::abs(outline.signed_area) > 0)) return false;
  for (std::size_t k = 0; k < v.size(); ++k) {
    if (!std::isfinite(v[k].x_m) || !std::isfinite(v[k].y_m) || !(edges[k].squared_length > 0)) return false;
  }
  return true;
}

// As far as an edge of the outline takes points (see point_in_polygon), and a margin.
double reach_of(std::span<const Edge> edges, double margin) {
  double shortest = std::numeric_limits<double>::infinity();
  for (const Edge& e : edges) shortest = std::min(shortest, std::sqrt(e.squared_length));
  return 2 * std::numbers::sqrt2 * std::max(kOnEdgeCrossToleranceM2, kOnEdgeProjectionToleranceM2) /
             shortest +
         margin;
}

bool outside(const Box& box, const Point2D& p) {
  return p.x_m < box.min_x || p.x_m > box.max_x || p.y_m < box.min_y || p.y_m > box.max_y;
}

bool apart(const Box& a, const Box& b) {
  return a.max_x < b.min_x || a.min_x > b.max_x || a.max_y < b.min_y || a.min_y > b.max_y;
}

struct Outline {
  const OutlineFacts& facts;
  std::span<const Edge> edges;
  double reach = 0;
};

// Adds to `slivers` the area each piece of `first` along `second` may hide; false when a piece runs inside
// `second`, or along it with both interiors on one side, or along it only roughly. A point outside an
// edge's box widened by its outline's reach is not on that edge.
bool pieces_outside(const Outline& first, const Outline& second, double& slivers) {
  const std::span<const Point2D> b = second.facts.vertices;
  const Box second_reach = widened(bounding_box(b), second.reach);
  const double orientation = (first.facts.signed_area > 0) == (second.facts.signed_area > 0) ? 1.0 : -1.0;
  std::vector<double> cuts;
  for (const Edge& e : first.edges) {
    if (apart(e.box, second_reach)) continue;  // the whole edge is outside `second`
    const Box near_e = widened(e.box, first.reach);
    cuts = {0, 1};
    for (const Point2D& p : b) {
      if (!outside(near_e, p) && on_edge(e, p))
        cuts.push_back(std::clamp(dot_from(e, p) / e.squared_length, 0.0, 1.0));
    }
    std::ranges::sort(cuts);
    double from = 0;
    for (const double to : cuts) {
      if (to - from <= kCutMergeShare) continue;
      const double middle = (from + to) / 2;
      const Point2D piece_start{e.start.x_m + from * e.dx, e.start.y_m + from * e.dy};
      const Point2D piece_end{e.start.x_m + to * e.dx, e.start.y_m + to * e.dy};
      const Point2D m{e.start.x_m + middle * e.dx, e.start.y_m + middle * e.dy};
      from = to;
      const PointLocation where = point_in_polygon(b, m.x_m, m.y_m, second.reach);
      if (where == PointLocation::Inside) return false;
      if (where == PointLocation::Outside) continue;
      // Along an edge of `second`: every edge that takes the midpoint must run the other way, straight.
      const double piece_length = std::sqrt(e.squared_length) * (to - middle) * 2;
      for (const Edge& f : second.edges) {
        if (outside(widened(f.box, second.reach), m) || !on_edge(f, m)) continue;
        if (!(orientation * (e.dx * f.dx + e.dy * f.dy) < 0)) return false;
        const double length = std::sqrt(f.squared_length);
        const double offset =
            std::max(std::abs(cross_from(f, piece_start)), std::abs(cross_from(f, piece_end))) / length;
        slivers += offset * piece_length;
      }
    }
  }
  return true;
}

}  // namespace

bool interiors_plainly_apart(const OutlineFacts& first, const OutlineFacts& second) {
  const std::vector<Edge> first_edges = edges_of(first.vertices);
  const std::vector<Edge> second_edges = edges_of(second.vertices);
  if (!usable(first, first_edges) || !usable(second, second_edges)) return false;
  double largest = 0;
  for (const auto v : {first.vertices, second.vertices}) {
    for (const Point2D& p : v) largest = std::max({largest, std::abs(p.x_m), std::abs(p.y_m)});
  }
  const double margin = kReachShare * largest;
  const Outline one{first, first_edges, reach_of(first_edges, margin)};
  const Outline other{second, second_edges, reach_of(second_edges, margin)};
  double slivers = 0;
  if (!pieces_outside(one, other, slivers) || !pieces_outside(other, one, slivers)) return false;
  return slivers <= kSliverBudgetShare * std::min(std::abs(first.signed_area), std::abs(second.signed_area));
}

}  // namespace vorelith

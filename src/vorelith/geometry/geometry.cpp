#include "vorelith/geometry/geometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <utility>

#include "vorelith/geometry/crossing_sweep.hpp"

namespace vorelith {

namespace {

// A box that skips point tests is widened by this share of the largest coordinate, far beyond what rounding
// moves a point's distance to an edge.
constexpr double kPointReachRelative = 1e-9;
// Outlines up to this many edges test every pair of edges directly: cheaper than building an index.
constexpr std::size_t kDirectCrossingTestEdges = 64;

struct Vector2 {
  double x = 0;
  double y = 0;
};

Vector2 operator-(const Point2D& a, const Point2D& b) { return {a.x_m - b.x_m, a.y_m - b.y_m}; }
double cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }
double dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
double length(const Vector2& a) { return std::sqrt(dot(a, a)); }

// Every test below is written as "drop (or match) only when the tolerance holds", so that a comparison with
// a coordinate that is not a number, which is always false, keeps the vertex.
bool coincide(const Point2D& a, const Point2D& b) {
  const Vector2 d = a - b;
  return dot(d, d) < kCoincidentDistanceSquaredM2;
}

bool same_vertex(const Point2D& a, const Point2D& b) {
  return std::abs(a.x_m - b.x_m) <= kSameVertexToleranceM && std::abs(a.y_m - b.y_m) <= kSameVertexToleranceM;
}

// The on-edge test of point_in_polygon. A zero-length edge (a repeated vertex) holds only its own point:
// the general test, with a direction of zero, would hold at every point of the plane.
bool on_edge(const Point2D& point, const Point2D& a, const Point2D& b) {
  const Vector2 d = b - a;
  if (d.x == 0 && d.y == 0) return coincide(point, a);
  const Vector2 t = point - a;
  const double projection = dot(t, d);
  return std::abs(cross(t, d)) <= kOnEdgeCrossToleranceM2 && projection >= -kOnEdgeProjectionToleranceM2 &&
         projection <= dot(d, d) + kOnEdgeProjectionToleranceM2;
}

// The outline goes on straight from the step `a` (of length `length_a`) into the step `b`.
bool goes_straight(const Vector2& a, double length_a, const Vector2& b, double length_b) {
  return length_a >= kMinTurnEdgeLengthM && length_b >= kMinTurnEdgeLengthM &&
         std::abs(cross(a, b)) <= kCollinearRelativeTolerance * length_a * length_b && dot(a, b) > 0;
}

// The outline runs straight through `v` from `p` to `q`.
bool runs_straight_through(const Point2D& p, const Point2D& v, const Point2D& q) {
  const Vector2 a = v - p;
  const Vector2 b = q - v;
  return goes_straight(a, length(a), b, length(b));
}

// The range of two coordinates; a coordinate that is not a number spans everything, which keeps the box
// tests below as they are with it (every comparison with it is false) while the box stays orderable.
std::pair<double, double> coordinate_range(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) {
    return {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
  }
  return {std::min(a, b), std::max(a, b)};
}

Box edge_box(const Point2D& a, const Point2D& b) {
  const auto [min_x, max_x] = coordinate_range(a.x_m, b.x_m);
  const auto [min_y, max_y] = coordinate_range(a.y_m, b.y_m);
  return {min_x, min_y, max_x, max_y};
}

bool boxes_apart(const Box& a, const Box& b) {
  return a.max_x < b.min_x - kBoundingBoxGapM || b.max_x < a.min_x - kBoundingBoxGapM ||
         a.max_y < b.min_y - kBoundingBoxGapM || b.max_y < a.min_y - kBoundingBoxGapM;
}

using Edge = OutlineEdge;

Vector2 direction(const Edge& e) { return {e.dx, e.dy}; }

std::vector<Edge> edges_of(std::span<const Point2D> vertices) {
  std::vector<Edge> edges(vertices.size());
  write_outline_edges(vertices, edges);
  return edges;
}

bool strictly_inside_edge(double parameter) {
  return parameter > kProperCrossingMinParameter && parameter < kProperCrossingMaxParameter;
}

// Both edges cross at a point strictly inside each; parallel or nearly parallel edges never do. The
// crossing point lies in both boxes: edges whose boxes are apart do not cross, whatever the rounding of
// the parameters of two nearly parallel edges says.
bool cross_properly(const Edge& first, const Edge& second) {
  if (boxes_apart(first.box, second.box)) return false;
  const double denominator = cross(direction(first), direction(second));
  if (kParallelRelativeTolerance * first.length * second.length > std::abs(denominator)) return false;
  const Vector2 offset = second.start - first.start;
  const double t = cross(offset, direction(second)) / denominator;
  const double u = cross(offset, direction(first)) / denominator;
  return strictly_inside_edge(t) && strictly_inside_edge(u);
}

// The same cyclic list from another start, in either direction.
bool same_outline(std::span<const Point2D> first, std::span<const Point2D> second) {
  const std::size_t n = first.size();
  for (std::size_t shift = 0; shift < n; ++shift) {
    bool forward = true;
    bool backward = true;
    for (std::size_t k = 0; k < n && (forward || backward); ++k) {
      forward = forward && same_vertex(first[k], second[(shift + k) % n]);
      backward = backward && same_vertex(first[k], second[(shift + n - k) % n]);
    }
    if (forward || backward) return true;
  }
  return false;
}

// How far from an outline's box point_in_polygon may still find a point on an edge: an edge of length L
// takes points within 1e-12 / L of it in both directions (sqrt(2) of that diagonally). Unbounded for an
// outline with a zero-length edge or a coordinate that is not finite, so that nothing is left out.
double on_edge_reach(std::span<const Edge> edges) {
  double shortest = std::numeric_limits<double>::infinity();
  for (const Edge& edge : edges) {
    if (!std::isfinite(edge.start.x_m) || !std::isfinite(edge.start.y_m))
      return std::numeric_limits<double>::infinity();
    shortest = std::min(shortest, edge.length);
  }
  if (!(shortest > 0)) return std::numeric_limits<double>::infinity();
  return 2 * std::numbers::sqrt2 * std::max(kOnEdgeCrossToleranceM2, kOnEdgeProjectionToleranceM2) / shortest;
}

double extent(const Box& a, const Box& b) {
  return std::max({std::abs(a.min_x), std::abs(a.max_x), std::abs(a.min_y), std::abs(a.max_y),
                   std::abs(b.min_x), std::abs(b.max_x), std::abs(b.min_y), std::abs(b.max_y)});
}

// Whether the sweep found a crossing, or nothing where it left the outlines to the tests that follow.
std::optional<bool> decided(SweepVerdict verdict) {
  if (verdict == SweepVerdict::Undecided) return std::nullopt;
  return verdict == SweepVerdict::Crossing;
}

// Edges whose boxes are apart never cross, and an outline's box holds the boxes of all its edges: only an
// edge whose box is not apart from the other outline's box can cross one of its edges. Outlines with many
// pairs of edges are swept in (n + m) log(n + m) unless the sweep leaves them undecided.
bool any_edges_cross(const PreparedOutline& first, const PreparedOutline& second) {
  if (first.edges.size() * second.edges.size() > kDirectCrossingTestEdges * kDirectCrossingTestEdges) {
    if (const auto crossing = decided(sweep_for_crossing_between(first.edges, second.edges)))
      return *crossing;
  }
  for (const Edge& a : first.edges) {
    if (boxes_apart(a.box, second.box)) continue;
    for (const Edge& b : second.edges) {
      if (!boxes_apart(b.box, first.box) && cross_properly(a, b)) return true;
    }
  }
  return false;
}

// The first crossing pair of an outline of at most kDirectCrossingTestEdges edges, every pair tested
// directly. Most pairs are apart: their boxes settle them without the crossing test's call.
std::optional<SelfIntersection> first_crossing_of_few(std::span<const Edge> edges) {
  const std::size_t n = edges.size();
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const std::size_t last = i == 0 ? n - 2 : n - 1;  // edges 0 and n - 1 share vertex 0
    for (std::size_t j = i + 2; j <= last; ++j) {
      if (!boxes_apart(edges[i].box, edges[j].box) && cross_properly(edges[i], edges[j]))
        return SelfIntersection{i, j};
    }
  }
  return std::nullopt;
}

// A static tree over the boxes of an outline's edges (sort-tile-recursive packing): the leaves hold the
// edges in an order that keeps near edges together, each node the box around its children.
class EdgeBoxIndex {
 public:
  explicit EdgeBoxIndex(std::span<const Edge> edges) {
    std::vector<Node> leaves(edges.size());
    for (std::size_t k = 0; k < edges.size(); ++k) leaves[k] = Node{edges[k].box, k, k};
    sort_tile(leaves);
    levels_.push_back(std::move(leaves));
    while (levels_.back().size() > 1) levels_.push_back(parents_of(levels_.back()));
  }

  // The smallest j in [first, last] whose edge crosses edge i properly.
  std::optional<std::size_t> first_crossing(std::span<const Edge> edges, std::size_t i, std::size_t first,
                                            std::size_t last) {
    std::optional<std::size_t> best;
    const Box& box = edges[i].box;
    const auto beside = [&](const Node& node) {
      const std::size_t upper = best ? *best - 1 : last;
      return node.max_edge >= first && node.min_edge <= upper && !boxes_apart(node.box, box);
    };
    pending_.clear();
    if (beside(levels_.back().front())) pending_.emplace_back(levels_.size() - 1, 0);
    while (!pending_.empty()) {
      const auto [level, position] = pending_.back();
      pending_.pop_back();
      const std::vector<Node>& children = levels_[level - 1];
      const std::size_t end = std::min((position + 1) * kFanout, children.size());
      for (std::size_t child = position * kFanout; child < end; ++child) {
        if (!beside(children[child])) continue;
        if (level > 1) {
          pending_.emplace_back(level - 1, child);
        } else if (cross_properly(edges[i], edges[children[child].min_edge])) {
          best = children[child].min_edge;
        }
      }
    }
    return best;
  }

 private:
  static constexpr std::size_t kFanout = 16;

  struct Node {
    Box box;
    std::size_t min_edge = 0;  // the range of edge numbers below the node
    std::size_t max_edge = 0;
  };

  // The centre of a box side, finite for sorting: a side without bounds sorts as 0.
  static double centre(double low, double high) {
    const double middle = low / 2 + high / 2;
    return std::isfinite(middle) ? middle : 0.0;
  }

  // Slabs of neighbouring x, each ordered by y, so that each run of kFanout leaves covers a compact tile.
  static void sort_tile(std::vector<Node>& leaves) {
    const auto by_x = [](const Node& a, const Node& b) {
      return centre(a.box.min_x, a.box.max_x) < centre(b.box.min_x, b.box.max_x);
    };
    const auto by_y = [](const Node& a, const Node& b) {
      return centre(a.box.min_y, a.box.max_y) < centre(b.box.min_y, b.box.max_y);
    };
    std::sort(leaves.begin(), leaves.end(), by_x);
    const std::size_t tiles = (leaves.size() + kFanout - 1) / kFanout;
    const auto slabs = static_cast<std::size_t>(std::ceil(std::sqrt(static_cast<double>(tiles))));
    const std::size_t slab_size = std::max<std::size_t>(1, (tiles + slabs - 1) / slabs) * kFanout;
    for (std::size_t begin = 0; begin < leaves.size(); begin += slab_size) {
      const auto first = leaves.begin() + static_cast<std::ptrdiff_t>(begin);
      const auto last =
          leaves.begin() + static_cast<std::ptrdiff_t>(std::min(begin + slab_size, leaves.size()));
      std::sort(first, last, by_y);
    }
  }

  static std::vector<Node> parents_of(const std::vector<Node>& children) {
    std::vector<Node> parents;
    parents.reserve((children.size() + kFanout - 1) / kFanout);
    for (std::size_t begin = 0; begin < children.size(); begin += kFanout) {
      Node parent = children[begin];
      for (std::size_t k = begin + 1; k < std::min(begin + kFanout, children.size()); ++k) {
        const Node& child = children[k];
        parent.box.min_x = std::min(parent.box.min_x, child.box.min_x);
        parent.box.min_y = std::min(parent.box.min_y, child.box.min_y);
        parent.box.max_x = std::max(parent.box.max_x, child.box.max_x);
        parent.box.max_y = std::max(parent.box.max_y, child.box.max_y);
        parent.min_edge = std::min(parent.min_edge, child.min_edge);
        parent.max_edge = std::max(parent.max_edge, child.max_edge);
      }
      parents.push_back(parent);
    }
    return parents;
  }

  std::vector<std::vector<Node>> levels_;                     // leaves first, the root last
  std::vector<std::pair<std::size_t, std::size_t>> pending_;  // nodes still to open: (level, position)
};

// Which locations the vertices of `points` take relative to `outline`.
struct LocationsFound {
  bool inside = false;
  bool outside = false;
  bool on_boundary = false;
};

// A point beyond `reach`, the outline's box widened by its on-edge reach, is outside: no edge takes it, and a
// ray from it crosses the closed outline an even number of times or not at all.
LocationsFound locate_vertices(std::span<const Point2D> points, std::span<const Point2D> outline,
                               const Box& reach, double margin) {
  LocationsFound found;
  for (const Point2D& p : points) {
    if (p.x_m < reach.min_x || p.x_m > reach.max_x || p.y_m < reach.min_y || p.y_m > reach.max_y) {
      found.outside = true;
      continue;
    }
    switch (point_in_polygon(outline, p.x_m, p.y_m, margin)) {
      case PointLocation::Inside:
        found.inside = true;
        break;
      case PointLocation::Outside:
        found.outside = true;
        break;
      case PointLocation::OnBoundary:
        found.on_boundary = true;
        break;
    }
  }
  return found;
}

std::optional<SelfIntersection> first_crossing_by_index(std::span<const OutlineEdge> edges) {
  const std::size_t n = edges.size();
  // Edge i meets only the edges whose boxes the index finds beside its own; taking the smallest j that
  // crosses, for each i in turn, gives the first pair in the order i, then j.
  EdgeBoxIndex index(edges);
  for (std::size_t i = 0; i + 2 < n; ++i) {
    const std::size_t last = i == 0 ? n - 2 : n - 1;  // edges 0 and n - 1 share vertex 0
    const auto j = index.first_crossing(edges, i, i + 2, last);
    if (j) return SelfIntersection{i, *j};
  }
  return std::nullopt;
}

}  // namespace

double signed_area(std::span<const Point2D> vertices) {
  return signed_area(vertices.size(), [&](std::size_t k) { return vertices[k]; });
}

double polygon_area(std::span<const Point2D> vertices) {
  return vertices.size() < 3 ? 0.0 : std::abs(signed_area(vertices));
}

void ensure_ccw(std::vector<Point2D>& vertices) {
  if (vertices.size() >= 3 && signed_area(vertices) < 0) std::reverse(vertices.begin(), vertices.end());
}

std::optional<std::vector<Point2D>> clean_polygon(std::span<const Point2D> vertices) {
  if (vertices.size() < 3) return std::nullopt;

  std::vector<Point2D> kept;
  kept.reserve(vertices.size());
  for (const Point2D& p : vertices) {
    if (kept.empty() || !coincide(p, kept.back())) kept.push_back(p);
  }
  if (kept.size() < 2) return std::nullopt;
  while (kept.size() > 1 && coincide(kept.back(), kept.front())) kept.pop_back();

  // Each pass judges every vertex against its neighbours as the list stood when the pass began.
  std::vector<Point2D> next;
  next.reserve(kept.size());
  for (;;) {
    const std::size_t n = kept.size();
    if (n < 3) return std::nullopt;
    next.clear();
    for (std::size_t k = 0; k < n; ++k) {
      if (!runs_straight_through(kept[(k + n - 1) % n], kept[k], kept[(k + 1) % n])) next.push_back(kept[k]);
    }
    if (next.size() == n) return kept;
    kept.swap(next);
  }
}

std::vector<Point2D> rotate_to_lowest_vertex(std::span<const Point2D> vertices) {
  std::size_t lowest = 0;
  for (std::size_t k = 1; k < vertices.size(); ++k) {
    const Point2D& p = vertices[k];
    const Point2D& best = vertices[lowest];
    if (p.x_m < best.x_m || (p.x_m == best.x_m && p.y_m < best.y_m)) lowest = k;
  }
  std::vector<Point2D> rotated;
  rotated.reserve(vertices.size());
  rotated.insert(rotated.end(), vertices.begin() + static_cast<std::ptrdiff_t>(lowest), vertices.end());
  rotated.insert(rotated.end(), vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(lowest));
  return rotated;
}

bool point_on_edge(const Point2D& point, const Point2D& a, const Point2D& b) { return on_edge(point, a, b); }

PointLocation point_in_polygon(std::span<const Point2D> vertices, double x, double y) {
  return point_in_polygon(vertices, x, y, std::numeric_limits<double>::infinity());
}

PointLocation point_in_polygon(std::span<const Point2D> vertices, double x, double y, double reach) {
  const std::size_t n = vertices.size();
  if (n < 3) return PointLocation::Outside;
  const Point2D point{x, y};
  // One pass over the edges: a point on any edge is on the boundary, else the crossings of a ray decide.
  // An edge whose box, widened by the reach, leaves the point out does not take it; below or above the
  // box it is not crossed either. (An infinite reach leaves nothing out: inf - inf is not a number.)
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    const Point2D& a = vertices[i];
    const Point2D& b = vertices[i + 1 < n ? i + 1 : 0];
    if (y < std::min(a.y_m, b.y_m) - reach || y > std::max(a.y_m, b.y_m) + reach) continue;
    const bool beside = x < std::min(a.x_m, b.x_m) - reach || x > std::max(a.x_m, b.x_m) + reach;
    if (!beside && on_edge(point, a, b)) return PointLocation::OnBoundary;
    if ((y < a.y_m) != (y < b.y_m) && x < (b.x_m - a.x_m) * (y - a.y_m) / (b.y_m - a.y_m) + a.x_m) {
      inside = !inside;
    }
  }
  return inside ? PointLocation::Inside : PointLocation::Outside;
}

std::optional<SelfIntersection> find_self_intersection(std::span<const Point2D> vertices) {
  if (vertices.size() < 4) return std::nullopt;
  return find_self_intersection(std::span<const Edge>(edges_of(vertices)));
}

std::optional<SelfIntersection> find_self_intersection(std::span<const OutlineEdge> edges) {
  const std::size_t n = edges.size();
  if (n < 4) return std::nullopt;
  if (n <= kDirectCrossingTestEdges) return first_crossing_of_few(edges);
  if (sweep_for_crossing(edges).verdict == SweepVerdict::NoCrossing) return std::nullopt;
  return first_crossing_by_index(edges);
}

bool has_self_intersection(std::span<const OutlineEdge> edges) {
  const std::size_t n = edges.size();
  if (n < 4) return false;
  if (n <= kDirectCrossingTestEdges) return first_crossing_of_few(edges).has_value();
  if (const auto crossing = decided(sweep_for_crossing(edges).verdict)) return *crossing;
  return first_crossing_by_index(edges).has_value();
}

bool edges_cross_properly(const OutlineEdge& first, const OutlineEdge& second) {
  return cross_properly(first, second);
}

bool edges_cross_properly(const Point2D& first_start, const Point2D& first_end, const Point2D& second_start,
                          const Point2D& second_end) {
  const Point2D first[] = {first_start, first_end};
  const Point2D second[] = {second_start, second_end};
  return cross_properly(edges_of(first)[0], edges_of(second)[0]);
}

void write_outline_edges(std::span<const Point2D> vertices, std::span<OutlineEdge> edges) {
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const Point2D& a = vertices[k];
    const Point2D& b = vertices[k + 1 < vertices.size() ? k + 1 : 0];
    const Vector2 d = b - a;
    edges[k] = {a, d.x, d.y, length(d), edge_box(a, b)};
  }
}

PreparedOutline prepare_outline(std::span<const Point2D> vertices, std::span<const OutlineEdge> edges) {
  const std::span<const OutlineEdge> own = edges.first(vertices.size());
  return PreparedOutline{vertices, own, bounding_box(vertices), on_edge_reach(own)};
}

bool clean_polygon_keeps_all(std::span<const OutlineEdge> edges) {
  const std::size_t n = edges.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Edge& before = edges[k == 0 ? n - 1 : k - 1];
    const Edge& after = edges[k];
    const Vector2 step = direction(after);
    if (dot(step, step) < kCoincidentDistanceSquaredM2) return false;
    if (goes_straight(direction(before), before.length, step, after.length)) return false;
  }
  return true;
}

PolygonRelation classify_polygon_pair(std::span<const Point2D> first, std::span<const Point2D> second) {
  if (boxes_apart(bounding_box(first), bounding_box(second))) return PolygonRelation::Disjoint;
  std::vector<OutlineEdge> first_edges(first.size());
  std::vector<OutlineEdge> second_edges(second.size());
  write_outline_edges(first, first_edges);
  write_outline_edges(second, second_edges);
  return classify_polygon_pair(prepare_outline(first, first_edges), prepare_outline(second, second_edges));
}

PolygonRelation classify_polygon_pair(const PreparedOutline& first_outline,
                                      const PreparedOutline& second_outline) {
  const std::span<const Point2D> first = first_outline.vertices;
  const std::span<const Point2D> second = second_outline.vertices;
  const Box& first_box = first_outline.box;
  const Box& second_box = second_outline.box;
  if (boxes_apart(first_box, second_box)) return PolygonRelation::Disjoint;
  if (first.size() == second.size() && (first.empty() || same_outline(first, second))) {
    return PolygonRelation::Identical;
  }
  if (!first.empty() && !second.empty() && any_edges_cross(first_outline, second_outline))
    return PolygonRelation::Overlapping;

  const double pad = kPointReachRelative * extent(first_box, second_box);
  const double second_margin = second_outline.on_edge_reach + pad;
  const double first_margin = first_outline.on_edge_reach + pad;
  const LocationsFound first_in_second =
      locate_vertices(first, second, widened(second_box, second_margin), second_margin);
  const LocationsFound second_in_first =
      locate_vertices(second, first, widened(first_box, first_margin), first_margin);
  if (first_in_second.inside && second_in_first.inside) return PolygonRelation::Overlapping;
  if (second_in_first.inside) {
    return second_in_first.outside ? PolygonRelation::Overlapping : PolygonRelation::FirstContainsSecond;
  }
  if (first_in_second.inside) {
    return first_in_second.outside ? PolygonRelation::Overlapping : PolygonRelation::SecondContainsFirst;
  }
  return first_in_second.on_boundary || second_in_first.on_boundary ? PolygonRelation::Touching
                                                                    : PolygonRelation::Disjoint;
}

}  // namespace vorelith

#include "vorelith/geometry/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace vorelith {

namespace {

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

// The outline runs straight through `v` from `p` to `q`.
bool runs_straight_through(const Point2D& p, const Point2D& v, const Point2D& q) {
  const Vector2 a = v - p;
  const Vector2 b = q - v;
  const double length_a = length(a);
  const double length_b = length(b);
  return length_a >= kMinTurnEdgeLengthM && length_b >= kMinTurnEdgeLengthM &&
         std::abs(cross(a, b)) <= kCollinearRelativeTolerance * length_a * length_b && dot(a, b) > 0;
}

// One edge of an outline with its length, computed once for the pairwise crossing tests.
struct Edge {
  Point2D start;
  Vector2 direction;
  double length = 0;
};

std::vector<Edge> edges_of(std::span<const Point2D> vertices) {
  std::vector<Edge> edges;
  edges.reserve(vertices.size());
  for (std::size_t k = 0; k < vertices.size(); ++k) {
    const Point2D& a = vertices[k];
    const Vector2 d = vertices[(k + 1) % vertices.size()] - a;
    edges.push_back({a, d, length(d)});
  }
  return edges;
}

bool strictly_inside_edge(double parameter) {
  return parameter > kProperCrossingMinParameter && parameter < kProperCrossingMaxParameter;
}

// Both edges cross at a point strictly inside each; parallel or nearly parallel edges never do.
bool cross_properly(const Edge& first, const Edge& second) {
  const double denominator = cross(first.direction, second.direction);
  if (kParallelRelativeTolerance * first.length * second.length > std::abs(denominator)) return false;
  const Vector2 offset = second.start - first.start;
  const double t = cross(offset, second.direction) / denominator;
  const double u = cross(offset, first.direction) / denominator;
  return strictly_inside_edge(t) && strictly_inside_edge(u);
}

struct BoundingBox {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

BoundingBox bounding_box(std::span<const Point2D> vertices) {
  if (vertices.empty()) return {};
  BoundingBox box{vertices[0].x_m, vertices[0].y_m, vertices[0].x_m, vertices[0].y_m};
  for (const Point2D& p : vertices) {
    if (p.x_m < box.min_x) box.min_x = p.x_m;
    if (p.y_m < box.min_y) box.min_y = p.y_m;
    if (p.x_m > box.max_x) box.max_x = p.x_m;
    if (p.y_m > box.max_y) box.max_y = p.y_m;
  }
  return box;
}

bool boxes_apart(const BoundingBox& a, const BoundingBox& b) {
  return a.max_x < b.min_x - kBoundingBoxGapM || b.max_x < a.min_x - kBoundingBoxGapM ||
         a.max_y < b.min_y - kBoundingBoxGapM || b.max_y < a.min_y - kBoundingBoxGapM;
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

bool any_edges_cross(std::span<const Point2D> first, std::span<const Point2D> second) {
  const std::vector<Edge> first_edges = edges_of(first);
  const std::vector<Edge> second_edges = edges_of(second);
  for (const Edge& a : first_edges) {
    for (const Edge& b : second_edges) {
      if (cross_properly(a, b)) return true;
    }
  }
  return false;
}

// Which locations the vertices of `points` take relative to `outline`.
struct LocationsFound {
  bool inside = false;
  bool outside = false;
  bool on_boundary = false;
};

LocationsFound locate_vertices(std::span<const Point2D> points, std::span<const Point2D> outline) {
  LocationsFound found;
  for (const Point2D& p : points) {
    switch (point_in_polygon(outline, p.x_m, p.y_m)) {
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

}  // namespace

double signed_area(std::span<const Point2D> vertices) {
  double sum = 0;
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point2D& a = vertices[i];
    const Point2D& b = vertices[(i + 1) % n];
    sum += a.x_m * b.y_m - b.x_m * a.y_m;
  }
  return sum / 2;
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

PointLocation point_in_polygon(std::span<const Point2D> vertices, double x, double y) {
  const std::size_t n = vertices.size();
  if (n < 3) return PointLocation::Outside;
  const Point2D point{x, y};
  for (std::size_t i = 0; i < n; ++i) {
    const Point2D& a = vertices[i];
    const Vector2 d = vertices[(i + 1) % n] - a;
    const Vector2 t = point - a;
    const double projection = dot(t, d);
    if (std::abs(cross(t, d)) <= kOnEdgeCrossToleranceM2 && projection >= -kOnEdgeProjectionToleranceM2 &&
        projection <= dot(d, d) + kOnEdgeProjectionToleranceM2) {
      return PointLocation::OnBoundary;
    }
  }
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    const Point2D& a = vertices[i];
    const Point2D& b = vertices[(i + 1) % n];
    if ((y < a.y_m) != (y < b.y_m) && x < (b.x_m - a.x_m) * (y - a.y_m) / (b.y_m - a.y_m) + a.x_m) {
      inside = !inside;
    }
  }
  return inside ? PointLocation::Inside : PointLocation::Outside;
}

std::optional<SelfIntersection> find_self_intersection(std::span<const Point2D> vertices) {
  const std::size_t n = vertices.size();
  if (n < 4) return std::nullopt;
  const std::vector<Edge> edges = edges_of(vertices);
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // both edges share vertex 0
      if (cross_properly(edges[i], edges[j])) return SelfIntersection{i, j};
    }
  }
  return std::nullopt;
}

PolygonRelation classify_polygon_pair(std::span<const Point2D> first, std::span<const Point2D> second) {
  if (boxes_apart(bounding_box(first), bounding_box(second))) return PolygonRelation::Disjoint;
  if (first.size() == second.size() && (first.empty() || same_outline(first, second))) {
    return PolygonRelation::Identical;
  }
  if (!first.empty() && !second.empty() && any_edges_cross(first, second))
    return PolygonRelation::Overlapping;

  const LocationsFound first_in_second = locate_vertices(first, second);
  const LocationsFound second_in_first = locate_vertices(second, first);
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

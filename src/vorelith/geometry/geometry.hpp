#pragma once

// Polygon helpers on vertex lists in metres; the edge from the last vertex back to the first is implied.
// They judge by the tolerances of tolerances.hpp. None of them fails or keeps state.

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "vorelith/geometry/box.hpp"
#include "vorelith/geometry/tolerances.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

enum class PointLocation { Inside, Outside, OnBoundary };

enum class PolygonRelation {
  Disjoint,
  Touching,
  Overlapping,
  FirstContainsSecond,
  SecondContainsFirst,
  Identical
};

// The first two edges found to cross properly; edge k runs from vertex k to vertex (k + 1) mod n.
struct SelfIntersection {
  std::size_t first_edge = 0;   // i
  std::size_t second_edge = 0;  // j, greater than i
  friend bool operator==(const SelfIntersection&, const SelfIntersection&) = default;
};

// Half the shoelace sum: positive when the vertices run counter-clockwise. Computed for any count.
double signed_area(std::span<const Point2D> vertices);
// The same for the `count` vertices vertex(0), vertex(1)..., for callers that hold them in another form.
template <class VertexAt>
double signed_area(std::size_t count, VertexAt vertex) {
  double sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const Point2D a = vertex(i);
    const Point2D b = vertex(i + 1 < count ? i + 1 : 0);
    sum += a.x_m * b.y_m - b.x_m * a.y_m;
  }
  return sum / 2;
}

// abs(signed_area) for 3 or more vertices, else 0.
double polygon_area(std::span<const Point2D> vertices);

// Reverses a list of 3 or more vertices whose signed area is below 0.
void ensure_ccw(std::vector<Point2D>& vertices);

// Drops repeated points, the repeated closing vertex and the vertices the outline runs straight through;
// none when fewer than 3 vertices remain. The first vertex kept is the first input vertex that survives.
std::optional<std::vector<Point2D>> clean_polygon(std::span<const Point2D> vertices);

// The same cyclic order, starting at the vertex with the smallest x, then the smallest y, then the first.
std::vector<Point2D> rotate_to_lowest_vertex(std::span<const Point2D> vertices);

// A zero-length edge (a repeated vertex) puts only its own point on the boundary.
PointLocation point_in_polygon(std::span<const Point2D> vertices, double x, double y);

// The on-edge test of point_in_polygon for the edge from `a` to `b`.
bool point_on_edge(const Point2D& point, const Point2D& a, const Point2D& b);

// The same answer, quicker: the on-edge test is skipped for edges whose box, widened by `reach`, leaves the
// point out. `reach` must be at least as far as an edge of the outline takes points (2 sqrt(2) 1e-12 over
// the shortest edge's length) plus a margin far beyond rounding; infinite when unknown.
PointLocation point_in_polygon(std::span<const Point2D> vertices, double x, double y, double reach);

// Whether the edge from `first_start` to `first_end` and the one from `second_start` to `second_end` cross
// at a point strictly inside each: not nearly parallel, and their boxes not apart.
bool edges_cross_properly(const Point2D& first_start, const Point2D& first_end, const Point2D& second_start,
                          const Point2D& second_end);

// The first pair of edges (in the order i, then j) that cross properly; none for fewer than 4 vertices.
// An outline without crossings, touching itself or not, is judged by a sweep in n log n; the pair, and an
// outline whose edges cross by less than the crossing test's tolerances, are found through an index over
// the edges' boxes.
std::optional<SelfIntersection> find_self_intersection(std::span<const Point2D> vertices);

PolygonRelation classify_polygon_pair(std::span<const Point2D> first, std::span<const Point2D> second);

// Edge k of an outline: from vertex k along (dx, dy), its length and its box.
struct OutlineEdge {
  Point2D start;
  double dx = 0;
  double dy = 0;
  double length = 0;
  Box box;
};

// What the pair classification computes of each outline, computed once when an outline is in many pairs.
// Views the vertices and the edges, which must outlive it.
struct PreparedOutline {
  std::span<const Point2D> vertices;
  std::span<const OutlineEdge> edges;
  Box box;
  double on_edge_reach = 0;  // how far beyond the box point_in_polygon may still find a point on an edge
};

// Writes the outline's edges into `edges`, which holds one edge per vertex.
void write_outline_edges(std::span<const Point2D> vertices, std::span<OutlineEdge> edges);

// The outline prepared over its edges as write_outline_edges wrote them.
PreparedOutline prepare_outline(std::span<const Point2D> vertices, std::span<const OutlineEdge> edges);

// find_self_intersection over the outline's edges as write_outline_edges wrote them.
std::optional<SelfIntersection> find_self_intersection(std::span<const OutlineEdge> edges);

// Whether find_self_intersection finds a pair, in n log n also for an outline that crosses itself.
bool has_self_intersection(std::span<const OutlineEdge> edges);

// The test of edges_cross_properly on two edges as write_outline_edges wrote them.
bool edges_cross_properly(const OutlineEdge& first, const OutlineEdge& second);

// Whether clean_polygon gives every vertex of an outline of 3 or more back, judged from its edges as
// write_outline_edges wrote them: no repeated point and no vertex that the outline runs straight through.
bool clean_polygon_keeps_all(std::span<const OutlineEdge> edges);

// The same answer as classify_polygon_pair on the two vertex lists.
PolygonRelation classify_polygon_pair(const PreparedOutline& first, const PreparedOutline& second);

}  // namespace vorelith

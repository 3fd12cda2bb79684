/*
 * Tests the polygon routines on vertex lists in metres: signed and absolute area, turning a list
 * counter-clockwise, cleaning away repeated and collinear vertices, rotation to a canonical first
 * vertex, point location, the search for a self-crossing, and the relation between two outlines.
 * Most checks are parameterised tables whose `what` text names each case. The self-crossing search
 * is also compared with an every-pair reference on thousands of random outlines. The last tests
 * reach cleaning through the command dispatcher and check the JSON it answers and its rejection
 * texts.
 */
#include "vorelith/geometry/geometry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <random>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "support/every_pair_crossing.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Points = std::vector<Point2D>;
using testing_geometry::every_pair_self_intersection;

// Counter-clockwise from the origin, so its signed area is +1.
const Points kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// An axis-aligned square listed counter-clockwise, starting at its lower left corner (x, y).
Points square(double x, double y, double side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();

// The sign follows the direction: reversing the unit square gives -1, and polygon_area gives its
// magnitude. Two vertices and an empty list both give zero.
TEST(SignedArea, FollowsTheDirectionAndPolygonAreaNeedsThreeVertices) {
  EXPECT_DOUBLE_EQ(signed_area(kUnitSquare), 1.0);
  EXPECT_DOUBLE_EQ(signed_area(Points(kUnitSquare.rbegin(), kUnitSquare.rend())), -1.0);
  EXPECT_DOUBLE_EQ(polygon_area(Points(kUnitSquare.rbegin(), kUnitSquare.rend())), 1.0);
  EXPECT_EQ(polygon_area(Points{{0, 0}, {1, 1}}), 0.0);
  EXPECT_EQ(signed_area(Points{}), 0.0);
}

// A clockwise list is reversed in place rather than rotated, so {0,0} ends up last. A
// counter-clockwise list is left as it is, and so is a two-vertex list, which has no direction.
TEST(EnsureCcw, ReversesOnlyClockwiseListsOfThreeOrMore) {
  Points clockwise = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  ensure_ccw(clockwise);
  EXPECT_EQ(clockwise, (Points{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));

  Points counter_clockwise = kUnitSquare;
  ensure_ccw(counter_clockwise);
  EXPECT_EQ(counter_clockwise, kUnitSquare);

  Points two = {{1, 0}, {0, 0}};
  ensure_ccw(two);
  EXPECT_EQ(two, (Points{{1, 0}, {0, 0}}));
}

// `expected` is nullopt when cleaning leaves fewer than three vertices.
struct CleanCase {
  const char* what;
  Points input;
  std::optional<Points> expected;
};

class CleanPolygon : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanPolygon, GivesTheExpectedOutline) {
  const CleanCase& c = GetParam();
  EXPECT_EQ(clean_polygon(c.input), c.expected) << c.what;
}

// Points 5e-13 m apart merge and points 2e-12 m apart stay apart. Each point is measured from the
// last point kept: 6e-13 merges into {0,0}, then 1.2e-12 is 1.2e-12 from {0,0} and is kept,
// although it is only 6e-13 from the dropped point. Cleaning repeats its pass until nothing more
// goes, so vertices made collinear by one pass are dropped in the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, CleanPolygon,
    testing::Values(
        CleanCase{
            "repeated closing vertex is dropped", {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}, kUnitSquare},
        CleanCase{"side midpoints are dropped, the first corner leads",
                  {{0, 0}, {0.5, 0}, {1, 0}, {1, 0.5}, {1, 1}, {0.5, 1}, {0, 1}, {0, 0.5}},
                  kUnitSquare},
        CleanCase{"a midpoint at the start gives way to the next survivor",
                  {{0.5, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
                  Points{{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        CleanCase{"the tip of a spike survives",
                  {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {1, 1}, {0, 1}},
                  Points{{0, 0}, {1, 0}, {1, 2}, {1, 1}, {0, 1}}},
        CleanCase{"points 5e-13 m apart are one point",
                  {{0, 0}, {5e-13, 0}, {1, 0}, {1, 1}},
                  Points{{0, 0}, {1, 0}, {1, 1}}},
        CleanCase{
            "points 2e-12 m apart are two", {{0, 0}, {2e-12, 0}, {1, 1}}, Points{{0, 0}, {2e-12, 0}, {1, 1}}},
        CleanCase{"points are compared with the last point taken, not the previous one",
                  {{0, 0}, {6e-13, 0}, {1.2e-12, 0}, {1.2e-12, 1}, {0, 1}},
                  Points{{0, 0}, {1.2e-12, 0}, {1.2e-12, 1}, {0, 1}}},
        CleanCase{"three collinear points leave two: none", {{0, 0}, {1, 0}, {2, 0}}, std::nullopt},
        CleanCase{"fewer than three vertices: none", {{0, 0}, {1, 1}}, std::nullopt},
        CleanCase{"all points coincide: none", {{1, 1}, {1, 1}, {1, 1}, {1, 1}}, std::nullopt},
        CleanCase{"vertices that become collinear only after a pass go in the next pass",
                  {{0, 0}, {1, 6e-13}, {2, -1.5e-13}, {3, 0}, {3, 1}, {0, 1}},
                  Points{{0, 0}, {3, 0}, {3, 1}, {0, 1}}}),
    testing_cases::name_by_what);

// A NaN vertex is neither merged nor dropped. Even three all-NaN vertices stay three, so a value
// is returned.
TEST(CleanPolygon, KeepsVerticesThatAreNotNumbers) {
  const Points input = {{0, 0}, {kNan, 0}, {1, 0}, {1, 1}};
  const auto cleaned = clean_polygon(input);
  ASSERT_TRUE(cleaned.has_value());
  ASSERT_EQ(cleaned->size(), 4u);
  EXPECT_TRUE(std::isnan((*cleaned)[1].x_m));

  const Points repeated_nan = {{kNan, kNan}, {kNan, kNan}, {kNan, kNan}};
  EXPECT_EQ(clean_polygon(repeated_nan).value_or(Points{}).size(), 3u);
}

// In the first list x = 0 occurs at indices 1 and 2, and {0,0} has the smaller y, so the list
// starts there. In the second list {0,0} occurs twice, and the earlier one, at index 1, leads. An
// empty list stays empty.
TEST(RotateToLowestVertex, StartsAtSmallestXThenSmallestYThenFirst) {
  EXPECT_EQ(rotate_to_lowest_vertex(Points{{1, 0}, {0, 1}, {0, 0}, {1, 1}}),
            (Points{{0, 0}, {1, 1}, {1, 0}, {0, 1}}));
  EXPECT_EQ(rotate_to_lowest_vertex(Points{{2, 2}, {0, 0}, {1, 0}, {0, 0}}),
            (Points{{0, 0}, {1, 0}, {0, 0}, {2, 2}}));
  EXPECT_EQ(rotate_to_lowest_vertex(Points{}), Points{});
}

struct LocationCase {
  const char* what;
  Points outline;
  Point2D point;
  PointLocation expected;
};

class PointInPolygon : public testing::TestWithParam<LocationCase> {};

// The same case is run twice: once through the plain call, and once with a reach worked out from
// the outline.
TEST_P(PointInPolygon, LocatesThePoint) {
  const LocationCase& c = GetParam();
  EXPECT_EQ(point_in_polygon(c.outline, c.point.x_m, c.point.y_m), c.expected) << c.what;
  // Skipping the edges beyond the outline's reach gives the same answer.
  double shortest = std::numeric_limits<double>::infinity();
  double largest = 0;
  for (std::size_t k = 0; k < c.outline.size(); ++k) {
    const Point2D& a = c.outline[k];
    const Point2D& b = c.outline[(k + 1) % c.outline.size()];
    // The shortest edge is zero for a repeated vertex. The reach then becomes 1e-12 over zero,
    // which is infinity, so no edge is skipped.
    shortest = std::min(shortest, std::hypot(b.x_m - a.x_m, b.y_m - a.y_m));
    largest = std::max({largest, std::abs(a.x_m), std::abs(a.y_m)});
  }
  // For the unit square the shortest edge is 1 and the largest coordinate is 1, giving a reach of
  // about 2.83e-12 + 1e-9 m.
  const double reach = 2 * std::numbers::sqrt2 * 1e-12 / shortest + 1e-9 * largest;
  EXPECT_EQ(point_in_polygon(c.outline, c.point.x_m, c.point.y_m, reach), c.expected) << c.what;
}

// The boundary band depends on the outline's size: the same 5e-10 m offset is on a 1 mm side but
// off a 10 mm side. A zero-length edge holds only its own point, and three copies of one vertex
// hold that point and nothing else.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInPolygon,
    testing::Values(
        LocationCase{"inside", kUnitSquare, {0.5, 0.5}, PointLocation::Inside},
        LocationCase{"outside", kUnitSquare, {1.5, 0.5}, PointLocation::Outside},
        LocationCase{"on an edge", kUnitSquare, {0.5, 0}, PointLocation::OnBoundary},
        LocationCase{"at a vertex", kUnitSquare, {1, 1}, PointLocation::OnBoundary},
        LocationCase{"on the closing edge", kUnitSquare, {0, 0.25}, PointLocation::OnBoundary},
        LocationCase{"beyond the end of an edge's line", kUnitSquare, {2, 0}, PointLocation::Outside},
        LocationCase{"5e-10 m off a 1 mm side is on it",
                     square(0, 0, 0.001),
                     {0.0005, -5e-10},
                     PointLocation::OnBoundary},
        LocationCase{
            "5e-10 m off a 10 mm side is not", square(0, 0, 0.01), {0.005, -5e-10}, PointLocation::Outside},
        LocationCase{"inside the notch of a concave outline is outside",
                     {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}},
                     {1.5, 2},
                     PointLocation::Outside},
        LocationCase{
            "fewer than three vertices hold nothing", {{0, 0}, {1, 0}}, {0.5, 0}, PointLocation::Outside},
        // A zero-length edge holds its own point only; it once put every point on the boundary.
        LocationCase{"a repeated vertex leaves a far point outside",
                     {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                     {5, 7},
                     PointLocation::Outside},
        LocationCase{"a repeated vertex leaves an inner point inside",
                     {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}},
                     {0.5, 0.5},
                     PointLocation::Inside},
        LocationCase{"the repeated vertex itself is on the boundary",
                     {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}},
                     {1, 0},
                     PointLocation::OnBoundary},
        LocationCase{"three times the same vertex holds that point",
                     {{2, 3}, {2, 3}, {2, 3}},
                     {2, 3},
                     PointLocation::OnBoundary},
        LocationCase{"three times the same vertex holds no other point",
                     {{2, 3}, {2, 3}, {2, 3}},
                     {2, 3.5},
                     PointLocation::Outside}),
    testing_cases::name_by_what);

// In the first outline, edge 0 (0,0)-(1,1) crosses edge 2 (1,0)-(0,1). In the last outline, edge 0
// crosses both edge 3, at x = 2.6, and edge 4, at x = 2.25. The pair reported is {0, 3}, while
// edge 2, which misses edge 0, is passed over.
TEST(FindSelfIntersection, ReportsTheFirstProperCrossing) {
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {1, 1}, {1, 0}, {0, 1}}), (SelfIntersection{0, 2}));
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {1, 0}, {0, 1}}), std::nullopt);
  EXPECT_EQ(find_self_intersection(kUnitSquare), std::nullopt);
  // Pairs that do not cross are passed over.
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {4, 0}, {4, 4}, {1, 4}, {3, -1}, {0, 3}}),
            (SelfIntersection{0, 3}));
}

TEST(FindSelfIntersection, IgnoresTouchesOverlapsAndSharedVertices) {
  // The spike runs back along itself; a vertex touches an edge; an edge overlaps another along a line.
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {2, 0}, {2, 1}, {2, 2}, {2, 1}, {0, 1}}), std::nullopt);
  // Vertex (1,0) lies on edge 0 without crossing it.
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {2, 0}, {2, 2}, {1, 0}, {0, 2}}), std::nullopt);
  EXPECT_EQ(find_self_intersection(Points{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 0}, {2, 0}, {2, -1}, {0, -1}}),
            std::nullopt);
}

// Random outlines of several kinds, from tame to nearly degenerate.
Points random_outline(std::mt19937_64& random, int kind) {
  // Lists hold from 4 to 40 vertices before repeats are added, with lattice coordinates from 0 to
  // 6.
  std::uniform_int_distribution<int> count(4, 40);
  std::uniform_int_distribution<int> lattice(0, 6);
  std::uniform_real_distribution<double> unit(0, 1);
  const int n = count(random);
  Points v;
  for (int k = 0; k < n; ++k) {
    const double x = lattice(random);
    const double y = lattice(random);
    switch (kind) {
      case 0:  // on a small lattice: many touches, overlaps along lines and shared points
        v.push_back({x, y});
        break;
      case 1:  // the lattice shaken by less than the tolerances
        // Each coordinate is shaken by at most 5e-13 either way.
        v.push_back({x + (unit(random) - 0.5) * 1e-12, y + (unit(random) - 0.5) * 1e-12});
        break;
      case 2:  // nearly on one line, far from the origin
        // The points lie near the line y = x around (1000, 1000), with a slope off by up to 5e-12
        // and y moved by up to 6e-15.
        v.push_back({1000 + x * 1e-3, 1000 + x * 1e-3 * (1 + (unit(random) - 0.5) * 1e-11) + y * 1e-15});
        break;
      case 3:  // a die-sized outline in metres
        v.push_back({unit(random) * 0.02, unit(random) * 0.02});
        break;
      default:  // a star whose points are tiny against their distance from the origin
        // The points alternate between radii of 1e-9 and 5e-10 about (5, 5).
        v.push_back({5 + std::cos(k * 2.399) * (k % 2 == 0 ? 1e-9 : 5e-10),
                     5 + std::sin(k * 2.399) * (k % 2 == 0 ? 1e-9 : 5e-10)});
        break;
    }
    if (k > 0 && unit(random) < 0.1) v.push_back(v.back());  // a repeated vertex
  }
  // About one outline in twenty gets a NaN x on its middle vertex. The reference and the search
  // must agree there too.
  if (unit(random) < 0.05) v[v.size() / 2].x_m = std::numeric_limits<double>::quiet_NaN();
  return v;
}

// trial % 5 cycles through the five kinds, and kind 4 takes the default branch.
TEST(FindSelfIntersection, GivesThePairOfTheRuleOverEveryPair) {
  std::mt19937_64 random(20261216);
  int crossing = 0;
  for (int trial = 0; trial < 5000; ++trial) {
    const Points outline = random_outline(random, trial % 5);
    const auto expected = every_pair_self_intersection(outline);
    ASSERT_EQ(find_self_intersection(outline), expected) << "trial " << trial;
    if (expected) ++crossing;
  }
  // The two bounds make sure that both crossing and non-crossing outlines occurred in large
  // numbers.
  EXPECT_GT(crossing, 1000);  // both answers were compared often
  EXPECT_LT(crossing, 4500);
}

TEST(FindSelfIntersection, NearlyParallelEdgesApartDoNotCross) {
  // Two edges 1e-11 rad apart in direction, the second starting 26 nm beyond the end of the first: the
  // rounded crossing parameters fall inside both edges, yet the edges do not meet.
  const Point2D a{1.146376024646607, -0.78752684853173838};
  const Point2D b{0.61418030984894223, 0.059094507890955925};
  const Point2D c{0.61418029611493075, 0.059094529739135357};
  const Point2D d{0.081984581311295934, 0.90571588615807685};
  EXPECT_FALSE(edges_cross_properly(a, b, c, d));
  EXPECT_FALSE(find_self_intersection(Points{a, b, c, d, {3, 3}}));
  // A plain X crossing shows that the function does report a proper crossing.
  EXPECT_TRUE(edges_cross_properly({0, 0}, {1, 1}, {0, 1}, {1, 0}));
}

struct RelationCase {
  const char* what;
  Points first;
  Points second;
  PolygonRelation expected;
};

class ClassifyPolygonPair : public testing::TestWithParam<RelationCase> {};

TEST_P(ClassifyPolygonPair, GivesTheRelation) {
  const RelationCase& c = GetParam();
  EXPECT_EQ(classify_polygon_pair(c.first, c.second), c.expected) << c.what;
}

// Identical holds whatever the start vertex and direction, and within 1e-12 m per coordinate. An
// extra vertex on a side makes the pair Touching, not Identical. Two empty lists are Identical,
// while an empty list against a square is Disjoint.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyPolygonPair,
    testing::Values(
        RelationCase{"sharing one edge", square(0, 0, 1), square(1, 0, 1), PolygonRelation::Touching},
        RelationCase{"meeting at one corner", square(0, 0, 1), square(1, 1, 1), PolygonRelation::Touching},
        RelationCase{"1 mm apart", square(0, 0, 0.001), square(0.002, 0, 0.001), PolygonRelation::Disjoint},
        RelationCase{"same square clockwise from another corner", kUnitSquare,
                     Points{{1, 1}, {1, 0}, {0, 0}, {0, 1}}, PolygonRelation::Identical},
        RelationCase{"same square from another corner", kUnitSquare, Points{{1, 1}, {0, 1}, {0, 0}, {1, 0}},
                     PolygonRelation::Identical},
        RelationCase{"within 1e-12 m per coordinate", kUnitSquare,
                     Points{{1e-12, 0}, {1, -1e-12}, {1, 1}, {0, 1}}, PolygonRelation::Identical},
        RelationCase{"an extra vertex on one side", kUnitSquare,
                     Points{{0, 0}, {0.5, 0}, {1, 0}, {1, 1}, {0, 1}}, PolygonRelation::Touching},
        RelationCase{"large contains small", square(0, 0, 10), square(2, 2, 1),
                     PolygonRelation::FirstContainsSecond},
        RelationCase{"small inside large", square(2, 2, 1), square(0, 0, 10),
                     PolygonRelation::SecondContainsFirst},
        RelationCase{"contained with one corner on the edge", square(0, 0, 10), square(0, 2, 1),
                     PolygonRelation::FirstContainsSecond},
        RelationCase{"diamond on the midpoints", square(0, 0, 2), Points{{1, 0}, {2, 1}, {1, 2}, {0, 1}},
                     PolygonRelation::Touching},
        RelationCase{"each with one corner inside the other", square(0, 0, 2), square(1, 1, 2),
                     PolygonRelation::Overlapping},
        RelationCase{"a cross of two bars, no vertex inside", Points{{0, 1}, {3, 1}, {3, 2}, {0, 2}},
                     Points{{1, 0}, {2, 0}, {2, 3}, {1, 3}}, PolygonRelation::Overlapping},
        RelationCase{"both empty", Points{}, Points{}, PolygonRelation::Identical},
        RelationCase{"one empty at the origin", Points{}, square(-1, -1, 2), PolygonRelation::Disjoint}),
    testing_cases::name_by_what);

TEST(ClassifyPolygonPair, ContainmentWithAVertexOutsideIsOverlapping) {
  // The second's vertices lie inside and outside the first, yet no edges cross properly: they meet at
  // vertices.
  const Points first = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
  const Points second = {{1, 1}, {4, 2}, {5, 2}, {4, 2.5}};
  EXPECT_EQ(classify_polygon_pair(first, second), PolygonRelation::Overlapping);
}

// Arguments sit under key `p`. The answer lists the cleaned vertices as xM/yM objects: the
// midpoint and the repeated closing vertex are gone.
TEST(SimplifyPolygonCommand, AnswersTheCleanedOutline) {
  const Answer answer = dispatch_command(
      "vorelith_simplify_polygon",
      R"({"p":{"vertices":[{"xM":0,"yM":0},{"xM":0.5,"yM":0},{"xM":1,"yM":0},{"xM":1,"yM":1},{"xM":0,"yM":1},)"
      R"({"xM":0,"yM":0}]}})");
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json, R"({"vertices":[{"xM":0,"yM":0},{"xM":1,"yM":0},{"xM":1,"yM":1},{"xM":0,"yM":1}]})");
}

// Vertices may also be given as [x, y] arrays. The clockwise input comes back clockwise, so this
// command does not turn the outline counter-clockwise.
TEST(SimplifyPolygonCommand, KeepsTheDirection) {
  const Answer answer =
      dispatch_command("vorelith_simplify_polygon", R"({"p":{"vertices":[[1,1],[1,0],[0,0],[0,1]]}})");
  EXPECT_EQ(answer.json, R"({"vertices":[{"xM":1,"yM":1},{"xM":1,"yM":0},{"xM":0,"yM":0},{"xM":0,"yM":1}]})");
}

// Three collinear points, two points and an empty list all give the same geometry rejection.
TEST(SimplifyPolygonCommand, FailsOnADegenerateOutline) {
  for (const char* args : {R"({"p":{"vertices":[[0,0],[1,0],[2,0]]}})", R"({"p":{"vertices":[[0,0],[1,1]]}})",
                           R"({"p":{"vertices":[]}})"}) {
    const Answer answer = dispatch_command("vorelith_simplify_polygon", args);
    EXPECT_EQ(answer.status, Answer::Status::rejected) << args;
    EXPECT_EQ(answer.json, R"({"kind":"geometry","message":"Degenerate polygon: not enough vertices"})")
        << args;
  }
}

// A missing key is rejected with a plain JSON string rather than a kind/message object.
TEST(SimplifyPolygonCommand, RejectsAMissingArgument) {
  const Answer answer = dispatch_command("vorelith_simplify_polygon", "{}");
  EXPECT_EQ(answer.status, Answer::Status::rejected);
  EXPECT_EQ(answer.json,
            R"("invalid args `p` for command `vorelith_simplify_polygon`: command vorelith_simplify_polygon )"
            R"(missing required key p")");
}

}  // namespace
}  // namespace vorelith

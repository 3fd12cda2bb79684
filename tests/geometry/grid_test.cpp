/*
 * Tests the grid rule and the cell outlines built on it. The rule divides a die's longer edge into
 * N cells and gives the other edge a rounded count of cells of about the same size. Each is tested
 * directly and through the JSON command dispatcher. The outline tests turn chosen cells into
 * counter-clockwise outer rings and clockwise holes. They compare rings as cycles that start at
 * their lowest vertex, so a test never depends on where a ring starts. They also shuffle cells, or
 * add one far cell, to check that the outlines are the same for any edge order and whether or not
 * the cells fill their box.
 */
#include "vorelith/geometry/grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "lib/geometry_commands.hpp"
#include "support/case_names.hpp"
#include "support/cell_patterns.hpp"
#include "vorelith/geometry/geometry.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Points = std::vector<Point2D>;
using Cells = std::vector<Cell>;

struct GridCase {
  const char* what;
  double length_mm;
  double width_mm;
  std::uint32_t n;
  std::uint32_t nx;
  std::uint32_t ny;
  double cell_x_m;
  double cell_y_m;
};

class ComputeGrid : public testing::TestWithParam<GridCase> {};

TEST_P(ComputeGrid, AppliesTheGridRule) {
  const GridCase& c = GetParam();
  // The command takes millimetres and returns an optional; the sizes it reports are in metres.
  const auto grid = compute_grid_command(c.length_mm, c.width_mm, c.n);
  ASSERT_TRUE(grid.has_value()) << c.what;
  EXPECT_EQ(grid->longest_edge_count, c.n) << c.what;
  EXPECT_EQ(grid->nx, c.nx) << c.what;
  EXPECT_EQ(grid->ny, c.ny) << c.what;
  EXPECT_DOUBLE_EQ(grid->cell_size_x_m, c.cell_x_m) << c.what;
  EXPECT_DOUBLE_EQ(grid->cell_size_y_m, c.cell_y_m) << c.what;
  // Every grid that is accepted has snapping turned on, whatever the input.
  EXPECT_TRUE(grid->snap_enabled) << c.what;
}

// Worked rows: 6.25 / 2.5 = 2.5 rounds up to 3 cells of 6.25 / 3 mm. 1 / 2.5 = 0.4 would round to
// 0 and is raised to 1 cell of the whole 1 mm. With N = 1000 on 20 mm, cells are 0.02 mm, and 10 /
// 0.02 gives 500.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeGrid,
    testing::Values(GridCase{"square die", 42.5, 42.5, 10, 10, 10, 0.00425, 0.00425},
                    GridCase{"1.2 rounds down", 10, 3, 4, 4, 1, 0.0025, 0.003},
                    GridCase{"1.5 rounds away from zero", 10, 3.75, 4, 4, 2, 0.0025, 0.001875},
                    GridCase{"2.5 rounds away from zero, not to even", 10, 6.25, 4, 4, 3, 0.0025,
                             0.00625 / 3},
                    GridCase{"0.4 is raised to 1", 10, 1, 4, 4, 1, 0.0025, 0.001},
                    GridCase{"the longer edge may be the width", 3.75, 10, 4, 2, 4, 0.001875, 0.0025},
                    GridCase{"N = 1", 10, 5, 1, 1, 1, 0.01, 0.005},
                    GridCase{"N = 1000", 20, 10, 1000, 1000, 500, 0.00002, 0.00002}),
    testing_cases::name_by_what);

// compute_grid takes metres and does no validation; these rows pin that each axis still gets at
// least one cell. N = 0 gives 1 x 1 with the whole length as the cell, a NaN or negative length
// leaves nx at 1, and extreme ratios clamp the short edge to 1 cell even for a count of
// 4000000000.
TEST(ComputeGrid, CoversDegenerateExtentsWithoutChecks) {
  const GridDefinition no_count = compute_grid(0.01, 0.005, 0);
  EXPECT_EQ(no_count.nx, 1u);
  EXPECT_EQ(no_count.ny, 1u);
  EXPECT_DOUBLE_EQ(no_count.cell_size_x_m, 0.01);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const GridDefinition no_length = compute_grid(nan, 0.01, 10);
  EXPECT_EQ(no_length.nx, 1u);
  EXPECT_EQ(no_length.ny, 10u);

  const GridDefinition negative = compute_grid(-0.01, 0.01, 10);
  EXPECT_EQ(negative.nx, 1u);
  EXPECT_EQ(negative.ny, 10u);

  const GridDefinition huge = compute_grid(1e300, 1e-300, 10);
  EXPECT_EQ(huge.nx, 10u);
  EXPECT_EQ(huge.ny, 1u);
  EXPECT_EQ(compute_grid(1e-300, 1e300, 4000000000u).nx, 1u);
}

// Holds command arguments as JSON text and the exact JSON the rejection must answer with.
struct CommandCase {
  const char* what;
  const char* args;
  const char* answer;
};

class ComputeGridCommand : public testing::TestWithParam<CommandCase> {};

TEST_P(ComputeGridCommand, RejectsBadArguments) {
  const CommandCase& c = GetParam();
  // The dispatcher picks the command by name and parses the JSON text; the answer carries a status
  // and JSON text.
  const Answer answer = dispatch_command("vorelith_compute_grid", c.args);
  EXPECT_EQ(answer.status, Answer::Status::rejected) << c.what;
  EXPECT_EQ(answer.json, c.answer) << c.what;
}

// The N range is checked before the die size, so the first row reports N even though its
// dimensions are zero. Missing keys are rejected while the arguments are read. Their answer is a
// bare JSON string, not an object with a kind, and it names the first missing key: lengthXMm when
// all three are missing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeGridCommand,
    testing::Values(
        CommandCase{"N = 0 before the die size", R"({"lengthXMm":0,"widthYMm":0,"longestEdgeCount":0})",
                    R"({"kind":"invalidInput","message":"Grid count N must be in the range 1..1000"})"},
        CommandCase{"N = 1001", R"({"lengthXMm":10,"widthYMm":10,"longestEdgeCount":1001})",
                    R"({"kind":"invalidInput","message":"Grid count N must be in the range 1..1000"})"},
        CommandCase{"zero length", R"({"lengthXMm":0,"widthYMm":10,"longestEdgeCount":10})",
                    R"({"kind":"invalidInput","message":"Die dimensions must be greater than 0"})"},
        CommandCase{"negative width", R"({"lengthXMm":10,"widthYMm":-1,"longestEdgeCount":10})",
                    R"({"kind":"invalidInput","message":"Die dimensions must be greater than 0"})"},
        CommandCase{"missing count", R"({"lengthXMm":42.5,"widthYMm":42.5})",
                    R"("invalid args `longestEdgeCount` for command `vorelith_compute_grid`: command )"
                    R"(vorelith_compute_grid missing required key longestEdgeCount")"},
        CommandCase{"all missing: the first is reported", "{}",
                    R"("invalid args `lengthXMm` for command `vorelith_compute_grid`: command )"
                    R"(vorelith_compute_grid missing required key lengthXMm")"}),
    testing_cases::name_by_what);

// -1 and 2.5 cannot be read as an unsigned 32-bit count, so they fail while the arguments are read
// and never reach the range check.
TEST(ComputeGridCommand, RejectsACountThatIsNoU32) {
  for (const char* count : {"-1", "2.5"}) {
    const std::string args =
        std::string(R"({"lengthXMm":10,"widthYMm":10,"longestEdgeCount":)") + count + "}";
    const Answer answer = dispatch_command("vorelith_compute_grid", args);
    EXPECT_EQ(answer.status, Answer::Status::rejected) << count;
    EXPECT_TRUE(answer.json.starts_with(R"("invalid args `longestEdgeCount`)")) << answer.json;
  }
}

// Same die as the "1.2 rounds down" row, written with camelCase keys in this field order.
TEST(ComputeGridCommand, AnswersTheGridDefinition) {
  const Answer answer =
      dispatch_command("vorelith_compute_grid", R"({"lengthXMm":10,"widthYMm":3,"longestEdgeCount":4})");
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(
      answer.json,
      R"({"longestEdgeCount":4,"nx":4,"ny":1,"cellSizeXM":0.0025,"cellSizeYM":0.003,"snapEnabled":true})");
}

// A 10 x 10 grid on a 10 mm square die: corner (i, j) lies at (i mm, j mm).
const GridDefinition kGrid = compute_grid(0.01, 0.01, 10);
// The fields are name, length, width, thickness, origin x and origin y, all in metres.
const Die kDie{"die", 0.01, 0.01, 0.000775, 0, 0};

// Converts millimetre pairs to metres, so on kGrid the pair (2, 3) is the corner of cell (2, 3).
Points millimetres(std::initializer_list<std::pair<double, double>> points) {
  Points result;
  for (const auto& [x, y] : points) result.push_back({x / 1000, y / 1000});
  return result;
}

// Compares outlines as cyclic lists, since where each starts is not fixed.
::testing::AssertionResult same_cycle(const Points& actual, const Points& expected) {
  // Both lists are rotated so the comparison starts at the same vertex. The 1e-15 absolute
  // tolerance is far below the millimetre coordinates used here.
  const Points a = rotate_to_lowest_vertex(actual);
  const Points e = rotate_to_lowest_vertex(expected);
  bool same = a.size() == e.size();
  for (std::size_t k = 0; same && k < a.size(); ++k) {
    same = std::abs(a[k].x_m - e[k].x_m) < 1e-15 && std::abs(a[k].y_m - e[k].y_m) < 1e-15;
  }
  if (same) return ::testing::AssertionSuccess();
  // The failure message prints the rotated actual outline.
  std::string text;
  for (const Point2D& p : a) text += "(" + std::to_string(p.x_m) + ", " + std::to_string(p.y_m) + ") ";
  return ::testing::AssertionFailure() << "outline " << text;
}

// Duplicates are removed before tracing. The presence of a result is checked as an expectation, so
// on failure the test goes on with an empty set.
PolygonSet rings_of(const Cells& cells, const GridDefinition& grid = kGrid, const Die& die = kDie) {
  auto rings = cells_to_rings(grid, die, distinct_cells(cells));
  EXPECT_TRUE(rings.has_value());
  return rings.value_or(PolygonSet{});
}

// Column by column, adds cells i0..i0+columns-1 by j0..j0+rows-1.
Cells block(std::uint32_t i0, std::uint32_t j0, std::uint32_t columns, std::uint32_t rows) {
  Cells cells;
  for (std::uint32_t i = i0; i < i0 + columns; ++i) {
    for (std::uint32_t j = j0; j < j0 + rows; ++j) cells.push_back({i, j});
  }
  return cells;
}

// Removes every occurrence of each listed cell, not just the first.
Cells without(Cells cells, std::initializer_list<Cell> removed) {
  std::erase_if(cells, [&](const Cell& c) { return std::ranges::find(removed, c) != removed.end(); });
  return cells;
}

TEST(CellsToRings, OneCellIsACounterClockwiseSquare) {
  const PolygonSet rings = rings_of({{2, 3}});
  ASSERT_EQ(rings.outer.size(), 1u);
  // Cell (2, 3) spans 2..3 mm in x and 3..4 mm in y, and its corners are expected in
  // counter-clockwise order.
  EXPECT_TRUE(same_cycle(rings.outer[0].vertices, millimetres({{2, 3}, {3, 3}, {3, 4}, {2, 4}})));
  EXPECT_TRUE(rings.holes.empty());
}

TEST(CellsToRings, ABlockKeepsOnlyItsCorners) {
  const PolygonSet rings = rings_of(block(1, 1, 2, 3));
  ASSERT_EQ(rings.outer.size(), 1u);
  // A 2 x 3 block has collinear corners along its edges; only its four turning corners may remain.
  EXPECT_TRUE(same_cycle(rings.outer[0].vertices, millimetres({{1, 1}, {3, 1}, {3, 4}, {1, 4}})));
  EXPECT_TRUE(rings.holes.empty());
}

TEST(CellsToRings, ARingAroundAnUnchosenCellHasAClockwiseHole) {
  const PolygonSet rings = rings_of(without(block(0, 0, 3, 3), {{1, 1}}));
  ASSERT_EQ(rings.outer.size(), 1u);
  EXPECT_TRUE(same_cycle(rings.outer[0].vertices, millimetres({{0, 0}, {3, 0}, {3, 3}, {0, 3}})));
  ASSERT_EQ(rings.holes.size(), 1u);
  EXPECT_TRUE(same_cycle(rings.holes[0].vertices, millimetres({{1, 1}, {1, 2}, {2, 2}, {2, 1}})));
  // A negative signed area confirms that the hole runs clockwise.
  EXPECT_LT(signed_area(rings.holes[0].vertices), 0);
}

TEST(CellsToRings, CellsMeetingAtACornerStaySeparate) {
  // Both diagonal orientations are tried: cells that share only a corner give two separate
  // squares.
  for (const Cells& cells : {Cells{{0, 0}, {1, 1}}, Cells{{1, 0}, {0, 1}}}) {
    const PolygonSet rings = rings_of(cells);
    ASSERT_EQ(rings.outer.size(), 2u);
    EXPECT_EQ(rings.outer[0].vertices.size(), 4u);
    EXPECT_EQ(rings.outer[1].vertices.size(), 4u);
    EXPECT_TRUE(rings.holes.empty());
  }
}

TEST(CellsToRings, FourCellsAroundACornerlessCentreAreFourSquares) {
  // Each pair of neighbours meets at a corner only, so the centre is no hole.
  const PolygonSet rings = rings_of({{1, 0}, {0, 1}, {2, 1}, {1, 2}});
  EXPECT_EQ(rings.outer.size(), 4u);
  EXPECT_TRUE(rings.holes.empty());
}

// A repeated cell gives the same set as a single one, and no cells give an empty default set, not
// a failure.
TEST(CellsToRings, RepeatsCountOnceAndNoCellsGiveNoOutlines) {
  const PolygonSet once = rings_of({{2, 3}});
  const PolygonSet twice = rings_of({{2, 3}, {2, 3}});
  EXPECT_EQ(once, twice);
  EXPECT_EQ(rings_of({}), PolygonSet{});
}

TEST(CellsToRings, MeasuresFromTheOriginWhateverTheDieOrigin) {
  Die die = kDie;
  die.origin_x_m = 0.001;
  die.origin_y_m = 0.001;
  const PolygonSet rings = rings_of({{0, 0}}, kGrid, die);
  ASSERT_EQ(rings.outer.size(), 1u);
  // The die origin is 1 mm, but cell (0, 0) still starts at (0, 0).
  EXPECT_EQ(rotate_to_lowest_vertex(rings.outer[0].vertices).front(), (Point2D{0, 0}));
}

TEST(CellsToRings, UsesTheDieExtentsAndCountsNotTheCellSizes) {
  GridDefinition grid = kGrid;
  // The cell sizes are set to 1 m, yet the expected vertices use length / nx = 1 mm. Cell 12
  // therefore ends at 13 mm, beyond the 10 mm die.
  grid.cell_size_x_m = 1;
  grid.cell_size_y_m = 1;
  const PolygonSet rings = rings_of({{9, 0}, {12, 0}}, grid);
  ASSERT_EQ(rings.outer.size(), 2u);  // a cell beyond the grid gives an outline beyond the die
  std::vector<double> max_x;
  for (const Polygon2D& p : rings.outer) {
    max_x.push_back(std::ranges::max(p.vertices, {}, &Point2D::x_m).x_m);
  }
  std::ranges::sort(max_x);
  EXPECT_DOUBLE_EQ(max_x[0], 0.01);
  EXPECT_DOUBLE_EQ(max_x[1], 0.013);
}

TEST(CellsToRings, ADegenerateDieGivesNone) {
  Die flat = kDie;
  flat.length_x_m = 0;
  // A zero length gives nullopt rather than an empty set.
  EXPECT_EQ(cells_to_rings(kGrid, flat, Cells{{0, 0}}), std::nullopt);
}

// The outlines in a fixed order, each from its lowest vertex, to compare results of different edge orders.
std::vector<Points> normalised(const std::vector<Polygon2D>& polygons) {
  // Each outline starts at its lowest vertex, and the outlines are sorted point by point, x before
  // y, with exact comparisons.
  std::vector<Points> result;
  for (const Polygon2D& p : polygons) result.push_back(rotate_to_lowest_vertex(p.vertices));
  std::ranges::sort(result, [](const Points& a, const Points& b) {
    return std::ranges::lexicographical_compare(a, b, [](const Point2D& p, const Point2D& q) {
      return p.x_m != q.x_m ? p.x_m < q.x_m : p.y_m < q.y_m;
    });
  });
  return result;
}

// An outline counts as simple when no vertex repeats exactly and find_self_intersection finds
// nothing.
bool is_simple(const Points& outline) {
  std::set<std::pair<double, double>> seen;
  for (const Point2D& p : outline) {
    if (!seen.insert({p.x_m, p.y_m}).second) return false;
  }
  return !find_self_intersection(outline).has_value();
}

// Results must not depend on the order in which boundary edges are taken; shuffling the cells changes the
// order in which the edge set is built and iterated.
void expect_same_for_every_order(Cells cells, std::size_t outer, std::size_t holes) {
  // The fixed seed makes the 40 shuffles the same on every run.
  std::mt19937 random(7);
  const PolygonSet first = rings_of(cells);
  EXPECT_EQ(first.outer.size(), outer);
  EXPECT_EQ(first.holes.size(), holes);
  for (const Polygon2D& p : first.outer) EXPECT_TRUE(is_simple(p.vertices));
  for (const Polygon2D& p : first.holes) EXPECT_TRUE(is_simple(p.vertices));
  for (int round = 0; round < 40; ++round) {
    std::ranges::shuffle(cells, random);
    const PolygonSet again = rings_of(cells);
    EXPECT_EQ(normalised(again.outer), normalised(first.outer));
    EXPECT_EQ(normalised(again.holes), normalised(first.holes));
  }
}

// The hole (1, 1)..(2, 2) and the notch left by cell (2, 2) share corner (2, 2). In the second
// call the corner removed is (0, 0), which touches the hole at (1, 1).
TEST(CellsToRings, AHoleTouchingTheOutsideAtACornerIsTheSameForAnyEdgeOrder) {
  // A 3 x 3 block without its centre and one corner: the centre meets the outside only at a corner.
  const Cells cells = without(block(0, 0, 3, 3), {{1, 1}, {2, 2}});
  expect_same_for_every_order(cells, 1, 1);
  const PolygonSet rings = rings_of(cells);
  EXPECT_TRUE(
      same_cycle(rings.outer[0].vertices, millimetres({{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 3}, {0, 3}})));
  EXPECT_TRUE(same_cycle(rings.holes[0].vertices, millimetres({{1, 1}, {1, 2}, {2, 2}, {2, 1}})));

  expect_same_for_every_order(without(block(0, 0, 3, 3), {{1, 1}, {0, 0}}), 1, 1);
}

TEST(CellsToRings, RandomPatternsGiveSimpleOutlinesForAnyEdgeOrder) {
  // Each cell of an 8 x 8 block is kept with probability one half. Outer area minus hole area must
  // equal the cell count times 1 mm², that is 1e-6 m².
  std::mt19937 random(11);
  for (int pattern = 0; pattern < 20; ++pattern) {
    Cells cells;
    for (const Cell& c : block(0, 0, 8, 8)) {
      if (random() % 2 == 0) cells.push_back(c);
    }
    const PolygonSet rings = rings_of(cells);
    double area = 0;
    for (const Polygon2D& p : rings.outer) area += polygon_area(p.vertices);
    for (const Polygon2D& p : rings.holes) area -= polygon_area(p.vertices);
    EXPECT_NEAR(area, static_cast<double>(cells.size()) * 1e-6, 1e-15);
    expect_same_for_every_order(cells, rings.outer.size(), rings.holes.size());
  }
}

// A pattern on its own fills its box; one far cell makes the box mostly empty, so the edges are kept by
// corner instead of in flat arrays. Both give the same outlines, and the far cell its own square.
TEST(CellsToRings, SparseAndDenseCellSetsGiveTheSameOutlines) {
  // About two thirds of the cells are kept. The far cells lie at 100 m and 3000 m, and every
  // pattern cell stays below 12 mm, so an x above 1 m picks out only the far square.
  std::mt19937 random(5);
  for (int pattern = 0; pattern < 10; ++pattern) {
    Cells cells;
    for (const Cell& c : block(0, 0, 12, 12)) {
      if (random() % 3 != 0) cells.push_back(c);
    }
    const PolygonSet dense = rings_of(cells);
    for (const std::uint32_t far : {100000u, 3000000u}) {
      Cells spread = cells;
      spread.push_back({far, far});
      PolygonSet sparse = rings_of(spread);
      const auto is_far = [](const Polygon2D& p) { return p.vertices[0].x_m > 1; };
      ASSERT_EQ(std::ranges::count_if(sparse.outer, is_far), 1) << far;
      std::erase_if(sparse.outer, is_far);
      EXPECT_EQ(normalised(sparse.outer), normalised(dense.outer));
      EXPECT_EQ(normalised(sparse.holes), normalised(dense.holes));
    }
  }
}

struct PatternCase {
  const char* what;
  Cells cells;
};

class LargeCellPatterns : public testing::TestWithParam<PatternCase> {};

// Long walks that pass corners twice, beyond the few corners a walk in the flat arrays compares directly.
TEST_P(LargeCellPatterns, GiveTheSameOutlinesInTheirBoxAsByCorner) {
  // A far cell at 100000 places its square at 100 m, so the same test by first-vertex x above 1 m
  // isolates it.
  const PatternCase& c = GetParam();
  const PolygonSet dense = rings_of(c.cells);
  Cells spread = c.cells;
  spread.push_back({100000, 100000});
  PolygonSet sparse = rings_of(spread);
  const auto is_far = [](const Polygon2D& p) { return p.vertices[0].x_m > 1; };
  ASSERT_EQ(std::ranges::count_if(sparse.outer, is_far), 1) << c.what;
  std::erase_if(sparse.outer, is_far);
  // Counts are asserted first, so a mismatch stops before the long lists are compared.
  ASSERT_EQ(sparse.outer.size(), dense.outer.size()) << c.what;
  ASSERT_EQ(sparse.holes.size(), dense.holes.size()) << c.what;
  // EXPECT_TRUE reports only the case name and a short message instead of printing whole outline
  // lists.
  EXPECT_TRUE(normalised(sparse.outer) == normalised(dense.outer)) << c.what << ": outer outlines differ";
  EXPECT_TRUE(normalised(sparse.holes) == normalised(dense.holes)) << c.what << ": holes differ";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LargeCellPatterns,
    testing::Values(PatternCase{"half of the cells at random", cell_patterns::random_cells(160, 50, 1)},
                    // Holes that touch each other and the outline at corners, which their loops pass twice.
                    PatternCase{"most of the cells at random", cell_patterns::random_cells(160, 70, 2)},
                    // One loop that winds in and out many times.
                    PatternCase{"a spiral", cell_patterns::spiral(160)},
                    // Long loops up and down the box that meet each other at corners.
                    PatternCase{"diagonal stripes on columns",
                                cell_patterns::pattern(160,
                                                       [](std::uint32_t i, std::uint32_t j) {
                                                         // Keeps cells on every fourth diagonal, where (i +
                                                         // j) is a multiple of 4, plus every column with i %
                                                         // 20 == 3.
                                                         return (i + j) % 4 == 0 || i % 20 == 3;
                                                       })}),
    testing_cases::name_by_what);

// An L of three cells and two cells off its ends that meet it and each other only at corners, round an
// unchosen cell. A walk that turned right before left would go round all five as one outline with a hole,
// passing no corner twice, so nothing cut off at a corner would part them again. Alone the cells fill their
// box; with a far cell their edges are kept by corner.
TEST(CellsToRings, CellsRoundAnUnchosenCellMeetingAtCornersStaySeparate) {
  // (2, 1) meets (1, 0) at corner (2, 1), (1, 2) meets (0, 1) at corner (1, 2), and the two meet
  // each other at (2, 2), all around the unchosen cell (1, 1).
  const Cells cells = {{0, 0}, {1, 0}, {0, 1}, {2, 1}, {1, 2}};
  for (const bool with_far_cell : {false, true}) {
    Cells traced = cells;
    if (with_far_cell) traced.push_back({100000, 100000});
    PolygonSet rings = rings_of(traced);
    // Without the far cell nothing matches, so the erase leaves every outline.
    std::erase_if(rings.outer, [](const Polygon2D& p) { return p.vertices[0].x_m > 1; });
    const std::vector<Points> expected = normalised({
        Polygon2D{millimetres({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}})},
        Polygon2D{millimetres({{2, 1}, {3, 1}, {3, 2}, {2, 2}})},
        Polygon2D{millimetres({{1, 2}, {2, 2}, {2, 3}, {1, 3}})},
    });
    EXPECT_EQ(normalised(rings.outer), expected) << (with_far_cell ? "by corner" : "in its box");
    EXPECT_TRUE(rings.holes.empty()) << (with_far_cell ? "by corner" : "in its box");
  }
}

TEST(DistinctCells, KeepsTheFirstOfEachInOrderWhetherCellsFillTheirBoxOrNot) {
  // Order is that of first occurrence. The second list has an index of 4000000000, so its cells do
  // not fill their box.
  EXPECT_EQ(distinct_cells(Cells{{1, 2}, {0, 0}, {1, 2}, {3, 1}, {0, 0}}), (Cells{{1, 2}, {0, 0}, {3, 1}}));
  EXPECT_EQ(distinct_cells(Cells{{9, 9}, {4000000000u, 7}, {9, 9}, {4000000000u, 7}}),
            (Cells{{9, 9}, {4000000000u, 7}}));
  EXPECT_TRUE(distinct_cells(Cells{}).empty());
}

TEST(CellsToPolygonsCommand, AnswersThePolygonSet) {
  // A 1 x 1 grid of 1 m cells on a 1 m die, with the cell listed twice; integral coordinates are
  // expected as integers in the text.
  const Answer answer = dispatch_command(
      "vorelith_cells_to_polygons",
      R"({"grid":{"longestEdgeCount":1,"nx":1,"ny":1,"cellSizeXM":1,"cellSizeYM":1,"snapEnabled":true},)"
      R"("die":{"name":"d","lengthXM":1,"widthYM":1,"thicknessZM":0,"originXM":0,"originYM":0},)"
      R"("cells":[[0,0],[0,0]]})");
  EXPECT_EQ(answer.status, Answer::Status::ok);
  // One counter-clockwise square, from whichever corner.
  const std::vector<std::string> corners = {R"({"xM":0,"yM":0})", R"({"xM":1,"yM":0})", R"({"xM":1,"yM":1})",
                                            R"({"xM":0,"yM":1})"};
  std::vector<std::string> accepted;
  // Builds the four rotations of the counter-clockwise square, since any starting corner is
  // accepted.
  for (std::size_t start = 0; start < 4; ++start) {
    std::string vertices;
    for (std::size_t k = 0; k < 4; ++k) vertices += (k ? "," : "") + corners[(start + k) % 4];
    accepted.push_back(R"({"outer":[{"vertices":[)" + vertices + R"(]}],"holes":[]})");
  }
  EXPECT_NE(std::ranges::find(accepted, answer.json), accepted.end()) << answer.json;
}

TEST(CellsToPolygonsCommand, FailsForAFlatDie) {
  // Grid and die are given here as positional arrays instead of objects.
  const Answer answer =
      dispatch_command("vorelith_cells_to_polygons",
                       R"({"grid":[10,10,10,0.001,0.001,true],"die":["d",0.01,0,0,0,0],"cells":[[1,1]]})");
  EXPECT_EQ(answer.status, Answer::Status::rejected);
  // Zero width fails in the geometry step, with the kind "geometry" instead of "invalidInput".
  EXPECT_EQ(answer.json, R"({"kind":"geometry","message":"Degenerate polygon: not enough vertices"})");
}

TEST(CellsToPolygonsCommand, AnswersEmptyListsForNoCells) {
  const Answer answer =
      dispatch_command("vorelith_cells_to_polygons",
                       R"({"grid":[10,10,10,0.001,0.001,true],"die":["d",0.01,0.01,0,0,0],"cells":[]})");
  // No cells is not an error: both lists come back empty.
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json, R"({"outer":[],"holes":[]})");
}

}  // namespace
}  // namespace vorelith

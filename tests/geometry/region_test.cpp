/*
 * Tests region splitting and merging, both as direct calls to split_region and merge_regions and
 * as JSON commands sent through dispatch_command. region_with builds a region with every field set
 * to a non-default value, so a split that drops or changes a field shows up when a piece is
 * compared with its source. grid_region builds regions whose outline is traced from grid cells,
 * which is the only kind merge_regions accepts. Split tests pin piece order, each piece's start
 * vertex and direction, and the power each PowerSplitMode gives. Merge tests pin how fields are
 * combined and which error each bad input gives.
 */
#include "vorelith/geometry/region.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Points = std::vector<Point2D>;
using Cells = std::vector<Cell>;

// Default power is 10 W so that shares read directly: a piece with 40% of the area gets 4 W by
// area.
DieRegion region_with(Points outline, double power_w = 10) {
  DieRegion region;
  region.id = "r";
  region.name = "Core";
  region.polygon = Polygon2D{std::move(outline)};
  region.dynamic_power_w = power_w;
  region.derating_factor = 0.8;
  region.leakage_model_id = "model-x";
  region.leakage_power_at_t0_override_w = 0.5;
  region.priority = 4;
  region.goal_mode = GoalMode::monitoring;
  region.average_temperature_goal_k = 350;
  region.maximum_temperature_goal_k = 380;
  region.color = "#112233";
  region.render_mode = RegionRenderMode::wireframe;
  region.visible = false;
  region.locked = true;
  // source_cells is set so that tests can see splitting reset it to nullopt, since a cut piece no
  // longer matches its cells.
  region.source_cells = Cells{{0, 0}};
  return region;
}

// SplitLine fields go in the order kind, position, grid index, start, end, as the grid-line case
// below shows. Unused fields are left empty.
SplitLine vertical(double x) {
  return SplitLine{SplitLineKind::vertical, x, std::nullopt, std::nullopt, std::nullopt};
}
SplitLine horizontal(double y) {
  return SplitLine{SplitLineKind::horizontal, y, std::nullopt, std::nullopt, std::nullopt};
}
SplitLine custom(Point2D start, Point2D end) {
  return SplitLine{SplitLineKind::custom, std::nullopt, std::nullopt, start, end};
}

// The square is counter-clockwise with an area of 1e-4 m². A vertical cut at x = 0.004 leaves 4e-5
// m² on the left, which is 40% of the area.
const Points kSquare10mm = {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}};
const Points kUnitSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
// An L of area 3 whose inner corner is (1, 1).
const Points kL = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
// A U of area 7 whose notch spans x 1..2 from y = 1 up.
const Points kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

// If split_region fails, the failure is recorded and an empty vector is returned, so a later size
// assertion fails cleanly instead of throwing from value().
std::vector<DieRegion> split(const Points& outline, const SplitLine& line, PowerSplitMode mode) {
  auto pieces = split_region(region_with(outline), line, mode);
  EXPECT_TRUE(pieces.has_value());
  return pieces.value_or(std::vector<DieRegion>{});
}

// The ASSERT_EQ leaves only this helper, not the calling test. Powers are compared with a
// tolerance of 1e-12 W.
void expect_powers(const std::vector<DieRegion>& pieces, const std::vector<double>& expected) {
  ASSERT_EQ(pieces.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k)
    EXPECT_NEAR(pieces[k].dynamic_power_w, expected[k], 1e-12) << k;
}

::testing::AssertionResult same_points(const Points& actual, const Points& expected) {
  // Vertices are compared in order with an absolute tolerance of 1e-15. An outline with the same
  // shape but a different start vertex or direction therefore does not match.
  bool same = actual.size() == expected.size();
  for (std::size_t k = 0; same && k < actual.size(); ++k) {
    same = std::abs(actual[k].x_m - expected[k].x_m) < 1e-15 &&
           std::abs(actual[k].y_m - expected[k].y_m) < 1e-15;
  }
  if (same) return ::testing::AssertionSuccess();
  std::string text;
  // std::to_string prints six decimals, so a 10 mm outline shows values such as 0.004000.
  for (const Point2D& p : actual) text += "(" + std::to_string(p.x_m) + ", " + std::to_string(p.y_m) + ") ";
  return ::testing::AssertionFailure() << "outline " << text;
}

// A repeated vertex, compared by exact doubles, is rejected before the self-intersection test.
// This catches pieces that touch themselves at a point, such as zero-width spikes left by a cut
// along an edge.
bool is_simple(const Points& outline) {
  std::set<std::pair<double, double>> seen;
  for (const Point2D& p : outline) {
    if (!seen.insert({p.x_m, p.y_m}).second) return false;
  }
  return !find_self_intersection(outline).has_value();
}

// Pieces are named from the source name plus _1, _2. For a vertical cut the left piece comes
// first, each outline starting at its lower-left corner. The 40/60 area split gives 4 W and 6 W by
// area, 5 W each in equal mode, and 10 W and 0 W with all_to_first.
TEST(SplitRegion, SharesAVerticalSplitOfARectangleInEachMode) {
  const auto by_area = split(kSquare10mm, vertical(0.004), PowerSplitMode::by_area);
  ASSERT_EQ(by_area.size(), 2u);
  EXPECT_EQ(by_area[0].name, "Core_1");
  EXPECT_EQ(by_area[1].name, "Core_2");
  EXPECT_TRUE(same_points(by_area[0].polygon.vertices, {{0, 0}, {0.004, 0}, {0.004, 0.01}, {0, 0.01}}));
  EXPECT_TRUE(same_points(by_area[1].polygon.vertices, {{0.004, 0}, {0.01, 0}, {0.01, 0.01}, {0.004, 0.01}}));
  expect_powers(by_area, {4, 6});
  expect_powers(split(kSquare10mm, vertical(0.004), PowerSplitMode::equal), {5, 5});
  expect_powers(split(kSquare10mm, vertical(0.004), PowerSplitMode::all_to_first), {10, 0});
}

TEST(SplitRegion, AGridLineSplitsAsAVerticalLine) {
  // The grid index 3 does not change the result; only the position is used, exactly as for a
  // vertical line at x = 0.004.
  const SplitLine line{SplitLineKind::grid_line, 0.004, 3, std::nullopt, std::nullopt};
  const auto pieces = split(kSquare10mm, line, PowerSplitMode::by_area);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(same_points(pieces[0].polygon.vertices, {{0, 0}, {0.004, 0}, {0.004, 0.01}, {0, 0.01}}));
  expect_powers(pieces, {4, 6});
}

TEST(SplitRegion, AHorizontalLineGivesTheLowerPartFirst) {
  // The lower piece is 0.01 by 0.003, which is 30% of the area, so it gets 3 W.
  const auto pieces = split(kSquare10mm, horizontal(0.003), PowerSplitMode::by_area);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_TRUE(same_points(pieces[0].polygon.vertices, {{0, 0}, {0.01, 0}, {0.01, 0.003}, {0, 0.003}}));
  expect_powers(pieces, {3, 7});
}

TEST(SplitRegion, ALineThatMissesOrTouchesLeavesOneWholePiece) {
  // These lines fall outside the square, lie on its left or top edge, or pass left of it at x =
  // -1. Each leaves a single piece with the unchanged outline and all 10 W in every mode, yet the
  // piece is still renamed Core_1.
  for (const SplitLine& line : {vertical(0.02), vertical(0), horizontal(0.01), custom({-1, 0}, {-1, 1})}) {
    for (const PowerSplitMode mode :
         {PowerSplitMode::by_area, PowerSplitMode::equal, PowerSplitMode::all_to_first}) {
      const auto pieces = split(kSquare10mm, line, mode);
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_EQ(pieces[0].name, "Core_1");
      EXPECT_EQ(pieces[0].polygon.vertices, kSquare10mm);
      EXPECT_EQ(pieces[0].dynamic_power_w, 10);
    }
  }
}

// For a custom line, the side to the right of the direction from start to end comes first. An
// upward line at x = 0.5 puts the x > 0.5 half first. The diagonal from (0, 0) to (1, 1) puts the
// triangle below it first. The two halves are equal, so the by-area split gives 5 W each.
TEST(SplitRegion, CustomLinesGiveTheRightSideFirst) {
  const auto across = split(kUnitSquare, custom({0.5, -1}, {0.5, 2}), PowerSplitMode::by_area);
  ASSERT_EQ(across.size(), 2u);
  EXPECT_TRUE(same_points(across[0].polygon.vertices, {{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}));
  EXPECT_TRUE(same_points(across[1].polygon.vertices, {{0, 0}, {0.5, 0}, {0.5, 1}, {0, 1}}));

  const auto diagonal = split(kUnitSquare, custom({0, 0}, {1, 1}), PowerSplitMode::by_area);
  ASSERT_EQ(diagonal.size(), 2u);
  EXPECT_TRUE(same_points(diagonal[0].polygon.vertices, {{0, 0}, {1, 0}, {1, 1}}));
  EXPECT_TRUE(same_points(diagonal[1].polygon.vertices, {{0, 0}, {1, 1}, {0, 1}}));
  expect_powers(diagonal, {5, 5});
}

// The expected piece is a copy of the source with only id, name, outline and power taken from the
// piece and the cells reset. Comparing whole regions therefore catches any other field the split
// alters.
TEST(SplitRegion, PiecesKeepEveryOtherFieldAndGetNewIds) {
  const DieRegion region = region_with(kSquare10mm);
  const auto pieces = split_region(region, vertical(0.004), PowerSplitMode::by_area).value();
  ASSERT_EQ(pieces.size(), 2u);
  // Ids must be lowercase version-4 UUID text.
  const std::regex uuid_v4("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  for (const DieRegion& piece : pieces) {
    EXPECT_TRUE(std::regex_match(piece.id, uuid_v4)) << piece.id;
    EXPECT_EQ(piece.source_cells, std::nullopt);
    DieRegion expected = region;
    expected.id = piece.id;
    expected.name = piece.name;
    expected.polygon = piece.polygon;
    expected.dynamic_power_w = piece.dynamic_power_w;
    expected.source_cells.reset();
    EXPECT_EQ(piece, expected);  // the override is copied whole to each piece
  }
  EXPECT_NE(pieces[0].id, pieces[1].id);
}

// A two-vertex outline and a collinear three-vertex outline have zero area. They give no_pieces
// for both an axis line and a custom line.
TEST(SplitRegion, ADegenerateRegionGivesNoPieces) {
  for (const SplitLine& line : {vertical(0.5), custom({0, 0}, {1, 1})}) {
    EXPECT_EQ(split_region(region_with({{0, 0}, {1, 0}}), line, PowerSplitMode::equal).error(),
              SplitError::no_pieces);
    EXPECT_EQ(split_region(region_with({{0, 0}, {1, 0}, {2, 0}}), line, PowerSplitMode::equal).error(),
              SplitError::no_pieces);
  }
}

struct ConcaveCase {
  const char* what;
  Points outline;
  SplitLine line;
  // The expected outlines fix each piece's start vertex and direction as well as its shape.
  std::vector<Points> pieces;  // in piece order, each from its first vertex
};

class SplitConcaveRegion : public testing::TestWithParam<ConcaveCase> {};

// Total power must stay at 10 W in every mode, so no piece gains or loses power through rounding
// of shares.
TEST_P(SplitConcaveRegion, GivesSimplePiecesWithoutZeroWidthParts) {
  const ConcaveCase& c = GetParam();
  const double area = polygon_area(c.outline);
  for (const PowerSplitMode mode :
       {PowerSplitMode::by_area, PowerSplitMode::equal, PowerSplitMode::all_to_first}) {
    const auto pieces = split(c.outline, c.line, mode);
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.what;
    double total_power = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      const Points& outline = pieces[k].polygon.vertices;
      EXPECT_TRUE(same_points(outline, c.pieces[k])) << c.what << " piece " << k;
      EXPECT_TRUE(is_simple(outline)) << c.what << " piece " << k;
      EXPECT_EQ(pieces[k].name, "Core_" + std::to_string(k + 1));
      // The expected share is piece area over outline area by area, 1/n in equal mode, and 1 for
      // the first piece with 0 for the rest under all_to_first. Example: the U cut at y = 2 has
      // pieces of area 5, 1 and 1 out of 7, so by area they get 50/7, 10/7 and 10/7 W.
      const double share = mode == PowerSplitMode::by_area ? polygon_area(outline) / area
                           : mode == PowerSplitMode::equal ? 1.0 / static_cast<double>(pieces.size())
                           : k == 0                        ? 1
                                                           : 0;
      EXPECT_NEAR(pieces[k].dynamic_power_w, 10 * share, 1e-12) << c.what << " piece " << k;
      total_power += pieces[k].dynamic_power_w;
    }
    EXPECT_NEAR(total_power, 10, 1e-12) << c.what;
  }
}

// Cuts along an inner edge must give pieces without zero-width slivers. A notch tip on the line
// gives pieces that meet only at that point and stay separate. A clockwise outline gives clockwise
// pieces. name_by_what names each case from its description.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitConcaveRegion,
    testing::Values(
        ConcaveCase{"an L cut along its inner vertical edge",
                    kL,
                    vertical(1),
                    {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
        ConcaveCase{"an L cut along its inner horizontal edge",
                    kL,
                    horizontal(1),
                    {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{1, 1}, {1, 2}, {0, 2}, {0, 1}}}},
        ConcaveCase{"an L cut along its inner edge by a custom line",
                    kL,
                    custom({1, 3}, {1, -1}),
                    {{{0, 0}, {1, 0}, {1, 2}, {0, 2}}, {{1, 0}, {2, 0}, {2, 1}, {1, 1}}}},
        ConcaveCase{"a U cut across both arms",
                    kU,
                    horizontal(2),
                    {{{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                     {{3, 2}, {3, 3}, {2, 3}, {2, 2}},
                     {{1, 2}, {1, 3}, {0, 3}, {0, 2}}}},
        ConcaveCase{"a U cut along the floor of its notch",
                    kU,
                    horizontal(1),
                    {{{0, 0}, {3, 0}, {3, 1}, {0, 1}},
                     {{3, 1}, {3, 3}, {2, 3}, {2, 1}},
                     {{1, 1}, {1, 3}, {0, 3}, {0, 1}}}},
        ConcaveCase{"a U cut down through its notch",
                    kU,
                    vertical(1.5),
                    {{{0, 0}, {1.5, 0}, {1.5, 1}, {1, 1}, {1, 3}, {0, 3}},
                     {{1.5, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1.5, 1}}}},
        ConcaveCase{"a notch whose tip lies on the line leaves two parts touching there",
                    {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}},
                    horizontal(1),
                    {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{2, 1}, {2, 2}, {1, 1}}, {{1, 1}, {0, 2}, {0, 1}}}},
        ConcaveCase{"a clockwise U cut across both arms keeps its direction",
                    {{0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}, {0, 0}},
                    horizontal(2),
                    {{{1, 2}, {1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}, {0, 0}, {0, 2}},
                     {{0, 3}, {1, 3}, {1, 2}, {0, 2}},
                     {{2, 2}, {2, 3}, {3, 3}, {3, 2}}}}),
    testing_cases::name_by_what);

// Every horizontal and vertical coordinate of the U, and each half step between them, is used as a
// cut. Three custom lines are added, one of them along the notch floor. Each piece must be simple
// and counter-clockwise, and the piece areas must add up to 7.
TEST(SplitConcaveRegion, PiecesCoverTheRegionForLinesThroughEveryVertex) {
  const double area = polygon_area(kU);
  std::vector<SplitLine> lines;
  for (const double c : {0.0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0}) {
    lines.push_back(horizontal(c));
    lines.push_back(vertical(c));
  }
  lines.push_back(custom({0, 0}, {3, 3}));
  lines.push_back(custom({1, 1}, {2, 3}));
  lines.push_back(custom({0, 1}, {3, 1}));
  for (const SplitLine& line : lines) {
    const auto pieces = split(kU, line, PowerSplitMode::by_area);
    double pieces_area = 0;
    for (const DieRegion& piece : pieces) {
      EXPECT_TRUE(is_simple(piece.polygon.vertices)) << piece.name;
      EXPECT_GT(signed_area(piece.polygon.vertices), 0) << piece.name;
      pieces_area += polygon_area(piece.polygon.vertices);
    }
    // Custom lines carry no position, so they are reported as -1.
    EXPECT_NEAR(pieces_area, area, 1e-12) << "position " << line.position_m.value_or(-1);
  }
}

struct SplitErrorCase {
  const char* what;
  SplitLine line;
  SplitError error;
};

class SplitLineErrors : public testing::TestWithParam<SplitErrorCase> {};

// The region has only two vertices, so any accepted line would end in no_pieces. Getting the
// line's own error therefore shows the line is checked before the outline is clipped.
TEST_P(SplitLineErrors, AreReportedBeforeClipping) {
  const SplitErrorCase& c = GetParam();
  EXPECT_EQ(split_region(region_with({{0, 0}, {1, 0}}), c.line, PowerSplitMode::by_area).error(), c.error)
      << c.what;
}

// A horizontal line with a grid index and points but no position is still rejected, because only
// the position counts. Custom points 5e-13 apart count as coinciding.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLineErrors,
    testing::Values(SplitErrorCase{"horizontal without position",
                                   {SplitLineKind::horizontal, {}, 3, Point2D{}, Point2D{1, 1}},
                                   SplitError::horizontal_needs_position},
                    SplitErrorCase{"vertical without position",
                                   {SplitLineKind::vertical, {}, {}, {}, {}},
                                   SplitError::vertical_needs_position},
                    SplitErrorCase{"grid line with an index only",
                                   {SplitLineKind::grid_line, {}, 3, {}, {}},
                                   SplitError::grid_line_needs_position},
                    SplitErrorCase{"custom without end",
                                   {SplitLineKind::custom, 0.5, {}, Point2D{}, {}},
                                   SplitError::custom_needs_points},
                    SplitErrorCase{"custom with coinciding points", custom({0.5, 0.5}, {0.5 + 5e-13, 0.5}),
                                   SplitError::custom_points_coincide}),
    testing_cases::name_by_what);

// Requests are built by splicing to_json output into raw JSON text, with camelCase kinds and
// modes. A successful answer is the array of pieces, and a reset source_cells is written as null.
TEST(SplitRegionCommand, AnswersThePiecesAndTheErrors) {
  const std::string region = to_json(region_with(kSquare10mm));
  const Answer answer = dispatch_command(
      "vorelith_split_region",
      R"({"region":)" + region + R"(,"line":{"kind":"vertical","positionM":0.004},"mode":"allToFirst"})");
  ASSERT_EQ(answer.status, Answer::Status::ok) << answer.json;
  const auto pieces = from_json<std::vector<DieRegion>>(answer.json);
  ASSERT_TRUE(pieces.has_value());
  expect_powers(*pieces, {10, 0});
  EXPECT_NE(answer.json.find(R"("sourceCells":null)"), std::string::npos);

  const struct {
    const char* line;
    const char* answer;
  } failures[] = {
      {R"({"kind":"horizontal"})",
       R"({"kind":"invalidInput","message":"Horizontal split line requires y coordinate"})"},
      {R"({"kind":"vertical","positionM":null})",
       R"({"kind":"invalidInput","message":"Vertical split line requires x coordinate"})"},
      {R"({"kind":"gridLine","gridIndex":3})",
       R"({"kind":"invalidInput","message":"Grid split line requires position"})"},
      {R"({"kind":"custom","start":{"xM":0,"yM":0}})",
       R"({"kind":"invalidInput","message":"Custom split line requires start and end points"})"},
      {R"({"kind":"custom","start":{"xM":0.001,"yM":0.001},"end":{"xM":0.001,"yM":0.001}})",
       R"({"kind":"invalidInput","message":"Custom split line requires two distinct points"})"},
  };
  for (const auto& failure : failures) {
    const Answer rejected =
        dispatch_command("vorelith_split_region",
                         R"({"region":)" + region + R"(,"line":)" + failure.line + R"(,"mode":"byArea"})");
    EXPECT_EQ(rejected.status, Answer::Status::rejected) << failure.line;
    EXPECT_EQ(rejected.json, failure.answer) << failure.line;
  }

  // A zero-area region gives a geometry error, not invalidInput. Only the answer text is checked
  // here.
  const std::string flat = to_json(region_with({{0, 0}, {0.01, 0}}));
  const Answer none = dispatch_command(
      "vorelith_split_region",
      R"({"region":)" + flat + R"(,"line":{"kind":"vertical","positionM":0.004},"mode":"equal"})");
  EXPECT_EQ(none.json, R"({"kind":"geometry","message":"Split produced no valid sub-regions"})");
}

// A 10 x 10 grid of 1 mm cells on a 10 mm die.
const GridDefinition kGrid = compute_grid(0.01, 0.01, 10);
const Die kDie{"die", 0.01, 0.01, 0.000775, 0, 0};

// A region as the page builds it from cells: the outline traced from its cells.
DieRegion grid_region(const char* name, const Cells& cells, double power_w = 1, std::int32_t priority = 1) {
  // The leakage override is cleared so that merge tests see an override only where one is set.
  // Duplicate cells are removed before tracing. If tracing fails, the test fails and the outline
  // stays empty.
  DieRegion region = region_with({}, power_w);
  region.name = name;
  region.priority = priority;
  region.leakage_power_at_t0_override_w.reset();
  region.source_cells = cells;
  const auto rings = cells_to_rings(kGrid, kDie, distinct_cells(cells));
  EXPECT_TRUE(rings.has_value() && !rings->outer.empty());
  // Only the first outer ring is kept; the cells given in these tests are each connected.
  if (rings && !rings->outer.empty()) region.polygon = rings->outer.front();
  return region;
}

std::expected<DieRegion, MergeError> merge(const std::vector<DieRegion>& regions) {
  return merge_regions(kGrid, kDie, regions);
}

// Power adds up, 1 W + 2 W = 3 W. Priority comes out as 2, the lower of 3 and 2. The override is
// cleared even though only the first region had one. Colour, goal mode, visibility, lock and
// render mode come from the first region. Two 1 mm cells form one 2e-6 m² rectangle with 4
// vertices, so the shared edge leaves no extra corners.
TEST(MergeRegions, JoinsNeighbouringGridRegions) {
  DieRegion first = grid_region("A", {{0, 0}}, 1, 3);
  first.color = "#abcdef";
  first.goal_mode = GoalMode::convergence;
  first.leakage_power_at_t0_override_w = 2;
  DieRegion second = grid_region("B", {{1, 0}}, 2, 2);
  second.color = "#000000";
  const auto merged = merge({first, second});
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->name, "A_merged");
  EXPECT_EQ(merged->priority, 2);
  EXPECT_DOUBLE_EQ(merged->dynamic_power_w, 3);
  EXPECT_EQ(merged->polygon.vertices.size(), 4u);
  EXPECT_NEAR(polygon_area(merged->polygon.vertices), 2e-6, 1e-18);
  EXPECT_GT(signed_area(merged->polygon.vertices), 0);
  EXPECT_EQ(merged->leakage_power_at_t0_override_w, std::nullopt);
  EXPECT_EQ(merged->color, "#abcdef");
  EXPECT_EQ(merged->goal_mode, GoalMode::convergence);
  EXPECT_EQ(merged->visible, first.visible);
  EXPECT_EQ(merged->locked, first.locked);
  EXPECT_EQ(merged->render_mode, first.render_mode);
  ASSERT_TRUE(merged->source_cells.has_value());
  // Cells are compared as a set because their order is not fixed. The size check that follows
  // catches any duplicate.
  std::set<std::pair<std::uint32_t, std::uint32_t>> cells;
  for (const Cell& c : *merged->source_cells) cells.insert({c.i, c.j});
  EXPECT_EQ(cells, (std::set<std::pair<std::uint32_t, std::uint32_t>>{{0, 0}, {1, 0}}));
  EXPECT_EQ(merged->source_cells->size(), 2u);
  EXPECT_NE(merged->id, first.id);
}

// Cell (1, 0) is in both regions, so the merged region has 3 cells and forms an L with 6 vertices.
TEST(MergeRegions, CountsASharedCellOnce) {
  const auto merged = merge({grid_region("A", {{0, 0}, {1, 0}}), grid_region("B", {{1, 0}, {1, 1}})});
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->source_cells->size(), 3u);
  EXPECT_EQ(merged->polygon.vertices.size(), 6u);
}

struct MergeFailure {
  const char* what;
  std::vector<DieRegion> regions;
  MergeError error;
};

class MergeRegionsFailure : public testing::TestWithParam<MergeFailure> {};

TEST_P(MergeRegionsFailure, Fails) {
  const MergeFailure& c = GetParam();
  EXPECT_EQ(merge(c.regions).error(), c.error) << c.what;
}

// The outline is a valid traced cell but carries no cells, so merging rejects it as not
// grid-generated.
DieRegion drawn_region() {
  DieRegion region = grid_region("Drawn", {{5, 5}});
  region.source_cells.reset();
  return region;
}

// Shifting by half a 1 mm cell leaves an outline that no longer matches the region's cells.
DieRegion moved(DieRegion region) {
  for (Point2D& p : region.polygon.vertices) p.x_m += 0.0005;
  return region;
}

// Adding the midpoint of the first edge keeps the shape but changes the vertex list. This is still
// rejected, so merging checks the vertices themselves rather than the area alone.
DieRegion with_extra_vertex(DieRegion region) {
  const Point2D a = region.polygon.vertices[0];
  const Point2D b = region.polygon.vertices[1];
  region.polygon.vertices.insert(region.polygon.vertices.begin() + 1,
                                 {(a.x_m + b.x_m) / 2, (a.y_m + b.y_m) / 2});
  return region;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MergeRegionsFailure,
    testing::Values(MergeFailure{"one region", {grid_region("A", {{0, 0}})}, MergeError::too_few_regions},
                    MergeFailure{"no regions", {}, MergeError::too_few_regions},
                    MergeFailure{"a drawn region",
                                 {grid_region("A", {{0, 0}}), drawn_region()},
                                 MergeError::not_grid_generated},
                    MergeFailure{"a region moved after it was built",
                                 {grid_region("A", {{0, 0}}), moved(grid_region("B", {{1, 0}}))},
                                 MergeError::not_grid_generated},
                    MergeFailure{"a region whose vertices were edited",
                                 {with_extra_vertex(grid_region("A", {{0, 0}})), grid_region("B", {{1, 0}})},
                                 MergeError::not_grid_generated},
                    MergeFailure{"a region whose cell list is empty",
                                 {grid_region("A", {{0, 0}}),
                                  [] {
                                    // A present but empty cell list is rejected like a missing
                                    // one.
                                    DieRegion r = grid_region("B", {{1, 0}});
                                    r.source_cells = Cells{};
                                    return r;
                                  }()},
                                 MergeError::not_grid_generated},
                    MergeFailure{"cells apart",
                                 {grid_region("A", {{0, 0}}), grid_region("B", {{2, 0}})},
                                 MergeError::disconnected},
                    MergeFailure{"cells meeting at a corner",
                                 {grid_region("A", {{0, 0}}), grid_region("B", {{1, 1}})},
                                 MergeError::disconnected},
                    MergeFailure{"a ring around an unchosen cell",
                                 {grid_region("A", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}}),
                                  grid_region("B", {{2, 1}, {2, 2}, {1, 2}})},
                                 MergeError::has_holes}),
    testing_cases::name_by_what);

TEST(MergeRegions, FailsOnADegenerateDie) {
  Die flat = kDie;
  // The die width in y is zero, which gives degenerate_outline even though the cells themselves
  // are valid.
  flat.width_y_m = 0;
  EXPECT_EQ(
      merge_regions(kGrid, flat, std::vector{grid_region("A", {{0, 0}}), grid_region("B", {{1, 0}})}).error(),
      MergeError::degenerate_outline);
}

// A single distinct model id among the regions is kept, and regions without a model are ignored.
// Two different ids, or none at all, leave no model.
TEST(MergeRegions, BindsTheOneModelTheRegionsName) {
  const auto with_model = [](const char* name, std::uint32_t i, std::optional<std::string> model) {
    DieRegion region = grid_region(name, {{i, 0}});
    region.leakage_model_id = std::move(model);
    return region;
  };
  EXPECT_EQ(merge({with_model("A", 0, "X"), with_model("B", 1, "X"), with_model("C", 2, std::nullopt)})
                ->leakage_model_id,
            "X");
  EXPECT_EQ(merge({with_model("A", 0, "X"), with_model("B", 1, "Y")})->leakage_model_id, std::nullopt);
  EXPECT_EQ(merge({with_model("A", 0, std::nullopt), with_model("B", 1, std::nullopt)})->leakage_model_id,
            std::nullopt);
}

// Derating is weighted by area: (1 × 1 + 0.5 × 3) / 4 = 0.625.
TEST(MergeRegions, WeighsTheDeratingByArea) {
  DieRegion small = grid_region("A", {{0, 0}});
  small.derating_factor = 1;
  DieRegion large = grid_region("B", {{1, 0}, {2, 0}, {3, 0}});
  large.derating_factor = 0.5;
  EXPECT_NEAR(merge({small, large})->derating_factor, 0.625, 1e-12);
}

TEST(MergeRegionsCommand, AnswersTheMergedRegionAndTheErrors) {
  const std::string grid = to_json(kGrid);
  const std::string die = to_json(kDie);
  const std::string regions =
      "[" + to_json(grid_region("A", {{0, 0}})) + "," + to_json(grid_region("B", {{0, 1}})) + "]";
  // Cells (0, 0) and (0, 1) are adjacent along j, so the merge is a 4-vertex rectangle.
  const Answer answer = dispatch_command(
      "vorelith_merge_regions", R"({"grid":)" + grid + R"(,"die":)" + die + R"(,"regions":)" + regions + "}");
  ASSERT_EQ(answer.status, Answer::Status::ok) << answer.json;
  const auto merged = from_json<DieRegion>(answer.json);
  ASSERT_TRUE(merged.has_value());
  EXPECT_EQ(merged->name, "A_merged");
  EXPECT_EQ(merged->polygon.vertices.size(), 4u);

  const struct {
    std::string regions;
    const char* answer;
  } failures[] = {
      {"[" + to_json(grid_region("A", {{0, 0}})) + "]",
       R"({"kind":"invalidInput","message":"Merge requires at least 2 regions"})"},
      {"[" + to_json(grid_region("A", {{0, 0}})) + "," + to_json(drawn_region()) + "]",
       R"({"kind":"invalidInput","message":"Only grid-generated regions can be merged"})"},
      {"[" + to_json(grid_region("A", {{0, 0}})) + "," + to_json(grid_region("B", {{2, 0}})) + "]",
       R"({"kind":"geometry","message":"Merge result has multiple disconnected regions; cannot merge"})"},
      {"[" + to_json(grid_region("A", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {0, 2}})) + "," +
           to_json(grid_region("B", {{2, 1}, {2, 2}, {1, 2}})) + "]",
       R"({"kind":"geometry","message":"Merge result contains holes; cannot merge"})"},
  };
  for (const auto& failure : failures) {
    const Answer rejected =
        dispatch_command("vorelith_merge_regions", R"({"grid":)" + grid + R"(,"die":)" + die +
                                                       R"(,"regions":)" + failure.regions + "}");
    EXPECT_EQ(rejected.status, Answer::Status::rejected);
    EXPECT_EQ(rejected.json, failure.answer);
  }

  // A die with zero size gives the degenerate-polygon message instead of a merge.
  const std::string flat_die = to_json(Die{"die", 0, 0.01, 0, 0, 0});
  const Answer degenerate =
      dispatch_command("vorelith_merge_regions",
                       R"({"grid":)" + grid + R"(,"die":)" + flat_die + R"(,"regions":)" + regions + "}");
  EXPECT_EQ(degenerate.json, R"({"kind":"geometry","message":"Degenerate polygon: not enough vertices"})");
}

}  // namespace
}  // namespace vorelith

/*
 * Exercises validate_project by building small projects in millimetre units, running validation
 * and comparing the issue list (codes, severities, messages, region or model ids, quick fixes) and
 * the severity counts against expected values, order included. Helpers make 10 x 10 mm die
 * projects, regions that are clean except for the field under test, and leakage models, so each
 * case isolates its findings. Pair findings are checked in three ways: hand-written cases, random
 * rectangles judged literally from box overlaps, and random tiled floorplans compared against a
 * pair-by-pair reference. That reference keeps classify_polygon_pair's answer except for Touching
 * pairs, which it re-judges by Clipper even-odd areas. The last test sends a project through
 * dispatch_command and checks the JSON answer.
 */
#include "vorelith/power/validation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <clipper.hpp>
#include <cmath>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

// Vertices and die sizes are written in millimetres and multiplied by this factor to get the metre
// values the model fields hold, so 4 mm becomes 0.004.
constexpr double kMm = 1e-3;

// Keeps the given order and adds no closing vertex, so callers control winding, repeats and vertex
// count exactly; a repeated first point stays a fifth vertex.
std::vector<Point2D> outline_mm(std::initializer_list<std::pair<double, double>> points) {
  std::vector<Point2D> v;
  for (const auto& [x, y] : points) v.push_back({x * kMm, y * kMm});
  return v;
}

// Corners go (x0,y0), (x1,y0), (x1,y1), (x0,y1), which is counter-clockwise when x0 < x1 and y0 <
// y1; callers pass ordered corners.
std::vector<Point2D> rect_mm(double x0, double y0, double x1, double y1) {
  return outline_mm({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// Dynamic power 1 and derating 1 raise no power findings, and no model or override is set, so each
// case changes only the field it tests. Regions left at the default priority 1 share a priority,
// so any two of them that overlap give an ambiguous-priority finding.
DieRegion region(std::string id, std::string name, std::vector<Point2D> vertices, int priority = 1) {
  DieRegion r;
  r.id = std::move(id);
  r.name = std::move(name);
  r.polygon.vertices = std::move(vertices);
  r.dynamic_power_w = 1;
  r.derating_factor = 1;
  r.priority = priority;
  r.color = "#336699";
  return r;
}

// A 10 x 10 mm die, 0.8 mm thick, at the origin.
VorelithProject project_with(std::vector<DieRegion> regions, std::vector<LeakageModel> models = {}) {
  // Starting from default_project keeps its other settings; regions and leakage models are
  // replaced outright, so a project has only the models passed here.
  VorelithProject p = default_project();
  p.die = Die{"Die", 10 * kMm, 10 * kMm, 0.8 * kMm, 0, 0};
  p.regions = std::move(regions);
  p.leakage_models = std::move(models);
  return p;
}

AnalyticalLeakageModel analytical(std::string id, std::string name) {
  // Fields follow the order T0 293.15 K, P0 1 W, an unchanged 1.0, gamma 0.01 per K and critical
  // temperature 473.15 K. Gamma times the 180 K from T0 to 200 °C is 1.8, far below the steep
  // cases' 900, so this model raises no finding when bound.
  return AnalyticalLeakageModel{std::move(id), std::move(name), 293.15, 1.0, 1.0, 0.01, 473.15};
}

TableLeakageModel table(std::string id, std::string name, std::vector<LeakagePoint> points) {
  // T0 300 K and P0 1 W come before the caller's points; clamp extrapolation and 473.15 K follow.
  return TableLeakageModel{std::move(id),     std::move(name),      300,   1.0,
                           std::move(points), Extrapolation::clamp, 473.15};
}

// Keeps report order, so comparing these vectors checks the order of findings as well as which
// ones appear.
std::vector<std::string> codes_of(const ValidationReport& report) {
  std::vector<std::string> codes;
  for (const auto& issue : report.issues) codes.push_back(issue.code);
  return codes;
}

using Codes = std::vector<std::string>;

// An empty region_id or model_id means the issue must carry none; quick_fix true means the
// simplify fix is expected.
struct Expected {
  const char* code;
  Severity severity;
  const char* message;
  std::optional<std::string> region_id;
  std::optional<std::string> model_id;
  bool quick_fix = false;
};

TEST(Validation, ProjectWithoutRegionsHasOnlyThatFinding) {
  const ValidationReport report = validate_project(project_with({}));
  // Aggregate order is issues, then error, warning and info counts; the four empty braces leave
  // region id, model id, location and quick fix unset, matching the null fields in the JSON test
  // at the end.
  const ValidationReport expected{
      {ValidationIssue{
          "PARAM_NO_REGIONS", Severity::error, "Project has no regions; cannot export", {}, {}, {}, {}}},
      1,
      0,
      0};
  EXPECT_EQ(report, expected);
}

// Every group at once; the findings are checked whole and in order.
TEST(Validation, CompoundProjectFindingsInOrder) {
  // A T0 of 0 K gives both LEAK_T0_INVALID and LEAK_OVERFLOW_IN_RANGE, as in the model cases.
  AnalyticalLeakageModel steep = analytical("m-steep", "Steep");
  steep.reference_temperature_k = 0;
  // The repeated 300 K is not strictly increasing, the 0 multiplier is not positive and P0 -1 is
  // negative; since r3 binds this model, its effective leakage is also negative.
  TableLeakageModel bad = table("m-bad", "Bad", {{300, 0}, {300, 2}});
  bad.reference_power_w = -1;

  // Core (0..6 mm, priority 1) contains Cache (1..3 mm, priority 2), giving the covered warning on
  // r2; Cache also has negative dynamic power and derating 1.5.
  DieRegion core = region("r1", "Core", rect_mm(0, 0, 6, 6), 1);
  core.leakage_model_id = "m-steep";
  DieRegion cache = region("r2", "Cache", rect_mm(1, 1, 3, 3), 2);
  cache.dynamic_power_w = -1;
  cache.derating_factor = 1.5;
  // The empty name and two vertices each give a finding; the segment from (4,4) to (5,5) lies
  // inside Core, which outranks priority 5.
  DieRegion two_points = region("r3", "", outline_mm({{4, 4}, {5, 5}}), 5);
  two_points.leakage_model_id = "m-bad";
  // The closing vertex repeats the first, giving zero-length edge, duplicate vertex and collinear
  // findings; "Core" repeats r1's name, "ghost" names no model and the -1 override is negative
  // leakage.
  DieRegion repeated = region("r4", "Core", outline_mm({{7, 7}, {9, 7}, {9, 9}, {7, 9}, {7, 7}}), 1);
  repeated.leakage_model_id = "ghost";
  repeated.leakage_power_at_t0_override_w = -1;
  // The right side at 10.5 mm passes the 10 mm die edge.
  DieRegion io = region("r5", "IO", rect_mm(6, 0, 10.5, 2), 1);
  // Strip sits inside Core at the same priority 1, giving ambiguous priority on r1; against Cache
  // it overlaps at different priorities and against IO it only meets along x = 6 mm, so neither
  // pair gives a finding.
  DieRegion strip = region("r6", "Strip", rect_mm(0, 2, 6, 3), 1);

  // m-short has one point and no region refers to it; m-steep and m-bad are bound by r1 and r3.
  VorelithProject project = project_with({core, cache, two_points, repeated, io, strip},
                                         {steep, table("m-short", "Short", {{300, 1}}), bad});
  // Zero thickness alone is enough for GEO_DIE_SIZE.
  project.die.thickness_z_m = 0;
  const ValidationReport report = validate_project(project);

  // The order shown is die first, then each region's own findings in region order, then pair
  // findings with pairs (i, j) taken i before j, then each model's findings in model order.
  // LEAK_MODEL_UNUSED for m-short comes right after that model's own finding and before m-bad's,
  // so it is reported per model, not after all models.
  const std::vector<Expected> expected = {
      {"GEO_DIE_SIZE", Severity::error, "Die dimensions must be greater than 0", {}, {}},
      {"PARAM_NEGATIVE_DYNAMIC_POWER", Severity::error, "Dynamic power cannot be negative", "r2", {}},
      {"PARAM_DERATING_GT_ONE",
       Severity::info,
       "Derating factor greater than 1 (valid but uncommon)",
       "r2",
       {}},
      {"PARAM_NAME_EMPTY", Severity::error, "Region name cannot be empty", "r3", {}},
      {"GEO_TOO_FEW_VERTICES", Severity::error, "Polygon has fewer than 3 vertices", "r3", {}},
      {"PARAM_NEGATIVE_LEAKAGE", Severity::error, "Effective leakage power cannot be negative", "r3", {}},
      {"PARAM_NAME_DUPLICATE", Severity::error, "Duplicate region name \"Core\"", "r4", {}},
      {"GEO_ZERO_LENGTH_EDGE", Severity::error, "Zero-length edge detected", "r4", {}},
      {"GEO_DUPLICATE_VERTEX", Severity::error, "Consecutive duplicate vertices detected", "r4", {}},
      {"GEO_COLLINEAR_VERTEX", Severity::info, "Collinear redundant vertices detected", "r4", {}, true},
      {"PARAM_NEGATIVE_LEAKAGE", Severity::error, "Effective leakage power cannot be negative", "r4", {}},
      {"PARAM_DANGLING_MODEL", Severity::error, "Leakage model ID \"ghost\" does not exist", "r4", {}},
      {"GEO_OUT_OF_DIE", Severity::error, "Polygon vertices extend outside die bounds", "r5", {}},
      {"TOPO_FULLY_COVERED",
       Severity::warning,
       "Region \"Cache\" (priority 2) is fully covered by higher-priority region \"Core\" (priority 1) and "
       "will "
       "not take effect",
       "r2",
       {}},
      // Two vertices still take part in the pairs.
      {"TOPO_FULLY_COVERED",
       Severity::warning,
       "Region \"\" (priority 5) is fully covered by higher-priority region \"Core\" (priority 1) and will "
       "not "
       "take effect",
       "r3",
       {}},
      // The strip lies on Core's sides only: found by the area both share.
      {"TOPO_AMBIGUOUS_PRIORITY",
       Severity::error,
       "Overlapping regions \"Core\" and \"Strip\" have the same priority",
       "r1",
       {}},
      {"LEAK_T0_INVALID",
       Severity::error,
       "Reference temperature T0 must be greater than 0 K",
       {},
       "m-steep"},
      {"LEAK_OVERFLOW_IN_RANGE",
       Severity::warning,
       "Evaluation overflows in [-40, 200] °C range",
       {},
       "m-steep"},
      {"LEAK_TABLE_TOO_SHORT", Severity::error, "Table must have at least 2 points", {}, "m-short"},
      {"LEAK_MODEL_UNUSED",
       Severity::info,
       "Leakage model \"Short\" is not referenced by any region",
       {},
       "m-short"},
      {"LEAK_P0_NEGATIVE", Severity::error, "Reference power P0 cannot be negative", {}, "m-bad"},
      {"LEAK_TABLE_NOT_MONOTONIC",
       Severity::error,
       "Table temperatures are not strictly increasing",
       {},
       "m-bad"},
      {"LEAK_TABLE_NONPOSITIVE_MULT", Severity::error, "Table multipliers must be positive", {}, "m-bad"},
  };
  // On a count mismatch the codes found are printed, since per-index checks would be misaligned.
  ASSERT_EQ(report.issues.size(), expected.size()) << testing::PrintToString(codes_of(report));
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const ValidationIssue& issue = report.issues[k];
    const Expected& e = expected[k];
    EXPECT_EQ(issue.code, e.code) << k;
    EXPECT_EQ(issue.severity, e.severity) << k;
    EXPECT_EQ(issue.message, e.message) << k;
    EXPECT_EQ(issue.region_id, e.region_id) << k;
    EXPECT_EQ(issue.model_id, e.model_id) << k;
    // No finding here carries a location.
    EXPECT_EQ(issue.location, std::nullopt) << k;
    // Only the collinear finding carries the simplify quick fix.
    EXPECT_EQ(issue.quick_fix,
              e.quick_fix ? std::optional(QuickFix{"simplify", "Simplify polygon"}) : std::nullopt)
        << k;
  }
  // Tallies the 23 expected entries: 17 errors, 3 warnings (two covered, one overflow) and 3 infos
  // (derating, collinear, unused model).
  EXPECT_EQ(report.error_count, 17u);
  EXPECT_EQ(report.warning_count, 3u);
  EXPECT_EQ(report.info_count, 3u);
}

TEST(Validation, DieSizeComesFirst) {
  // Width zero, height negative and thickness zero are each tried alone. The region's empty name
  // adds other findings, so only the first code and a single die finding are checked.
  for (const auto& die :
       {Die{"D", 0, 0.01, 0.001, 0, 0}, Die{"D", 0.01, -1, 0.001, 0, 0}, Die{"D", 0.01, 0.01, 0, 0, 0}}) {
    VorelithProject p = project_with({region("r", "", rect_mm(0, 0, 1, 1))});
    p.die = die;
    const Codes codes = codes_of(validate_project(p));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes.front(), "GEO_DIE_SIZE");
    EXPECT_EQ(std::ranges::count(codes, "GEO_DIE_SIZE"), 1);
  }
}

struct RegionCase {
  const char* what;
  std::vector<DieRegion> regions;
  // Cases here build their projects without models, so no model findings appear either.
  Codes codes;  // every finding but PARAM_NO_REGIONS
};

class ValidationRegionChecks : public testing::TestWithParam<RegionCase> {};

TEST_P(ValidationRegionChecks, GiveTheirFindings) {
  const auto& c = GetParam();
  // project_with supplies the 10 x 10 mm die that the out-of-die cases measure against.
  EXPECT_EQ(codes_of(validate_project(project_with(c.regions))), c.codes) << c.what;
}

// count is the total number of vertices; for 501, the bottom side gets 498 evenly spaced points,
// from x = 0 up to 4 x 497/498 mm. Those are followed by (4,0), (4,4) and (0,4), making 498 + 3 =
// 501. The side points are collinear, so the collinear finding always comes with them.
std::vector<Point2D> square_with_side_points(std::size_t count) {
  // A 4 mm square whose bottom side carries count - 4 extra points.
  std::vector<Point2D> v;
  const std::size_t extra = count - 4;
  for (std::size_t k = 0; k <= extra; ++k) v.push_back({4 * kMm * k / (extra + 1), 0});
  for (const auto& p : outline_mm({{4, 0}, {4, 4}, {0, 4}})) v.push_back(p);
  return v;
}

DieRegion with_powers(DieRegion r, double dynamic_w, double derating) {
  r.dynamic_power_w = dynamic_w;
  r.derating_factor = derating;
  return r;
}

// Ids are id-0, id-1 and so on; 1 mm squares 1.5 mm apart leave 0.5 mm gaps, so there are no pair
// findings, and six names reach only 8.5 mm, inside the die.
std::vector<DieRegion> named(std::initializer_list<const char*> names) {
  std::vector<DieRegion> regions;
  double x = 0;
  for (const char* name : names) {
    regions.push_back(
        region(std::string("id-") + std::to_string(regions.size()), name, rect_mm(x, 0, x + 1, 1)));
    x += 1.5;
  }
  return regions;
}

// Name checks are exact: in A, A, a, A, " A", "" only the second and fourth A repeat, and only ""
// is empty. Vertex counts up to 500 pass. A vertex 1e-13 m past the die edge is tolerated but 1e-9
// m is not, and NaN counts as outside. NaN powers compare false against the power limits, so they
// give no finding. The bow-tie's signed area cancels, giving zero area as well as
// self-intersection.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationRegionChecks,
    testing::Values(
        RegionCase{"clean region", {region("r", "A", rect_mm(0, 0, 1, 1))}, {}},
        RegionCase{"later names repeat, case and blanks count",
                   named({"A", "A", "a", "A", " A", ""}),
                   {"PARAM_NAME_DUPLICATE", "PARAM_NAME_DUPLICATE", "PARAM_NAME_EMPTY"}},
        RegionCase{"a name of blanks is not empty", named({"  "}), {}},
        RegionCase{"two vertices replace the outline checks",
                   {region("r", "A", outline_mm({{0, 0}, {20, 20}}))},
                   {"GEO_TOO_FEW_VERTICES"}},
        RegionCase{"no vertices", {region("r", "A", {})}, {"GEO_TOO_FEW_VERTICES"}},
        RegionCase{"repeated first vertex",
                   {region("r", "A", outline_mm({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}))},
                   {"GEO_ZERO_LENGTH_EDGE", "GEO_DUPLICATE_VERTEX", "GEO_COLLINEAR_VERTEX"}},
        RegionCase{"zero-length edges come before duplicate vertices",
                   {region("r", "A", outline_mm({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}))},
                   {"GEO_ZERO_LENGTH_EDGE", "GEO_ZERO_LENGTH_EDGE", "GEO_DUPLICATE_VERTEX",
                    "GEO_DUPLICATE_VERTEX", "GEO_COLLINEAR_VERTEX"}},
        RegionCase{"bow-tie",
                   {region("r", "A", outline_mm({{0, 0}, {1, 1}, {1, 0}, {0, 1}}))},
                   {"GEO_ZERO_AREA", "GEO_SELF_INTERSECT"}},
        RegionCase{"collinear points",
                   {region("r", "A", outline_mm({{0, 0}, {1, 0}, {2, 0}}))},
                   // the clean-up leaves no outline, so no collinear finding
                   {"GEO_ZERO_AREA"}},
        RegionCase{"501 vertices",
                   {region("r", "A", square_with_side_points(501))},
                   {"GEO_COLLINEAR_VERTEX", "GEO_TOO_MANY_VERTICES"}},
        RegionCase{
            "500 vertices", {region("r", "A", square_with_side_points(500))}, {"GEO_COLLINEAR_VERTEX"}},
        RegionCase{"vertex on the die edge", {region("r", "A", rect_mm(5, 5, 10, 10))}, {}},
        RegionCase{"vertex 1e-13 m beyond the die",
                   {region("r", "A", {{0, 0}, {0.01 + 1e-13, 0}, {0.01 + 1e-13, 0.01}, {-1e-13, 0.01}})},
                   {}},
        RegionCase{"vertex 1e-9 m beyond the die",
                   {region("r", "A", {{0, 0}, {0.01 + 1e-9, 0}, {0.01, 0.01}})},
                   {"GEO_OUT_OF_DIE"}},
        RegionCase{
            "out of die once per region", {region("r", "A", rect_mm(-1, -1, 11, 11))}, {"GEO_OUT_OF_DIE"}},
        RegionCase{
            "not a number is outside",
            {region("r", "A", {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}, {0.001, 0.001}})},
            {"GEO_OUT_OF_DIE"}},
        RegionCase{"negative powers",
                   {with_powers(region("r", "A", rect_mm(0, 0, 1, 1)), -1, -0.5)},
                   {"PARAM_NEGATIVE_DYNAMIC_POWER", "PARAM_NEGATIVE_DERATING"}},
        RegionCase{"derating above one",
                   {with_powers(region("r", "A", rect_mm(0, 0, 1, 1)), 0, 1.01)},
                   {"PARAM_DERATING_GT_ONE"}},
        RegionCase{
            "powers that are not numbers compare false",
            {with_powers(region("r", "A", rect_mm(0, 0, 1, 1)), std::numeric_limits<double>::quiet_NaN(),
                         std::numeric_limits<double>::quiet_NaN())},
            {}}),
    testing_cases::name_by_what);

TEST(Validation, TooManyVerticesNamesRegionAndCount) {
  // The first issue is the collinear finding from the side points; the second carries the name and
  // the count.
  const auto report = validate_project(project_with({region("r", "Big", square_with_side_points(501))}));
  ASSERT_EQ(report.issues.size(), 2u);
  EXPECT_EQ(report.issues[1].message, "Region \"Big\" has 501 vertices (exceeds 500)");
  EXPECT_EQ(report.issues[1].severity, Severity::warning);
}

TEST(Validation, DieBoxFollowsTheDieOrigin) {
  VorelithProject p = project_with({region("r", "A", rect_mm(0, 0, 1, 1))});
  // Shifting the origin 0.5 mm makes the die span x 0.5..10.5 mm, so a square starting at x = 0
  // sticks out.
  p.die.origin_x_m = 0.5 * kMm;
  EXPECT_EQ(codes_of(validate_project(p)), Codes{"GEO_OUT_OF_DIE"});
  // A region filling exactly 0.5..10.5 mm fits, since vertices on the die edge count as inside.
  p.regions[0].polygon.vertices = rect_mm(0.5, 0, 10.5, 10);
  EXPECT_EQ(codes_of(validate_project(p)), Codes{});
}

struct LeakageRegionCase {
  const char* what;
  std::optional<std::string> model_id;
  std::optional<double> override_w;
  Codes codes;
};

class ValidationEffectiveLeakage : public testing::TestWithParam<LeakageRegionCase> {};

TEST_P(ValidationEffectiveLeakage, ChecksOverrideAndBoundModel) {
  // A set override replaces the bound model's P0: a positive override over m-neg clears the
  // finding and a negative one over m-pos raises it.
  const auto& c = GetParam();
  AnalyticalLeakageModel positive = analytical("m-pos", "Positive");
  AnalyticalLeakageModel negative = analytical("m-neg", "Negative");
  negative.reference_power_w = -1;
  DieRegion r = region("r", "A", rect_mm(0, 0, 1, 1));
  r.leakage_model_id = c.model_id;
  r.leakage_power_at_t0_override_w = c.override_w;
  // Both models are always present; the unbound one's LEAK_MODEL_UNUSED and m-neg's own
  // LEAK_P0_NEGATIVE carry no region id and are filtered out below.
  const auto report = validate_project(project_with({r}, {positive, negative}));
  Codes codes;
  for (const auto& issue : report.issues) {
    if (issue.region_id) codes.push_back(issue.code);
  }
  EXPECT_EQ(codes, c.codes) << c.what;
}

// With a dangling id and a negative override, the negative-leakage finding comes before the
// dangling one, matching region r4 in the compound test.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationEffectiveLeakage,
    testing::Values(
        LeakageRegionCase{
            "negative override over a positive model", "m-pos", -1.0, {"PARAM_NEGATIVE_LEAKAGE"}},
        LeakageRegionCase{"positive override over a negative model", "m-neg", 1.0, {}},
        LeakageRegionCase{"negative model without override", "m-neg", {}, {"PARAM_NEGATIVE_LEAKAGE"}},
        LeakageRegionCase{"negative override alone", {}, -1.0, {"PARAM_NEGATIVE_LEAKAGE"}},
        LeakageRegionCase{"dangling id", "m-none", {}, {"PARAM_DANGLING_MODEL"}},
        LeakageRegionCase{"dangling id with a positive override", "m-none", 2.0, {"PARAM_DANGLING_MODEL"}},
        LeakageRegionCase{"dangling id with a negative override",
                          "m-none",
                          -1.0,
                          {"PARAM_NEGATIVE_LEAKAGE", "PARAM_DANGLING_MODEL"}}),
    testing_cases::name_by_what);

struct PairCase {
  const char* what;
  std::vector<Point2D> first;
  int first_priority;
  std::vector<Point2D> second;
  int second_priority;
  std::vector<Expected> findings;
};

class ValidationTopology : public testing::TestWithParam<PairCase> {};

// Region ids are a and b, named A and B; only TOPO_ findings are compared, in report order.
TEST_P(ValidationTopology, ReportsByRelationAndPriority) {
  const auto& c = GetParam();
  const auto report = validate_project(project_with(
      {region("a", "A", c.first, c.first_priority), region("b", "B", c.second, c.second_priority)}));
  std::vector<const ValidationIssue*> topology;
  for (const auto& issue : report.issues) {
    if (issue.code.starts_with("TOPO_")) topology.push_back(&issue);
  }
  ASSERT_EQ(topology.size(), c.findings.size()) << c.what << ": " << testing::PrintToString(codes_of(report));
  for (std::size_t k = 0; k < topology.size(); ++k) {
    EXPECT_EQ(topology[k]->code, c.findings[k].code) << c.what;
    EXPECT_EQ(topology[k]->severity, c.findings[k].severity) << c.what;
    EXPECT_EQ(topology[k]->message, c.findings[k].message) << c.what;
    EXPECT_EQ(topology[k]->region_id, c.findings[k].region_id) << c.what;
  }
}

// Ambiguous priority names the first region of the pair, whichever one contains the other.
const Expected kAmbiguousAB{"TOPO_AMBIGUOUS_PRIORITY",
                            Severity::error,
                            "Overlapping regions \"A\" and \"B\" have the same priority",
                            "a",
                            {}};
// Identical regions are named by the first region, whatever the priorities.
const Expected kDuplicateAB{
    "TOPO_DUPLICATE", Severity::error, "Regions \"A\" and \"B\" are identical", "a", {}};

// The id passed is the lower-priority region, which is the one inside.
Expected covered(const char* id, const char* message) {
  return Expected{"TOPO_FULLY_COVERED", Severity::warning, message, id, {}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationTopology,
    testing::Values(
        PairCase{"inner of lower priority is covered",
                 rect_mm(0, 0, 6, 6),
                 1,
                 rect_mm(1, 1, 3, 3),
                 2,
                 {covered("b",
                          "Region \"B\" (priority 2) is fully covered by higher-priority region \"A\" "
                          "(priority 1) and will not take effect")}},
        PairCase{"inner of higher priority takes effect", rect_mm(0, 0, 6, 6), 3, rect_mm(1, 1, 3, 3), 2, {}},
        PairCase{
            "containment at equal priority", rect_mm(0, 0, 6, 6), 1, rect_mm(1, 1, 3, 3), 1, {kAmbiguousAB}},
        PairCase{"second contains first",
                 rect_mm(1, 1, 3, 3),
                 4,
                 rect_mm(0, 0, 6, 6),
                 -2,
                 {covered("a",
                          "Region \"A\" (priority 4) is fully covered by higher-priority region \"B\" "
                          "(priority -2) and will not take effect")}},
        PairCase{"second contains first, first of higher priority",
                 rect_mm(1, 1, 3, 3),
                 1,
                 rect_mm(0, 0, 6, 6),
                 2,
                 {}},
        PairCase{"overlap at equal priority", rect_mm(0, 0, 4, 4), 7, rect_mm(2, 2, 6, 6), 7, {kAmbiguousAB}},
        PairCase{"overlap at different priorities", rect_mm(0, 0, 4, 4), 1, rect_mm(2, 2, 6, 6), 2, {}},
        PairCase{"same outline from another corner, reversed",
                 rect_mm(0, 0, 4, 4),
                 1,
                 outline_mm({{4, 4}, {4, 0}, {0, 0}, {0, 4}}),
                 9,
                 {kDuplicateAB}},
        PairCase{"shared edge at equal priority", rect_mm(0, 0, 4, 4), 1, rect_mm(4, 0, 8, 4), 1, {}},
        PairCase{"shared corner at equal priority", rect_mm(0, 0, 4, 4), 1, rect_mm(4, 4, 8, 8), 1, {}},
        PairCase{"apart", rect_mm(0, 0, 1, 1), 1, rect_mm(5, 5, 6, 6), 1, {}},
        // Called Touching by the vertices alone; the shared strip [4.5, 5] x [0, 10] decides.
        PairCase{"side by side sharing a strip",
                 rect_mm(0, 0, 5, 10),
                 1,
                 rect_mm(4.5, 0, 10, 10),
                 1,
                 {kAmbiguousAB}},
        PairCase{"side by side sharing a strip, different priorities",
                 rect_mm(0, 0, 5, 10),
                 1,
                 rect_mm(4.5, 0, 10, 10),
                 2,
                 {}},
        PairCase{"strip across a die-wide region",
                 rect_mm(0, 0, 10, 10),
                 1,
                 rect_mm(0, 4, 10, 5),
                 2,
                 {covered("b",
                          "Region \"B\" (priority 2) is fully covered by higher-priority region \"A\" "
                          "(priority 1) and will not take effect")}},
        PairCase{"die-wide region across a strip",
                 rect_mm(0, 4, 10, 5),
                 1,
                 rect_mm(0, 0, 10, 10),
                 1,
                 {kAmbiguousAB}},
        // Each lies on the other's edge within the on-edge tolerance, yet they share a strip of 0.1 nm.
        PairCase{"a sliver along a shared edge at equal priority",
                 rect_mm(0, 0, 4, 4),
                 1,
                 rect_mm(0, 3.9999999, 4, 8),
                 1,
                 {kAmbiguousAB}},
        PairCase{
            "a sliver too thin to count", rect_mm(0, 0, 4, 4), 1, rect_mm(0, 3.99999999999, 4, 8), 1, {}},
        PairCase{"square and the same square with an extra vertex",
                 rect_mm(0, 0, 4, 4),
                 1,
                 outline_mm({{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}),
                 2,
                 {kDuplicateAB}},
        PairCase{"diamond on the midpoints of a square",
                 rect_mm(0, 0, 4, 4),
                 1,
                 outline_mm({{2, 0}, {4, 2}, {2, 4}, {0, 2}}),
                 2,
                 {covered("b",
                          "Region \"B\" (priority 2) is fully covered by higher-priority region \"A\" "
                          "(priority 1) and will not take effect")}},
        PairCase{"L-shapes interlocking along their sides",
                 outline_mm({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}),
                 1,
                 outline_mm({{4, 2}, {4, 4}, {2, 4}, {2, 2}}),
                 1,
                 {}},
        PairCase{"two regions without vertices", {}, 1, {}, 2, {kDuplicateAB}}),
    testing_cases::name_by_what);

// Rectangles on a coarse lattice meet in every way (apart, corner, edge, strip, nested, equal, crossing). For
// rectangles the shared area is the overlap of the boxes, so every pair can be judged literally here.
TEST(Validation, TopologyFindsEveryPairInOrder) {
  // A fixed seed keeps the rectangles the same on every run.
  std::mt19937 random(20261216);
  // Coordinates run 0..8 mm, and the bump below reaches at most 9 mm, so every rectangle stays on
  // the 10 mm die.
  std::uniform_int_distribution<int> coordinate(0, 8);
  std::uniform_int_distribution<int> priority(1, 2);
  for (int round = 0; round < 20; ++round) {
    std::vector<DieRegion> regions;
    std::vector<std::array<int, 4>> rects;
    for (int k = 0; k < 40; ++k) {
      int x0 = coordinate(random), x1 = coordinate(random), y0 = coordinate(random), y1 = coordinate(random);
      // Equal coordinates are bumped so each rectangle has positive width and height; 8 and 8
      // becomes 8..9.
      if (x0 == x1) ++x1;
      if (y0 == y1) ++y1;
      // Sorting the corners makes the area formulas below non-negative and every outline
      // counter-clockwise.
      if (x0 > x1) std::swap(x0, x1);
      if (y0 > y1) std::swap(y0, y1);
      rects.push_back({x0, y0, x1, y1});
      regions.push_back(region("r" + std::to_string(k), "R" + std::to_string(k), rect_mm(x0, y0, x1, y1),
                               priority(random)));
    }
    Codes expected;
    std::vector<std::string> expected_regions;
    for (std::size_t i = 0; i < regions.size(); ++i) {
      for (std::size_t j = i + 1; j < regions.size(); ++j) {
        const auto& a = rects[i];
        const auto& b = rects[j];
        // Overlap of the two boxes in square millimetres, each side clamped at zero; [0,4]x[0,4]
        // and [2,6]x[1,3] share 2 x 2 = 4.
        const int shared = std::max(0, std::min(a[2], b[2]) - std::max(a[0], b[0])) *
                           std::max(0, std::min(a[3], b[3]) - std::max(a[1], b[1]));
        const int area_a = (a[2] - a[0]) * (a[3] - a[1]);
        const int area_b = (b[2] - b[0]) * (b[3] - b[1]);
        const int pa = regions[i].priority;
        const int pb = regions[j].priority;
        // Zero shared area covers apart, corner and edge contact alike, none of which is reported.
        if (shared == 0) continue;
        // Equal rectangles share their whole area with both, giving a duplicate on the earlier
        // region.
        if (shared == area_a && shared == area_b) {
          expected.push_back("TOPO_DUPLICATE");
          expected_regions.push_back(regions[i].id);
        } else if (shared == area_b || shared == area_a) {
          const bool a_outer = shared == area_b;
          const int outer = a_outer ? pa : pb;
          const int inner = a_outer ? pb : pa;
          if (outer == inner) {
            expected.push_back("TOPO_AMBIGUOUS_PRIORITY");
            expected_regions.push_back(regions[i].id);
          } else if (outer < inner) {
            expected.push_back("TOPO_FULLY_COVERED");
            expected_regions.push_back(a_outer ? regions[j].id : regions[i].id);
          }
        } else if (pa == pb) {
          expected.push_back("TOPO_AMBIGUOUS_PRIORITY");
          expected_regions.push_back(regions[i].id);
        }
      }
    }
    Codes found;
    std::vector<std::string> found_regions;
    for (const auto& issue : validate_project(project_with(regions)).issues) {
      if (!issue.code.starts_with("TOPO_")) continue;
      found.push_back(issue.code);
      // Pair findings always carry a region id in these projects, which the dereference relies on.
      found_regions.push_back(*issue.region_id);
    }
    EXPECT_EQ(found, expected) << "round " << round;
    EXPECT_EQ(found_regions, expected_regions) << "round " << round;
  }
}

// The pair findings as every pair (i before j) is judged one by one: the pair classification, and for
// Touching pairs whose boxes share area the even-odd areas of both interiors and their intersection, clipped
// in one integer scale of 2^61 over the pair's largest coordinate.
struct ReferenceAreas {
  // first and second are each outline's even-odd area and shared is their intersection, all in the
  // squared integer units of the pair's scale; they are only compared with each other, so that
  // scale cancels out.
  double first = 0;
  double second = 0;
  double shared = 0;
};

// ClipperLib::Area is signed by orientation, so the paths are summed and the absolute value is
// taken; with even-odd filling on both sides, holes come out opposite to outers and subtract.
double reference_even_odd_area(ClipperLib::Clipper& clipper, ClipperLib::ClipType operation) {
  ClipperLib::Paths solution;
  clipper.Execute(operation, solution, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
  double area = 0;
  for (const ClipperLib::Path& path : solution) area += ClipperLib::Area(path);
  return std::abs(area);
}

std::optional<ReferenceAreas> reference_areas(const std::vector<Point2D>& first,
                                              const std::vector<Point2D>& second) {
  // The scale is set by the largest coordinate of the pair, so both outlines share one integer
  // grid.
  double max_abs = 0;
  for (const auto* outline : {&first, &second}) {
    for (const Point2D& p : *outline) max_abs = std::max({max_abs, std::abs(p.x_m), std::abs(p.y_m)});
  }
  // All-zero or empty outlines give zero areas, and the caller then keeps the Touching answer
  // because 0 <= 0.
  if (!(max_abs > 0)) return ReferenceAreas{};
  int exponent = 0;
  // frexp writes max_abs as m x 2^e with m in [0.5, 1), so scaling by 2^(61 - e) keeps every
  // coordinate below 2^61, inside Clipper's range. For max 0.01 m, e = -6 and 0.01 x 2^67 is about
  // 1.48e18. The 1023 cap keeps ldexp finite for tiny coordinates.
  std::frexp(max_abs, &exponent);
  const double scale = std::ldexp(1.0, std::min(61 - exponent, 1023));
  const auto path = [&](const std::vector<Point2D>& v) {
    ClipperLib::Path result;
    for (const Point2D& p : v) result.emplace_back(std::llround(p.x_m * scale), std::llround(p.y_m * scale));
    return result;
  };
  try {
    ReferenceAreas areas;
    ClipperLib::Clipper clipper;
    // The first area is taken before the clip path is added, because a union with the clip present
    // would merge both outlines.
    clipper.AddPath(path(first), ClipperLib::ptSubject, true);
    areas.first = reference_even_odd_area(clipper, ClipperLib::ctUnion);
    clipper.AddPath(path(second), ClipperLib::ptClip, true);
    areas.shared = reference_even_odd_area(clipper, ClipperLib::ctIntersection);
    // Clear drops both paths so the second outline's area is measured alone.
    clipper.Clear();
    clipper.AddPath(path(second), ClipperLib::ptSubject, true);
    areas.second = reference_even_odd_area(clipper, ClipperLib::ctUnion);
    return areas;
  } catch (const ClipperLib::clipperException&) {
    return std::nullopt;
  }
}

// Only Touching answers are second-guessed: vertex-based classification can call a pair Touching
// when every vertex lies on the other's edges, yet the interiors share a strip.
PolygonRelation reference_relation(const std::vector<Point2D>& first, const std::vector<Point2D>& second) {
  const PolygonRelation relation = classify_polygon_pair(first, second);
  if (relation != PolygonRelation::Touching || first.empty() || second.empty()) return relation;
  const auto box = [](const std::vector<Point2D>& v) {
    std::array<double, 4> b{v[0].x_m, v[0].y_m, v[0].x_m, v[0].y_m};
    for (const Point2D& p : v)
      b = {std::min(b[0], p.x_m), std::min(b[1], p.y_m), std::max(b[2], p.x_m), std::max(b[3], p.y_m)};
    return b;
  };
  const auto a = box(first);
  const auto b = box(second);
  // Strict comparisons leave pairs whose boxes meet only along a line or at a point as Touching.
  if (!(std::min(a[2], b[2]) > std::max(a[0], b[0]) && std::min(a[3], b[3]) > std::max(a[1], b[1]))) {
    return relation;
  }
  const auto areas = reference_areas(first, second);
  // A shared area below 1e-9 of the smaller area is ignored. In the tiles, a 1e-14 m shift on a
  // tile about 2.5 mm tall shares a ratio near 4e-12 and stays Touching, while 1e-10 m gives about
  // 4e-8 and counts.
  if (!areas || areas->shared <= 1e-9 * std::min(areas->first, areas->second)) return relation;
  const auto equal = [](double value, double reference) {
    return std::abs(value - reference) <= 1e-9 * reference;
  };
  // Areas match within 1e-9 relative, which absorbs rounding on the integer grid.
  const bool all_of_first = equal(areas->shared, areas->first);
  const bool all_of_second = equal(areas->shared, areas->second);
  if (all_of_first && all_of_second) return PolygonRelation::Identical;
  if (all_of_second) return PolygonRelation::FirstContainsSecond;
  if (all_of_first) return PolygonRelation::SecondContainsFirst;
  return PolygonRelation::Overlapping;
}

// Applies the same rules as the rectangle test to every pair i before j in region order, writing
// "code id" strings so order and ids are compared together.
std::vector<std::string> reference_pair_findings(const std::vector<DieRegion>& regions) {
  std::vector<std::string> findings;
  const auto add = [&](const char* code, const DieRegion& r) {
    findings.push_back(std::string(code) + " " + r.id);
  };
  for (std::size_t i = 0; i < regions.size(); ++i) {
    for (std::size_t j = i + 1; j < regions.size(); ++j) {
      const DieRegion& a = regions[i];
      const DieRegion& b = regions[j];
      const auto contains = [&](const DieRegion& outer, const DieRegion& inner) {
        // Ambiguity always names a, the earlier region, even when b is the outer one.
        if (outer.priority == inner.priority) add("TOPO_AMBIGUOUS_PRIORITY", a);
        if (outer.priority < inner.priority) add("TOPO_FULLY_COVERED", inner);
      };
      switch (reference_relation(a.polygon.vertices, b.polygon.vertices)) {
        case PolygonRelation::Disjoint:
        case PolygonRelation::Touching:
          break;
        case PolygonRelation::Overlapping:
          if (a.priority == b.priority) add("TOPO_AMBIGUOUS_PRIORITY", a);
          break;
        case PolygonRelation::FirstContainsSecond:
          contains(a, b);
          break;
        case PolygonRelation::SecondContainsFirst:
          contains(b, a);
          break;
        case PolygonRelation::Identical:
          add("TOPO_DUPLICATE", a);
          break;
      }
    }
  }
  return findings;
}

// Tiles of a random floorplan: the boundary between two tiles of a column is a random staircase they share
// whole, tiles side by side share parts of their sides. Some tiles are then moved a little (by a sliver or
// or by a strip), copied, copied with an extra vertex on an edge, shrunk inside themselves or reversed.
std::vector<DieRegion> random_tiles(std::mt19937& random, int columns = 5, int rows = 4) {
  // Each column is kSteps steps of 1 mm, so 3 mm wide; the default 5 x 4 floorplan is 15 mm wide
  // and passes the die, which matters little because only TOPO_ findings are compared.
  constexpr int kSteps = 3;
  std::uniform_int_distribution<int> offset(-2, 2);
  // staircase[c][r]: the heights (in 0.1 mm) of the steps above row r - 1 in column c, step widths 1 mm.
  std::vector<std::vector<std::vector<int>>> stairs(columns, std::vector<std::vector<int>>(rows + 1));
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r <= rows; ++r) {
      for (int k = 0; k < kSteps; ++k) {
        // Rows are 25 tenths (2.5 mm) apart; the bottom and top boundaries stay flat and inner
        // ones move by -2..2 tenths, so each tile is at least 25 - 4 = 21 tenths, 2.1 mm, tall.
        const int nominal = r * 25;
        stairs[c][r].push_back(r == 0 || r == rows ? nominal : nominal + offset(random));
      }
    }
  }
  std::vector<DieRegion> regions;
  std::uniform_int_distribution<int> priority(1, 3);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::vector<Point2D> v;
      // x is given in whole millimetres and y in tenths of a millimetre.
      const auto at = [&](int x, int y) { v.push_back({x * kMm, y * 0.1 * kMm}); };
      // The bottom staircase runs left to right and the top one right to left, counter-clockwise.
      // Row r's top uses stairs[c][r + 1], the same as row r + 1's bottom, so vertically adjacent
      // tiles share that boundary whole. Columns have independent stairs, so side edges overlap
      // only in part.
      for (int k = 0; k < kSteps; ++k) {
        at(c * kSteps + k, stairs[c][r][k]);
        at(c * kSteps + k + 1, stairs[c][r][k]);
      }
      for (int k = kSteps; k-- > 0;) {
        at(c * kSteps + k + 1, stairs[c][r + 1][k]);
        at(c * kSteps + k, stairs[c][r + 1][k]);
      }
      const std::string k = std::to_string(regions.size());
      // Equal neighbouring steps leave collinear vertices.
      regions.push_back(region("t" + k, "T" + k, *clean_polygon(v), priority(random)));
    }
  }
  // The range is fixed at the original tile count, but copies are inserted among the tiles, so
  // later picks can select a copy too.
  std::uniform_int_distribution<std::size_t> pick(0, regions.size() - 1);
  std::uniform_int_distribution<int> change(0, 6);
  // The default 20 tiles get 6 changed copies; the 300 tiles of the large test get 100.
  for (int n = 0; n < columns * rows / 3; ++n) {
    DieRegion changed = regions[pick(random)];
    std::vector<Point2D>& v = changed.polygon.vertices;
    switch (change(random)) {
      case 0:  // a sliver too thin to count
        for (Point2D& p : v) p.y_m += 1e-14;
        break;
      case 6:  // a sliver that counts, though its vertices lie on the neighbours' edges
        for (Point2D& p : v) p.y_m += 1e-10;
        break;
      case 1:  // a strip of 0.05 mm into the neighbour
        for (Point2D& p : v) p.x_m += 0.05 * kMm;
        break;
      case 2:  // the same outline
        break;
      case 3:  // the same outline with an extra vertex halfway along its first edge
        // The midpoint adds a vertex without changing the area, so the copy must still be found
        // identical.
        v.insert(v.begin() + 1, Point2D{(v[0].x_m + v[1].x_m) / 2, (v[0].y_m + v[1].y_m) / 2});
        break;
      case 4: {  // shrunk towards its first vertex, inside itself
        const Point2D o = v[0];
        for (Point2D& p : v) p = {o.x_m + 0.5 * (p.x_m - o.x_m), o.y_m + 0.5 * (p.y_m - o.y_m)};
        break;
      }
      default:  // the same outline, clockwise
        std::ranges::reverse(v);
        break;
    }
    const std::string k = std::to_string(regions.size());
    changed.id = "c" + k;
    changed.name = "C" + k;
    // A fresh priority from 1..3 lets a copy outrank, match or lose to its source, exercising
    // every outcome.
    changed.priority = priority(random);
    regions.insert(regions.begin() + static_cast<std::ptrdiff_t>(pick(random)), std::move(changed));
  }
  return regions;
}

TEST(Validation, TopologyOnTiledFloorplansMatchesThePairByPairReference) {
  // The fixed seed makes the 40 floorplans repeat across runs.
  std::mt19937 random(14);
  for (int round = 0; round < 40; ++round) {
    const std::vector<DieRegion> regions = random_tiles(random);
    std::vector<std::string> found;
    for (const auto& issue : validate_project(project_with(regions)).issues) {
      if (issue.code.starts_with("TOPO_")) found.push_back(issue.code + " " + *issue.region_id);
    }
    EXPECT_EQ(found, reference_pair_findings(regions)) << "round " << round;
  }
}

// Enough regions and pairs that the checks are spread over several threads.
TEST(Validation, TopologyOnALargeTiledFloorplanMatchesThePairByPairReference) {
  std::mt19937 random(6000);
  // 300 tiles plus 100 copies give roughly 80,000 pairs.
  const std::vector<DieRegion> regions = random_tiles(random, 20, 15);
  std::vector<std::string> found;
  for (const auto& issue : validate_project(project_with(regions)).issues) {
    if (issue.code.starts_with("TOPO_")) found.push_back(issue.code + " " + *issue.region_id);
  }
  // Guards against the comparison passing with both lists empty.
  EXPECT_FALSE(found.empty());
  EXPECT_EQ(found, reference_pair_findings(regions));
}

struct ModelCase {
  const char* what;
  LeakageModel model;
  // Region-level findings, such as negative effective leakage from a bound model, still appear in
  // the codes.
  Codes codes;  // the model is bound to a region: no LEAK_MODEL_UNUSED
};

class ValidationModels : public testing::TestWithParam<ModelCase> {};

TEST_P(ValidationModels, GiveTheirFindings) {
  const auto& c = GetParam();
  DieRegion r = region("r", "A", rect_mm(0, 0, 1, 1));
  // Binding the model to the region keeps LEAK_MODEL_UNUSED out of every case.
  r.leakage_model_id = model_id(c.model);
  EXPECT_EQ(codes_of(validate_project(project_with({r}, {c.model}))), c.codes) << c.what;
}

AnalyticalLeakageModel steep(double gamma_per_k, double critical_k) {
  AnalyticalLeakageModel m = analytical("m", "M");
  m.gamma_per_k = gamma_per_k;
  m.critical_temperature_k = critical_k;
  return m;
}

AnalyticalLeakageModel with_t0(double t0_k) {
  AnalyticalLeakageModel m = analytical("m", "M");
  m.reference_temperature_k = t0_k;
  return m;
}

// A NaN gamma gives both not-finite and overflow findings. A bound negative P0 lists
// PARAM_NEGATIVE_LEAKAGE first, because region findings precede model ones. The repeated 300 K
// followed by a drop to 200 K is reported once, and the two zero multipliers once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationModels,
    testing::Values(
        ModelCase{"sound analytical model", analytical("m", "M"), {}},
        ModelCase{
            "T0 of zero also fails evaluation", with_t0(0), {"LEAK_T0_INVALID", "LEAK_OVERFLOW_IN_RANGE"}},
        // 5 * (473.15 - 293.15) = 900 > 700
        ModelCase{"steep model overflows at 200 C", steep(5, 473.15), {"LEAK_OVERFLOW_IN_RANGE"}},
        // 5 * (373.15 - 293.15) = 400
        ModelCase{"low critical temperature keeps it clear", steep(5, 373.15), {}},
        // -10 * (233.15 - 293.15) = 600 passes; -10 * 180 = -1800 fails
        ModelCase{"falling model fails at 200 C only", steep(-10, 473.15), {"LEAK_OVERFLOW_IN_RANGE"}},
        ModelCase{"gamma not a number",
                  steep(std::numeric_limits<double>::quiet_NaN(), 473.15),
                  {"LEAK_PARAM_NOT_FINITE", "LEAK_OVERFLOW_IN_RANGE"}},
        ModelCase{"negative P0",
                  AnalyticalLeakageModel{"m", "M", 293.15, -1, 1, 0.01, 473.15},
                  {"PARAM_NEGATIVE_LEAKAGE", "LEAK_P0_NEGATIVE"}},
        ModelCase{"sound table", table("m", "M", {{300, 1}, {400, 2}}), {}},
        ModelCase{"repeated temperature once",
                  table("m", "M", {{300, 1}, {300, 2}, {200, 3}}),
                  {"LEAK_TABLE_NOT_MONOTONIC"}},
        ModelCase{"one point is only too short", table("m", "M", {{300, 1}}), {"LEAK_TABLE_TOO_SHORT"}},
        ModelCase{
            "zero multiplier once", table("m", "M", {{300, 0}, {400, 0}}), {"LEAK_TABLE_NONPOSITIVE_MULT"}},
        ModelCase{"table with every fault",
                  TableLeakageModel{"m", "M", 0, -2, {{300, -1}}, Extrapolation::linear, 473.15},
                  {"PARAM_NEGATIVE_LEAKAGE", "LEAK_T0_INVALID", "LEAK_P0_NEGATIVE", "LEAK_TABLE_TOO_SHORT",
                   "LEAK_TABLE_NONPOSITIVE_MULT"}}),
    testing_cases::name_by_what);

TEST(Validation, UnusedModelComesLastAndNamesTheModel) {
  // A T0 of -1 K gives the T0 and overflow findings; the region binds no model, so the model is
  // also unused.
  const auto report = validate_project(project_with({region("r", "A", rect_mm(0, 0, 1, 1))}, {with_t0(-1)}));
  ASSERT_EQ(codes_of(report), (Codes{"LEAK_T0_INVALID", "LEAK_OVERFLOW_IN_RANGE", "LEAK_MODEL_UNUSED"}));
  // The message uses the model's name M, while model_id carries its id m.
  EXPECT_EQ(report.issues[2].message, "Leakage model \"M\" is not referenced by any region");
  EXPECT_EQ(report.issues[2].model_id, "m");
  EXPECT_EQ(report.issues[2].severity, Severity::info);
}

TEST(ValidateCommand, AnswersTheReport) {
  // The project goes in as JSON under a "project" key. The answer uses camelCase keys, lower-case
  // severities and null for each unset optional, with counts after the issues.
  const Answer answer =
      dispatch_command("vorelith_validate", R"({"project":)" + to_json(project_with({})) + "}");
  ASSERT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json,
            R"({"issues":[{"code":"PARAM_NO_REGIONS","severity":"error","message":"Project has no regions; )"
            R"(cannot export","regionId":null,"modelId":null,"location":null,"quickFix":null}],)"
            R"("errorCount":1,"warningCount":0,"infoCount":0})");
}

}  // namespace
}  // namespace vorelith

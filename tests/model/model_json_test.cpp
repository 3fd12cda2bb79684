/*
 * Tests the JSON reader and writer for the project model by reading text into model types with
 * from_json and writing it back with to_json. It covers round trips of the default project,
 * defaulted and null fields, and the errors reported for wrong types, lengths, unknown variants
 * and repeated keys. It also covers the positional array form of records, the paths and line
 * positions reported inside long lists, and the number and string text the writer produces.
 * Parameterised suites name each case by its `what` text through testing_cases::name_by_what, and
 * most rejection cases check only that a piece of the error text appears.
 */
#include "vorelith/model/model_json.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

// A region with every required key; `extra` is spliced in before the closing brace.
std::string region_json(const std::string& extra = "") {
  // The required keys come first and `extra` must begin with a comma. An extra key that repeats an
  // earlier one, such as id, priority, goalMode or polygon, overrides it, because the reader keeps
  // the later value of a repeated key.
  return R"({"id":"r1","name":"A","polygon":{"vertices":[{"xM":0,"yM":0},{"xM":1,"yM":0},{"xM":1,"yM":1}]},)"
         R"("dynamicPowerW":1.5,"deratingFactor":1,"priority":1,"goalMode":"off","color":"#ff0000")" +
         extra + "}";
}

// The default project must survive a full read and write cycle unchanged, and its written text is
// pinned at the start and at a few numbers.
TEST(ModelJson, DefaultProjectRoundTripsAndWritesReferenceImageAsNull) {
  const VorelithProject project = default_project();
  const std::string json = to_json(project);
  // An absent reference image is written as an explicit null, not left out.
  EXPECT_NE(json.find(R"("referenceImage":null)"), std::string::npos);
  // rfind with a start of 0 can only match at position 0, so this checks that the text begins with
  // exactly this prefix, key order included.
  EXPECT_EQ(
      json.rfind(R"({"schemaVersion":"1.0","projectName":"Untitled","die":{"name":"Die","lengthXM":0.0425,)",
                 0),
      0u);
  EXPECT_NE(json.find(R"("cellSizeXM":0.00425)"), std::string::npos);
  EXPECT_NE(json.find(R"("previewTemperatureK":358.15)"), std::string::npos);
  // Reading back must give an equal project, and writing that again must give byte-identical text,
  // so the writer's output depends on the values alone.
  const auto back = from_json<VorelithProject>(json);
  ASSERT_TRUE(back) << back.error().text();
  EXPECT_EQ(*back, project);
  EXPECT_EQ(to_json(*back), json);
}

// Only the required keys are given, so the optional fields must take their defaults and the
// nullable ones must stay empty.
TEST(ModelJson, RegionDefaultsAndNones) {
  const auto region = from_json<DieRegion>(region_json());
  ASSERT_TRUE(region) << region.error().text();
  EXPECT_EQ(region->render_mode, RegionRenderMode::filled);
  EXPECT_TRUE(region->visible);
  EXPECT_FALSE(region->locked);
  EXPECT_FALSE(region->leakage_model_id || region->leakage_power_at_t0_override_w ||
               region->average_temperature_goal_k || region->maximum_temperature_goal_k ||
               region->source_cells);
  // The writer emits every field in its own fixed order, with null for each empty optional. The
  // leakage keys come out between deratingFactor and priority, whatever order the input used.
  EXPECT_EQ(
      to_json(*region),
      R"({"id":"r1","name":"A","polygon":{"vertices":[{"xM":0,"yM":0},{"xM":1,"yM":0},{"xM":1,"yM":1}]},)"
      R"("dynamicPowerW":1.5,"deratingFactor":1,"leakageModelId":null,"leakagePowerAtT0OverrideW":null,)"
      R"("priority":1,"goalMode":"off","averageTemperatureGoalK":null,"maximumTemperatureGoalK":null,)"
      R"("color":"#ff0000","renderMode":"filled","visible":true,"locked":false,"sourceCells":null})");
}

// One reading case: `accepted` says whether from_json must succeed, and `error_part` is searched
// for in the error text only when it fails.
struct RegionCase {
  const char* what;
  std::string json;
  bool accepted;
  const char* error_part;  // a piece of the reader's text when rejected
};

class RegionReading : public testing::TestWithParam<RegionCase> {};

// The failure message appends the reader's error text only when reading failed, so an unexpected
// rejection shows its reason.
TEST_P(RegionReading, AcceptsOrRejects) {
  const auto& c = GetParam();
  const auto region = from_json<DieRegion>(c.json);
  EXPECT_EQ(region.has_value(), c.accepted) << c.what << (region ? "" : ": " + region.error().text());
  if (!region) {
    // error_part is checked only on rejection, so accepted cases can leave it empty.
    EXPECT_NE(region.error().text().find(c.error_part), std::string::npos) << region.error().text();
  }
}

// Removes the first occurrence of key_and_value, including its adjoining comma, so the remaining
// object stays well-formed. The piece must appear verbatim, since erase at npos throws
// std::out_of_range.
std::string without(std::string json, const std::string& key_and_value) {
  json.erase(json.find(key_and_value), key_and_value.size());
  return json;
}

// A null for a key that has a default is still a type error. A repeated key's earlier value must
// itself be valid, even though the later one wins. A one-key object naming a variant reads only
// with a null value. A DieRegion in array form needs all 16 positions; the accepted form also
// writes its polygon as the array [[]], a record whose one field is an empty vertex list. Errors
// inside nested records name their place, as in polygon.vertices[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionReading,
    testing::Values(
        RegionCase{"null for a defaulted key is a wrong type", region_json(R"(,"visible":null)"), false,
                   "invalid type: null"},
        RegionCase{"goalMode has no default", without(region_json(), R"("goalMode":"off",)"), false,
                   "missing field `goalMode`"},
        RegionCase{"color has no default", without(region_json(), R"(,"color":"#ff0000")"), false,
                   "missing field `color`"},
        RegionCase{"negative priority", region_json(R"(,"priority":-3)"), true, ""},
        RegionCase{"fractional priority", region_json(R"(,"priority":2.5)"), false,
                   "invalid type: floating point"},
        RegionCase{"priority beyond i32", region_json(R"(,"priority":3000000000)"), false, "invalid value"},
        RegionCase{"enumeration is case-sensitive", region_json(R"(,"goalMode":"Monitoring")"), false,
                   "unknown variant `Monitoring`, expected one of `off`, `convergence`, `monitoring`"},
        RegionCase{"one-key enumeration object", region_json(R"(,"goalMode":{"monitoring":null})"), true, ""},
        RegionCase{"one-key object with a value", region_json(R"(,"goalMode":{"monitoring":1})"), false,
                   "invalid type: map"},
        RegionCase{"unknown keys are ignored", region_json(R"(,"goalEnabled":true,"units":{"x":[1]})"), true,
                   ""},
        RegionCase{"every repeat of a key must be well-formed",
                   region_json(R"(,"priority":"bad","priority":7)"), false, "invalid type: string"},
        RegionCase{"cell of three", region_json(R"(,"sourceCells":[[1,2,3]])"), false, "invalid length 3"},
        RegionCase{"cell of one", region_json(R"(,"sourceCells":[[1]])"), false, "invalid length 1"},
        RegionCase{"cell [0, 0]", region_json(R"(,"sourceCells":[[0,0]])"), true, ""},
        RegionCase{"array form needs all 16",
                   R"(["r","n",{"vertices":[]},1,1,null,null,1,"off",null,null,"#fff"])", false,
                   "invalid length 12, expected struct DieRegion with 16 elements"},
        RegionCase{"array form of 16",
                   R"(["r","n",[[]],1,1,null,null,1,"off",null,null,"#fff","wireframe",false,true,[[2,3]]])",
                   true, ""},
        RegionCase{"a string is no record", R"("region")", false, "expected struct DieRegion"},
        RegionCase{"a bad vertex names its place", region_json(R"(,"polygon":{"vertices":[{"xM":0}]})"),
                   false, "missing field `yM` at polygon.vertices[0]"}),
    testing_cases::name_by_what);

// A list of `count` regions, one per line, with a priority of a wrong type at each index in `faults`.
std::string region_list_json(std::size_t count, const std::vector<std::size_t>& faults) {
  // Records are joined by a comma and a newline, so record i starts on line i + 1, which
  // LongListsTellTheFirstFaultyRecord relies on.
  std::string text = "[";
  for (std::size_t i = 0; i < count; ++i) {
    const bool fault = std::find(faults.begin(), faults.end(), i) != faults.end();
    if (i > 0) text += ",\n";
    // Each record repeats id to give a distinct "r<i>". A faulty record also repeats priority with
    // a string; for i = 3 the extra text is ,"id":"r3","priority":"x".
    text += region_json(R"(,"id":"r)" + std::to_string(i) + (fault ? R"(","priority":"x")" : R"(")"));
  }
  return text + "]";
}

TEST(ModelJson, LongListsReadEveryRecordInPlace) {
  // A thousand records must all read, and their ids confirm they come back in input order.
  const auto regions = from_json<std::vector<DieRegion>>(region_list_json(1000, {}));
  ASSERT_TRUE(regions) << regions.error().text();
  ASSERT_EQ(regions->size(), 1000u);
  for (std::size_t i = 0; i < regions->size(); ++i) EXPECT_EQ((*regions)[i].id, "r" + std::to_string(i));
}

// The reader must report the lowest faulty index even when faults are listed out of order, for
// example 300 for {700, 300}. Some pairs sit on either side of 64 and of 512.
TEST(ModelJson, LongListsTellTheFirstFaultyRecord) {
  struct FaultCase {
    std::vector<std::size_t> faults;
    std::size_t told;
  };
  const FaultCase cases[] = {{{700, 300}, 300}, {{0, 999}, 0},  {{999}, 999},
                             {{64, 63}, 63},    {{65, 64}, 64}, {{511, 512}, 511}};
  for (const auto& [faults, told] : cases) {
    const auto regions = from_json<std::vector<DieRegion>>(region_list_json(1000, faults));
    ASSERT_FALSE(regions);
    // The error path combines the list index and the key, as in "[300].priority".
    EXPECT_EQ(regions.error().path, "[" + std::to_string(told) + "].priority");
    ASSERT_TRUE(regions.error().position);
    // Lines count from 1 and record i sits on line i + 1, so the reported line locates the faulty
    // record.
    EXPECT_EQ(regions.error().position->line, told + 1);
  }
}

// One cell-list case: `cells` is the expected result when `fault` is empty; otherwise `fault` is
// the whole expected error text.
struct CellListCase {
  const char* what;
  const char* text;
  std::vector<Cell> cells;
  const char* fault;  // empty when the list reads
};

class CellListReading : public testing::TestWithParam<CellListCase> {};

TEST_P(CellListReading, ReadsTheCellsOrNamesTheFirstFault) {
  const auto cells = from_json<std::vector<Cell>>(GetParam().text);
  // An empty fault means the list must read and equal `cells`. Otherwise the error text is
  // compared exactly, unlike the substring checks elsewhere.
  if (std::string_view(GetParam().fault).empty()) {
    ASSERT_TRUE(cells) << cells.error().text();
    EXPECT_EQ(*cells, GetParam().cells);
  } else {
    ASSERT_FALSE(cells);
    EXPECT_EQ(cells.error().text(), GetParam().fault);
  }
}

// Error texts give the value, the expected kind, the path and a 1-based line and column. In
// "[[1,2],[-1,2]]" column 9 is the '-' that starts the bad index, while length and type faults of
// a whole cell point at its '[' in column 8. A whole number written as 4e0 is still rejected as
// floating point, and it is printed as `4`.
INSTANTIATE_TEST_SUITE_P(
    Cases, CellListReading,
    testing::Values(
        CellListCase{"no cells", "[]", {}, ""},
        CellListCase{"cells up to the largest u32 in their order with repeats",
                     "[[0,0],[4294967295,7],[3,4294967295],[0,0]]",
                     {{0, 0}, {4294967295, 7}, {3, 4294967295}, {0, 0}},
                     ""},
        CellListCase{"negative index",
                     "[[1,2],[-1,2]]",
                     {},
                     "invalid value: integer `-1`, expected u32 at [1][0] at line 1 column 9"},
        CellListCase{"index beyond u32",
                     "[[1,2],[4294967296,0]]",
                     {},
                     "invalid value: integer `4294967296`, expected u32 at [1][0] at line 1 column 9"},
        CellListCase{
            "index beyond i64",
            "[[1,2],[3,18446744073709551615]]",
            {},
            "invalid value: integer `18446744073709551615`, expected u32 at [1][1] at line 1 column 11"},
        CellListCase{"fractional index",
                     "[[1,2],[1.5,2]]",
                     {},
                     "invalid type: floating point `1.5`, expected u32 at [1][0] at line 1 column 9"},
        CellListCase{"whole index written as a float",
                     "[[1,2],[3,4e0]]",
                     {},
                     "invalid type: floating point `4`, expected u32 at [1][1] at line 1 column 11"},
        CellListCase{"index as a string",
                     R"([[1,2],[3,"4"]])",
                     {},
                     R"(invalid type: string "4", expected u32 at [1][1] at line 1 column 11)"},
        CellListCase{"cell of one index",
                     "[[1,2],[1]]",
                     {},
                     "invalid length 1, expected a cell [i, j] of 2 elements at [1] at line 1 column 8"},
        CellListCase{"cell of three indices",
                     "[[1,2],[1,2,3]]",
                     {},
                     "invalid length 3, expected a cell [i, j] of 2 elements at [1] at line 1 column 8"},
        CellListCase{"null cell",
                     "[[1,2],null]",
                     {},
                     "invalid type: null, expected a cell [i, j] at [1] at line 1 column 8"},
        CellListCase{"cell as an object",
                     R"([[1,2],{"i":1,"j":2}])",
                     {},
                     "invalid type: map, expected a cell [i, j] at [1] at line 1 column 8"},
        CellListCase{"object instead of a list",
                     R"({"i":1,"j":2})",
                     {},
                     "invalid type: map, expected a list at line 1 column 1"},
        CellListCase{
            "null instead of a list", "null", {}, "invalid type: null, expected a list at line 1 column 1"}),
    testing_cases::name_by_what);

// With default options, the last of two well-formed values for the same key is kept.
TEST(ModelJson, LaterValueOfARepeatedKeyWins) {
  const auto region = from_json<DieRegion>(region_json(R"(,"priority":3,"priority":7)"));
  ASSERT_TRUE(region);
  EXPECT_EQ(region->priority, 7);
}

// reject_repeated_keys turns the repeated priority, one from region_json and one from the extra
// text, into a "duplicate field" error.
TEST(ModelJson, RepeatedKeysRejectedWhenAsked) {
  const auto region =
      from_json<DieRegion>(region_json(R"(,"priority":3)"), ReadOptions{.reject_repeated_keys = true});
  ASSERT_FALSE(region);
  EXPECT_NE(region.error().text().find("duplicate field `priority`"), std::string::npos);
}

// Reads a grid whose nx is given as literal text, to probe how strictly a u32 field is read.
TEST(ModelJson, GridIntegersAreStrict) {
  const auto grid = [](const std::string& nx) {
    return from_json<GridDefinition>(R"({"longestEdgeCount":10,"nx":)" + nx +
                                     R"(,"ny":10,"cellSizeXM":0.1,"cellSizeYM":0.1,"snapEnabled":true})");
  };
  EXPECT_TRUE(grid("10"));
  // 10.0 is refused as floating point even though it is whole, and the error prints it as `10`.
  EXPECT_NE(grid("10.0").error().text().find("invalid type: floating point `10`, expected u32"),
            std::string::npos);
  EXPECT_NE(grid("1e1").error().text().find("invalid type"), std::string::npos);
  EXPECT_NE(grid("-1").error().text().find("invalid value: integer `-1`, expected u32"), std::string::npos);
  EXPECT_NE(grid("4294967296").error().text().find("invalid value"), std::string::npos);
  EXPECT_EQ(grid("4294967295")->nx, 4294967295u);
}

// One leakage model case, used like RegionCase: error_part is searched for only on rejection.
struct ModelCase {
  const char* what;
  const char* json;
  bool accepted;
  const char* error_part;
};

class LeakageModelReading : public testing::TestWithParam<ModelCase> {};

TEST_P(LeakageModelReading, AcceptsOrRejects) {
  const auto& c = GetParam();
  const auto model = from_json<LeakageModel>(c.json);
  EXPECT_EQ(model.has_value(), c.accepted) << c.what << (model ? "" : ": " + model.error().text());
  if (!model) {
    EXPECT_NE(model.error().text().find(c.error_part), std::string::npos) << model.error().text();
  }
}

// The variant is picked by the "type" key wherever it sits in the object, even last. Each variant
// then requires its own keys: criticalTemperatureK for analytical and extrapolation for table. The
// array form starts with the type, so an empty array reports a missing type. Seven positions are
// too few for a table, which needs eight.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeakageModelReading,
    testing::Values(
        ModelCase{"type last",
                  R"({"id":"m","name":"M","referenceTemperatureK":300,"referencePowerW":1,"exponentN":2,)"
                  R"("gammaPerK":0.01,"criticalTemperatureK":400,"type":"analytical"})",
                  true, ""},
        ModelCase{
            "analytical without critical temperature",
            R"({"type":"analytical","id":"m","name":"M","referenceTemperatureK":300,"referencePowerW":1,)"
            R"("exponentN":2,"gammaPerK":0.01})",
            false, "missing field `criticalTemperatureK`"},
        ModelCase{"table without extrapolation",
                  R"({"type":"table","id":"m","name":"M","referenceTemperatureK":300,"referencePowerW":1,)"
                  R"("points":[],"criticalTemperatureK":400})",
                  false, "missing field `extrapolation`"},
        ModelCase{"type is case-sensitive", R"({"type":"Analytical"})", false,
                  "unknown variant `Analytical`, expected one of `analytical`, `table`"},
        ModelCase{"type must be a string", R"({"type":1})", false, "invalid type: integer `1`"},
        ModelCase{"no type", R"({"id":"m"})", false, "missing field `type`"},
        ModelCase{"empty array", "[]", false, "missing field `type`"},
        ModelCase{"array form", R"(["table","m","M",300,1,[[300,1],[400,2]],"linear",450])", true, ""},
        ModelCase{"array form too short", R"(["table","m","M",300,1,[],"linear"])", false,
                  "invalid length 7"},
        ModelCase{"other JSON type", "true", false, "invalid type: boolean `true`"}),
    testing_cases::name_by_what);

// Whatever form was read, the writer puts "type" first. Table points read as [temperature,
// multiplier] pairs are written as objects.
TEST(ModelJson, LeakageModelWritesTypeFirst) {
  const auto model = from_json<LeakageModel>(R"(["table","m","M",300,1,[[300,1],[400,2]],"linear",450])");
  ASSERT_TRUE(model);
  EXPECT_EQ(to_json(*model),
            R"({"type":"table","id":"m","name":"M","referenceTemperatureK":300,"referencePowerW":1,)"
            R"("points":[{"temperatureK":300,"multiplier":1},{"temperatureK":400,"multiplier":2}],)"
            R"("extrapolation":"linear","criticalTemperatureK":450})");
}

// An object without the optional keys reads with defaults, opacity 0.45 among them. The writer
// emits fileName as null and never writes a sourcePath key.
TEST(ModelJson, ReferenceImageOmitsSourcePathOnly) {
  const auto image = from_json<ReferenceImage>(R"({"originXM":0,"originYM":0,"widthM":1,"heightM":2})");
  ASSERT_TRUE(image);
  EXPECT_DOUBLE_EQ(image->opacity, 0.45);
  EXPECT_EQ(to_json(*image),
            R"({"fileName":null,"originXM":0,"originYM":0,"widthM":1,"heightM":2,"opacity":0.45,)"
            R"("visible":true,"locked":false,"layerOnTop":false})");
  // In array form, the first position is the source path. Six positions are enough and five are
  // too few, so trailing positions after the size can be left out.
  const auto short_array = from_json<ReferenceImage>(R"(["/p.png",null,0,0,1,2])");
  ASSERT_TRUE(short_array);
  EXPECT_EQ(short_array->source_path, "/p.png");
  EXPECT_FALSE(from_json<ReferenceImage>(R"(["/p.png",null,0,0,1])"));
}

// A UiState array of eight positions may leave out the trailing reference image, which stays
// empty, but seven positions are refused.
TEST(ModelJson, UiStateArrayMayLeaveOutReferenceImage) {
  const auto ui = from_json<UiState>(R"([[0,0,1],[],[[1,2]],300,true,false,true,"select"])");
  ASSERT_TRUE(ui) << ui.error().text();
  EXPECT_FALSE(ui->reference_image);
  EXPECT_EQ(ui->selected_cells.at(0), (Cell{1, 2}));
  EXPECT_FALSE(from_json<UiState>(R"([[0,0,1],[],[],300,true,false,true])"));
}

// An empty object gives every ExportOptions default. A null for a defaulted key is still refused.
TEST(ModelJson, ExportOptionsDefaults) {
  const auto options = from_json<ExportOptions>("{}");
  ASSERT_TRUE(options);
  EXPECT_EQ(options->vertex_flag, "1");
  EXPECT_EQ(options->polygons_column, PolygonsColumnMode::vertex_count);
  EXPECT_EQ(options->line_ending, LineEnding::crlf);
  EXPECT_TRUE(options->include_header && options->verify_roundtrip);
  EXPECT_EQ(options->temperature_unit, TempUnit::celsius);
  EXPECT_FALSE(from_json<ExportOptions>(R"({"lineEnding":null})"));
  // A two-position array sets only the first two fields, so polygons_column becomes ring_count
  // while line_ending keeps its crlf default.
  const auto partial = from_json<ExportOptions>(R"(["x","ringCount"])");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->polygons_column, PolygonsColumnMode::ring_count);
  EXPECT_EQ(partial->line_ending, LineEnding::crlf);
}

// A NaN or infinite double is written as null, since JSON has no literal for it.
TEST(ModelJson, NumbersShortestAndNonFiniteAsNull) {
  CoverageResult coverage{1, 2, 0, std::numeric_limits<double>::quiet_NaN()};
  EXPECT_EQ(to_json(coverage),
            R"({"coveredCells":1,"totalCells":2,"multiplyCoveredCells":0,"coverageFraction":null})");
  const Point2D point{0.1 + 0.2, -std::numeric_limits<double>::infinity()};
  // 0.1 + 0.2 is written with the shortest digits that read back to the same double,
  // 0.30000000000000004.
  EXPECT_EQ(to_json(point), R"({"xM":0.30000000000000004,"yM":null})");
  EXPECT_FALSE(
      from_json<Point2D>(to_json(point)));  // a required number written as null reads back as an error
  // A tiny value and an integer past 2^53 must both round trip exactly.
  const auto exact = from_json<Point2D>(R"({"xM":1e-300,"yM":123456789012345678})");
  ASSERT_TRUE(exact);
  EXPECT_EQ(from_json<Point2D>(to_json(*exact)).value(), *exact);
}

// Whole numbers too large for 64-bit integers still read into double fields, rounded to the
// nearest double; for example 9007199254740993 becomes 9007199254740992. Each case must also
// survive a write and read cycle.
TEST(ModelJson, WholeNumbersBeyondSixtyFourBitsReadAsDoubles) {
  // JavaScript writes whole values below 1e21 with all their digits.
  const std::pair<const char*, double> cases[] = {
      {"9007199254740992", 9007199254740992.0},
      {"9007199254740993", 9007199254740992.0},
      {"9223372036854775807", 9223372036854775807.0},
      {"9223372036854775808", 9223372036854775808.0},
      {"18446744073709551615", 18446744073709551615.0},
      {"18446744073709551616", 18446744073709551616.0},
      {"100000000000000000000", 1e20},
      {"999999999999999868928", 999999999999999868928.0},
      {"1e+21", 1e21},
      {"-9007199254740992", -9007199254740992.0},
      {"-9223372036854775808", -9223372036854775808.0},
      {"-9223372036854775809", -9223372036854775809.0},
      {"-18446744073709551616", -18446744073709551616.0},
      {"-100000000000000000000", -1e20},
      {"-999999999999999868928", -999999999999999868928.0},
  };
  for (const auto& [text, number] : cases) {
    const auto read = from_json<Point2D>(std::string(R"({"xM":)") + text + R"(,"yM":)" + text + "}");
    ASSERT_TRUE(read) << text << ": " << read.error().text();
    EXPECT_EQ(read->x_m, number) << text;
    EXPECT_EQ(read->y_m, number) << text;
    EXPECT_EQ(from_json<Point2D>(to_json(*read)).value(), *read) << text;
  }
  // Integers still refuse a whole number they cannot hold, and a malformed literal stays a fault.
  EXPECT_FALSE(from_json<Cell>("[100000000000000000000,1]"));
  // A leading zero makes the literal malformed JSON, so it is refused even though it would fit in
  // a double.
  EXPECT_FALSE(from_json<Point2D>(R"({"xM":0100000000000000000000,"yM":1})"));
}

// Positions after a widened number stay exact. Column 34 is the opening quote of "x": 6 characters
// of {"xM": then 21 digits, then ,"yM": ending at column 33.
TEST(ModelJson, FaultsAfterAWidenedNumberKeepTheirPlace) {
  const auto bad = from_json<Point2D>(R"({"xM":100000000000000000000,"yM":"x"})");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().text(), "invalid type: string \"x\", expected a number at yM at line 1 column 34");
  // The trailing comma before the closing brace is on the second line, and the error reports that
  // line.
  const auto broken = from_json<Point2D>("{\"xM\":100000000000000000000,\n\"yM\":1,}");
  ASSERT_FALSE(broken);
  ASSERT_TRUE(broken.error().position);
  EXPECT_EQ(broken.error().position->line, 2u);
}

// A lone high or low surrogate escape reads as a replacement character. A valid pair after a lone
// high surrogate still combines into one character, and an escaped backslash keeps the following
// text literal. Each result must survive a write and read cycle.
TEST(ModelJson, LoneSurrogateEscapesReadAsReplacementCharacters) {
  const std::pair<const char*, std::string> cases[] = {
      {R"("a\ud800b")",
       "a\xEF\xBF\xBD"
       "b"},
      {R"("\udc00")", "\xEF\xBF\xBD"},
      {R"("\uD800\uD800\uDC00")", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {R"("\ud83d\ude00 \\ud800")", "\xF0\x9F\x98\x80 \\ud800"},
      {R"("\ud800\n")", "\xEF\xBF\xBD\n"},
  };
  for (const auto& [text, expected] : cases) {
    const auto fix = from_json<QuickFix>(std::string(R"({"action":)") + text + R"(,"label":)" + text + "}");
    ASSERT_TRUE(fix) << text << ": " << fix.error().text();
    EXPECT_EQ(fix->action, expected) << text;
    EXPECT_EQ(fix->label, expected) << text;
    EXPECT_EQ(from_json<QuickFix>(to_json(*fix)).value(), *fix) << text;
  }
  EXPECT_FALSE(from_json<QuickFix>(R"({"action":"\ud8","label":""})"));
}

// shortest_number_text writes the shortest round-trip digits in JavaScript's layout. Exponent form
// is used below 1e-6 and from 1e21 up, with "e+" for positive exponents, while 1e20 is written out
// in full and -0 is written "0".
TEST(ModelJson, NumberTextFollowsJavaScriptLayout) {
  const std::pair<double, const char*> cases[] = {{0.0008, "0.0008"}, {1e-7, "1e-7"},
                                                  {1.5e-7, "1.5e-7"}, {123456.5, "123456.5"},
                                                  {1e21, "1e+21"},    {1e20, "100000000000000000000"},
                                                  {-0.25, "-0.25"},   {5e-324, "5e-324"},
                                                  {0, "0"},           {-2.5e300, "-2.5e+300"},
                                                  {358.15, "358.15"}, {42, "42"},
                                                  {-0.0, "0"}};
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(shortest_number_text(number), text);
    // Every text must read back with strtod to the same double. For -0.0 this holds because -0.0
    // and 0 compare equal.
    EXPECT_EQ(std::strtod(text, nullptr), number);
  }
}

TEST(ModelJson, StringsAreEscaped) {
  const QuickFix fix{"a\"b\\c", "line\nbreak\x01"};
  EXPECT_EQ(to_json(fix), R"({"action":"a\"b\\c","label":"line\nbreak\u0001"})");
  EXPECT_EQ(from_json<QuickFix>(to_json(fix)), fix);
}

// A truncated object must fail with a non-empty message.
TEST(ModelJson, ParseErrorsAreReported) {
  const auto bad = from_json<Point2D>(R"({"xM":1,)");
  ASSERT_FALSE(bad);
  EXPECT_FALSE(bad.error().message.empty());
}

}  // namespace
}  // namespace vorelith

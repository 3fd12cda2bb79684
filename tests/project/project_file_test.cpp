/*
 * Tests the project file layer, which turns JSON text into ProjectFile records with
 * read_project_file and back into text with write_project_file. The *_from_file, *_to_file and
 * model_to_file conversions move between these records, kept in millimetres and Celsius, and the
 * in-memory VorelithProject, kept in metres and kelvin. The helpers build a compact JSON document
 * whose regions, uiState, models and grid can each be swapped in, so that every test changes only
 * the part it examines. The tests cover byte-exact round trips against fixture files, the defaults
 * taken for absent keys, legacy and foreign keys, and non-finite numbers. They also check that
 * each rejected text gets a message naming the fault and its line and column.
 */
#include "vorelith/project/project_file.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "support/case_names.hpp"
#include "support/exchange_test_files.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using testing_files::file_text;

// Fixtures live in the "project" subfolder of the folder that VORELITH_FIXTURES_DIR names at build
// time.
std::string project_fixture(const std::string& name) {
  return file_text(std::filesystem::path(VORELITH_FIXTURES_DIR) / "project" / name);
}

// Has no snapEnabled key, so DefaultsOfModelsViewStateAndGrid can show that the reader turns
// snapping on by default.
constexpr const char* kGrid = R"({"longestEdgeCount":10,"nx":10,"ny":10})";
// Holds only the id, name, outline and dynamic power of a region; every other region field takes
// the reader's default.
constexpr const char* kRegion =
    R"({"id":"r1","name":"A","verticesMm":[[0,0],[1,0],[1,1]],"dynamicPowerW":2})";
// Has no critical temperature, so reading it gives the default of 473.15 K that
// DefaultsOfModelsViewStateAndGrid checks.
constexpr const char* kAnalytical =
    R"({"type":"analytical","id":"m","name":"M","referenceTemperatureC":25,"referencePowerW":1,)"
    R"("exponentN":2,"gammaPerK":0.01})";

// A compact project file whose parts can be replaced one by one.
std::string file_json(const std::string& regions = "[]", const std::string& ui = "{}",
                      const std::string& models = "[]", const std::string& grid = kGrid) {
  // The arguments are spliced in verbatim and never checked, so a test can place malformed or null
  // JSON at exactly one key.
  return R"({"schemaVersion":"1.0","projectName":"P","units":{"length":"mm","power":"W","temperature":"C"},)"
         R"("die":{"name":"D","lengthMm":10,"widthMm":10,"thicknessMm":1,"originMm":[0,0]},"grid":)" +
         grid + R"(,"leakageModels":)" + models + R"(,"regions":)" + regions + R"(,"uiState":)" + ui + "}";
}

// kRegion with `extra` keys before its closing brace.
std::string region_with(const std::string& extra) {
  std::string region = kRegion;
  // Inserts just before the final '}', so `extra` must begin with a comma; for example
  // ,"priority":null yields ...,"dynamicPowerW":2,"priority":null}.
  region.insert(region.size() - 1, extra);
  return region;
}

// Uses EXPECT rather than ASSERT so the calling test goes on; on failure it returns a default
// ProjectFile, and the later expectations then fail against that.
ProjectFile read_ok(const std::string& text) {
  auto file = read_project_file(text);
  EXPECT_TRUE(file) << file.error().text();
  return file ? *file : ProjectFile{};
}

// The project that the records of a file stand for, without the repairs of loading.
VorelithProject project_of(const ProjectFile& file, const std::string& image_path) {
  // Copies each record through its converter directly, so that tests can compare against what
  // save_project and load_project do without the loader's grid recomputation or region skipping.
  VorelithProject project;
  project.schema_version = file.schema_version;
  project.project_name = file.project_name;
  project.die = die_from_file(file.die);
  // Both cell sizes are left at 0 here, because only the loader derives them from the die.
  project.grid =
      GridDefinition{file.grid.longest_edge_count, file.grid.nx, file.grid.ny, 0, 0, file.grid.snap_enabled};
  for (const auto& model : file.leakage_models)
    project.leakage_models.push_back(leakage_model_from_file(model));
  for (const auto& region : file.regions) project.regions.push_back(region_from_file(region));
  project.ui_state = ui_state_from_file(file.ui_state);
  // The stored record holds only a file name; image_path supplies the full source_path, as
  // ConversionsUseMillimetresAndCelsius expects from "/p/floor.png".
  if (file.ui_state.reference_image) {
    project.ui_state.reference_image = reference_image_from_file(*file.ui_state.reference_image, image_path);
  }
  return project;
}

TEST(ProjectFile, DefaultProjectTextIsExact) {
  // The default project, written with no image name, must match the fixture byte for byte and then
  // read back to the same records, die and view state.
  const auto text = write_project_file(model_to_file(default_project(), std::nullopt));
  ASSERT_TRUE(text) << text.error();
  EXPECT_EQ(*text, project_fixture("default.vorelith.json"));
  const ProjectFile file = read_ok(*text);
  EXPECT_EQ(file, model_to_file(default_project(), std::nullopt));
  EXPECT_EQ(die_from_file(file.die), default_project().die);
  EXPECT_EQ(ui_state_from_file(file.ui_state), default_project().ui_state);
}

// Checks two paths to the same bytes: records written directly, and records converted to the model
// and back with the image name "floor.png". Either difference would mean the writer's output is
// not canonical for this fixture.
TEST(ProjectFile, RichFileGoesThroughTheModelByteForByte) {
  const std::string text = project_fixture("rich.vorelith.json");
  const ProjectFile file = read_ok(text);
  ASSERT_EQ(file.regions.size(), 2u);
  ASSERT_EQ(file.leakage_models.size(), 2u);
  ASSERT_TRUE(file.ui_state.reference_image);
  EXPECT_EQ(write_project_file(file).value(), text);
  const VorelithProject project = project_of(file, "/p/floor.png");
  EXPECT_EQ(write_project_file(model_to_file(project, "floor.png")).value(), text);
}

// Lengths are divided by 1000 and temperatures raised by 273.15; for example 12.5 mm becomes
// 0.0125 m and 90 C becomes 363.15 K. The camera pan is the one value that is not converted.
TEST(ProjectFile, ConversionsUseMillimetresAndCelsius) {
  const VorelithProject project = project_of(read_ok(project_fixture("rich.vorelith.json")), "/p/floor.png");
  EXPECT_DOUBLE_EQ(project.die.length_x_m, 0.02);
  EXPECT_DOUBLE_EQ(project.die.origin_y_m, 0.0005);
  const auto& analytical = std::get<AnalyticalLeakageModel>(project.leakage_models.at(0));
  EXPECT_DOUBLE_EQ(analytical.reference_temperature_k, 298.15);
  EXPECT_DOUBLE_EQ(analytical.critical_temperature_k, 423.15);
  EXPECT_DOUBLE_EQ(analytical.gamma_per_k, 0.02);
  const auto& table = std::get<TableLeakageModel>(project.leakage_models.at(1));
  EXPECT_DOUBLE_EQ(table.points.at(1).temperature_k, 373.15);
  EXPECT_DOUBLE_EQ(table.points.at(1).multiplier, 2.5);
  const DieRegion& region = project.regions.at(0);
  EXPECT_DOUBLE_EQ(region.polygon.vertices.at(2).x_m, 0.0125);
  EXPECT_DOUBLE_EQ(region.polygon.vertices.at(2).y_m, 0.0075);
  EXPECT_DOUBLE_EQ(region.average_temperature_goal_k.value(), 363.15);
  EXPECT_DOUBLE_EQ(region.leakage_power_at_t0_override_w.value(), 0.125);
  EXPECT_DOUBLE_EQ(region.dynamic_power_w, 3.25);
  EXPECT_DOUBLE_EQ(project.ui_state.camera.pan_x, 0.01);  // metres, as stored
  EXPECT_DOUBLE_EQ(project.ui_state.preview_temperature_k, 323.15);
  const ReferenceImage& image = project.ui_state.reference_image.value();
  EXPECT_EQ(image.source_path, "/p/floor.png");
  EXPECT_EQ(image.file_name, "floor.png");
  EXPECT_DOUBLE_EQ(image.origin_x_m, -0.001);
  EXPECT_DOUBLE_EQ(image.height_m, 0.0125);
}

// The four-element array form is id, name, vertices and dynamic power, and the reader accepts it;
// every later field must come out at its default.
TEST(ProjectFile, ShortRegionArrayTakesEveryDefault) {
  const ProjectFile file = read_ok(file_json(R"([["r","n",[[0,0],[1,0],[1,1]],1.5]])"));
  const DieRegion region = region_from_file(file.regions.at(0));
  EXPECT_EQ(region.derating_factor, 1.0);
  EXPECT_FALSE(region.leakage_model_id || region.leakage_power_at_t0_override_w ||
               region.average_temperature_goal_k || region.maximum_temperature_goal_k || region.source_cells);
  EXPECT_EQ(region.priority, 1);
  EXPECT_EQ(region.goal_mode, GoalMode::off);
  EXPECT_EQ(region.color, "#4f8ef7");
  EXPECT_EQ(region.render_mode, RegionRenderMode::filled);
  EXPECT_TRUE(region.visible);
  EXPECT_FALSE(region.locked);
}

// A true goalEnabled lifts an absent or "off" goalMode to monitoring but leaves "convergence"
// alone, and a false one never lowers an explicit mode. Writing then drops the key while the
// resolved mode survives a second read.
TEST(ProjectFile, LegacyGoalEnabledIsReadButNeverWritten) {
  const struct {
    const char* extra;
    GoalMode expected;
  } cases[] = {{R"(,"goalEnabled":true)", GoalMode::monitoring},
               {R"(,"goalMode":"off","goalEnabled":true)", GoalMode::monitoring},
               {R"(,"goalEnabled":true,"goalMode":"convergence")", GoalMode::convergence},
               {R"(,"goalMode":"monitoring","goalEnabled":false)", GoalMode::monitoring},
               {R"(,"goalEnabled":false)", GoalMode::off}};
  for (const auto& c : cases) {
    const ProjectFile file = read_ok(file_json("[" + region_with(c.extra) + "]"));
    const DieRegion region = region_from_file(file.regions.at(0));
    EXPECT_EQ(region.goal_mode, c.expected) << c.extra;
    ProjectFile again = file;
    // Replaces the region with the one region_to_file makes from the model, so that the written
    // text is exactly what the writer emits for that mode.
    again.regions = {region_to_file(region)};
    const std::string written = write_project_file(again).value();
    EXPECT_EQ(written.find("goalEnabled"), std::string::npos) << c.extra;
    EXPECT_EQ(region_from_file(read_ok(written).regions.at(0)).goal_mode, c.expected) << c.extra;
  }
}

TEST(ProjectFile, DefaultsOfModelsViewStateAndGrid) {
  const ProjectFile file =
      read_ok(file_json("[]", "{}", std::string("[") + kAnalytical + "]",
                        R"({"longestEdgeCount":10,"nx":10,"ny":10,"unknown":{"deep":[1,{"x":null}]}})"));
  // The unknown nested key in the grid is ignored, and the missing critical temperature defaults
  // to 473.15 K, which is 200 C.
  EXPECT_DOUBLE_EQ(model_critical_temperature_k(leakage_model_from_file(file.leakage_models.at(0))), 473.15);
  EXPECT_TRUE(file.grid.snap_enabled);
  const UiState ui = ui_state_from_file(file.ui_state);
  // Absent view state gives pan 0,0 with zoom 1, a preview at 358.15 K (85 C), every overlay
  // shown, the "select" tool and empty selections.
  EXPECT_EQ(ui.camera, (Camera{0, 0, 1}));
  EXPECT_DOUBLE_EQ(ui.preview_temperature_k, 358.15);
  EXPECT_TRUE(ui.show_grid && ui.show_axes && ui.show_region_labels);
  EXPECT_EQ(ui.active_tool, "select");
  EXPECT_TRUE(ui.selected_region_ids.empty() && ui.selected_cells.empty());
  EXPECT_FALSE(file.ui_state.reference_image);
  // A three-element reference image array gives the name and two pairs; opacity then defaults to
  // 0.45 and visibility to true.
  const ProjectFile short_image = read_ok(file_json("[]", R"({"referenceImage":["a.png",[0,0],[1,1]]})"));
  EXPECT_DOUBLE_EQ(short_image.ui_state.reference_image->opacity, 0.45);
  EXPECT_TRUE(short_image.ui_state.reference_image->visible);
}

TEST(ProjectFile, UnitsTextsAreIgnoredAndRootArrayReadsLikeTheObject) {
  std::string foreign = file_json();
  const std::string units = R"("units":{"length":"mm","power":"W","temperature":"C"})";
  // The unit texts are not interpreted and the extra key is tolerated, so inches, milliwatts and
  // Fahrenheit still give the same project as mm, W and C.
  foreign.replace(foreign.find(units), units.size(),
                  R"("units":{"length":"in","power":"mW","temperature":"F","extra":1})");
  EXPECT_EQ(project_of(read_ok(foreign), ""), project_of(read_ok(file_json()), ""));
  // The positional root order is schemaVersion, projectName, units, die (name, length, width,
  // thickness, origin), grid (longest edge, nx, ny), leakageModels, regions and uiState.
  const std::string array = R"(["1.0","P",["mm","W","C"],["D",10,10,1,[0,0]],[10,10,10],[],[],[]])";
  EXPECT_EQ(read_ok(array), read_ok(file_json()));
}

// Optional numbers that are NaN or infinite are written as null and read back as absent. The pan
// of 0.01 m appears unchanged in the text, which shows that it is not scaled to millimetres.
TEST(ProjectFile, CameraPanStaysInMetresAndNonFiniteOptionalsBecomeNone) {
  VorelithProject project = default_project();
  project.ui_state.camera.pan_x = 0.01;
  DieRegion region;
  region.id = "r";
  region.polygon.vertices = {{0, 0}, {0.001, 0}, {0.001, 0.001}};
  region.average_temperature_goal_k = std::numeric_limits<double>::quiet_NaN();
  region.leakage_power_at_t0_override_w = std::numeric_limits<double>::infinity();
  project.regions = {region};
  const std::string text = write_project_file(model_to_file(project, std::nullopt)).value();
  EXPECT_NE(text.find("\"panX\": 0.01,"), std::string::npos);
  EXPECT_NE(text.find("\"averageTemperatureGoalC\": null,"), std::string::npos);
  const DieRegion back = region_from_file(read_ok(text).regions.at(0));
  EXPECT_FALSE(back.average_temperature_goal_k);
  EXPECT_FALSE(back.leakage_power_at_t0_override_w);
}

TEST(ProjectFile, RequiredNonFiniteNumberIsRefusedNamingItsPlace) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Each case spoils one required number, and each is tried with NaN, +inf and -inf. The writer
  // must refuse the project and name the place by its file key and indices, for example
  // verticesMm[1][1] for the second vertex's y.
  const struct {
    void (*spoil)(VorelithProject&, double);
    const char* place;
  } cases[] = {
      {[](VorelithProject& p, double v) { p.regions.at(0).dynamic_power_w = v; }, "regions[0].dynamicPowerW"},
      {[](VorelithProject& p, double v) { p.regions.at(0).polygon.vertices.at(1).y_m = v; },
       "regions[0].verticesMm[1][1]"},
      {[](VorelithProject& p, double v) { p.die.origin_x_m = v; }, "die.originMm[0]"},
      {[](VorelithProject& p, double v) { p.ui_state.camera.zoom = v; }, "uiState.camera.zoom"},
  };
  for (const auto& c : cases) {
    for (const double value : {nan, inf, -inf}) {
      VorelithProject project = default_project();
      DieRegion region;
      // A region is added so that the paths regions[0] and verticesMm[1] exist for the spoiling
      // lambdas to reach.
      region.polygon.vertices = {{0, 0}, {0.001, 0}, {0.001, 0.001}};
      project.regions = {region};
      c.spoil(project, value);
      const auto text = write_project_file(model_to_file(project, std::nullopt));
      ASSERT_FALSE(text) << c.place;
      EXPECT_EQ(text.error(), std::string("number is not finite at ") + c.place);
    }
  }
}

// One malformed input for ProjectFileRejects, named by `what` in the generated test name.
struct ReadingCase {
  const char* what;
  std::string text;
  const char* error_part;  // a piece of the reader's message
};

class ProjectFileRejects : public testing::TestWithParam<ReadingCase> {};

// Besides the fault, every rejection must report a position, so each case's message is also
// searched for " at line ".
TEST_P(ProjectFileRejects, WithAMessageNamingTheFault) {
  const auto& c = GetParam();
  const auto file = read_project_file(c.text);
  ASSERT_FALSE(file) << c.what;
  EXPECT_NE(file.error().text().find(c.error_part), std::string::npos)
      << c.what << ": " << file.error().text();
  EXPECT_NE(file.error().text().find(" at line "), std::string::npos)
      << c.what << ": " << file.error().text();
}

// Removes only the first occurrence of `part`. If it is absent, find returns npos and
// std::string::erase throws std::out_of_range.
std::string without(std::string text, const std::string& part) {
  text.erase(text.find(part), part.size());
  return text;
}

// The cases show that roots other than an object or an 8-element array, a byte-order mark,
// trailing text, overflowing numbers, duplicate keys, case-mismatched keys, null where a value is
// required, and unknown enum texts are all refused. When both schemaVersion and die are removed,
// schemaVersion is the key named.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectFileRejects,
    testing::Values(
        ReadingCase{"empty file", "", "Empty"}, ReadingCase{"white space only", " \n\t\r\n", "Empty"},
        ReadingCase{"a string root", R"("project")", "expected struct ProjectFile"},
        ReadingCase{"a number root", "42", "expected struct ProjectFile"},
        ReadingCase{"a true root", "true", "expected struct ProjectFile"},
        ReadingCase{"a null root", "null", "expected struct ProjectFile"},
        ReadingCase{"byte-order mark", "\xEF\xBB\xBF" + file_json(), "byte-order mark"},
        ReadingCase{"text after the root", file_json() + " {}", "text after the JSON value"},
        ReadingCase{"malformed", file_json().substr(0, 40), "JSON"},
        ReadingCase{"number overflowing to infinity", file_json(region_with(R"(,"dynamicPowerW":1e400)")),
                    "number"},
        ReadingCase{"root array of seven",
                    R"(["1.0","P",["mm","W","C"],["D",10,10,1,[0,0]],[10,10,10],[],[]])",
                    "struct ProjectFile with 8 elements"},
        ReadingCase{"root array of nine",
                    R"(["1.0","P",["mm","W","C"],["D",10,10,1,[0,0]],[10,10,10],[],[],[],1])",
                    "invalid length 9"},
        ReadingCase{
            "first absent key is named",
            without(without(file_json(), R"("schemaVersion":"1.0",)"),
                    R"("die":{"name":"D","lengthMm":10,"widthMm":10,"thicknessMm":1,"originMm":[0,0]},)"),
            "missing field `schemaVersion`"},
        ReadingCase{"keys are case-sensitive",
                    [] {
                      // Upper-casing the first letter of the first schemaVersion leaves the key
                      // present but under another spelling.
                      std::string text = file_json();
                      // Replaces the first character of the key, 's', with 'S'.
                      text.replace(text.find("schemaVersion"), 1, "S");
                      return text;
                    }(),
                    "missing field `schemaVersion`"},
        ReadingCase{"region short array", file_json(R"([["r","n",[[0,0],[1,0],[1,1]]]])"),
                    "struct RegionFile with 4 to 17 elements"},
        ReadingCase{"null priority", file_json("[" + region_with(R"(,"priority":null)") + "]"),
                    "invalid type: null, expected i32 at regions[0].priority"},
        ReadingCase{"repeated key in a region", file_json("[" + region_with(R"(,"name":"B")") + "]"),
                    "duplicate field `name` at regions[0].name"},
        ReadingCase{"repeated type", file_json("[]", "{}", R"([{"type":"table","type":"table"}])"),
                    "duplicate field `type`"},
        ReadingCase{"model without type", file_json("[]", "{}", R"([{"id":"m"}])"), "missing field `type`"},
        ReadingCase{"unknown model type", file_json("[]", "{}", R"([{"type":"Analytical"}])"),
                    "unknown variant `Analytical`"},
        ReadingCase{
            "analytical without gamma",
            file_json("[]", "{}", std::string("[") + without(kAnalytical, R"(,"gammaPerK":0.01)") + "]"),
            "missing field `gammaPerK` at leakageModels[0]"},
        ReadingCase{"uiState null", file_json("[]", "null"),
                    "invalid type: null, expected struct UiStateFile"},
        ReadingCase{"empty camera", file_json("[]", R"({"camera":{}})"),
                    "missing field `panX` at uiState.camera"},
        ReadingCase{"grid without nx", file_json("[]", "{}", "[]", R"({"longestEdgeCount":10,"ny":10})"),
                    "missing field `nx` at grid"},
        ReadingCase{"grid count beyond u32",
                    file_json("[]", "{}", "[]", R"({"longestEdgeCount":4294967296,"nx":1,"ny":1})"),
                    "expected u32"},
        ReadingCase{"pair of three",
                    file_json(R"([{"id":"r","name":"n","verticesMm":[[0,0,0]],"dynamicPowerW":1}])"),
                    "invalid length 3, expected an array of 2 elements at regions[0].verticesMm[0]"},
        ReadingCase{"enumeration text is exact",
                    file_json("[" + region_with(R"(,"renderMode":"Filled")") + "]"),
                    "unknown variant `Filled`"}),
    testing_cases::name_by_what);

// A repeated key is reported at its second value, and a missing key at the start of the object
// that lacks it. Columns count characters: in {"×": 1e400} the brace is column 1, the quote 2, ×
// 3, the quote 4, the colon 5, the space 6 and 1e400 column 7, although × takes two bytes.
TEST(ProjectFile, ErrorsNameLineAndColumn) {
  const struct {
    std::string text;
    const char* position;
  } cases[] = {
      // The position of the value at fault: the repeated key's value, the object lacking a key.
      {"{\n  \"schemaVersion\": \"1.0\",\n  \"schemaVersion\": \"1.0\"\n}", "at line 3 column 20"},
      {"{\n  \"projectName\": \"P\"\n}", "at line 1 column 1"},
      {file_json("[\n" + region_with(R"(,"visible":1)") + "]"), "at line 2 column 84"},
      {"{\n  \"a\": [1, 2,, 3]\n}", "at line 2 column 14"},
      {"{}\n  x", "at line 2 column 3"},
      {"\xEF\xBB\xBF{}", "at line 1 column 1"},
      {"{\"\xC3\x97\": 1e400}", "at line 1 column 7"},  // columns count characters, not bytes
  };
  for (const auto& c : cases) {
    const auto file = read_project_file(c.text);
    ASSERT_FALSE(file) << c.text;
    EXPECT_NE(file.error().text().find(c.position), std::string::npos)
        << c.text << " -> " << file.error().text();
  }
}

}  // namespace
}  // namespace vorelith

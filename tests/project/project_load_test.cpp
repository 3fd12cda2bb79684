/*
 * Tests loading a saved project from disk. load_project reads the file and checks its schema
 * version and name lengths, then converts the records to a model and repairs it: the grid is
 * recomputed from the die, invalid regions are skipped, dangling model references are unbound,
 * stale source cells are cleared and the reference image is looked for beside the file. The
 * findings of that repair come first in the issue list, followed by the project's validation
 * issues. Saving through save_project, the command entry points reached through dispatch_command,
 * and check_autosave's comparison of modification times are exercised too.
 */
#include "vorelith/project/project_load.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <string>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "support/picture_files.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/model/name_bound.hpp"
#include "vorelith/power/validation.hpp"
#include "vorelith/project/autosave.hpp"
#include "vorelith/project/project_save.hpp"

namespace vorelith {
namespace {

using testing_files::file_text;
using testing_files::kPngHead;
using testing_files::TempFolder;
using testing_files::write_text;

std::filesystem::path fixture_path(const std::string& name) {
  return std::filesystem::path(VORELITH_FIXTURES_DIR) / "project" / name;
}

// A 1 mm square in metres, with derating, priority and colour set to the reader's defaults, so
// that the region comes back from a save and load unchanged.
DieRegion square_region(std::string id, std::string name) {
  DieRegion region;
  region.id = std::move(id);
  region.name = std::move(name);
  region.polygon.vertices = {{0, 0}, {0.001, 0}, {0.001, 0.001}, {0, 0.001}};
  region.derating_factor = 1;
  region.priority = 1;
  region.color = "#4f8ef7";
  return region;
}

// A project with a 9 mm square die and a 9 x 9 grid, as a page would make it.
VorelithProject nine_by_nine() {
  // 9 mm over 9 cells gives 1 mm cells, the grid the loader itself computes, so loading this
  // project reports no grid mismatch.
  VorelithProject project = default_project();
  project.die.length_x_m = project.die.width_y_m = 0.009;
  project.grid = GridDefinition{9, 9, 9, 0.001, 0.001, true};
  return project;
}

// EXPECT keeps the test going when saving or loading fails; a failed load returns an empty result
// for the later checks to fail on.
LoadProjectResult saved_and_loaded(const VorelithProject& project, const TempFolder& folder) {
  const auto path = folder / "chip.vorelith.json";
  EXPECT_TRUE(save_project(project, path.string()));
  auto loaded = load_project(path.string());
  EXPECT_TRUE(loaded) << loaded.error().message;
  return loaded ? *loaded : LoadProjectResult{};
}

// The findings of loading: those that validating the loaded project does not give.
std::vector<ValidationIssue> load_findings(const LoadProjectResult& result) {
  // Relies on result.issues ending with exactly the issues validate_project gives for the loaded
  // project, so dropping that many from the end leaves only the loader's own findings.
  const auto validated = validate_project(result.project).issues;
  return {result.issues.begin(), result.issues.end() - static_cast<std::ptrdiff_t>(validated.size())};
}

ValidationIssue issue(std::string_view code, Severity severity, std::string message,
                      std::optional<std::string> region = std::nullopt,
                      std::optional<std::string> model = std::nullopt) {
  // The last two fields, left empty here, are never set by these tests.
  return ValidationIssue{std::string(code), severity,     std::move(message), std::move(region),
                         std::move(model),  std::nullopt, std::nullopt};
}

// The picture is copied beside the fixture because the reference image is only kept when its file
// is there.
TEST(ProjectLoad, RichProjectGoesToFileAndBackUnchanged) {
  TempFolder folder;
  std::filesystem::copy_file(fixture_path("rich.vorelith.json"), folder / "rich.vorelith.json");
  write_text(folder / "floor.png", kPngHead);
  const auto first = load_project((folder / "rich.vorelith.json").string());
  ASSERT_TRUE(first) << first.error().message;
  EXPECT_TRUE(load_findings(*first).empty());
  ASSERT_EQ(first->project.regions.size(), 2u);
  EXPECT_EQ(first->project.ui_state.reference_image.value().source_path, (folder / "floor.png").string());
  // The fixture's die is 20 mm by 12.5 mm; with 8 cells on the longest edge each cell is 2.5 mm,
  // so 12.5 mm gives ny 5 and both cell sizes are 0.0025 m.
  EXPECT_EQ(first->project.grid, (GridDefinition{8, 8, 5, 0.0025, 0.0025, false}));

  ASSERT_TRUE(save_project(first->project, (folder / "again.vorelith.json").string()));
  EXPECT_EQ(file_text(folder / "again.vorelith.json"), file_text(fixture_path("rich.vorelith.json")));
  const auto second = load_project((folder / "again.vorelith.json").string());
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, *first);
  EXPECT_EQ(folder.names().size(), 3u);  // the picture was already in place: no second copy
}

TEST(ProjectLoad, DefaultProjectComesBackWithItsValidation) {
  TempFolder folder;
  const LoadProjectResult loaded = saved_and_loaded(default_project(), folder);
  EXPECT_EQ(loaded.project, default_project());
  EXPECT_EQ(loaded.issues, validate_project(default_project()).issues);
}

TEST(ProjectLoad, WholeValuesBeyondSixtyFourBitsAreSavedAndLoadedAgain) {
  // Written as JavaScript writes them: all digits below 1e21.
  const double values[] = {9007199254740992.0, 9223372036854775808.0, 18446744073709551616.0, 1e20, 1e21};
  // 2^53, 2^63 and 2^64 lie at and past the exact-integer limit of a double and the signed and
  // unsigned 64-bit ranges, and 1e20 is beyond all of them. Each value must survive saving and
  // loading exactly, negated as well, through both the functions and the commands.
  for (const double magnitude : values) {
    for (const double value : {magnitude, -magnitude}) {
      TempFolder folder;
      VorelithProject project = nine_by_nine();
      DieRegion region = square_region("r-big", "Big");
      region.dynamic_power_w = value;
      project.regions.push_back(region);
      project.ui_state.camera.pan_x = value;
      project.ui_state.camera.pan_y = -value;
      const auto path = folder / "chip.vorelith.json";
      const std::string path_json = to_json(path.string());
      const Answer saved = dispatch_command(
          "vorelith_save_project", R"({"project":)" + to_json(project) + R"(,"path":)" + path_json + "}");
      ASSERT_EQ(saved.status, Answer::Status::ok) << value << ": " << saved.json;
      const auto loaded = load_project(path.string());
      ASSERT_TRUE(loaded) << value << ": " << loaded.error().message;
      EXPECT_EQ(loaded->project.regions.at(0).dynamic_power_w, value);
      EXPECT_EQ(loaded->project.ui_state.camera.pan_x, value);
      EXPECT_EQ(loaded->project.ui_state.camera.pan_y, -value);
      const Answer answer = dispatch_command("vorelith_load_project", R"({"path":)" + path_json + "}");
      ASSERT_EQ(answer.status, Answer::Status::ok) << value << ": " << answer.json;
      // The load command's answer must print the value just as to_json prints it, not in some
      // integer or rounded form.
      EXPECT_NE(answer.json.find(R"("dynamicPowerW":)" + to_json(value)), std::string::npos) << value;
    }
  }
}

TEST(ProjectLoad, GridIsRecomputedFromTheDie) {
  // Each case gives the die size in mm, the grid stored in the file and the grid expected after
  // loading. A mismatch is reported only when the stored nx×ny differs: the second, fourth and
  // fifth cases change the count or clamp it without any message.
  const struct {
    double length_mm;
    double width_mm;
    GridDefinition file_grid;
    std::uint32_t count, nx, ny;
    const char* message;  // of LOAD_GRID_MISMATCH, if any
  } cases[] = {
      {10,
       3.75,
       {4, 4, 1, 0, 0, true},
       4,
       4,
       2,
       "Grid size 4\u00d71 in project file does not match computed 4\u00d72 from die size; using computed "
       "values"},
      {10, 3.75, {4, 4, 2, 0, 0, true}, 4, 4, 2, nullptr},
      {10,
       3,
       {0, 3, 7, 0, 0, true},
       1,
       1,
       1,
       "Grid size 3\u00d77 in project file does not match computed 1\u00d71 from die size; using computed "
       "values"},
      {10, 3, {0, 1, 1, 0, 0, true}, 1, 1, 1, nullptr},
      // A damaged count is brought into 1..1000, so that the grid stays one that can be covered.
      {10, 10, {4294967295, 1000, 1000, 0, 0, true}, 1000, 1000, 1000, nullptr},
      {10,
       5,
       {1001, 1001, 501, 0, 0, true},
       1000,
       1000,
       500,
       "Grid size 1001\u00d7501 in project file does not match computed 1000\u00d7500 from die size; using "
       "computed values"},
      {-1e-297,
       -1,
       {10, 10, 10, 0, 0, true},
       10,
       10,
       1000,
       "Grid size 10\u00d710 in project file does not match computed 10\u00d71000 from die size; using "
       "computed values"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    VorelithProject project = default_project();
    project.die.length_x_m = c.length_mm / 1000;
    project.die.width_y_m = c.width_mm / 1000;
    project.grid = c.file_grid;
    // Snapping is turned off in the file, and loading must keep it off rather than apply the grid
    // default.
    project.grid.snap_enabled = false;
    const LoadProjectResult loaded = saved_and_loaded(project, folder);
    const GridDefinition& grid = loaded.project.grid;
    EXPECT_EQ(grid.longest_edge_count, c.count) << c.file_grid.longest_edge_count;
    EXPECT_EQ(grid.nx, c.nx) << c.file_grid.longest_edge_count;
    EXPECT_EQ(grid.ny, c.ny) << c.file_grid.longest_edge_count;
    // For example 0.01 m over nx 4 gives 0.0025 m cells.
    EXPECT_DOUBLE_EQ(grid.cell_size_x_m, project.die.length_x_m / c.nx);
    EXPECT_DOUBLE_EQ(grid.cell_size_y_m, project.die.width_y_m / c.ny);
    EXPECT_FALSE(grid.snap_enabled);
    const auto findings = load_findings(loaded);
    if (c.message) {
      EXPECT_EQ(findings, (std::vector{issue(load_code::kGridMismatch, Severity::warning, c.message)}));
    } else {
      EXPECT_TRUE(findings.empty()) << findings.front().message;
    }
  }
}

// Findings come in file order, after the grid mismatch. "Two" is skipped with an error for its two
// vertices; "Dangling" is unbound and then also loses cells outside the 0..8 range of a 9 × 9
// grid; "Kept" and the empty list survive; "Stale" loses its cells.
TEST(ProjectLoad, RegionsAreRepairedInFileOrder) {
  TempFolder folder;
  VorelithProject project = nine_by_nine();
  project.grid.nx = 3;  // a mismatch comes first
  AnalyticalLeakageModel model{"m1", "Logic", 298.15, 1, 2, 0.01, 473.15};
  project.leakage_models = {model};
  DieRegion two = square_region("r-two", "Two");
  two.polygon.vertices.resize(2);
  DieRegion dangling = square_region("r-dangling", "Dangling");
  dangling.leakage_model_id = "m-gone";
  dangling.source_cells = std::vector<Cell>{{9, 0}};
  DieRegion kept = square_region("r-kept", "Kept");
  kept.leakage_model_id = "m1";
  kept.source_cells = std::vector<Cell>{{8, 8}};
  DieRegion empty = square_region("r-empty", "Empty");
  // An empty list is stored and must come back as an empty list rather than as no list.
  empty.source_cells = std::vector<Cell>{};
  DieRegion stale = square_region("r-stale", "Stale");
  stale.source_cells = std::vector<Cell>{{0, 9}};
  project.regions = {two, dangling, kept, empty, stale};

  const LoadProjectResult loaded = saved_and_loaded(project, folder);
  EXPECT_EQ(
      load_findings(loaded),
      (std::vector{
          issue(load_code::kGridMismatch, Severity::warning,
                "Grid size 3\u00d79 in project file does not match computed 9\u00d79 from die size; using "
                "computed values"),
          issue(load_code::kSkipRegion, Severity::error,
                "Skipped invalid region \"Two\": not enough vertices", "r-two"),
          issue(issue_code::kDanglingModel, Severity::warning,
                "Leakage model reference for region \"Dangling\" was automatically unbound", "r-dangling",
                "m-gone"),
          issue(load_code::kStaleSourceCells, Severity::info,
                "sourceCells for region \"Dangling\" do not match current grid; cleared", "r-dangling"),
          issue(load_code::kStaleSourceCells, Severity::info,
                "sourceCells for region \"Stale\" do not match current grid; cleared", "r-stale"),
      }));
  const auto& regions = loaded.project.regions;
  ASSERT_EQ(regions.size(), 4u);
  EXPECT_EQ(regions[0].id, "r-dangling");
  // Unbinding a missing model and clearing stale cells leave both optionals absent, not empty.
  EXPECT_FALSE(regions[0].leakage_model_id || regions[0].source_cells);
  EXPECT_EQ(regions[1].leakage_model_id, "m1");
  EXPECT_EQ(regions[1].source_cells, (std::vector<Cell>{{8, 8}}));
  EXPECT_EQ(regions[2].source_cells, std::vector<Cell>{});
  EXPECT_FALSE(regions[3].source_cells);
  // The unbound reference is not reported again by validation.
  EXPECT_EQ(std::count_if(loaded.issues.begin(), loaded.issues.end(),
                          [](const ValidationIssue& i) { return i.code == issue_code::kDanglingModel; }),
            1);
}

TEST(ProjectLoad, OutlinesWithoutFiniteCoordinatesAreSkipped) {
  // The reader refuses numbers beyond the double range, so only records built in memory hold these.
  ProjectFile file = model_to_file(nine_by_nine(), std::nullopt);
  // Both NaN and infinity in one vertex skip the region with an error, so the loaded project is
  // left with no regions.
  for (const double bad :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    RegionFile region = region_to_file(square_region("r", "Bad"));
    region.vertices_mm[1][1] = bad;
    file.regions = {region};
    // Converts the records straight from memory, so no file is read; the path is only used to
    // locate a reference image.
    const LoadProjectResult loaded = model_from_file(file, "/p/chip.vorelith.json");
    EXPECT_TRUE(loaded.project.regions.empty());
    EXPECT_EQ(loaded.issues.front(),
              issue(load_code::kSkipRegion, Severity::error,
                    "Skipped invalid region \"Bad\": invalid vertex coordinates (NaN or infinity)", "r"));
  }
  // A region that is both too short and holds NaN is reported as too short, because the vertex
  // count is checked before the coordinates.
  RegionFile short_and_bad = region_to_file(square_region("r", "Short"));
  short_and_bad.vertices_mm = {{std::numeric_limits<double>::quiet_NaN(), 0}};
  file.regions = {short_and_bad};
  EXPECT_EQ(model_from_file(file, "chip.json").issues.front().message,
            "Skipped invalid region \"Short\": not enough vertices");
}

// A missing image silently drops the reference with no finding. Once the picture exists beside the
// project file, the loaded image records its absolute path.
TEST(ProjectLoad, ReferenceImageIsFoundOnlyBesideTheFile) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "p");
  const auto path = folder / "p" / "chip.vorelith.json";
  VorelithProject project = default_project();
  ReferenceImage image;
  image.file_name = "floor.png";
  image.width_m = 0.02;
  image.opacity = 0.3;
  project.ui_state.reference_image = image;
  ASSERT_TRUE(save_project(project, path.string()));
  const std::string saved = file_text(path);

  auto loaded = load_project(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_FALSE(loaded->project.ui_state.reference_image);
  EXPECT_TRUE(load_findings(*loaded).empty());

  write_text(folder / "p" / "floor.png", kPngHead);
  loaded = load_project(path.string());
  ASSERT_TRUE(loaded);
  image.source_path = (folder / "p" / "floor.png").string();
  EXPECT_EQ(loaded->project.ui_state.reference_image, image);
  EXPECT_EQ(file_text(path), saved);  // loading never writes

  // A recorded name holding folders is looked for under its last segment, beside the file.
  std::string escaping = saved;
  // Replaces the 11 characters of the quoted "floor.png" with a name that climbs two folders using
  // backslashes.
  escaping.replace(escaping.find("\"floor.png\""), 11, R"("..\\..\\x.png")");
  write_text(path, escaping);
  write_text(folder / "x.png", kPngHead + "outside");
  loaded = load_project(path.string());
  ASSERT_TRUE(loaded);
  // Only x.png one folder up exists, and that is not beside the file, so no image is taken.
  EXPECT_FALSE(loaded->project.ui_state.reference_image);
  write_text(folder / "p" / "x.png", kPngHead + "beside");
  loaded = load_project(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->project.ui_state.reference_image.value().source_path, (folder / "p" / "x.png").string());
  EXPECT_EQ(loaded->project.ui_state.reference_image.value().file_name, "x.png");
}

// A project folder received from someone else may hold anything under its picture's name: only a file
// fit to be a reference image is taken, anything else is as good as missing.
TEST(ProjectLoad, AReferenceImageThatIsNoPictureCountsAsMissing) {
  VorelithProject project = default_project();
  ReferenceImage image;
  image.file_name = "key.png";
  image.width_m = 0.02;
  project.ui_state.reference_image = image;
  // Each refused kind gets a fresh folder, so no picture from an earlier case can be found.
  for (const auto& refused : testing_files::kRefusedPictures) {
    TempFolder folder;
    const auto path = folder / "r.vorelith.json";
    ASSERT_TRUE(save_project(project, path.string()));
    refused.make(folder / "key.png");
    const auto loaded = load_project(path.string());
    ASSERT_TRUE(loaded) << refused.what;
    EXPECT_FALSE(loaded->project.ui_state.reference_image) << refused.what;
    EXPECT_TRUE(load_findings(*loaded).empty()) << refused.what;
  }
  // A link is followed to a picture.
  TempFolder folder;
  const auto path = folder / "r.vorelith.json";
  ASSERT_TRUE(save_project(project, path.string()));
  // The name is a link to a real picture, which is accepted, and the recorded path is the link's
  // own path.
  testing_files::make_link_to_picture(folder / "key.png", "pixels");
  const auto loaded = load_project(path.string());
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->project.ui_state.reference_image.value().source_path, (folder / "key.png").string());
}

TEST(ProjectLoad, FailuresOfReadingAndVersion) {
  TempFolder folder;
  std::string file = file_text(fixture_path("default.vorelith.json"));
  // Replaces the first quoted "1.0", five characters, which is the schema version in the default
  // fixture.
  const auto version = [&](const std::string& text) {
    std::string changed = file;
    changed.replace(changed.find("\"1.0\""), 5, text);
    return changed;
  };
  const struct {
    std::string content;
    ProjectFileError::Kind kind;
    const char* message_part;
  } cases[] = {
      {version("\"1.1\""), ProjectFileError::Kind::format, "Unsupported schema version: 1.1"},
      {version("\"1.0 \""), ProjectFileError::Kind::format, "Unsupported schema version: 1.0 "},
      {version("1.1"), ProjectFileError::Kind::format,
       "invalid type: floating point `1.1`, expected a string"},
      {"schemaVersion 1.1", ProjectFileError::Kind::format, "at line 1 column 1"},
      {file + "\n}", ProjectFileError::Kind::format, "text after the JSON value at line 43 column 1"},
      {"{\"schemaVersion\": \"\xff\"}", ProjectFileError::Kind::io, "stream did not contain valid UTF-8"},
      // Bytes that are no UTF-8 are told as such wherever they lie, even in a file that reads well else.
      {version("\"1.0\xc0\xaf\""), ProjectFileError::Kind::io, "stream did not contain valid UTF-8"},
      {file + "\xff", ProjectFileError::Kind::io, "stream did not contain valid UTF-8"},
      {"\xef\xbb\xbf{\"a\": \"\xed\xa0\x80\"}", ProjectFileError::Kind::io,
       "stream did not contain valid UTF-8"},
  };
  for (const auto& c : cases) {
    write_text(folder / "p.json", c.content);
    const auto loaded = load_project((folder / "p.json").string());
    ASSERT_FALSE(loaded) << c.message_part;
    EXPECT_EQ(loaded.error().kind, c.kind) << c.message_part;
    EXPECT_NE(loaded.error().message.find(c.message_part), std::string::npos) << loaded.error().message;
  }
  // A missing file is an io error carrying the operating system's message.
  const auto missing = load_project((folder / "missing.json").string());
  EXPECT_EQ(missing.error(),
            (ProjectFileError{ProjectFileError::Kind::io, "No such file or directory (os error 2)"}));
}

// A project with two models and three regions, the last of which the load would skip for its outline.
VorelithProject project_of_names() {
  VorelithProject project = nine_by_nine();
  project.leakage_models = {AnalyticalLeakageModel{"m1", "Core", 298.15, 1, 1.85, 0.018, 473.15},
                            AnalyticalLeakageModel{"m2", "IO", 298.15, 1, 1.6, 0.012, 473.15}};
  project.regions = {square_region("r1", "A"), square_region("r2", "B"), square_region("r3", "C")};
  // Two vertices make the loader skip this region, which lets a test check that the name bound
  // still applies to it.
  project.regions[2].polygon.vertices.resize(2);
  return project;
}

// Each named field is tried at exactly kMaxNameBytes, which must load, and then at one byte more,
// which must be refused as a format error naming the field and its 1-based position. The refusal
// must also reach the command's answer, leave the file unchanged and create no other file.
TEST(ProjectLoad, RefusesANameLongerThanTheBoundAndChangesNothing) {
  const struct {
    const char* what;
    void (*name)(VorelithProject& project, const std::string& name);
    const char* message;
  } cases[] = {
      {"project", [](auto& p, const auto& name) { p.project_name = name; },
       "Project name is longer than 65536 bytes"},
      {"die", [](auto& p, const auto& name) { p.die.name = name; }, "Die name is longer than 65536 bytes"},
      {"second model",
       [](auto& p, const auto& name) {
         std::visit([&](auto& model) { model.name = name; }, p.leakage_models[1]);
       },
       "Name of leakage model 2 is longer than 65536 bytes"},
      {"second region", [](auto& p, const auto& name) { p.regions[1].name = name; },
       "Name of region 2 is longer than 65536 bytes"},
      {"a region the load skips", [](auto& p, const auto& name) { p.regions[2].name = name; },
       "Name of region 3 is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto path = folder / "chip.vorelith.json";
    VorelithProject project = project_of_names();
    // A name of exactly the bound, filled with 'n'.
    c.name(project, std::string(kMaxNameBytes, 'n'));
    ASSERT_TRUE(save_project(project, path.string()));
    ASSERT_TRUE(load_project(path.string())) << c.what << ": the longest name loads";

    c.name(project, std::string(kMaxNameBytes + 1, 'n'));
    ASSERT_TRUE(save_project(project, path.string()));
    const std::string saved = file_text(path);
    const auto loaded = load_project(path.string());
    ASSERT_FALSE(loaded) << c.what;
    EXPECT_EQ(loaded.error(), (ProjectFileError{ProjectFileError::Kind::format, c.message})) << c.what;
    const Answer answer =
        dispatch_command("vorelith_load_project", R"({"path":)" + to_json(path.string()) + "}");
    EXPECT_EQ(answer.json, R"({"kind":"format","message":")" + std::string(c.message) + "\"}") << c.what;
    EXPECT_EQ(file_text(path), saved) << c.what;
    EXPECT_EQ(folder.names().size(), 1u) << c.what;
  }
}

void set_modified(const std::filesystem::path& path, std::int64_t seconds, long nanoseconds) {
  // Sets both the access and the modification time to the same moment.
  const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // AT_FDCWD resolves a relative path against the working directory, and a flag of 0 follows
  // symbolic links.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

TEST(Autosave, OffersTheCopyWhenItIsNewerInWholeSeconds) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  const auto autosave = folder / "chip.vorelith.json.autosave";
  // With neither file present, or with only the project present, there is no copy to offer.
  EXPECT_EQ(check_autosave(path.string()), std::nullopt);  // neither exists
  write_text(path, "{}");
  EXPECT_EQ(check_autosave(path.string()), std::nullopt);  // no copy
  write_text(autosave, "{}");
  const struct {
    std::int64_t project_s;
    long project_ns;
    std::int64_t copy_s;
    long copy_ns;
    bool recover;
  } cases[] = {
      {1000, 0, 1001, 0, true},
      {1000, 100, 1000, 900'000'000, false},  // the same second
      {1001, 0, 1000, 999'999'999, false},
      {-5, 0, 1000, 0, true},  // the file before 1970
      {1000, 0, -5, 0, false},
      {1000, 999'999'999, 1001, 0, true},
  };
  // Recovery is offered only when the copy's whole second is later than the project's. Case by
  // case: 1000 and 1000.9 share a second; 1000.999999999 against 1001 counts as newer; a time
  // before 1970 (-5) counts as the oldest.
  for (const auto& c : cases) {
    set_modified(path, c.project_s, c.project_ns);
    set_modified(autosave, c.copy_s, c.copy_ns);
    EXPECT_EQ(check_autosave(path.string()), (AutosaveStatus{autosave.string(), c.recover}))
        << c.project_s << "." << c.project_ns << " / " << c.copy_s << "." << c.copy_ns;
  }
  // With the project gone and the copy still present, the copy is always offered.
  std::filesystem::remove(path);
  EXPECT_EQ(check_autosave(path.string()), (AutosaveStatus{autosave.string(), true}));
}

TEST(ProjectLoad, AnswersThroughTheCommands) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  std::filesystem::copy_file(fixture_path("default.vorelith.json"), path);
  const std::string args = R"({"path":)" + to_json(path.string()) + "}";
  // The load command answers with the project and its validation issues as one JSON object.
  const Answer loaded = dispatch_command("vorelith_load_project", args);
  EXPECT_EQ(loaded.status, Answer::Status::ok);
  EXPECT_EQ(loaded.json, R"({"project":)" + to_json(default_project()) + R"(,"issues":)" +
                             to_json(validate_project(default_project()).issues) + "}");
  EXPECT_EQ(dispatch_command("vorelith_check_autosave", args).json, "null");
  write_text(folder / "chip.vorelith.json.autosave", "{}");
  // The copy was just written, so setting the project's time to 1000 makes the copy newer.
  set_modified(path, 1000, 0);
  EXPECT_EQ(dispatch_command("vorelith_check_autosave", args).json,
            R"({"autosavePath":)" + to_json(path.string() + ".autosave") + R"(,"shouldRecover":true})");

  // The missing projectName is reported instead of the unknown version, so the fields are read
  // before the version is checked.
  write_text(path, "{\"schemaVersion\": \"2.0\"}");
  const Answer refused = dispatch_command("vorelith_load_project", args);
  EXPECT_EQ(refused.status, Answer::Status::rejected);
  EXPECT_EQ(refused.json, R"({"kind":"format","message":"missing field `projectName` at line 1 column 1"})");
  // Without a path argument, the command answers with an error text and does not try to load any
  // file.
  const Answer no_path = dispatch_command("vorelith_load_project", "{}");
  EXPECT_EQ(
      no_path.json,
      R"("invalid args `path` for command `vorelith_load_project`: command vorelith_load_project missing )"
      R"(required key path")");
}

}  // namespace
}  // namespace vorelith

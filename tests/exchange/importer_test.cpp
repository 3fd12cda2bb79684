/*
 * Tests import_regions_csv, which reads a region table into regions bound by name to the open
 * project's leakage models, and import_csv_project, which builds a new project with its models,
 * die and grid from a table. Each case writes a table through Table into its own temporary folder,
 * imports it and checks the regions, the warnings or the single error text. Covered are the cell
 * rules, row errors that fail the whole import and name the first bad row in table order, tables
 * without data rows, the vertex header, name bounds, model binding and defaults, die sizing, large
 * tables read in parts, and the dispatch commands.
 */
#include "vorelith/exchange/importer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "support/exchange_test_files.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/model/name_bound.hpp"
#include "vorelith/power/validation.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using testing_files::fixture_text;
using testing_files::TempFolder;
using testing_files::write_text;

// The twelve fixed headers, then four vertex headers; the second Dynamic Power and Leakage Power
// cells are not read, as the row with x and y in CellRules shows.
const std::string kHeader =
    "Name,Polygons,Dynamic Power,Derating Factor,Leakage Model,Leakage Power at T0,Priority,Goal,"
    "Average Temperature,Maximum Temperature,Dynamic Power,Leakage Power,vert1,vert2,vert3,vert4\n";
// A counter-clockwise square of 1 mm, as vertex cells.
const std::string kSquare = "0.001 0.001 1,0.002 0.001 1,0.002 0.002 1,0.001 0.002 1";

// A row whose first twelve cells are given as one text.
std::string row(const std::string& cells, const std::string& vertices = kSquare) {
  // Joins the twelve cells and the vertex cells with a comma and ends with LF; empty vertices
  // leave an empty last cell.
  return cells + "," + vertices + "\n";
}

// Writes the text to a file called name inside a folder of its own that lives as long as the
// Table.
class Table {
 public:
  explicit Table(const std::string& text, const std::string& name = "table.csv")
      : path_((folder_ / name).string()) {
    write_text(path_, text);
  }
  const std::string& path() const { return path_; }

 private:
  TempFolder folder_;
  std::string path_;
};

// The same models as the exporter test's project, so the model names in the exported table bind to
// m1 and m2.
std::vector<LeakageModel> open_project_models() {
  return {AnalyticalLeakageModel{"m1", "SM_Array", 298.15, 3.2, 1.85, 0.018, 473.15},
          AnalyticalLeakageModel{"m2", "IO, PHY", 298.15, 1.1, 1.6, 0.012, 473.15}};
}

bool is_uuid_v4(const std::string& text) {
  // Lowercase hex only, with version digit 4 and a variant digit of 8, 9, a or b.
  static const std::regex pattern("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
  return std::regex_match(text, pattern);
}

TEST(CsvImport, ReadsAnExportedTable) {
  // The table the exporter test writes with default options.
  Table table(fixture_text("regions_crlf.csv"));
  const auto result = import_regions_csv(open_project_models(), table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  ASSERT_EQ(result->region_count, 3u);
  ASSERT_EQ(result->regions.size(), 3u);
  EXPECT_TRUE(result->warnings.empty());

  const DieRegion& core = result->regions[0];
  EXPECT_TRUE(is_uuid_v4(core.id)) << core.id;
  EXPECT_EQ(core.name, "Core,A");
  // The core's five clockwise vertices, one in the middle of an edge, come back as four corners
  // counter-clockwise from the lower-left.
  EXPECT_EQ(core.polygon.vertices,
            (std::vector<Point2D>{{0.001, 0.001}, {0.003, 0.001}, {0.003, 0.002}, {0.001, 0.002}}));
  EXPECT_EQ(core.dynamic_power_w, 2.5);
  EXPECT_EQ(core.derating_factor, 0.9);
  EXPECT_EQ(core.leakage_model_id, "m1");
  EXPECT_EQ(core.leakage_power_at_t0_override_w, 3.2);  // the table gives a power, so it becomes an override
  EXPECT_EQ(core.priority, 1);
  EXPECT_EQ(core.goal_mode, GoalMode::monitoring);
  EXPECT_DOUBLE_EQ(core.average_temperature_goal_k.value(), 358.15);
  EXPECT_EQ(core.maximum_temperature_goal_k, std::nullopt);
  EXPECT_EQ(core.color, "#4285F4");
  EXPECT_EQ(core.render_mode, RegionRenderMode::filled);
  EXPECT_TRUE(core.visible);
  EXPECT_FALSE(core.locked);
  EXPECT_EQ(core.source_cells, std::nullopt);

  const DieRegion& cache = result->regions[1];
  EXPECT_EQ(cache.name, "Cache \"L2\"");
  EXPECT_EQ(cache.leakage_model_id, "m2");
  EXPECT_EQ(cache.leakage_power_at_t0_override_w, 0.75);
  EXPECT_EQ(cache.priority, -3);
  EXPECT_EQ(cache.goal_mode, GoalMode::off);
  // The cache's goal is Off, so the goals it stored before export do not come back.
  EXPECT_EQ(cache.average_temperature_goal_k, std::nullopt);
  EXPECT_EQ(cache.polygon.vertices.size(), 7u);

  const DieRegion& pad = result->regions[2];
  EXPECT_EQ(pad.leakage_model_id, std::nullopt);
  // The pad has no model yet reads back an override of 0 rather than none.
  EXPECT_EQ(pad.leakage_power_at_t0_override_w, 0.0);
  EXPECT_EQ(pad.goal_mode, GoalMode::convergence);
  // 273.1499999 K comes back as 273.15 within a double's tolerance, and the x of -1e-12 comes back
  // as exactly 0.
  EXPECT_DOUBLE_EQ(pad.average_temperature_goal_k.value(), 273.15);
  EXPECT_DOUBLE_EQ(pad.maximum_temperature_goal_k.value(), 373.15);
  EXPECT_EQ(pad.polygon.vertices.front(), (Point2D{0, 0.006}));
  EXPECT_NE(core.id, cache.id);
}

// A table text and the single error text its import must give.
struct RowErrorCase {
  const char* what;
  std::string text;
  const char* error;
};

// A header and good rows up to row `last`, with the rows given in place of some: over 1 MiB from 15,000 rows
// on, where a table without quotes is read in parts apart.
std::string many_rows(int last, const std::map<int, std::string>& instead) {
  // Row 1 is the header, so data rows run from 2 to last; a map entry replaces the default row of
  // that number with any text, blank lines included.
  std::string text = kHeader;
  for (int k = 2; k <= last; ++k) {
    const auto given = instead.find(k);
    text += given != instead.end() ? given->second : row("A,,,,,,,,,,,");
  }
  return text;
}

class CsvImportRowErrors : public testing::TestWithParam<RowErrorCase> {};

TEST_P(CsvImportRowErrors, FailTheWholeImport) {
  const auto& c = GetParam();
  Table table(c.text);
  // With no open models, model cells only warn and cannot fail the import.
  const auto result = import_regions_csv({}, table.path());
  ASSERT_FALSE(result) << c.what;
  EXPECT_EQ(csv_import_error_text(result.error()), c.error) << c.what;
}

// The cases show names are trimmed before the required check, blank records keep their row number,
// only a capital W is a unit, infinity and values beyond a double are refused, priority must fit
// 32 bits (2147483648 is one past the largest), goal names are case-sensitive, cells fail in table
// order, a vertex needs two numbers and no hex, empty vertex cells are skipped, the earliest bad
// row wins even across parts, and an encoding error beats every other error wherever it lies.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvImportRowErrors,
    testing::Values(
        RowErrorCase{"a name of blanks", kHeader + row("A,,,,,,,,,,,") + row("  ,,,,,,,,,,,"),
                     "CSV row 3: Name is required"},
        RowErrorCase{"a blank record keeps its number", kHeader + " , \n" + row(",,,,,,,,,,,"),
                     "CSV row 3: Name is required"},
        RowErrorCase{"power with another unit", kHeader + row("A,,2.5 kW,,,,,,,,,"),
                     "CSV row 2: Cannot parse Dynamic Power: 2.5 kW"},
        RowErrorCase{"only a capital W is a unit; the cell is quoted untrimmed",
                     kHeader + row("A,, 2.5 w ,,,,,,,,,"), "CSV row 2: Cannot parse Dynamic Power:  2.5 w "},
        RowErrorCase{"infinity is no number", kHeader + row("A,,inf,,,,,,,,,"),
                     "CSV row 2: Cannot parse Dynamic Power: inf"},
        RowErrorCase{"beyond the range of a double", kHeader + row("A,,1e400,,,,,,,,,"),
                     "CSV row 2: Cannot parse Dynamic Power: 1e400"},
        RowErrorCase{"derating", kHeader + row("A,,1,x,,,,,,,,"),
                     "CSV row 2: Cannot parse Derating Factor: x"},
        RowErrorCase{"fractional priority", kHeader + row("A,,,,,,1.5,,,,,"),
                     "CSV row 2: Cannot parse Priority: 1.5"},
        RowErrorCase{"priority beyond 32 bits", kHeader + row("A,,,,,,2147483648,,,,,"),
                     "CSV row 2: Cannot parse Priority: 2147483648"},
        RowErrorCase{"goal texts are compared exactly", kHeader + row("A,,,,,,,monitoring,,,,"),
                     "CSV row 2: Unknown goal mode: monitoring"},
        RowErrorCase{"average goal", kHeader + row("A,,,,,,,Monitoring,hot,,,"),
                     "CSV row 2: Cannot parse Average Temperature: hot"},
        RowErrorCase{"maximum goal", kHeader + row("A,,,,,,,Convergence,85, 9 9,,"),
                     "CSV row 2: Cannot parse Maximum Temperature:  9 9"},
        RowErrorCase{"the cells fail in table order", kHeader + row("A,,x,y,,,z,,,,,"),
                     "CSV row 2: Cannot parse Dynamic Power: x"},
        RowErrorCase{"a vertex of one number", kHeader + row("A,,,,,,,,,,,", kSquare + ", 0.001 "),
                     "CSV row 2: Invalid vertex field: 0.001"},
        RowErrorCase{"a vertex x", kHeader + row("A,,,,,,,,,,,", "a 0.002 1," + kSquare),
                     "CSV row 2: Invalid vertex X in a 0.002 1"},
        RowErrorCase{"a vertex y", kHeader + row("A,,,,,,,,,,,", "0.001 0x2," + kSquare),
                     "CSV row 2: Invalid vertex Y in 0.001 0x2"},
        RowErrorCase{"two vertices", kHeader + row("A,,,,,,,,,,,", "0 0,,1 0"),
                     "CSV row 2: Expected at least 3 vertices, got 2"},
        RowErrorCase{"an earlier good row is not returned",
                     kHeader + row("A,,,,,,,,,,,") + row("B,,,,,,,,,,,", ""),
                     "CSV row 3: Expected at least 3 vertices, got 0"},
        RowErrorCase{"among many rows the first bad one in table order",
                     many_rows(2000, {{1500, row("B,,,,,,,,,,,", "")}, {900, row("C,,x,,,,,,,,,")}}),
                     "CSV row 900: Cannot parse Dynamic Power: x"},
        RowErrorCase{"the first bad one across the parts of a table read apart",
                     many_rows(30000, {{3, "\n"},
                                       {25000, row("B,,,,,,,,,,,", "")},
                                       {17000, row("C,,x,,,,,,,,,")},
                                       {17001, row("D,,x,,,,,,,,,")}}),
                     "CSV row 17000: Cannot parse Dynamic Power: x"},
        RowErrorCase{"a text not UTF-8 fails before a bad row in an earlier part",
                     many_rows(30000, {{900, row("C,,x,,,,,,,,,")}, {29000, row("Caf\xe9,,,,,,,,,,,")}}),
                     "stream did not contain valid UTF-8"},
        RowErrorCase{"a text not UTF-8 fails before an unterminated quote",
                     kHeader + row("Caf\xe9,,,,,,,,,,,") + "\"A,,\n", "stream did not contain valid UTF-8"},
        RowErrorCase{"a header alone not UTF-8 fails before having no regions", "Caf\xe9\r\n",
                     "stream did not contain valid UTF-8"}),
    testing_cases::name_by_what);

struct NoRegionsCase {
  const char* what;
  std::string text;
};

TEST(CsvImport, TablesWithoutDataRowsHaveNoRegions) {
  // An empty file, a lone header, a single row read as the header, and blank records only all give
  // the same error.
  const NoRegionsCase cases[] = {
      {"an empty file", ""},
      {"a header only", kHeader},
      {"the first record is always the header", row("A,,,,,,,,,,,")},
      {"blank records only", kHeader + "\n,,\n \n"},
  };
  for (const auto& c : cases) {
    Table table(c.text);
    const auto result = import_regions_csv({}, table.path());
    ASSERT_FALSE(result) << c.what;
    EXPECT_EQ(csv_import_error_text(result.error()), "No regions found in CSV") << c.what;
  }
}

TEST(CsvImport, FileAndReaderFailuresGiveTheirOwnText) {
  TempFolder folder;
  // A missing file gives the system error text.
  const auto missing = import_regions_csv({}, (folder / "none.csv").string());
  ASSERT_FALSE(missing);
  EXPECT_EQ(csv_import_error_text(missing.error()), "No such file or directory (os error 2)");

  // A byte that is not valid UTF-8 in one name fails the whole read.
  Table latin1(kHeader + row("Caf\xe9,,,,,,,,,,,"));
  const auto not_utf8 = import_regions_csv({}, latin1.path());
  ASSERT_FALSE(not_utf8);
  EXPECT_EQ(csv_import_error_text(not_utf8.error()), "stream did not contain valid UTF-8");

  Table open_quote(kHeader + "\"A,,\n");
  const auto unterminated = import_regions_csv({}, open_quote.path());
  ASSERT_FALSE(unterminated);
  // The header is record 1, so the unterminated quote opens in record 2.
  EXPECT_EQ(csv_import_error_text(unterminated.error()), "CSV error: record 2: unterminated quoted field");
}

TEST(CsvImport, RefusesANameLongerThanTheBound) {
  // A name of exactly kMaxNameBytes bytes is accepted and one byte more is refused; the error
  // texts give the bound as 65536.
  const std::string longest(kMaxNameBytes, 'n');
  const std::string over = longest + "n";
  // A row with the name in cell 1 and the model name in cell 5.
  const auto named_row = [](const std::string& name, const std::string& model) {
    return row(name + ",,,," + model + ",,,,,,,");
  };
  const struct {
    const char* what;
    std::string table;
    const char* regions_error;  // of the regions for the open project; none when they are read
    const char* project_error;  // of the new project; none when it is made
  } cases[] = {
      {"the longest names", kHeader + named_row("A", "Core") + named_row(longest, longest), nullptr, nullptr},
      {"a region name", kHeader + named_row("A", "Core") + named_row(over, "Core"),
       "Name of region 2 is longer than 65536 bytes", "Name of region 2 is longer than 65536 bytes"},
      // Only a new project makes a model of the name; the open project's models are bound by it.
      {"a model name", kHeader + named_row("A", over), nullptr,
       "Name of leakage model 1 is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    Table table(c.table);
    const auto regions = import_regions_csv({}, table.path());
    // Success maps to "" on both sides, so one comparison checks either outcome.
    EXPECT_EQ(regions ? "" : csv_import_error_text(regions.error()), c.regions_error ? c.regions_error : "")
        << c.what;
    const auto project = import_csv_project(table.path());
    EXPECT_EQ(project ? "" : csv_import_error_text(project.error()), c.project_error ? c.project_error : "")
        << c.what;
  }
}

TEST(CsvImport, CellRules) {
  // Cells are trimmed, a number may end in W with or without a space, and empty number cells read
  // as 0.
  Table table(kHeader +
              row(" A ,9,2.5 W, 0.5 ,,abc,+7,Off,hot,cold,x,y") +  // goal off: cells 9 and 10 unread
              row("B,,2.5W,,,1.5 W W,-2,,,,,") +                   // empty goal is off
              row("C,, 2.5 ,,,,,Monitoring,85,,,") +  // kelvin-exported tables read as Celsius too
              row("D,,,,,,,Convergence,,-1e2,,", "0 0 flag,0 1 1,1 1 1,0 0 1") +  // clockwise, duplicate kept
              row("E,,,,,,,,,,,", "1e-400 0,1 0,.5 +1.5e0") +                     // below a double's range: 0
              row("F,,,,,,,,,,,", " 0 0 ,\t1 0\t1 , \t , 0 1"));  // white space around a cell, a blank one
  const auto result = import_regions_csv({}, table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  const auto& r = result->regions;
  ASSERT_EQ(r.size(), 6u);

  EXPECT_EQ(r[0].name, "A");
  EXPECT_EQ(r[0].dynamic_power_w, 2.5);
  EXPECT_EQ(r[0].derating_factor, 0.5);
  // An unparseable leakage power "abc" gives no override rather than an error.
  EXPECT_EQ(r[0].leakage_power_at_t0_override_w, std::nullopt);
  // "+7" is accepted as a priority.
  EXPECT_EQ(r[0].priority, 7);
  EXPECT_EQ(r[0].goal_mode, GoalMode::off);
  EXPECT_EQ(r[0].average_temperature_goal_k, std::nullopt);

  EXPECT_EQ(r[1].dynamic_power_w, 2.5);
  // An empty derating reads as 0, not 1.
  EXPECT_EQ(r[1].derating_factor, 0);
  // "1.5 W W" still reads as an override of 1.5.
  EXPECT_EQ(r[1].leakage_power_at_t0_override_w, 1.5);
  EXPECT_EQ(r[1].priority, -2);
  EXPECT_EQ(r[1].goal_mode, GoalMode::off);

  EXPECT_EQ(r[2].dynamic_power_w, 2.5);
  // Celsius to kelvin: 85 + 273.15 = 358.15.
  EXPECT_DOUBLE_EQ(r[2].average_temperature_goal_k.value(), 358.15);
  EXPECT_EQ(r[2].maximum_temperature_goal_k, std::nullopt);

  EXPECT_EQ(r[3].dynamic_power_w, 0);
  EXPECT_EQ(r[3].priority, 0);
  EXPECT_EQ(r[3].average_temperature_goal_k, std::nullopt);
  // -1e2 Celsius becomes -100 + 273.15 = 173.15 K, while the empty average goal stays unset.
  EXPECT_DOUBLE_EQ(r[3].maximum_temperature_goal_k.value(), 173.15);
  // The clockwise outline (0, 0), (0, 1), (1, 1), (0, 0) is reversed to counter-clockwise, the
  // repeated start kept and the trailing "flag" ignored.
  EXPECT_EQ(r[3].polygon.vertices, (std::vector<Point2D>{{0, 0}, {1, 1}, {0, 1}, {0, 0}}));

  // 1e-400 underflows to 0, two pieces make a vertex, and ".5" and "+1.5e0" parse as 0.5 and 1.5.
  EXPECT_EQ(r[4].polygon.vertices, (std::vector<Point2D>{{0, 0}, {1, 0}, {0.5, 1.5}}));
  // The blank vertex cell is skipped, and tabs and spaces around the pieces are trimmed.
  EXPECT_EQ(r[5].polygon.vertices, (std::vector<Point2D>{{0, 0}, {1, 0}, {0, 1}}));
}

TEST(CsvImport, VertexCellsStartAtTheFirstVert1Header) {
  const std::string junk = "not a vertex";
  // VERT1 is cell 15, matched after trimming and in any letter case; the junk in cells 13 and 14,
  // which would not parse as vertices, is skipped.
  Table shifted("N,,,,,,,,,,,,,, VERT1 ,vert2,vert3\nA,,,,,,,,,,,," + junk + "," + junk + ",0 0,1 0,0 1\n");
  const auto from_header = import_regions_csv({}, shifted.path());
  ASSERT_TRUE(from_header) << csv_import_error_text(from_header.error());
  EXPECT_EQ(from_header->regions[0].polygon.vertices.size(), 3u);

  // With no vert1 header, vertices start at cell 13.
  Table unnamed("a,b\nA,,,,,,,,,,,,0 0,1 0,0 1\n");
  const auto from_cell_13 = import_regions_csv({}, unnamed.path());
  ASSERT_TRUE(from_cell_13) << csv_import_error_text(from_cell_13.error());
  EXPECT_EQ(from_cell_13->regions[0].polygon.vertices.size(), 3u);
}

TEST(CsvImport, BindsModelsByNameIgnoringLetterCase) {
  // Two models whose names differ only in letter case.
  std::vector<LeakageModel> models = {AnalyticalLeakageModel{"a", "Core_A", 298.15, 1, 1, 0.01, 400},
                                      AnalyticalLeakageModel{"b", "core_a", 298.15, 1, 1, 0.01, 400}};
  // The extra "\n" makes a blank record, so R2 and R3 are rows 4 and 5.
  Table table(kHeader + row("R1,,,, core_a ,,,,,,,") + "\n" + row("R2,,,,Nope,,,,,,,") +
              row("R3,,,,Core_A2,,,,,,,"));
  const auto result = import_regions_csv(models, table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  EXPECT_EQ(result->regions[0].leakage_model_id, "a");  // the first model that matches
  // Core_A2 is no match for Core_A: names are compared whole, not by prefix.
  EXPECT_EQ(result->regions[1].leakage_model_id, std::nullopt);
  EXPECT_EQ(result->warnings,
            (std::vector<std::string>{"Row 4 (R2): leakage model \"Nope\" was not found",
                                      "Row 5 (R3): leakage model \"Core_A2\" was not found"}));
}

// The parts of a large table are read apart: the regions, the rows of the warnings and the power of a
// model's first row are those of one reading in table order.
TEST(CsvImport, ReadsALargeTableInPartsAsOneText) {
  // Rows 20000 and 20001 are blank records and drop out of the regions; rows 9000 and 27000 name
  // an unknown model.
  std::map<int, std::string> instead = {{20000, "\n"}, {20001, " , \r\n"}};
  for (const int k : {9000, 27000}) instead[k] = row("N" + std::to_string(k) + ",,,,Nope,,,,,,,");
  instead[14000] = row("L1,,,,Late,7 W,,,,,,");
  instead[26000] = row("L2,,,,Late,8 W,,,,,,");
  instead[5] = row("C,,,,Core,2 W,,,,,,");
  Table table(many_rows(30000, instead));

  const auto regions = import_regions_csv(open_project_models(), table.path());
  ASSERT_TRUE(regions) << csv_import_error_text(regions.error());
  // Rows 2 to 30000 give 29999 records, less the two blanks.
  EXPECT_EQ(regions->region_count, 29999u - 2);
  EXPECT_EQ(regions->warnings, (std::vector<std::string>{
                                   "Row 5 (C): leakage model \"Core\" was not found",
                                   "Row 9000 (N9000): leakage model \"Nope\" was not found",
                                   "Row 14000 (L1): leakage model \"Late\" was not found",
                                   "Row 26000 (L2): leakage model \"Late\" was not found",
                                   "Row 27000 (N27000): leakage model \"Nope\" was not found",
                               }));
  // Before the blanks, row k sits at index k - 2.
  EXPECT_EQ(regions->regions[14000 - 2].name, "L1");
  EXPECT_EQ(regions->regions[26000 - 4].name, "L2");  // after the two blank records

  const auto project = import_csv_project(table.path());
  ASSERT_TRUE(project) << csv_import_error_text(project.error());
  std::vector<std::pair<std::string, double>> models;
  for (const LeakageModel& model : project->project.leakage_models)
    models.emplace_back(model_name(model), model_reference_power_w(model));
  // Models come in byte order of name; Late takes 7 W from its first row, 14000, not 8 W from
  // 26000, and Nope, given no power by any row, gets 3.2.
  EXPECT_EQ(models, (std::vector<std::pair<std::string, double>>{{"Core", 2}, {"Late", 7}, {"Nope", 3.2}}));
}

// A quoted field may hold line feeds, so a large table with a quote is read as one text whatever its size:
// here a record of 40,000 lines (a name of 20,000 and an ignored cell of as many) spans where a table without
// quotes would be cut.
TEST(CsvImport, ReadsALargeTableWithQuotesAsOneText) {
  std::string lines = "Long";
  for (int k = 0; k < 20000; ++k) lines += "\nx";
  // Row 25000 quotes both the name and the unread cell 11; row 29000 names an unknown model.
  Table table(many_rows(30000, {{25000, row("\"" + lines + "\",,,,,,,,,,\"" + lines + "\",")},
                                {29000, row("After,,,,Nope,,,,,,,")}}));
  const auto regions = import_regions_csv({}, table.path());
  ASSERT_TRUE(regions) << csv_import_error_text(regions.error());
  // Every row is one region; the quoted line feeds split none.
  EXPECT_EQ(regions->region_count, 29999u);
  EXPECT_EQ(regions->regions[25000 - 2].name, lines);
  // The warning still says row 29000: rows count records, not lines.
  EXPECT_EQ(regions->warnings,
            (std::vector<std::string>{"Row 29000 (After): leakage model \"Nope\" was not found"}));
}

TEST(CsvImport, DefaultModelsByName) {
  const AnalyticalLeakageModel io =
      default_analytical_model("Region_A", std::nullopt);  // "REGION" holds "IO"
  EXPECT_EQ(io.name, "Region_A");
  // A name holding "IO" in any letter case takes exponent 1.6, gamma 0.012 and power 1.1; the
  // reference and critical temperatures are 298.15 and 473.15 K.
  EXPECT_EQ(io.exponent_n, 1.6);
  EXPECT_EQ(io.gamma_per_k, 0.012);
  EXPECT_EQ(io.reference_power_w, 1.1);
  EXPECT_EQ(io.reference_temperature_k, 298.15);
  EXPECT_EQ(io.critical_temperature_k, 473.15);
  EXPECT_TRUE(is_uuid_v4(io.id));

  // Other names take exponent 1.85 and gamma 0.018, and a given power replaces the default.
  const AnalyticalLeakageModel logic = default_analytical_model("SM_Array", 2.0);
  EXPECT_EQ(logic.exponent_n, 1.85);
  EXPECT_EQ(logic.gamma_per_k, 0.018);
  EXPECT_EQ(logic.reference_power_w, 2.0);

  // Each of these names, in mixed letter case, takes the exponent 1.6 of the IO kind.
  for (const char* name : {"phy0", "x_hbm", "PCIe", "nvLink", "gpio"}) {
    EXPECT_EQ(default_analytical_model(name, std::nullopt).exponent_n, 1.6) << name;
  }
}

TEST(CsvImport, ModelNamesTakeTheFirstRowOfEachName) {
  // Rows A to F, then a blank record; E names " core " with power x, and F names no model.
  Table table(kHeader + row("A,,,,Core,2 W,,,,,,") + row("B,,,,Core,3,,,,,,") + row("C,,,,Logic,,,,,,,") +
              row("D,,,,Logic,4,,,,,,") + row("E,,,, core ,x,,,,,,") + row("F,,,,,5,,,,,,") + " ,\n");
  const auto result = import_csv_project(table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  // In byte order of the names; a row without a power gives its name the default power of its kind.
  const std::vector<std::pair<std::string, double>> expected = {{"Core", 2.0}, {"Logic", 3.2}, {"core", 3.2}};
  std::vector<std::pair<std::string, double>> models;
  for (const LeakageModel& model : result->project.leakage_models)
    models.emplace_back(model_name(model), model_reference_power_w(model));
  // Core keeps 2 W from row A, not 3 from B; Logic's first row has no power, so D's 4 is ignored
  // for the default 3.2; " core " is trimmed and makes its own model; "x" as a power is no error.
  EXPECT_EQ(models, expected);
}

TEST(CsvImport, NewProjectFromATable) {
  // Row B has vertices of two pieces and no flag; the file name, less its last ".csv", becomes the
  // project and die name.
  Table table(kHeader + row("A,,1 W,1,Core,2 W,,,,,,") +
                  row("B,,1 W,1,core,,,,,,,", "0.004 0.001,0.006 0.001,0.005 0.003") +
                  row("C,,1 W,1,IO_Ring,,,,,,,") + row("D,,1,1,Gone!,,,,,,,"),
              "my_die.v2.csv");
  const auto result = import_csv_project(table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  const VorelithProject& project = result->project;

  EXPECT_EQ(project.schema_version, "1.0");
  EXPECT_EQ(project.project_name, "my_die.v2");
  EXPECT_EQ(project.ui_state, default_project().ui_state);
  EXPECT_EQ(result->region_count, 4u);
  // Every model name has a model, so nothing warns.
  EXPECT_TRUE(result->warnings.empty());

  // Models in byte order of their names; "core" is its own model, but the rows bind to "Core" first.
  ASSERT_EQ(project.leakage_models.size(), 4u);
  EXPECT_EQ(model_name(project.leakage_models[0]), "Core");
  EXPECT_EQ(model_reference_power_w(project.leakage_models[0]), 2.0);
  EXPECT_EQ(model_name(project.leakage_models[1]), "Gone!");
  EXPECT_EQ(model_name(project.leakage_models[2]), "IO_Ring");
  EXPECT_EQ(model_reference_power_w(project.leakage_models[2]), 1.1);
  EXPECT_EQ(model_name(project.leakage_models[3]), "core");
  EXPECT_EQ(project.regions[0].leakage_model_id, model_id(project.leakage_models[0]));
  EXPECT_EQ(project.regions[1].leakage_model_id, model_id(project.leakage_models[0]));
  EXPECT_EQ(project.regions[2].leakage_model_id, model_id(project.leakage_models[2]));
  EXPECT_EQ(project.regions[3].leakage_model_id, model_id(project.leakage_models[1]));

  // Every vertex lies at 1 mm or more from the origin: the die still reaches 0.25 mm beyond the farthest.
  const Die& die = project.die;
  EXPECT_EQ(die.name, "my_die.v2");
  EXPECT_DOUBLE_EQ(die.length_x_m, 0.006 + 0.00025);
  EXPECT_DOUBLE_EQ(die.width_y_m, 0.003 + 0.00025);
  EXPECT_EQ(die.thickness_z_m, 0.000775);
  EXPECT_EQ(die.origin_x_m, 0);
  EXPECT_EQ(die.origin_y_m, 0);
  // The grid is computed from the die sides with 100, giving nx of 100 here.
  EXPECT_EQ(project.grid, compute_grid(die.length_x_m, die.width_y_m, 100));
  EXPECT_EQ(project.grid.nx, 100u);
}

TEST(CsvImport, NewProjectOfNegativeCoordinatesKeepsADieOfPositiveSize) {
  // Below zero on x only, then on both axes: each side is at least 0.25 mm.
  const std::pair<std::string, std::pair<double, double>> cases[] = {
      {"-0.002 0.001 1,-0.001 0.001 1,-0.001 0.002 1", {0.00025, 0.002 + 0.00025}},
      {"-0.002 -0.002 1,-0.001 -0.002 1,-0.001 -0.001 1", {0.00025, 0.00025}},
  };
  // Each side reaches 0.25 mm beyond the largest coordinate on its axis, but a largest coordinate
  // below zero still gives 0.25 mm: x tops out at -0.001 and gives 0.00025, y at 0.002 and gives
  // 0.00225.
  for (const auto& [vertices, sides] : cases) {
    Table table(kHeader + row("A,,1 W,1,,,,,,,,", vertices));
    const auto result = import_csv_project(table.path());
    ASSERT_TRUE(result) << csv_import_error_text(result.error());
    const VorelithProject& project = result->project;
    EXPECT_DOUBLE_EQ(project.die.length_x_m, sides.first) << vertices;
    EXPECT_DOUBLE_EQ(project.die.width_y_m, sides.second) << vertices;
    EXPECT_EQ(project.grid, compute_grid(project.die.length_x_m, project.die.width_y_m, 100));
    // The vertices stay where the table puts them, so validation reports them outside the die.
    const auto issues = validate_project(project).issues;
    EXPECT_TRUE(std::ranges::any_of(issues, [](const ValidationIssue& issue) {
      return issue.message == "Polygon vertices extend outside die bounds";
    })) << vertices;
  }
}

TEST(CsvImport, NewProjectWithoutModelNamesGetsTheDefaultModel) {
  // A file named only ".csv" keeps that whole name as the project name.
  Table table(kHeader + row("A,,,,,,,,,,,"), ".csv");
  const auto result = import_csv_project(table.path());
  ASSERT_TRUE(result) << csv_import_error_text(result.error());
  // With no model names the project still gets one default model, power 3.2, that no region is
  // bound to.
  ASSERT_EQ(result->project.leakage_models.size(), 1u);
  const auto& model = std::get<AnalyticalLeakageModel>(result->project.leakage_models[0]);
  EXPECT_EQ(model.name, "GV100_Leakage");
  EXPECT_EQ(model.reference_power_w, 3.2);
  EXPECT_EQ(result->project.regions[0].leakage_model_id, std::nullopt);
  EXPECT_EQ(result->project.project_name, ".csv");
}

TEST(CsvImport, AnswersThroughTheCommands) {
  Table table(kHeader + row("A,,,,Nope,,,,,,,"));
  const std::string path = to_json(table.path());

  // The regions command takes the open project and the path and answers with fresh ids and the
  // warnings.
  const Answer regions = dispatch_command(
      "vorelith_import_csv", R"({"project":)" + to_json(default_project()) + R"(,"path":)" + path + "}");
  ASSERT_EQ(regions.status, Answer::Status::ok);
  EXPECT_EQ(regions.json.rfind(R"({"regionCount":1,"regions":[{"id":")", 0), 0u) << regions.json;
  EXPECT_NE(regions.json.find(R"("warnings":["Row 2 (A): leakage model \"Nope\" was not found"]})"),
            std::string::npos);

  // The project command takes only a path; "table.csv" gives the project name "table".
  const Answer project = dispatch_command("vorelith_import_csv_project", R"({"path":)" + path + "}");
  ASSERT_EQ(project.status, Answer::Status::ok);
  EXPECT_EQ(project.json.rfind(R"({"project":{"schemaVersion":"1.0","projectName":"table",)", 0), 0u);
  EXPECT_NE(project.json.find(R"(,"regionCount":1,"warnings":[]})"), std::string::npos);

  // The second row has no name, so the command is rejected with kind "format" and that row's error
  // text.
  Table bad(kHeader + row("A,,,,,,,,,,,") + row(",,,,,,,,,,,"));
  const Answer failed =
      dispatch_command("vorelith_import_csv_project", R"({"path":)" + to_json(bad.path()) + "}");
  EXPECT_EQ(failed.status, Answer::Status::rejected);
  EXPECT_EQ(failed.json, R"({"kind":"format","message":"CSV row 3: Name is required"})");
}

}  // namespace
}  // namespace vorelith

/*
 * Tests export_csv, which writes a project's regions as a table of fixed cells followed by one
 * cell per vertex, reads the written text back through verify_region_table, and returns the region
 * count, vertex columns, bytes and path; the helpers format_fixed6, format_fixed9 and
 * csv_quote_field are tested too. Tests compare whole files with fixtures, check that refused
 * options, failed validation, failed writes and a read-back mismatch leave an earlier file
 * untouched with no other file beside it, drive verify_region_table directly with altered texts,
 * and run the export through dispatch_command.
 */
#include "vorelith/exchange/exporter.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "support/exchange_test_files.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using testing_files::file_text;
using testing_files::fixture_text;
using testing_files::TempFolder;
using testing_files::write_text;

// Power and derating default to 1, and the id is "id-" plus the name, made before the name is
// moved from.
DieRegion region(std::string name, std::vector<Point2D> vertices) {
  DieRegion r;
  r.id = "id-" + name;
  r.name = std::move(name);
  r.polygon.vertices = std::move(vertices);
  r.dynamic_power_w = 1;
  r.derating_factor = 1;
  r.color = "#4285F4";
  return r;
}

// A 1 mm square with its lower-left corner at (x_m, y_m), listed counter-clockwise.
DieRegion square(std::string name, double x_m, double y_m) {
  return region(std::move(name),
                {{x_m, y_m}, {x_m + 0.001, y_m}, {x_m + 0.001, y_m + 0.001}, {x_m, y_m + 0.001}});
}

// The three regions of the expected tables: a clockwise rectangle with a vertex in the middle of an edge,
// a heptagon that does not start at its lowest vertex, and a triangle without a model.
VorelithProject table_project() {
  VorelithProject project = default_project();
  // The second model's name holds a comma, so its cell in the table has to be quoted.
  project.leakage_models = {AnalyticalLeakageModel{"m1", "SM_Array", 298.15, 3.2, 1.85, 0.018, 473.15},
                            AnalyticalLeakageModel{"m2", "IO, PHY", 298.15, 1.1, 1.6, 0.012, 473.15}};

  DieRegion core =
      region("Core,A", {{0.003, 0.002}, {0.003, 0.001}, {0.002, 0.001}, {0.001, 0.001}, {0.001, 0.002}});
  core.dynamic_power_w = 2.5;
  core.derating_factor = 0.9;
  core.leakage_model_id = "m1";
  core.priority = 1;
  core.goal_mode = GoalMode::monitoring;
  core.average_temperature_goal_k = 358.15;

  DieRegion cache = region("Cache \"L2\"", {{0.004, 0.001},
                                            {0.007, 0.001},
                                            {0.008, 0.002},
                                            {0.008, 0.004},
                                            {0.006, 0.005},
                                            {0.004, 0.005},
                                            {0.003, 0.003}});
  // Negative zero power, which the number helpers write as "0" without a sign.
  cache.dynamic_power_w = -0.0;
  cache.leakage_model_id = "m2";
  cache.leakage_power_at_t0_override_w = 0.75;
  cache.priority = -3;
  cache.goal_mode = GoalMode::off;  // its stored goals are not written
  cache.average_temperature_goal_k = 350;
  cache.maximum_temperature_goal_k = 360;

  // An x of -1e-12 rounds to 0 at either precision, while a power of 4e-7 rounds to 0 only at six
  // decimals, as NumberTexts shows; the import test reads this vertex back with x exactly 0.
  DieRegion pad = region("Pad", {{-1e-12, 0.006}, {0.002, 0.006}, {0.001, 0.007}});
  pad.dynamic_power_w = 0.0000004;
  pad.derating_factor = 0.5;
  pad.goal_mode = GoalMode::convergence;
  // 273.1499999 K lies 1e-7 below 0 Celsius, a difference that nine decimals keep and six round
  // away.
  pad.average_temperature_goal_k = 273.1499999;
  pad.maximum_temperature_goal_k = 373.15;

  project.regions = {core, cache, pad};
  return project;
}

TEST(CsvExport, DefaultOptionsWriteTheExpectedTable) {
  TempFolder folder;
  const auto path = (folder / "table.csv").string();
  // Default options produce the CR LF table with a header, matching regions_crlf.csv byte for
  // byte.
  const auto result = export_csv(table_project(), path, ExportOptions{});
  ASSERT_TRUE(result) << export_error_text(result.error());

  const std::string expected = fixture_text("regions_crlf.csv");
  EXPECT_EQ(file_text(path), expected);
  EXPECT_EQ(result->region_count, 3u);
  // Seven vertex columns match the cache's seven vertices, the most of any region.
  EXPECT_EQ(result->vertex_columns, 7u);
  EXPECT_EQ(result->bytes_written, expected.size());
  EXPECT_EQ(result->file_path, path);
  // After a successful export only the table itself is in the folder.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"table.csv"});
}

TEST(CsvExport, LfWithoutHeaderInKelvinWithRingCountAndEmptyFlag) {
  TempFolder folder;
  const auto path = (folder / "table.csv").string();
  ExportOptions options;
  // An empty vertex flag, ring counts in the polygons column, LF endings, no header and kelvin
  // goals all differ from the defaults checked above.
  options.vertex_flag = "";
  options.polygons_column = PolygonsColumnMode::ring_count;
  options.line_ending = LineEnding::lf;
  options.include_header = false;
  options.temperature_unit = TempUnit::kelvin;
  const auto result = export_csv(table_project(), path, options);
  ASSERT_TRUE(result) << export_error_text(result.error());
  EXPECT_EQ(file_text(path), fixture_text("regions_lf_kelvin.csv"));
}

TEST(CsvExport, HeaderHasTheFixedCellsThenOneCellPerVertexColumn) {
  TempFolder folder;
  const auto path = (folder / "t.csv").string();
  VorelithProject project = default_project();
  project.regions = {square("A", 0.001, 0.001)};
  ASSERT_TRUE(export_csv(project, path, ExportOptions{}));
  const std::string text = file_text(path);
  // Default options end lines with CR LF, so the header is the text up to the first "\r\n".
  const std::string header = text.substr(0, text.find("\r\n"));
  // The fixed cells take 159 bytes, then the 4-vertex square adds ",vert1" to ",vert4".
  EXPECT_EQ(header.size(), 159u + std::string(",vert1,vert2,vert3,vert4").size());
  EXPECT_EQ(header.substr(159), ",vert1,vert2,vert3,vert4");
}

// Expected texts of format_fixed6 and format_fixed9 for one value.
struct FixedCase {
  double value;
  const char* six;
  const char* nine;
};

TEST(CsvExport, NumberTexts) {
  // Trailing zeros and a bare point are dropped, anything that rounds to zero is written "0"
  // without a sign, 0.1 + 0.2 prints as 0.3, 273.1499999 - 273.15 is about -1e-7 so only nine
  // decimals keep it, and 1e21 is written with all its digits rather than an exponent.
  const FixedCase cases[] = {
      {1.5, "1.5", "1.5"},
      {100, "100", "100"},
      {0, "0", "0"},
      {-0.0, "0", "0"},
      {0.0000004, "0", "0.0000004"},
      {-0.0000001, "0", "-0.0000001"},
      {-1e-12, "0", "0"},
      {273.1499999 - 273.15, "0", "-0.0000001"},
      {0.1 + 0.2, "0.3", "0.3"},
      {-2.0000005, "-2.000001", "-2.0000005"},  // the double lies just above 2.0000005 in magnitude
      {1e21, "1000000000000000000000", "1000000000000000000000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_fixed6(c.value), c.six) << c.value;
    EXPECT_EQ(format_fixed9(c.value), c.nine) << c.value;
  }
}

TEST(CsvExport, QuotesOnlyTextsThatNeedIt) {
  // Only a comma, a double quote, LF or CR cause quoting; a semicolon, space or single quote do
  // not, an empty text stays empty, and inner quotes are doubled.
  EXPECT_EQ(csv_quote_field("Core A"), "Core A");
  EXPECT_EQ(csv_quote_field(""), "");
  EXPECT_EQ(csv_quote_field("a;b 'c'"), "a;b 'c'");
  EXPECT_EQ(csv_quote_field("a,b"), "\"a,b\"");
  EXPECT_EQ(csv_quote_field("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csv_quote_field("a\nb"), "\"a\nb\"");
  EXPECT_EQ(csv_quote_field("a\rb"), "\"a\rb\"");
}

// A name with LF becomes CR LF inside its quotes under "crlf", so the read-back finds another name.
TEST(CsvExport, ReadBackMismatchKeepsTheEarlierFile) {
  TempFolder folder;
  const auto path = folder / "t.csv";
  // The earlier content lets the test see that a failed export leaves the file as it was.
  write_text(path, "earlier table");
  VorelithProject project = default_project();
  project.regions = {square("two\nlines", 0.001, 0.001)};

  const auto result = export_csv(project, path.string(), ExportOptions{});
  ASSERT_FALSE(result);
  // The error names the region, the field, the expected value and the value read back.
  EXPECT_EQ(
      export_error_text(result.error()),
      "Round-trip verification failed: region two\nlines field Name, expected two\nlines, got two\r\nlines");
  EXPECT_EQ(file_text(path), "earlier table");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"t.csv"});

  ExportOptions lf;
  lf.line_ending = LineEnding::lf;
  // With LF endings the name reads back unchanged, so the export succeeds and overwrites the
  // earlier file.
  EXPECT_TRUE(export_csv(project, path.string(), lf));

  ExportOptions unverified;
  // Turning verification off writes the table even though its name reads back altered.
  unverified.verify_roundtrip = false;
  ASSERT_TRUE(export_csv(project, path.string(), unverified));
  EXPECT_NE(file_text(path).find("\"two\r\nlines\""), std::string::npos);
}

TEST(CsvExport, RejectsAVertexFlagThatWouldBreakTheCells) {
  TempFolder folder;
  const auto path = folder / "t.csv";
  write_text(path, "earlier table");
  VorelithProject project = default_project();
  project.regions = {square("A", 0.001, 0.001)};
  // Each flag holds a comma, a double quote, a CR or an LF; all five are refused and the earlier
  // file stays.
  for (const char* flag : {",", "1,2", "\"", "a\rb", "\n"}) {
    ExportOptions options;
    options.vertex_flag = flag;
    const auto result = export_csv(project, path.string(), options);
    ASSERT_FALSE(result) << flag;
    EXPECT_EQ(export_error_text(result.error()), "Vertex flag cannot contain commas, quotes or line breaks");
  }
  EXPECT_EQ(file_text(path), "earlier table");

  ExportOptions spaced;
  spaced.vertex_flag = "1 extra";
  ASSERT_TRUE(export_csv(project, path.string(), spaced));
  // A flag with a space is accepted and follows the two coordinates inside the vertex cell.
  EXPECT_NE(file_text(path).find(",0.001 0.001 1 extra,"), std::string::npos);
}

TEST(CsvExport, ValidationErrorsAndWriteFailuresTouchNoFile) {
  TempFolder folder;
  VorelithProject invalid = default_project();
  // An empty name fails validation and a missing parent folder fails the write; neither leaves a
  // file.
  invalid.regions = {square("", 0.001, 0.001)};
  const auto refused = export_csv(invalid, (folder / "t.csv").string(), ExportOptions{});
  ASSERT_FALSE(refused);
  EXPECT_EQ(export_error_text(refused.error()), "Export validation failed");

  VorelithProject valid = default_project();
  valid.regions = {square("A", 0.001, 0.001)};
  const auto missing = export_csv(valid, (folder / "no/t.csv").string(), ExportOptions{});
  ASSERT_FALSE(missing);
  EXPECT_EQ(export_error_text(missing.error()), "No such file or directory (os error 2)");
  EXPECT_TRUE(folder.names().empty());
}

// A text to verify and the error it must give, or nullptr when it must pass.
struct ReadBackCase {
  const char* what;
  std::string text;  // the table as read back, header included
  const char* error;
};

class ReadBackCheck : public testing::TestWithParam<ReadBackCase> {};

// Two squares written as "A" (priority 5) and "B"; each case alters the text that is read back.
TEST_P(ReadBackCheck, ReportsTheFirstDifference) {
  const auto& c = GetParam();
  DieRegion a = square("A", 0.001, 0.002);
  a.priority = 5;
  const std::vector<DieRegion> regions = {a, square("B", 0.003, 0.002)};
  // The last argument says the first record is a header to skip.
  const auto result = verify_region_table(c.text, regions, true);
  if (c.error == nullptr) {
    EXPECT_TRUE(result) << c.what << ": " << export_error_text(result.error());
    return;
  }
  ASSERT_FALSE(result) << c.what;
  EXPECT_EQ(export_error_text(result.error()), c.error) << c.what;
}

const std::string kHeader = "header\r\n";
// Each row is the name, polygon count 4, four empty cells, priority, goal Off, four empty cells
// and four vertex cells with flag 1; substr(1) drops the name and substr(9) drops everything up to
// the priority, so cases can swap those cells.
const std::string kRowA = "A,4,,,,,5,Off,,,,,0.001 0.002 1,0.002 0.002 1,0.002 0.003 1,0.001 0.003 1\r\n";
const std::string kRowB = "B,4,,,,,0,Off,,,,,0.003 0.002 1,0.004 0.002 1,0.004 0.003 1,0.003 0.003 1\r\n";

// The cases show trailing line ends are ignored but a blank record inside counts as a row, an
// unparseable priority or vertex piece reads as 0, empty cells between vertices are skipped, a
// one-piece cell is no vertex, vertices may differ by up to 1e-9, and record numbers count the
// header as record 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBackCheck,
    testing::Values(
        ReadBackCase{"as written", kHeader + kRowA + kRowB, nullptr},
        ReadBackCase{"extra line ends at the end are ignored", kHeader + kRowA + kRowB + "\r\n\n", nullptr},
        ReadBackCase{"a row missing", kHeader + kRowA,
                     "Round-trip verification failed: region all field row_count, expected 2, got 1"},
        ReadBackCase{"a blank record counts", kHeader + kRowA + "\r\n" + kRowB,
                     "Round-trip verification failed: region all field row_count, expected 2, got 3"},
        ReadBackCase{"another name", kHeader + "C" + kRowA.substr(1) + kRowB,
                     "Round-trip verification failed: region A field Name, expected A, got C"},
        ReadBackCase{"priority that is no integer reads as 0",
                     kHeader + "A,4,,,,,five" + kRowA.substr(9) + kRowB,
                     "Round-trip verification failed: region A field Priority, expected 5, got 0"},
        ReadBackCase{"a short record has priority 0 and no vertices", kHeader + "A,4\r\n" + kRowB,
                     "Round-trip verification failed: region A field Priority, expected 5, got 0"},
        ReadBackCase{"a cell of one piece is no vertex",
                     kHeader + kRowA.substr(0, kRowA.size() - 2) + ",7\r\n" + kRowB, nullptr},
        ReadBackCase{"a vertex missing",
                     kHeader + kRowA + "B,4,,,,,0,Off,,,,,0.003 0.002 1,,0.004 0.003 1\r\n",
                     "Round-trip verification failed: region B field vertex_count, expected 4, got 2"},
        ReadBackCase{
            "a vertex moved by more than 1e-9",
            kHeader + kRowA +
                "B,4,,,,,0,Off,,,,,0.003 0.002 1,0.0040000011 0.002 1,0.004 0.003 1,0.003 0.003 1\r\n",
            "Round-trip verification failed: region B field vert2, expected 0.004 0.002, got 0.0040000011 "
            "0.002"},
        ReadBackCase{
            "a vertex moved by less than 1e-9",
            kHeader + kRowA +
                "B,4,,,,,0,Off,,,,,0.003 0.002 1,0.0040000009 0.002 1,0.004 0.003 1,0.003 0.003 1\r\n",
            nullptr},
        ReadBackCase{
            "a piece that is no number reads as 0",
            kHeader + kRowA + "B,4,,,,,0,Off,,,,,x 0.002 1,0.004 0.002 1,0.004 0.003 1,0.003 0.003 1\r\n",
            "Round-trip verification failed: region B field vert1, expected 0.003 0.002, got 0 0.002"},
        ReadBackCase{"an unterminated quote", kHeader + kRowA + "\"B,4\r\n",
                     "CSV error: record 3: unterminated quoted field"}),
    testing_cases::name_by_what);

// Many rows are compared on several threads: the first row that differs, in table order, is reported.
TEST(CsvExport, ReadBackOfManyRowsReportsTheFirstDifferentRow) {
  std::vector<DieRegion> regions;
  std::string text = kHeader;
  // 2000 copies of square B named R0 to R1999; rows 900 and 1500 are written as "X", so only names
  // differ.
  for (int k = 0; k < 2000; ++k) {
    DieRegion b = square("B", 0.003, 0.002);
    b.name = "R" + std::to_string(k);
    regions.push_back(b);
    const std::string name = k == 1500 || k == 900 ? "X" : b.name;
    text += name + kRowB.substr(1);
  }
  const auto result = verify_region_table(text, regions, true);
  ASSERT_FALSE(result);
  // Row 900 is reported although row 1500 also differs.
  EXPECT_EQ(export_error_text(result.error()),
            "Round-trip verification failed: region R900 field Name, expected R900, got X");
}

TEST(CsvExport, ReadBackWithoutHeaderReadsEveryRecord) {
  const std::vector<DieRegion> regions = {square("A", 0.001, 0.002)};
  // Without a header the only line is compared as a row, and an LF ending is accepted.
  EXPECT_TRUE(verify_region_table(
      "A,4,,,,,0,Off,,,,,0.001 0.002 1,0.002 0.002 1,0.002 0.003 1,0.001 0.003 1\n", regions, false));
}

TEST(CsvExport, AnswersThroughTheCommand) {
  TempFolder folder;
  const auto path = (folder / "t.csv").string();
  VorelithProject project = default_project();
  project.regions = {square("A", 0.001, 0.001)};
  // args is left open so each call appends its options and the closing brace.
  const std::string args = R"({"project":)" + to_json(project) + R"(,"path":)" + to_json(path);

  // Every option key may be left out.
  const Answer ok = dispatch_command("vorelith_export_csv", args + R"(,"options":{}})");
  EXPECT_EQ(ok.status, Answer::Status::ok);
  EXPECT_EQ(ok.json, R"({"regionCount":1,"vertexColumns":4,"bytesWritten":)" +
                         std::to_string(file_text(path).size()) + R"(,"filePath":)" + to_json(path) + "}");

  // Option keys are camelCase; the refused flag comes back as a rejection of kind "export".
  const Answer refused = dispatch_command("vorelith_export_csv", args + R"(,"options":{"vertexFlag":","}})");
  EXPECT_EQ(refused.status, Answer::Status::rejected);
  EXPECT_EQ(refused.json,
            R"({"kind":"export","message":"Vertex flag cannot contain commas, quotes or line breaks"})");
}

}  // namespace
}  // namespace vorelith

/*
 * Tests export_ecxml, which writes a project's die and regions as an XML document and returns the
 * region count, bytes written, path and warnings. Each test builds a project with die_project and
 * region, exports into its own TempFolder, then compares the file with a fixture, searches its
 * text, or parses it back with pugixml. The cases cover the bounding-box warning for outlines that
 * are no axis-aligned rectangle, locations measured from the die centre, non-finite power,
 * escaping of names, failures that leave no file, and the same export through dispatch_command.
 */
#include "vorelith/exchange/ecxml_exporter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <pugixml.hpp>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_files::file_text;
using testing_files::fixture_text;
using testing_files::TempFolder;

// Builds a region whose id is "id-" plus its name; the id is made before the name is moved from,
// so swapping those two lines would read a moved-from string.
DieRegion region(std::string name, std::vector<Point2D> vertices, double power_w = 1, double derating = 1) {
  DieRegion r;
  r.id = "id-" + name;
  r.name = std::move(name);
  r.polygon.vertices = std::move(vertices);
  r.dynamic_power_w = power_w;
  r.derating_factor = derating;
  r.color = "#4285F4";
  return r;
}

// A die of 10 x 8 x 0.5 mm at the origin.
VorelithProject die_project(std::vector<DieRegion> regions) {
  VorelithProject project = default_project();
  // The project and die names hold XML special characters, so the fixture and the read-back both
  // check their escaping.
  project.project_name = "A & B <1>";
  project.die = Die{"Die \"main\"", 0.010, 0.008, 0.0005, 0, 0};
  project.regions = std::move(regions);
  return project;
}

// Six vertices tracing an L inside the box from (4, 1) to (8, 4) mm; it is no rectangle, so each
// export of it warns once and writes that box.
const std::vector<Point2D> kLShape = {{0.004, 0.001}, {0.008, 0.001}, {0.008, 0.002},
                                      {0.005, 0.002}, {0.005, 0.004}, {0.004, 0.004}};

TEST(EcxmlExport, WritesTheWholeDocument) {
  TempFolder folder;
  const auto path = (folder / "die.ecxml").string();
  // A clockwise rectangle from (1, 1) mm to (3, 2) mm with a vertex in the middle of its lower edge.
  const auto project = die_project({
      region("O'Brien", {{0.001, 0.002}, {0.003, 0.002}, {0.003, 0.001}, {0.002, 0.001}, {0.001, 0.001}}, 2,
             0.5),
      region("L-shape", kLShape, 1.5, 0.5),
  });

  const auto result = export_ecxml(project, path);

  ASSERT_TRUE(result) << export_error_text(result.error());
  const std::string expected = fixture_text("die_regions.ecxml");
  EXPECT_EQ(file_text(path), expected);
  EXPECT_EQ(result->region_count, 2u);
  // bytes_written equals the fixture's length, so it counts the bytes of the whole file.
  EXPECT_EQ(result->bytes_written, expected.size());
  EXPECT_EQ(result->file_path, path);
  // Only the L-shape warns: a clockwise rectangle with an extra vertex on one edge still counts as
  // axis-aligned.
  EXPECT_EQ(result->warnings, std::vector<std::string>{
                                  "Region \"L-shape\" is not axis-aligned; exported using its bounding box"});

  pugi::xml_document document;
  // Parsing the fixture back shows the escaped names read as the project holds them, ampersand and
  // apostrophe included.
  ASSERT_TRUE(document.load_string(expected.c_str()));
  EXPECT_STREQ(document.child("neutralXML").child("name").text().get(), "A & B <1>");
  EXPECT_STREQ(
      document.child("neutralXML").child("geometry").child("source2dBlock").child("name").text().get(),
      "O'Brien");
}

struct OutlineCase {
  const char* what;
  std::vector<Point2D> outline;
  bool warned;
};

TEST(EcxmlExport, WarnsAboutOutlinesThatAreNoAxisAlignedRectangle) {
  // The second case moves two corners by 5e-13 m, inside the 1e-12 m tolerance, and stays
  // unwarned; the turned square warns although its bounding box is axis-aligned.
  const OutlineCase cases[] = {
      {"rectangle", {{0.001, 0.001}, {0.002, 0.001}, {0.002, 0.003}, {0.001, 0.003}}, false},
      {"corners within 1e-12 m",
       {{0.001, 0.001}, {0.002, 0.001 + 5e-13}, {0.002, 0.003}, {0.001 - 5e-13, 0.003}},
       false},
      {"square turned by 45 degrees", {{0.002, 0.001}, {0.003, 0.002}, {0.002, 0.003}, {0.001, 0.002}}, true},
      {"trapezoid", {{0.001, 0.001}, {0.003, 0.001}, {0.0025, 0.002}, {0.0015, 0.002}}, true},
      {"triangle", {{0.001, 0.001}, {0.003, 0.001}, {0.002, 0.002}}, true},
      {"L-shape", kLShape, true},
  };
  for (const auto& c : cases) {
    // A fresh folder per case, so each export writes into an empty folder.
    TempFolder folder;
    const auto result = export_ecxml(die_project({region("R", c.outline)}), (folder / "d.ecxml").string());
    ASSERT_TRUE(result) << c.what << ": " << export_error_text(result.error());
    EXPECT_EQ(result->warnings.size(), c.warned ? 1u : 0u) << c.what;
  }
}

// Locations are the absolute coordinate minus half the die size: the die corner gives 0.001 -
// 0.010 / 2 = -0.004 and 0.002 - 0.008 / 2 = -0.002, and the region's corner (0.002, 0.003) plus
// the origin gives 0.003 - 0.005 = -0.002 and 0.005 - 0.004 = 0.001, each written with fifteen
// decimals.
TEST(EcxmlExport, CountsFromTheDieCentreWhateverItsOrigin) {
  TempFolder folder;
  const auto path = (folder / "d.ecxml").string();
  auto project = die_project({region("R", {{0.002, 0.003}, {0.004, 0.003}, {0.004, 0.004}, {0.002, 0.004}})});
  project.die.origin_x_m = 0.001;
  project.die.origin_y_m = 0.002;
  ASSERT_TRUE(export_ecxml(project, path));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  const auto geometry = document.child("neutralXML").child("geometry");
  EXPECT_STREQ(geometry.child("solid3dBlock").child("location").child("x").text().get(),
               "-0.004000000000000");
  EXPECT_STREQ(geometry.child("solid3dBlock").child("location").child("y").text().get(),
               "-0.002000000000000");
  EXPECT_STREQ(geometry.child("source2dBlock").child("location").child("x").text().get(),
               "-0.002000000000000");
  EXPECT_STREQ(geometry.child("source2dBlock").child("location").child("y").text().get(),
               "0.001000000000000");
}

TEST(EcxmlExport, PowerThatIsNotFiniteIsWrittenAsZero) {
  TempFolder folder;
  const auto path = (folder / "d.ecxml").string();
  // Derating 10 takes the power 1e308 past the range of a double; the searched text ends at the
  // closing tag, so the zero found is the region's own last field.
  ASSERT_TRUE(export_ecxml(die_project({region("R", kLShape, 1e308, 10)}), path));
  EXPECT_NE(
      file_text(path).find("<powerDissipation>0.000000000000000</powerDissipation>\n    </source2dBlock>"),
      std::string::npos);
}

TEST(EcxmlExport, NamesReadBackAsTheProjectHoldsThem) {
  TempFolder folder;
  const auto path = (folder / "d.ecxml").string();
  auto project = die_project({region("tab\there\r\nand \"quotes\"", kLShape)});
  // The length 16 keeps the embedded NUL, where a constructor from the bare literal would stop;
  // BEL, NUL and U+FFFF cannot appear in XML 1.0 and read back dropped.
  project.project_name = std::string("bell\x07 nul\0 ok\uFFFF", 16);
  ASSERT_TRUE(export_ecxml(project, path));
  // The CR is written as a character reference because XML parsers turn a literal CR LF into LF;
  // tab and LF stay literal and quotes become &quot;.
  EXPECT_NE(file_text(path).find("<name>tab\there&#13;\nand &quot;quotes&quot;</name>"), std::string::npos);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  EXPECT_STREQ(document.child("neutralXML").child("name").text().get(), "bell nul ok");
  EXPECT_STREQ(
      document.child("neutralXML").child("geometry").child("source2dBlock").child("name").text().get(),
      "tab\there\r\nand \"quotes\"");
}

TEST(EcxmlExport, ValidationErrorsAndWriteFailuresTouchNoFile) {
  TempFolder folder;
  // An empty region name fails validation and nothing is written.
  const auto refused = export_ecxml(die_project({region("", kLShape)}), (folder / "d.ecxml").string());
  ASSERT_FALSE(refused);
  EXPECT_EQ(export_error_text(refused.error()), "Export validation failed");

  const auto missing = export_ecxml(die_project({region("R", kLShape)}), (folder / "no/d.ecxml").string());
  ASSERT_FALSE(missing);
  // A missing parent folder yields the system error text; names() being empty afterwards shows
  // neither failure left any file.
  EXPECT_EQ(export_error_text(missing.error()), "No such file or directory (os error 2)");
  EXPECT_TRUE(folder.names().empty());
}

TEST(EcxmlExport, AnswersThroughTheCommand) {
  TempFolder folder;
  const auto path = (folder / "d.ecxml").string();
  // The command takes the project and path as JSON and answers with the result under camelCase
  // keys.
  const Answer ok = dispatch_command(
      "vorelith_export_ecxml",
      R"({"project":)" + to_json(die_project({region("R", kLShape)})) + R"(,"path":)" + to_json(path) + "}");
  EXPECT_EQ(ok.status, Answer::Status::ok);
  EXPECT_EQ(ok.json,
            R"({"regionCount":1,"bytesWritten":)" + std::to_string(file_text(path).size()) +
                R"(,"filePath":)" + to_json(path) +
                R"(,"warnings":["Region \"R\" is not axis-aligned; exported using its bounding box"]})");

  // A project with no regions is rejected with kind "export" and the same validation text.
  const Answer refused =
      dispatch_command("vorelith_export_ecxml",
                       R"({"project":)" + to_json(die_project({})) + R"(,"path":)" + to_json(path) + "}");
  EXPECT_EQ(refused.status, Answer::Status::rejected);
  EXPECT_EQ(refused.json, R"({"kind":"export","message":"Export validation failed"})");
}

}  // namespace
}  // namespace vorelith

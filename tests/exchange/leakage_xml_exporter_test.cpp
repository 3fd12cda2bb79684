/*
 * Tests export_leakage_xml and format_leakage_number through files written into a TempFolder, then
 * read back as text, as a pugixml document, and through the dispatch command. The whole-document
 * case compares the output byte for byte with a fixture. Other cases cover an empty point table,
 * escaping of names and ids, dropping of characters XML cannot hold, refusing a project with no
 * models, replacing an existing file and reporting a missing folder. project_with supplies the
 * models and analytical fixes every number, so cases differ only by id and name.
 */
#include "vorelith/exchange/leakage_xml_exporter.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <pugixml.hpp>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_files::file_text;
using testing_files::fixture_text;
using testing_files::TempFolder;

AnalyticalLeakageModel analytical(std::string id, std::string name) {
  return AnalyticalLeakageModel{std::move(id), std::move(name), 298.15, 3.2, 1.85, 0.018, 473.15};
}

// No regions at all, so validation would report an error: this export is not gated by it.
VorelithProject project_with(std::vector<LeakageModel> models) {
  VorelithProject project = default_project();
  project.leakage_models = std::move(models);
  return project;
}

TEST(LeakageXmlExport, WritesTheWholeDocument) {
  TempFolder folder;
  const auto path = (folder / "models.xml").string();
  const VorelithProject project = project_with({
      analytical("a1b2", "SM_Array"),
      TableLeakageModel{
          "t-1", "IO_Table", 298.15, 1.1, {{298.15, 1}, {373.15, 2.5}}, Extrapolation::linear, 473.15},
      TableLeakageModel{"t-2", "Short", 300, 1, {{300, 1}}, Extrapolation::clamp, 400},
  });

  const auto result = export_leakage_xml(project, path);

  // On failure the message shows the exporter's own error text, not just a false result.
  ASSERT_TRUE(result) << export_error_text(result.error());
  const std::string expected = fixture_text("leakage_models.xml");
  EXPECT_EQ(file_text(path), expected);
  EXPECT_EQ(result->model_count, 3u);
  // bytes_written must equal the fixture's length, so the count covers the whole file.
  EXPECT_EQ(result->bytes_written, expected.size());
  EXPECT_EQ(result->file_path, path);
  // Only "Short", with one point, warns; the two-point table and the analytical model raise no
  // warning.
  EXPECT_EQ(result->warnings,
            std::vector<std::string>{"Leakage model \"Short\" has fewer than 2 table points"});
  // The folder holds only the target file, so no side file is left behind.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"models.xml"});

  pugi::xml_document document;
  ASSERT_TRUE(document.load_string(expected.c_str()));
  const auto outer = document.child("Tables").child("LeakageModel");
  // Every model becomes its own LeakageModel element nested inside an outer LeakageModel under
  // Tables: three models give three children.
  EXPECT_EQ(std::distance(outer.children("LeakageModel").begin(), outer.children("LeakageModel").end()), 3);
}

TEST(LeakageXmlExport, TableWithoutPointsHasAnEmptyPowerList) {
  TempFolder folder;
  const auto path = (folder / "m.xml").string();
  const auto result = export_leakage_xml(
      project_with({TableLeakageModel{"t", "T", 300, 1, {}, Extrapolation::clamp, 400}}), path);
  ASSERT_TRUE(result);
  // An empty table still exports and gets the same fewer-than-two-points warning.
  EXPECT_EQ(result->warnings.size(), 1u);
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  const auto model = document.child("Tables").child("LeakageModel").child("LeakageModel");
  EXPECT_STREQ(model.attribute("UnitlessLeakagePower").value(), "");
}

struct NumberCase {
  double value;
  const char* text;
};

TEST(LeakageXmlExport, NumberTexts) {
  // The cases show at most twelve decimals with correct rounding and trailing zeros dropped: 0.1 +
  // 0.2 is 0.30000000000000004, rounds to 0.300000000000 and is written "0.3". NaN and infinities
  // come out as "0".
  const NumberCase cases[] = {
      {0.1 + 0.2, "0.3"},
      {100, "100"},
      {1e-13, "0"},
      {-1e-13, "-0"},  // a negative value that rounds to zero keeps its sign here
      {-0.0, "-0"},
      {1e-12, "0.000000000001"},
      {-2.5, "-2.5"},
      {5e-13, "0"},  // correctly rounded: the double nearest 5e-13 lies just below it
      {1e20, "100000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {-std::numeric_limits<double>::infinity(), "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_leakage_number(c.value), c.text) << c.value;
}

TEST(LeakageXmlExport, NamesAndIdsReadBackAsTheProjectHoldsThem) {
  TempFolder folder;
  const auto path = (folder / "m.xml").string();
  const std::string name = "Tom's \"fast\" <A&B>\tx\ny\rz";
  const std::string id = "id<1>&\"'\n";
  ASSERT_TRUE(export_leakage_xml(project_with({analytical(id, name)}), path));

  const std::string text = file_text(path);
  EXPECT_NE(text.find("Material_Name=\"Tom's &quot;fast&quot; &lt;A&amp;B&gt;&#9;x&#10;y&#13;z\""),
            std::string::npos);
  // In text content only <, > and & are escaped: quotes, apostrophe and the line feed stay raw,
  // and a CRLF line break follows the id.
  EXPECT_NE(text.find(">id&lt;1&gt;&amp;\"'\n\r\n"), std::string::npos);

  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  const auto model = document.child("Tables").child("LeakageModel").child("LeakageModel");
  EXPECT_EQ(std::string(model.attribute("Material_Name").value()), name);
  // The element's text continues past the id with the line break, so only the id's length is
  // compared.
  EXPECT_EQ(std::string(model.text().get()).substr(0, id.size()), id);
}

TEST(LeakageXmlExport, ForbiddenCharactersAreLeftOut) {
  TempFolder folder;
  const auto path = (folder / "m.xml").string();
  // The literals are split so that "\x01" and "\x1f" end before the next letter; the explicit
  // length keeps the embedded null that would otherwise end the name.
  ASSERT_TRUE(export_leakage_xml(project_with({analytical("i\x01"
                                                          "d",
                                                          std::string("a\0b\x1f"
                                                                      "c\uFFFE",
                                                                      9))}),
                                 path));
  pugi::xml_document document;
  ASSERT_TRUE(document.load_file(path.c_str()));
  const auto model = document.child("Tables").child("LeakageModel").child("LeakageModel");
  // The null, control and U+FFFE characters are dropped and the readable letters kept, giving
  // "abc".
  EXPECT_STREQ(model.attribute("Material_Name").value(), "abc");
  // The control character inside the id is dropped, so the text starts with "id".
  EXPECT_EQ(std::string(model.text().get()).substr(0, 2), "id");
}

TEST(LeakageXmlExport, NoModelsWritesNothing) {
  TempFolder folder;
  const auto path = folder / "m.xml";
  const auto result = export_leakage_xml(project_with({}), path.string());
  ASSERT_FALSE(result);
  EXPECT_EQ(export_error_text(result.error()), "Project has no leakage models to export");
  // Refusing happens before any file is opened: the folder stays empty.
  EXPECT_TRUE(folder.names().empty());
}

TEST(LeakageXmlExport, ReplacesAnEarlierFileAndFailsWithTheSystemText) {
  TempFolder folder;
  const auto path = folder / "m.xml";
  testing_files::write_text(path, "old content that is longer than nothing");
  ASSERT_TRUE(export_leakage_xml(project_with({analytical("a", "A")}), path.string()));
  // rfind at position 0 tests a prefix: the new file starts with "<Tables>", not with the longer
  // old content.
  EXPECT_EQ(file_text(path).rfind("<Tables>", 0), 0u);

  const auto missing =
      export_leakage_xml(project_with({analytical("a", "A")}), (folder / "no/m.xml").string());
  ASSERT_FALSE(missing);
  // A missing folder fails with the system's message, and nothing new appears in the temp folder.
  EXPECT_EQ(export_error_text(missing.error()), "No such file or directory (os error 2)");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"m.xml"});
}

TEST(LeakageXmlExport, AnswersThroughTheCommand) {
  TempFolder folder;
  const auto path = (folder / "m.xml").string();
  const std::string project = to_json(project_with({analytical("a", "A")}));
  const std::string path_json = to_json(path);

  const Answer ok = dispatch_command("vorelith_export_leakage_xml",
                                     R"({"project":)" + project + R"(,"path":)" + path_json + "}");
  EXPECT_EQ(ok.status, Answer::Status::ok);
  // The command answers with camelCase keys in the order modelCount, bytesWritten, filePath,
  // warnings.
  EXPECT_EQ(ok.json, R"({"modelCount":1,"bytesWritten":)" + std::to_string(file_text(path).size()) +
                         R"(,"filePath":)" + path_json + R"(,"warnings":[]})");

  const Answer failed =
      dispatch_command("vorelith_export_leakage_xml",
                       R"({"project":)" + to_json(project_with({})) + R"(,"path":)" + path_json + "}");
  EXPECT_EQ(failed.status, Answer::Status::rejected);
  // Export errors come back rejected, with kind "export" and the same message text.
  EXPECT_EQ(failed.json, R"({"kind":"export","message":"Project has no leakage models to export"})");
}

}  // namespace
}  // namespace vorelith

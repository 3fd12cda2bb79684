#include "vorelith/text/csv_reader.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

struct CsvCase {
  const char* what;
  std::string text;
  std::vector<CsvRecord> records;
};

class CsvReading : public testing::TestWithParam<CsvCase> {};

TEST_P(CsvReading, GivesTheRecords) {
  const auto& c = GetParam();
  const auto table = read_csv(c.text);
  ASSERT_TRUE(table) << c.what << ": " << table.error().message;
  EXPECT_EQ(table->records, c.records) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    testing::Values(
        CsvCase{"empty text", "", {}}, CsvCase{"fields are not trimmed", " a , b ", {{" a ", " b "}}},
        CsvCase{"every record end", "a\rb\nc\r\nd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        CsvCase{"final record end starts nothing", "a,b\r\n", {{"a", "b"}}},
        CsvCase{"blank lines are records", "a\n\nb\n", {{"a"}, {""}, {"b"}}},
        CsvCase{"quoted comma, quote and line break", "\"x,\"\"y\"\"\r\nz\",2", {{"x,\"y\"\r\nz", "2"}}},
        CsvCase{"empty fields", ",,", {{"", "", ""}}},
        CsvCase{"records of any length", "a\nb,c,d", {{"a"}, {"b", "c", "d"}}},
        CsvCase{"quote inside an unquoted field is literal", "a\"b", {{"a\"b"}}}),
    testing_cases::name_by_what);

TEST(CsvReader, UnterminatedQuoteIsAnError) {
  const auto records = read_csv("a\n\"open,field");
  ASSERT_FALSE(records);
  EXPECT_EQ(records.error().message, "CSV error: record 2: unterminated quoted field");
}

// Runs are scanned many bytes at a time: a separator, record end or quote is found at any offset, in a
// text's last bytes as before them.
TEST(CsvReader, FindsEachSpecialCharacterAtAnyOffsetInALongRun) {
  for (std::size_t before = 1; before < 140; ++before) {
    const std::string a(before, 'a');
    const std::string b(before % 2 == 0 ? 11 : 70, 'b');
    const std::string with_quote = a + "\"" + b;  // a quote inside a plain field is literal
    const std::vector<std::pair<std::string, std::vector<CsvRecord>>> cases = {
        {a + "," + b, {{a, b}}},
        {a + "\n" + b, {{a}, {b}}},
        {a + "\r" + b, {{a}, {b}}},
        {with_quote, {{with_quote}}},
    };
    for (const auto& [text, expected] : cases) {
      const auto table = read_csv(text);
      ASSERT_TRUE(table) << text;
      EXPECT_EQ(table->records, expected) << text;
    }
  }
}

// A large text without quotes is read in parts on several threads: the records are those of one reading,
// whatever line ends and blank lines fall where the text is cut.
TEST(CsvReader, ReadsALargeTextWithoutQuotesInParts) {
  std::mt19937 random(7);
  const char* const ends[] = {"\n", "\r", "\r\n", "\n\n"};
  std::vector<std::string> fields;
  std::vector<std::vector<std::size_t>> shape;  // per record, the indexes of its fields
  std::string text;
  while (text.size() < (3u << 20)) {
    auto& record = shape.emplace_back();
    const std::size_t width = 1 + random() % 4;
    for (std::size_t f = 0; f < width; ++f) {
      if (f > 0) text += ',';
      record.push_back(fields.size());
      // Not empty: an empty record after a CR would make a CR LF.
      fields.push_back(std::string(1 + random() % 30, static_cast<char>('a' + random() % 26)));
      text += fields.back();
    }
    const char* end = ends[random() % 4];
    text += end;
    if (std::string_view(end) == "\n\n") shape.push_back({fields.size()}), fields.emplace_back();
  }
  std::vector<CsvRecord> expected;
  for (const auto& record : shape) {
    auto& row = expected.emplace_back();
    for (const std::size_t f : record) row.push_back(fields[f]);
  }
  const auto table = read_csv(text);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->records, expected);
}

// The fields view the table's own text and copies, which move with it (a short text stays valid too).
TEST(CsvReader, AnOwnedTableKeepsItsFieldsWhenMoved) {
  auto table = read_owned_csv(std::string("a,\"b\"\"c\"\nd"));
  ASSERT_TRUE(table);
  const CsvTable moved = std::move(*table);
  EXPECT_EQ(moved.records, (std::vector<CsvRecord>{{"a", "b\"c"}, {"d"}}));
}

}  // namespace
}  // namespace vorelith

#include "vorelith/exchange/csv_reader.hpp"

#include <gtest/gtest.h>

namespace vorelith {
namespace {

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
        CsvCase{"quote inside an unquoted field is literal", "a\"b", {{"a\"b"}}}));

TEST(CsvReader, UnterminatedQuoteIsAnError) {
  const auto records = read_csv("a\n\"open,field");
  ASSERT_FALSE(records);
  EXPECT_EQ(records.error().message, "CSV error: record 2: unterminated quoted field");
}

// Runs are scanned several bytes at a time: a separator, record end or quote is found at any offset.
TEST(CsvReader, FindsEachSpecialCharacterAtAnyOffsetInALongRun) {
  for (std::size_t before = 1; before < 20; ++before) {
    const std::string a(before, 'a');
    const std::string b(11, 'b');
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

// The fields view the table's own text and copies, which move with it (a short text stays valid too).
TEST(CsvReader, AnOwnedTableKeepsItsFieldsWhenMoved) {
  auto table = read_owned_csv(std::string("a,\"b\"\"c\"\nd"));
  ASSERT_TRUE(table);
  const CsvTable moved = std::move(*table);
  EXPECT_EQ(moved.records, (std::vector<CsvRecord>{{"a", "b\"c"}, {"d"}}));
}

}  // namespace
}  // namespace vorelith

#include "vorelith/exchange/csv_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace vorelith {

namespace {

// The characters that end a plain run: separator, record ends and quote.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const unsigned char c : {',', '\r', '\n', '"'}) special[c] = true;
  return special;
}();

bool is_special(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

}  // namespace

std::expected<std::vector<CsvRecord>, CsvError> read_csv(std::string_view text) {
  std::vector<CsvRecord> records;
  records.reserve(static_cast<std::size_t>(std::ranges::count(text, '\n')) + 1);
  CsvRecord record;
  std::string field;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    const char c = text[i];
    if (c == '"' && field.empty()) {
      const std::size_t opened = records.size() + 1;
      ++i;
      while (true) {
        if (i >= n)
          return std::unexpected(
              CsvError{fmt::format("CSV error: record {}: unterminated quoted field", opened)});
        const std::size_t quote = text.find('"', i);
        if (quote == std::string_view::npos) {
          i = n;
          continue;
        }
        field.append(text.substr(i, quote - i));
        i = quote;
        if (i + 1 < n && text[i + 1] == '"') {
          field.push_back('"');
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      continue;
    }
    if (c == ',') {
      record.push_back(std::move(field));
      field.clear();
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      record.push_back(std::move(field));
      field.clear();
      const std::size_t width = record.size();
      records.push_back(std::move(record));
      record.clear();
      record.reserve(width);  // records of a table mostly have the same number of fields
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    // The plain run up to the next separator, record end or quote, at once.
    std::size_t end = i + 1;
    while (end < n && !is_special(text[end])) ++end;
    field.append(text.substr(i, end - i));
    i = end;
  }
  if (!field.empty() || !record.empty() || (n > 0 && text[n - 1] != '\n' && text[n - 1] != '\r')) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace vorelith

#include "vorelith/exchange/csv_reader.hpp"

#include <fmt/format.h>

namespace vorelith {

std::expected<std::vector<CsvRecord>, CsvError> read_csv(std::string_view text) {
  std::vector<CsvRecord> records;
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
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(text[i++]);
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
      records.push_back(std::move(record));
      record.clear();
      i += (c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    field.push_back(c);
    ++i;
  }
  if (!field.empty() || !record.empty() || (n > 0 && text[n - 1] != '\n' && text[n - 1] != '\r')) {
    record.push_back(std::move(field));
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace vorelith

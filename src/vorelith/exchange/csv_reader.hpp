#pragma once

// The one CSV reader: "," separates fields, double quotes enclose a field and a doubled quote inside stands
// for one, CR, LF and CR LF each end a record. Fields are not trimmed, a blank line is a record of one empty
// field, and records may have any number of fields. A record end at the very end starts no new record.

#include <deque>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

using CsvRecord = std::vector<std::string_view>;

// The records of a text. A field views the text read where it stands there as one run, else the table's
// own copy of it (a quoted field with a doubled quote, say): the records stay valid while the table lives
// and, when the table was read from a view, while the text viewed lives.
struct CsvTable {
  std::vector<CsvRecord> records;
  std::unique_ptr<const std::string> text;             // the text read, when the table was given it
  std::vector<std::deque<std::string>> joined_fields;  // one list for each part of the text read apart
};

struct CsvError {
  std::string message;
};

std::expected<CsvTable, CsvError> read_csv(std::string_view text);
// The same, with the table keeping the text.
std::expected<CsvTable, CsvError> read_owned_csv(std::string text);

}  // namespace vorelith

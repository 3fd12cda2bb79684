#pragma once

// The one CSV reader: "," separates fields, double quotes enclose a field and a doubled quote inside stands
// for one, CR, LF and CR LF each end a record. Fields are not trimmed, a blank line is a record of one empty
// field, and records may have any number of fields. A record end at the very end starts no new record.

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

using CsvRecord = std::vector<std::string>;

struct CsvError {
  std::string message;
};

std::expected<std::vector<CsvRecord>, CsvError> read_csv(std::string_view text);

}  // namespace vorelith

#pragma once

// The one CSV reader: "," separates fields, double quotes enclose a field and a doubled quote inside stands
// for one, CR, LF and CR LF each end a record. Fields are not trimmed, a blank line is a record of one empty
// field, and records may have any number of fields. A record end at the very end starts no new record.

#include <cstdint>
#include <deque>
#include <expected>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

using CsvRecord = std::vector<std::string_view>;

struct CsvError {
  std::string message;
};

// The records of a text one at a time, each into a record the caller keeps, so that its space serves the
// next one. A field views the text where it stands there as one run, else a copy kept in `joined` (a quoted
// field with a doubled quote, say): a field stays valid while the text and `joined` live.
class CsvRecordReader {
 public:
  CsvRecordReader(std::string_view text, std::deque<std::string>& joined) : text_(text), joined_(&joined) {}

  // Reads the next record into `record`: false when the text holds no more.
  std::expected<bool, CsvError> next(CsvRecord& record);

 private:
  struct FieldEnd {
    std::string_view text;
    std::size_t end;  // where its separator or record end stands, or the text's size
  };

  // Where the next separator or record end from `from` on stands, or the text's size.
  std::size_t next_special(std::size_t from);
  // The field from `i`, which opens with a quote.
  std::expected<FieldEnd, CsvError> quoted_field(std::size_t i);

  std::string_view text_;
  std::deque<std::string>* joined_;
  std::size_t at_ = 0;
  std::size_t records_ = 0;
  // The specials of the bytes [block_, block_end_) as bits, scanned a block at a time.
  std::size_t block_ = 0;
  std::size_t block_end_ = 0;
  std::uint64_t block_specials_ = 0;
};

// A large text cut after line feeds into parts in order, else the text as one part. Where the text holds no
// quote, every line feed ends a record and each part can be read apart from the others.
std::vector<std::string_view> csv_line_parts(std::string_view text);

// The text as parts of whole records, in order, each to be read apart from the others: the line parts of a
// text without quotes, else the text as one part.
std::vector<std::string_view> csv_parts(std::string_view text);

// The records of a text.
struct CsvTable {
  std::vector<CsvRecord> records;
  std::unique_ptr<const std::string> text;             // the text read, when the table was given it
  std::vector<std::deque<std::string>> joined_fields;  // one list for each part of the text
};

// The records of a text read by parts on all cores: they stay valid while the table lives and, when the
// table was read from a view, while the text viewed lives.
std::expected<CsvTable, CsvError> read_csv(std::string_view text);
// The same, with the table keeping the text.
std::expected<CsvTable, CsvError> read_owned_csv(std::string text);

}  // namespace vorelith

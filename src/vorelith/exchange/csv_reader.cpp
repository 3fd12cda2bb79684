#include "vorelith/exchange/csv_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <optional>

#include "vorelith/io/parallel_for.hpp"

namespace vorelith {

namespace {

// Texts from this size on, without quotes, are cut into parts of about kPartBytes.
constexpr std::size_t kParallelTextBytes = 1 << 20;
constexpr std::size_t kPartBytes = 1 << 18;

// The characters that end a plain run: separator, record ends and quote.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const unsigned char c : {',', '\r', '\n', '"'}) special[c] = true;
  return special;
}();

bool is_special(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

// The bytes of `word` equal to `byte`, as their high bits; exact for the lowest such byte (a borrow may
// mark bytes above it too).
std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
  constexpr std::uint64_t kOnes = 0x0101010101010101;
  constexpr std::uint64_t kHighs = 0x8080808080808080;
  const std::uint64_t x = word ^ (kOnes * byte);
  return (x - kOnes) & ~x & kHighs;
}

// Where the plain run from `from` ends: the next special character, or the end. Eight bytes at a time
// where the machine stores the first byte lowest.
std::size_t run_end(std::string_view text, std::size_t from) {
  const std::size_t n = text.size();
  if constexpr (std::endian::native == std::endian::little) {
    while (from + sizeof(std::uint64_t) <= n) {
      std::uint64_t word = 0;
      std::memcpy(&word, text.data() + from, sizeof word);
      const std::uint64_t found =
          bytes_equal(word, ',') | bytes_equal(word, '\r') | bytes_equal(word, '\n') | bytes_equal(word, '"');
      if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found)) / 8;
      from += sizeof word;
    }
  }
  while (from < n && !is_special(text[from])) ++from;
  return from;
}

// The field being read, from pieces of the text: a view while it is one piece, else joined in a copy.
class FieldText {
 public:
  bool empty() const { return !joined_ && run_.empty(); }

  void add(std::string_view piece) {
    if (piece.empty()) return;
    if (joined_) {
      copy_ += piece;
    } else if (run_.empty()) {
      run_ = piece;
    } else {
      copy_.assign(run_);
      copy_ += piece;
      joined_ = true;
    }
  }

  // The field's text, kept in `joined` when it is a copy; the field starts again empty.
  std::string_view take(std::deque<std::string>& joined) {
    std::string_view text = run_;
    if (joined_) text = joined.emplace_back(std::move(copy_));
    run_ = {};
    copy_.clear();
    joined_ = false;
    return text;
  }

 private:
  std::string_view run_;
  std::string copy_;
  bool joined_ = false;
};

// Appends the records of `text` to `records`, joined fields kept in `joined`.
std::optional<CsvError> read_records(std::string_view text, std::vector<CsvRecord>& records,
                                     std::deque<std::string>& joined) {
  CsvRecordReader reader(text, joined);
  CsvRecord record;
  for (;;) {
    const auto more = reader.next(record);
    if (!more) return more.error();
    if (!*more) return std::nullopt;
    records.push_back(record);
  }
}

}  // namespace

std::expected<bool, CsvError> CsvRecordReader::next(CsvRecord& record) {
  record.clear();
  const std::string_view text = text_;
  const std::size_t n = text.size();
  std::size_t i = at_;
  if (i >= n) return false;
  FieldText field;
  while (i < n) {
    const char c = text[i];
    if (c == '"' && field.empty()) {
      ++i;
      while (true) {
        if (i >= n) {
          return std::unexpected(
              CsvError{fmt::format("CSV error: record {}: unterminated quoted field", records_ + 1)});
        }
        const std::size_t quote = text.find('"', i);
        if (quote == std::string_view::npos) {
          i = n;
          continue;
        }
        field.add(text.substr(i, quote - i));
        i = quote;
        if (i + 1 < n && text[i + 1] == '"') {
          field.add(text.substr(i, 1));
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      continue;
    }
    if (c == ',') {
      record.push_back(field.take(*joined_));
      ++i;
      continue;
    }
    if (c == '\r' || c == '\n') {
      record.push_back(field.take(*joined_));
      at_ = i + ((c == '\r' && i + 1 < n && text[i + 1] == '\n') ? 2 : 1);
      ++records_;
      return true;
    }
    // The plain run up to the next separator, record end or quote, at once.
    const std::size_t end = run_end(text, i + 1);
    field.add(text.substr(i, end - i));
    i = end;
  }
  // The text ends the record.
  record.push_back(field.take(*joined_));
  at_ = n;
  ++records_;
  return true;
}

std::vector<std::string_view> csv_parts(std::string_view text) {
  if (text.size() < kParallelTextBytes || text.find('"') != std::string_view::npos) return {text};
  std::vector<std::string_view> parts;
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.size();
    if (text.size() - begin > kPartBytes) {
      const std::size_t feed = text.find('\n', begin + kPartBytes);
      if (feed != std::string_view::npos) end = feed + 1;
    }
    parts.push_back(text.substr(begin, end - begin));
    begin = end;
  }
  return parts;
}

std::expected<CsvTable, CsvError> read_csv(std::string_view text) {
  CsvTable table;
  const std::vector<std::string_view> parts = csv_parts(text);
  std::vector<std::vector<CsvRecord>> records(parts.size());
  std::vector<std::optional<CsvError>> errors(parts.size());
  table.joined_fields.resize(parts.size());
  parallel_for(parts.size(), 1, [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k)
      errors[k] = read_records(parts[k], records[k], table.joined_fields[k]);
  });
  for (auto& error : errors) {
    if (error) return std::unexpected(std::move(*error));
  }
  std::size_t count = 0;
  for (const auto& part : records) count += part.size();
  table.records.reserve(count);
  for (auto& part : records) std::ranges::move(part, std::back_inserter(table.records));
  return table;
}

std::expected<CsvTable, CsvError> read_owned_csv(std::string text) {
  auto owned = std::make_unique<const std::string>(std::move(text));
  auto table = read_csv(std::string_view(*owned));
  if (table) table->text = std::move(owned);
  return table;
}

}  // namespace vorelith

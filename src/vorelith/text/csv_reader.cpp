#include "vorelith/text/csv_reader.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vorelith/io/parallel_for.hpp"

namespace vorelith {

namespace {

// Texts from this size on are cut into parts of about kPartBytes: small enough that the threads, which take
// one part at a time, finish close together.
constexpr std::size_t kParallelTextBytes = 1 << 20;
constexpr std::size_t kPartBytes = 1 << 16;

// The characters that end a field's plain run: separator and record ends. A quote opens a quoted section
// only where a field starts, which is looked at there, and stands for itself anywhere else.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (const unsigned char c : {',', '\r', '\n'}) special[c] = true;
  return special;
}();

bool is_special(char c) { return kSpecial[static_cast<unsigned char>(c)]; }

constexpr std::size_t kBlockBytes = 64;

// The bits of the specials among `count` bytes (at most 64), the first byte's lowest. Sixteen bytes at a time
// where SSE2 is at hand: the plain runs between separators are short, and the scan for their ends was most
// of the time a table took to split.
std::uint64_t special_mask(const char* bytes, std::size_t count) {
  std::uint64_t mask = 0;
#if defined(__SSE2__)
  if (count == kBlockBytes) {
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i carriage_return = _mm_set1_epi8('\r');
    const __m128i line_feed = _mm_set1_epi8('\n');
    for (std::size_t k = 0; k < kBlockBytes; k += 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + k));
      const __m128i special =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, comma), _mm_cmpeq_epi8(v, line_feed)),
                       _mm_cmpeq_epi8(v, carriage_return));
      mask |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(special))) << k;
    }
    return mask;
  }
#endif
  for (std::size_t k = 0; k < count; ++k) {
    if (is_special(bytes[k])) mask |= std::uint64_t{1} << k;
  }
  return mask;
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

std::size_t CsvRecordReader::next_special(std::size_t from) {
  const std::size_t n = text_.size();
  for (;;) {
    if (from < block_ || from >= block_end_) {
      block_ = from;
      block_end_ = std::min(n, from + kBlockBytes);
      block_specials_ = special_mask(text_.data() + block_, block_end_ - block_);
    }
    const std::uint64_t ahead = block_specials_ >> (from - block_);
    if (ahead != 0) return from + static_cast<std::size_t>(std::countr_zero(ahead));
    if (block_end_ >= n) return n;
    from = block_end_;
  }
}

std::expected<CsvRecordReader::FieldEnd, CsvError> CsvRecordReader::quoted_field(std::size_t i) {
  const std::string_view text = text_;
  const std::size_t n = text.size();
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
    if (c == ',' || c == '\r' || c == '\n') break;
    // The plain run up to the next separator or record end, at once.
    const std::size_t end = next_special(i + 1);
    field.add(text.substr(i, end - i));
    i = end;
  }
  return FieldEnd{field.take(*joined_), i};
}

std::expected<bool, CsvError> CsvRecordReader::next(CsvRecord& record) {
  record.clear();
  const std::string_view text = text_;
  const std::size_t n = text.size();
  std::size_t i = at_;
  if (i >= n) return false;
  for (;;) {
    std::size_t end = 0;
    if (i < n && text[i] == '"') {
      const auto field = quoted_field(i);
      if (!field) return std::unexpected(field.error());
      record.push_back(field->text);
      end = field->end;
    } else {
      end = next_special(i);
      record.push_back(text.substr(i, end - i));
    }
    if (end >= n) {
      at_ = n;
      break;
    }
    if (text[end] != ',') {
      at_ = end + ((text[end] == '\r' && end + 1 < n && text[end + 1] == '\n') ? 2 : 1);
      break;
    }
    i = end + 1;
  }
  ++records_;
  return true;
}

std::vector<std::string_view> csv_line_parts(std::string_view text) {
  if (text.size() < kParallelTextBytes) return {text};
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

std::vector<std::string_view> csv_parts(std::string_view text) {
  if (text.find('"') != std::string_view::npos) return {text};
  return csv_line_parts(text);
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

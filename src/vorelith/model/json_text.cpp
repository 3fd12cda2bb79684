#include "vorelith/model/json_text.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace vorelith {

namespace {

constexpr std::string_view kWidening = ".0";
constexpr std::string_view kReplacementEscape = "\\ufffd";
// The largest magnitudes of a 64-bit integer: unsigned when positive, signed when negative.
constexpr std::string_view kLargestPositiveDigits = "18446744073709551615";
constexpr std::string_view kLargestNegativeDigits = "9223372036854775808";

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Reads exactly four hex digits starting at `at`, most significant first; fewer than four
// characters left, or any non-hex character, gives nothing. For example "00E9" yields 0xE9.
std::optional<unsigned> hex_value(std::string_view text, std::size_t at) {
  if (at + 4 > text.size()) return std::nullopt;
  unsigned value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const char c = text[i];
    value <<= 4;
    if (is_digit(c)) {
      value |= static_cast<unsigned>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value |= static_cast<unsigned>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      value |= static_cast<unsigned>(c - 'A' + 10);
    } else {
      return std::nullopt;
    }
  }
  return value;
}

// The code unit of the escape "\uXXXX" at `at`, if there is one.
std::optional<unsigned> unicode_escape(std::string_view text, std::size_t at) {
  if (at + 2 > text.size() || text[at] != '\\' || text[at + 1] != 'u') return std::nullopt;
  return hex_value(text, at + 2);
}

bool is_high_surrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool beyond_64_bits(std::string_view digits, bool negative) {
  const std::string_view largest = negative ? kLargestNegativeDigits : kLargestPositiveDigits;
  // A longer digit string is larger; at equal length, comparing characters orders them as numbers.
  // So "18446744073709551616" is beyond, while a negative 9223372036854775808 still fits.
  return digits.size() > largest.size() || (digits.size() == largest.size() && digits > largest);
}

// Copies the string that opens at `at` into `out`, lone surrogate escapes replaced; returns the index past
// it.
std::size_t copy_string(std::string_view text, std::size_t at, std::string& out, bool& changed) {
  // `at` must index the opening quote, which is copied first.
  out.push_back(text[at]);
  std::size_t i = at + 1;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      out.push_back(c);
      return i + 1;
    }
    if (c != '\\') {
      out.push_back(c);
      ++i;
      continue;
    }
    const auto unit = unicode_escape(text, i);
    if (!unit) {
      // Any other escape, such as \" or \n, is copied as its two characters, so an escaped quote
      // never ends the string.
      out.append(text.substr(i, 2));
      i += 2;
      continue;
    }
    if (is_high_surrogate(*unit)) {
      const auto next = unicode_escape(text, i + 6);
      if (next && is_low_surrogate(*next)) {
        out.append(text.substr(i, 12));
        i += 12;
        continue;
      }
    }
    if (is_high_surrogate(*unit) || is_low_surrogate(*unit)) {
      out.append(kReplacementEscape);
      changed = true;
    } else {
      out.append(text.substr(i, 6));
    }
    i += 6;
  }
  return i;
}

// Copies the number that starts at `at` into `out`, widened when it is an integer beyond 64 bits.
std::size_t copy_number(std::string_view text, std::size_t at, std::string& out,
                        std::vector<std::size_t>& widened_at) {
  const bool negative = text[at] == '-';
  std::size_t i = negative ? at + 1 : at;
  const std::size_t digits_start = i;
  while (i < text.size() && is_digit(text[i])) ++i;
  const std::string_view digits = text.substr(digits_start, i - digits_start);
  // The number counts as an integer only when its digits are not followed by a fraction or an
  // exponent.
  const bool whole = i == text.size() || (text[i] != '.' && text[i] != 'e' && text[i] != 'E');
  if (!whole) {
    while (i < text.size() && (is_digit(text[i]) || text[i] == '.' || text[i] == 'e' || text[i] == 'E' ||
                               text[i] == '+' || text[i] == '-')) {
      ++i;
    }
  }
  out.append(text.substr(at, i - at));
  // Leading zeros and a bare "-" are left for the parser to refuse, so a zero-padded 21-digit
  // string is not widened.
  const bool well_formed = !digits.empty() && (digits.size() == 1 || digits.front() != '0');
  if (whole && well_formed && beyond_64_bits(digits, negative)) {
    // Records the offset in `out` of the added '.', so the offsets ascend, since `out` only grows.
    widened_at.push_back(out.size());
    out.append(kWidening);
  }
  return i;
}

// The text with its JavaScript-only forms mended, or nothing when it holds none.
std::optional<std::string> mended(std::string_view text, std::vector<std::size_t>& widened_at) {
  std::string out;
  out.reserve(text.size() + 64);
  bool changed = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Strings are copied whole, so digits and minus signs inside them, keys included, are never
    // read as numbers.
    if (c == '"') {
      i = copy_string(text, i, out, changed);
    } else if (c == '-' || is_digit(c)) {
      i = copy_number(text, i, out, widened_at);
    } else {
      out.push_back(c);
      ++i;
    }
  }
  // With nothing changed the text would fail the same way, so the caller keeps the first error.
  if (!changed && widened_at.empty()) return std::nullopt;
  return out;
}

}  // namespace

// Each ".0" inserted before `offset` subtracts up to two, and an offset inside an insertion maps
// to where the digits ended. In "[18446744073709551616.0]" the '.' is at 21, so ']' at 23 maps to
// 21, and the '0' at 22 also maps to 21.
std::size_t JsonSource::original_offset(std::size_t offset) const {
  std::size_t shift = 0;
  for (const std::size_t at : widened_at) {
    if (at >= offset) break;
    shift += std::min(kWidening.size(), offset - at);
  }
  return offset - shift;
}

simdjson::error_code parse_json(simdjson::dom::parser& parser, std::string_view text, JsonSource& source,
                                simdjson::dom::element& root, std::size_t readable_after) {
  // Reset first so a reused source never keeps the mending from an earlier text.
  source.original = text;
  source.mended.reset();
  source.widened_at.clear();
  // Passing true lets simdjson copy the text into padded storage when fewer than SIMDJSON_PADDING
  // bytes past its end may be read.
  const simdjson::error_code error =
      parser.parse(text.data(), text.size(), readable_after < simdjson::SIMDJSON_PADDING).get(root);
  // Only a text the parser refuses is scanned, so that well-formed texts cost nothing more.
  if (error != simdjson::NUMBER_ERROR && error != simdjson::STRING_ERROR) return error;
  std::vector<std::size_t> widened_at;
  auto mended_text = mended(text, widened_at);
  if (!mended_text) return error;
  source.mended = std::move(mended_text);
  source.widened_at = std::move(widened_at);
  // The mended string carries no padding promise, so it is parsed with the parser's default, which
  // copies it.
  return parser.parse(source.mended->data(), source.mended->size()).get(root);
}

}  // namespace vorelith

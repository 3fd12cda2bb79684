/*
 * Writes JSON text. Free helpers escape strings and lay out doubles the way JavaScript does, and
 * JsonWriter builds a document from nested begin, key, value and end calls. The writer keeps a
 * stack of open containers. Each one records whether it has members, how many, and its last key,
 * and these drive the commas, the pretty indentation and the path named in errors. For valid
 * output, key is called only inside an object and is followed by exactly one value, and each begin
 * is closed by the matching end. A non-finite number under the refuse policy or invalid UTF-8 does
 * not stop writing; only the first such problem is kept in error_.
 */
#include "vorelith/model/json_writer.hpp"

#include <simdjson.h>

#include <array>
#include <charconv>
#include <cmath>

namespace vorelith {

void append_json_string(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out.push_back('"');
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out.push_back(kHex[byte >> 4]);
          out.push_back(kHex[byte & 0xF]);
        } else {
          out.push_back(c);
        }
    }
  }
  out.push_back('"');
}

void append_shortest_number(std::string& out, double number) {
  // The shortest digits that read back the same, laid out as JavaScript writes numbers: plain notation for
  // 1e-7 <= |x| < 1e21, otherwise d.ddde+n. Negative zero is "0", as there: "-0" would read back as the
  // integer 0 and so write another text.
  if (number == 0) {
    out.push_back('0');
    return;
  }
  std::array<char, 32> buffer{};
  // With no precision given, scientific to_chars yields the shortest digits that round-trip, for
  // example 1234.5 gives "1.2345e+03".
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::scientific);
  const std::string_view text(buffer.data(), result.ptr);
  const std::size_t e = text.find('e');
  std::size_t start = 0;
  if (text[0] == '-') {
    out.push_back('-');
    start = 1;
  }
  std::array<char, 32> digit_buffer{};
  std::size_t digit_count = 0;
  for (std::size_t i = start; i < e; ++i) {
    if (text[i] != '.') digit_buffer[digit_count++] = text[i];
  }
  const std::string_view digits(digit_buffer.data(), digit_count);
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is skipped; a '-' is kept and parsed.
  std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
  const int k = static_cast<int>(digits.size());
  // n is where the decimal point falls after the first digit: for 1234.5 the digits are "12345", k
  // = 5 and n = 4.
  const int n = exponent + 1;
  // A whole number up to 21 digits is padded with zeros, so 1e20 gives "1" followed by 20 zeros.
  if (k <= n && n <= 21) {
    out += digits;
    out.append(static_cast<std::size_t>(n - k), '0');
  } else if (0 < n && n <= 21) {
    out += digits.substr(0, static_cast<std::size_t>(n));
    out.push_back('.');
    out += digits.substr(static_cast<std::size_t>(n));
  } else if (-6 < n && n <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-n), '0');
    out += digits;
  } else {
    out.push_back(digits[0]);
    if (k > 1) {
      out.push_back('.');
      out += digits.substr(1);
    }
    out += n - 1 < 0 ? "e-" : "e+";
    std::array<char, 8> power{};
    const auto written = std::to_chars(power.data(), power.data() + power.size(), std::abs(n - 1));
    out.append(power.data(), written.ptr);
  }
}

std::string shortest_number_text(double number) {
  std::string out;
  append_shortest_number(out, number);
  return out;
}

void JsonWriter::newline_and_indent(std::size_t depth) {
  out_.push_back('\n');
  out_.append(depth * 2, ' ');
}

void JsonWriter::before_value() {
  // A value after a key shares the key's comma and indentation, so it only clears the flag; at top
  // level nothing is written.
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (stack_.empty()) return;
  Level& level = stack_.back();
  if (!level.empty) out_.push_back(',');
  level.empty = false;
  // value_path reads count - 1 as the index of the member being written.
  ++level.count;
  if (style_ == Style::pretty) newline_and_indent(stack_.size());
}

void JsonWriter::open(char bracket, bool is_object) {
  before_value();
  out_.push_back(bracket);
  // The level is pushed after before_value, so the bracket gets its parent's comma and
  // indentation.
  stack_.emplace_back().is_object = is_object;
}

void JsonWriter::close(char bracket) {
  const bool was_empty = stack_.back().empty;
  stack_.pop_back();
  // An empty container stays as "{}" or "[]"; otherwise the closing bracket goes on a new line at
  // the parent's depth.
  if (style_ == Style::pretty && !was_empty) newline_and_indent(stack_.size());
  out_.push_back(bracket);
}

void JsonWriter::begin_object() { open('{', true); }
void JsonWriter::end_object() { close('}'); }
void JsonWriter::begin_array() { open('[', false); }
void JsonWriter::end_array() { close(']'); }

// Joins keys and array indexes: while writing y in {"a": [x, y]} the path is "a[1]", and a nested
// object adds ".b".
std::string JsonWriter::value_path() const {
  std::string path;
  for (const Level& level : stack_) {
    if (level.is_object) {
      if (!path.empty()) path.push_back('.');
      path += level.key;
    } else {
      path.push_back('[');
      path += std::to_string(level.count - 1);
      path.push_back(']');
    }
  }
  return path;
}

void JsonWriter::key(std::string_view name) {
  before_value();
  // Requires an open object, as stack_.back() is used unguarded; the name is kept so error paths
  // can point at this member.
  stack_.back().key.assign(name);
  append_json_string(out_, name);
  out_ += style_ == Style::pretty ? ": " : ":";
  after_key_ = true;
}

void append_json_number(std::string& out, double number) {
  if (std::isfinite(number)) {
    append_shortest_number(out, number);
  } else {
    out += "null";
  }
}

void JsonWriter::value(double number) {
  before_value();
  append_json_number(out_, number);
  // A non-finite number is always written as null; under the refuse policy only the first problem
  // is recorded, and writing continues.
  if (!std::isfinite(number) && non_finite_ == NonFinite::refuse && !error_) {
    const std::string path = value_path();
    error_ = path.empty() ? "number is not finite" : "number is not finite at " + path;
  }
}

void JsonWriter::value(std::int64_t number) {
  before_value();
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  out_.append(buffer.data(), result.ptr);
}

void JsonWriter::value(std::uint64_t number) {
  before_value();
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  out_.append(buffer.data(), result.ptr);
}

void JsonWriter::value(bool flag) {
  before_value();
  out_ += flag ? "true" : "false";
}

void JsonWriter::value(std::string_view text) {
  before_value();
  // Invalid UTF-8 is still written byte for byte; an earlier error is never overwritten.
  if (!error_ && !simdjson::validate_utf8(text.data(), text.size())) {
    error_ = "invalid UTF-8 in a string";
  }
  append_json_string(out_, text);
}

void JsonWriter::null() {
  before_value();
  out_ += "null";
}

// The text is inserted unchecked after the usual separator, so it must already be one valid JSON
// value.
void JsonWriter::raw(std::string_view json) {
  before_value();
  out_ += json;
}

}  // namespace vorelith

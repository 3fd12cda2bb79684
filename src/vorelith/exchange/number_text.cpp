#include "vorelith/exchange/number_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace vorelith {

namespace {

// Enough for the largest double in fixed notation (309 digits) with a sign, a point and the decimals.
constexpr std::size_t kFixedTextCapacity = 400;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops a leading "+" that is followed by a digit or a point; from_chars takes only "-".
std::string_view without_plus(std::string_view text) {
  if (text.size() > 1 && text.front() == '+' && (is_digit(text[1]) || text[1] == '.')) text.remove_prefix(1);
  return text;
}

// At most this many digits make a whole number below 2^53, exact as a double.
constexpr int kExactDigits = 15;
// 10^0 to 10^15, every one exact as a double.
constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A plain decimal ("-12.5", ".5", "3.") of few digits, read as its digits over a power of ten: both are exact
// as doubles, so the one division rounds as from_chars does. The tables hold hundreds of thousands of such
// numbers, and from_chars spends most of its time deciding that no slower path is needed. Nothing for any
// other text.
std::optional<double> short_decimal(std::string_view text) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const bool negative = i == 1;
  std::uint64_t digits = 0;
  int count = 0;
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (is_digit(c)) {
      if (++count > kExactDigits) return std::nullopt;
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (point) ++decimals;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (count == 0) return std::nullopt;
  const double value = static_cast<double>(digits) / kExactPowersOfTen[decimals];
  return negative ? -value : value;
}

}  // namespace

std::string fixed_decimal_text(double value, int decimals) {
  char buffer[kFixedTextCapacity];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

std::string trimmed_decimal_text(double value, int decimals) {
  char buffer[kFixedTextCapacity];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  char* end = result.ptr;
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  return std::string(buffer, end);
}

std::string shortest_plain_text(double value) {
  char buffer[kFixedTextCapacity];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  return std::string(buffer, result.ptr);
}

std::optional<double> parse_decimal_number(std::string_view text) {
  text = without_plus(text);
  const std::size_t body = !text.empty() && text.front() == '-' ? 1 : 0;
  if (text.size() <= body || !(is_digit(text[body]) || text[body] == '.')) return std::nullopt;
  if (const auto value = short_decimal(text)) return value;
  const char* end = text.data() + text.size();
  double value = 0;
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec == std::errc::result_out_of_range) {
    // Below the smallest double the text reads as zero; beyond the largest it is no number.
    long double wide = 0;
    result = std::from_chars(text.data(), end, wide);
    value = static_cast<double>(wide);
    if (!std::isfinite(value)) return std::nullopt;
  }
  if (result.ec != std::errc{} || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<std::int32_t> parse_int32(std::string_view text) {
  text = without_plus(text);
  std::int32_t value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace vorelith

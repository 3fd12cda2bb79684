#include "vorelith/exchange/number_text.hpp"

#include <charconv>
#include <cmath>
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

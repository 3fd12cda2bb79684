#include "vorelith/text/number_text.hpp"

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
constexpr double kTwoToThe52 = 4503599627370496.0;

// The magnitude of value * 10^decimals rounded to a whole number, half to even, as the fixed notation of
// to_chars rounds it: the product is split exactly into a double and its rounding error, so the one rounding
// is that of the exact product. Nothing when the product is not below 2^52 or the value is not finite; the
// text is then written by to_chars. Whole numbers this small and their scaling are what the tables hold.
std::optional<std::uint64_t> scaled_whole(double value, int decimals) {
  if (decimals < 0 || decimals > kExactDigits) return std::nullopt;
  const double scale = kExactPowersOfTen[decimals];
  const double product = std::abs(value) * scale;
  if (!(product < kTwoToThe52)) return std::nullopt;  // also NaN
  const double error = std::fma(std::abs(value), scale, -product);
  // Below 2^52, adding 2^52 leaves no fraction bits: the sum rounds the product to a whole number, half to
  // even, and taking 2^52 off again is exact.
  const double nearest = (product + kTwoToThe52) - kTwoToThe52;
  const double rest = product - nearest;  // exact
  double whole = nearest;
  if (rest == 0.5 && error > 0) whole += 1;  // a tie in the double only: the exact product decides
  if (rest == -0.5 && error < 0) whole -= 1;
  return static_cast<std::uint64_t>(whole);
}

// Writes the fixed text of scaled / 10^decimals, with trailing "0" characters and then a trailing point
// removed, from `out`; answers its end.
char* write_trimmed(char* out, bool negative, std::uint64_t scaled, int decimals) {
  if (negative) *out++ = '-';
  const auto power = static_cast<std::uint64_t>(kExactPowersOfTen[decimals]);
  out = std::to_chars(out, out + kFixedTextCapacity - 1, scaled / power).ptr;
  std::uint64_t fraction = scaled % power;
  if (fraction == 0) return out;
  int digits = decimals;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  *out++ = '.';
  for (int k = digits - 1; k >= 0; --k) {
    out[k] = static_cast<char>('0' + fraction % 10);
    fraction /= 10;
  }
  return out + digits;
}

}  // namespace

std::string fixed_decimal_text(double value, int decimals) {
  char buffer[kFixedTextCapacity];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  return std::string(buffer, result.ptr);
}

void append_trimmed_decimal(std::string& out, double value, int decimals) {
  char buffer[kFixedTextCapacity];
  char* end = nullptr;
  if (const auto scaled = scaled_whole(value, decimals)) {
    end = write_trimmed(buffer, std::signbit(value), *scaled, decimals);
  } else {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    if (decimals > 0) {
      while (end[-1] == '0') --end;
      if (end[-1] == '.') --end;
    }
  }
  out.append(buffer, end);
}

std::string trimmed_decimal_text(double value, int decimals) {
  std::string text;
  append_trimmed_decimal(text, value, decimals);
  return text;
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

/*
 * Checks the decimal number helpers against the standard charconv routines. parse_decimal_number
 * must give the very bits that from_chars gives for the whole text, and refuse texts that are not
 * one whole number. trimmed_decimal_text must match the fixed text of to_chars with its trailing
 * zeros and point removed. Both are tried on hand-picked edge cases and on many values from seeded
 * generators, so a failure repeats.
 */
#include "vorelith/text/number_text.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace vorelith {
namespace {

// What from_chars itself reads from the whole text, as bits, so that the sign of zero counts.
std::optional<std::uint64_t> from_chars_bits(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Text left after the number, as in "1 ", makes this a refusal, just as the helper under test
  // must refuse it.
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return std::bit_cast<std::uint64_t>(value);
}

std::optional<std::uint64_t> parsed_bits(std::string_view text) {
  const auto value = parse_decimal_number(text);
  if (!value) return std::nullopt;
  return std::bit_cast<std::uint64_t>(*value);
}

TEST(ParseDecimalNumber, ReadsEveryDecimalAsFromCharsDoes) {
  for (const std::string_view text :
       {"0", "-0", "-0.0", ".5", "-.5", "5.", "0.1", "0.000450000", "-12.345678901", "123456789012345",
        "1234567890123456", "0.1234567890123456789", "9007199254740993", "000000000000000000001.5", "1e5",
        "1.5E-3"}) {
    EXPECT_EQ(parsed_bits(text), from_chars_bits(text)) << text;
  }
  std::mt19937_64 random(7);
  for (int k = 0; k < 200000; ++k) {
    // Up to nineteen digits, more than a double holds exactly, so the rounding of long inputs is
    // compared too.
    const std::uint64_t digits = random() % 10'000'000'000'000'000ULL;
    const int decimals = static_cast<int>(random() % 20);
    std::string text = fmt::format("{}", digits);
    if (decimals > 0) {
      // Pads with leading zeros so the point can go in front. For example, digits "45" with 3
      // decimals become "0045", then "0.045".
      if (text.size() <= static_cast<std::size_t>(decimals)) text.insert(0, decimals - text.size() + 1, '0');
      text.insert(text.size() - decimals, ".");
    }
    if (random() % 2 == 0) text.insert(0, "-");
    ASSERT_EQ(parsed_bits(text), from_chars_bits(text)) << text;
  }
}

TEST(ParseDecimalNumber, RefusesTextsThatAreNoWholeNumber) {
  for (const std::string_view text :
       {"", "-", ".", "-.", "+", "1.2.3", "1-2", "--1", "1 ", "0x10", "inf", "nan", "1e400", "1,5", "+-1"}) {
    EXPECT_EQ(parse_decimal_number(text), std::nullopt) << text;
  }
  EXPECT_EQ(parse_decimal_number("+1.5"), 1.5);
  EXPECT_EQ(parse_decimal_number("1e-400"), 0.0);  // below the smallest double
}

// The fixed text of to_chars with its trailing zeros and point removed: what the trimmed text must equal.
std::string to_chars_trimmed(double value, int decimals) {
  char buffer[400];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  if (decimals > 0) {
    while (end[-1] == '0') --end;
    if (end[-1] == '.') --end;
  }
  return std::string(buffer, end);
}

TEST(TrimmedDecimalText, WritesEveryValueAsToCharsRoundsIt) {
  // Exact halves (k / 1024 has ten decimals), values beside them, the edges of the scaled range, and the
  // values that to_chars alone writes.
  std::vector<double> values = {
      0.0009765625, 0.0029296875,      -0.0009765625,     2.5,   3.5,     0.5,   1.0 / 3,
      -0.0,         4503599.627370495, 4503599.627370497, 1e300, -1e-300, 5e-324};
  for (int k = 0; k < 4096; ++k) {
    const double half = k / 1024.0;
    values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1.0), -half});
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> coordinate(-0.05, 0.05);
  // Magnitudes run from 1e-12 to 1e12, so both values that round to zero at 9 decimals and values
  // with many integer digits appear.
  std::uniform_real_distribution<double> exponent(-12, 12);
  for (int k = 0; k < 200000; ++k) {
    values.push_back(coordinate(random));
    values.push_back(std::pow(10.0, exponent(random)) * (k % 2 == 0 ? 1 : -1));
  }
  // Infinity and NaN also go through to_chars on both sides.
  values.insert(values.end(),
                {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()});
  for (const double value : values) {
    for (const int decimals : {0, 3, 6, 9}) {
      ASSERT_EQ(trimmed_decimal_text(value, decimals), to_chars_trimmed(value, decimals))
          << value << " " << decimals;
    }
  }
}

}  // namespace
}  // namespace vorelith

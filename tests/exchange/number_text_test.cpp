/*
 * Checks parse_decimal_number against std::from_chars bit for bit, so the sign of zero counts too,
 * on fixed texts and 200000 random decimals. It also lists texts that must be refused and the two
 * places where it differs from from_chars: a leading plus and an exponent below the smallest
 * double.
 */
#include "vorelith/exchange/number_text.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace vorelith {
namespace {

// What from_chars itself reads from the whole text, as bits, so that the sign of zero counts.
std::optional<std::uint64_t> from_chars_bits(std::string_view text) {
  double value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  // Partial reads count as failure: the whole text must be consumed.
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
    // Up to sixteen digits with zero to nineteen decimals, so exact and rounded doubles both
    // occur.
    const std::uint64_t digits = random() % 10'000'000'000'000'000ULL;
    const int decimals = static_cast<int>(random() % 20);
    std::string text = fmt::format("{}", digits);
    if (decimals > 0) {
      // Zeros are padded so at least one digit stays before the point: digits 45 with three
      // decimals become "0045" and then "0.045".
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
  // A leading plus is accepted here, which from_chars alone would not read.
  EXPECT_EQ(parse_decimal_number("+1.5"), 1.5);
  EXPECT_EQ(parse_decimal_number("1e-400"), 0.0);  // below the smallest double
}

}  // namespace
}  // namespace vorelith

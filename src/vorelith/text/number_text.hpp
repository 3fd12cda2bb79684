#pragma once

// Number texts of the tables and exchange files: fixed decimals, never an exponent, never a locale; and the
// reading of their decimal numbers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorelith {

// Fixed notation with exactly `decimals` digits after the point, correctly rounded; a minus sign for negative
// values and for negative zero.
std::string fixed_decimal_text(double value, int decimals);

// The same text with its trailing "0" characters and then a trailing point removed: 1.5 with 3 decimals
// gives "1.5", 100 gives "100", -0.0001 gives "-0".
std::string trimmed_decimal_text(double value, int decimals);
// The same text appended to `out`.
void append_trimmed_decimal(std::string& out, double value, int decimals);

// The shortest fixed-notation text that reads back as the same value: 0.5 as "0.5", 2 as "2".
std::string shortest_plain_text(double value);

// Decimal floating-point text: an optional sign, digits with an optional decimal point, an optional
// exponent; the whole text must be the number. Infinity and NaN spellings are not numbers, nor is a text
// beyond the range of a double; one below its smallest value reads as zero.
std::optional<double> parse_decimal_number(std::string_view text);

// A decimal integer with an optional "+" or "-" sign in the signed 32-bit range; the whole text.
std::optional<std::int32_t> parse_int32(std::string_view text);

}  // namespace vorelith

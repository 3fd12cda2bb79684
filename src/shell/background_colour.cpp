/*
 * Converts the kept background colour between "#rrggbb" text and three bytes; parsing checks the
 * length, the leading '#' and every digit before reading each pair with from_chars.
 */
#include "shell/background_colour.hpp"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace vorelith {
namespace {

std::optional<std::uint8_t> hex_byte(std::string_view digits) {
  std::uint8_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
  // Both digits must be consumed; for example "ff" gives 255 and "0a" gives 10.
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<BackgroundColour> parse_background_colour(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  // from_chars would take a sign; only digits may stand here.
  for (const char c : text.substr(1))
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  const auto red = hex_byte(text.substr(1, 2));
  const auto green = hex_byte(text.substr(3, 2));
  const auto blue = hex_byte(text.substr(5, 2));
  if (!red || !green || !blue) return std::nullopt;
  return BackgroundColour{*red, *green, *blue};
}

std::string background_colour_text(BackgroundColour colour) {
  std::array<char, 8> text{};
  // Eight characters hold the '#', six digits and the terminator, so nothing is cut off.
  std::snprintf(text.data(), text.size(), "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return text.data();
}

}  // namespace vorelith

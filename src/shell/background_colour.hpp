#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorelith {

// An opaque colour as the page last painted its background, kept between runs as "#rrggbb".
struct BackgroundColour {
  std::uint8_t red;
  std::uint8_t green;
  std::uint8_t blue;

  bool operator==(const BackgroundColour&) const = default;
};

// Reads "#rrggbb" (hexadecimal digits in either case); anything else gives none.
std::optional<BackgroundColour> parse_background_colour(std::string_view text);

// Writes "#rrggbb" in lower case.
std::string background_colour_text(BackgroundColour colour);

}  // namespace vorelith

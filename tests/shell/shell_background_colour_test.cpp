/*
 * Tests the background colour text form: parse_background_colour takes exactly '#' and six hex
 * digits in either case, and background_colour_text writes lower case with two digits per channel,
 * so 0x09 becomes '09'.
 */
#include <gtest/gtest.h>

#include "shell/background_colour.hpp"

namespace vorelith {
namespace {

TEST(ShellBackgroundColour, ReadsSixHexDigitsAfterAHash) {
  EXPECT_EQ(parse_background_colour("#0a1B2c"), (BackgroundColour{0x0a, 0x1b, 0x2c}));
  EXPECT_EQ(parse_background_colour("#FFFFFF"), (BackgroundColour{255, 255, 255}));
}

TEST(ShellBackgroundColour, RefusesAnyOtherText) {
  // Any other length, a missing hash, a sign, a space or a trailing newline yields nullopt.
  for (const char* text :
       {"", "#", "#12345", "#1234567", "123456", "#12345g", "#+12345", "# 12345", "#12345\n", "rgb(1, 2, 3)"})
    EXPECT_EQ(parse_background_colour(text), std::nullopt) << text;
}

TEST(ShellBackgroundColour, WritesWhatItReads) {
  const BackgroundColour colour{0x09, 0xab, 0xf0};
  EXPECT_EQ(background_colour_text(colour), "#09abf0");
  EXPECT_EQ(parse_background_colour(background_colour_text(colour)), colour);
}

}  // namespace
}  // namespace vorelith

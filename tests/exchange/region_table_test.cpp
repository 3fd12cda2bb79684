/*
 * Checks that vertex_point, which reads a cell's x and y at once, gives exactly what splitting
 * with vertex_pieces and parsing each piece with parse_decimal_number gives. Results compare as
 * bit pairs so that -0 and 0 differ. Fixed cells cover extra trailing values, tabs, vertical tab
 * and form feed, signs, exponents, long digit runs and many malformed pieces. 50000 random cells
 * then mix whitespace and numbers with and without a point.
 */
#include "vorelith/exchange/region_table.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "vorelith/text/number_text.hpp"

namespace vorelith {
namespace {

// The point read the long way, piece by piece, as bits so that the sign of zero counts.
std::optional<std::pair<std::uint64_t, std::uint64_t>> point_from_pieces(std::string_view cell) {
  const auto pieces = vertex_pieces(cell);
  if (!pieces) return std::nullopt;
  // Both pieces must parse; a failure in either refuses the whole point, as vertex_point must too.
  const auto x = parse_decimal_number(pieces->x);
  const auto y = parse_decimal_number(pieces->y);
  if (!x || !y) return std::nullopt;
  return std::pair{std::bit_cast<std::uint64_t>(*x), std::bit_cast<std::uint64_t>(*y)};
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> point_bits(std::string_view cell) {
  const auto point = vertex_point(cell);
  if (!point) return std::nullopt;
  return std::pair{std::bit_cast<std::uint64_t>(point->x_m), std::bit_cast<std::uint64_t>(point->y_m)};
}

TEST(VertexPoint, ReadsEveryCellAsItsPiecesRead) {
  // Cells with a third value or trailing words check that only the first two pieces decide the
  // point.
  for (const std::string_view cell : {"1 2",
                                      "0.000052462 0.000226535 1",
                                      "  1.5\t-2.25  1 extra",
                                      "-0 -0.0",
                                      ".5 -.5",
                                      "5. 6.",
                                      "1e3 2",
                                      "1 2e-3",
                                      "+1 2",
                                      "1 +2",
                                      "1234567890123456 1",
                                      "1 0.1234567890123456",
                                      "1",
                                      "",
                                      "   ",
                                      "1.2.3 4",
                                      "1 2.3.4",
                                      "- 1",
                                      "1 -",
                                      ". 1",
                                      "1 .",
                                      "1x 2",
                                      "1 2x",
                                      "1\v2\f3",
                                      "0x10 1",
                                      "inf 1",
                                      "1 nan"}) {
    EXPECT_EQ(point_bits(cell), point_from_pieces(cell)) << cell;
  }
  std::mt19937_64 random(5);
  const std::string_view white[] = {" ", "\t", "  ", " \t "};
  for (int k = 0; k < 50000; ++k) {
    const auto number = [&] {
      std::string text = fmt::format("{}", random() % 100'000'000'000ULL);
      // The position runs from 0 to size + 1, and only size + 1 adds no point: for "123" it gives
      // ".123", "1.23", "12.3", "123." or no point.
      const std::size_t point = random() % (text.size() + 2);
      if (point <= text.size()) text.insert(point, ".");
      if (random() % 3 == 0) text.insert(0, "-");
      return text;
    };
    // Whitespace goes before, between and after the two numbers, then a third value "1" follows.
    const std::string cell = fmt::format("{}{}{}{}{}1", white[random() % 4], number(), white[random() % 4],
                                         number(), white[random() % 4]);
    ASSERT_EQ(point_bits(cell), point_from_pieces(cell)) << cell;
  }
}

}  // namespace
}  // namespace vorelith

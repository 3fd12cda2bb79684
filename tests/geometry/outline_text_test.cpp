#include "vorelith/geometry/outline_text.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "support/case_names.hpp"
#include "support/cell_patterns.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using cell_patterns::Cells;
using cell_patterns::pattern;
using cell_patterns::random_cells;

Cells checkerboard(std::uint32_t n) {
  return pattern(n, [](std::uint32_t i, std::uint32_t j) { return (i + j) % 2 == 0; });
}

// An n x n block without the cells of odd i and j inside it: one outline and its many single-cell holes.
Cells lattice_of_holes(std::uint32_t n) {
  return pattern(n, [n](std::uint32_t i, std::uint32_t j) {
    return i % 2 == 0 || j % 2 == 0 || i == n - 1 || j == n - 1;
  });
}

// Lone cells every other cell along one row or one column: 4096 squares, a whole range of loops.
Cells lone_cells_in_a_line(bool row) {
  Cells cells;
  for (std::uint32_t k = 0; k < 8192; k += 2) cells.push_back(row ? Cell{k, 0} : Cell{0, k});
  return cells;
}

// A block of side n with a hole of side n - 4 that holds a notch of the block and two lone cells meeting at
// a corner; above the block's corner a lone cell that meets it and a checkerboard beside it at corners.
Cells lone_cells_around_a_hole(std::uint32_t n) {
  return pattern(2 * n + 1, [n](std::uint32_t i, std::uint32_t j) {
    if (i > n) return (i + j) % 2 == 0 && j < n;
    if (i == n) return j == n;
    const bool in_hole = i >= 2 && i < n - 2 && j >= 2 && j < n - 2;
    if (!in_hole) return j < n;
    return (i == 2 && j == 2) || (i == n / 2 && j == n / 2) || (i == n / 2 + 1 && j == n / 2 + 1);
  });
}

// A checkerboard of side n with stripes that cross it from bottom to top and a frame that begins halfway
// up: long loops fall between the squares, inside ranges of loops.
Cells checkerboard_with_crossings(std::uint32_t n) {
  return pattern(n, [n](std::uint32_t i, std::uint32_t j) {
    const bool stripe = i % 100 == 50;
    const bool in_frame = i >= n / 4 && i < n / 2 && j >= n / 3 && j < n - 10;
    const bool frame = in_frame && (i < n / 4 + 2 || i >= n / 2 - 2 || j < n / 3 + 2 || j >= n - 12);
    return stripe || frame || (i + j) % 2 == 0;
  });
}

struct TextCase {
  const char* what;
  Cells cells;
  GridDefinition grid;
  Die die;
};

// A 12 x 12 grid on a die whose corners have long shortest texts (0.0123 / 7 does not end).
const GridDefinition kGrid = compute_grid(0.0123, 0.0123, 7);
const Die kDie{"die", 0.0123, 0.0123, 0.000775, 0.001, 0.002};

TextCase text_case(const char* what, Cells cells, const GridDefinition& grid = kGrid, const Die& die = kDie) {
  return TextCase{what, std::move(cells), grid, die};
}

class CellsToRingsJson : public testing::TestWithParam<TextCase> {};

TEST_P(CellsToRingsJson, WritesTheGenericWritersText) {
  const TextCase& c = GetParam();
  const auto rings = cells_to_rings(c.grid, c.die, distinct_cells(c.cells));
  const auto text = cells_to_rings_json(c.grid, c.die, c.cells);
  ASSERT_EQ(text.has_value(), rings.has_value()) << c.what;
  if (rings) {
    EXPECT_EQ(*text, to_json(*rings)) << c.what;
  }
}

Cells with_far_cell(Cells cells) {
  cells.push_back({3000000, 3000000});
  return cells;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CellsToRingsJson,
    testing::Values(
        text_case("no cells", {}), text_case("one cell", {{3, 4}}),
        text_case("every cell", pattern(12, [](auto, auto) { return true; })),
        text_case("sparse random cells", random_cells(12, 20, 1)),
        text_case("half of the cells at random", random_cells(12, 50, 2)),
        text_case("most cells at random, with holes", random_cells(12, 80, 3)),
        text_case("random cells listed twice", random_cells(12, 50, 4, 2)),
        text_case("a checkerboard of odd side", checkerboard(9)),
        text_case("a checkerboard of even side", checkerboard(10)),
        // Beyond one range of loops, so that several threads measure and write.
        text_case("a checkerboard of 5000 squares", checkerboard(100)),
        // Lone cells are listed without a walk; these meet the box's sides, holes and other loops' corners.
        text_case("lone cells in one row", lone_cells_in_a_line(true)),
        text_case("lone cells in one column", lone_cells_in_a_line(false)),
        text_case("lone cells in a hole and at corners", lone_cells_around_a_hole(80)),
        text_case("half of a larger grid at random", random_cells(100, 50, 5)),
        // One outline, then ranges of loops that hold holes only.
        text_case("a block with a lattice of holes", lattice_of_holes(200)),
        text_case("a checkerboard crossed by stripes and a frame", checkerboard_with_crossings(400)),
        // One cluster with a long outline round many holes.
        text_case("most of a larger grid at random", random_cells(140, 70, 9)),
        text_case("cells beyond the grid", {{20, 3}, {21, 3}, {21, 4}}),
        text_case("one far cell: the box is mostly empty", with_far_cell(random_cells(12, 50, 6))),
        text_case("cells below the clean-up's tolerances", random_cells(12, 50, 7),
                  compute_grid(1e-9, 1e-9, 10), Die{"tiny", 1e-9, 1e-9, 0, 0, 0}),
        text_case("corners in exponent form", {{4000000000u, 7}, {4000000001u, 7}},
                  compute_grid(1e25, 1e25, 3), Die{"huge", 1e25, 1e25, 0, 0, 0}),
        text_case("corners beyond the largest double", {{4000000000u, 0}}, compute_grid(1e300, 1e300, 1),
                  Die{"vast", 1e300, 1e300, 0, 0, 0}),
        text_case("a flat die", {{1, 1}}, kGrid, Die{"flat", 0.01, 0, 0, 0, 0})),
    testing_cases::name_by_what);

std::string cells_arguments(const GridDefinition& grid, const Die& die, const Cells& cells) {
  return R"({"grid":)" + to_json(grid) + R"(,"die":)" + to_json(die) + R"(,"cells":)" + to_json(cells) + "}";
}

TEST(CellsToPolygonsCommand, AnswersTheOutlinesText) {
  const Cells cells = random_cells(40, 50, 8);
  const GridDefinition grid = compute_grid(0.02, 0.02, 40);
  const Die die{"die", 0.02, 0.02, 0.000775, 0, 0};
  const Answer answer = dispatch_command("vorelith_cells_to_polygons", cells_arguments(grid, die, cells));
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json, to_json(cells_to_rings(grid, die, distinct_cells(cells)).value()));
}

// Large answers are written into the room of those before them: nothing of an earlier answer shows through.
TEST(CellsToPolygonsCommand, AnswersEachOfLargeAnswersInARowAlone) {
  const GridDefinition grid = compute_grid(0.02, 0.02, 400);
  const Die die{"die", 0.02, 0.02, 0.000775, 0, 0};
  for (const Cells& cells : {checkerboard(400), random_cells(300, 50, 10), random_cells(200, 70, 11)}) {
    const Answer answer = dispatch_command("vorelith_cells_to_polygons", cells_arguments(grid, die, cells));
    EXPECT_EQ(answer.status, Answer::Status::ok);
    EXPECT_EQ(answer.json, to_json(cells_to_rings(grid, die, distinct_cells(cells)).value()));
  }
}

}  // namespace
}  // namespace vorelith

#include "vorelith/geometry/box_loops.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "support/case_names.hpp"
#include "support/cell_patterns.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using cell_patterns::Cells;
using cell_patterns::pattern;
using cell_patterns::random_cells;
using Loop = std::vector<BoxCorner>;

// The loops in the order of the runs, traced in up to `bands` bands of rows.
std::vector<Loop> traced_loops(const Cells& cells, LoopCorners kept, std::size_t bands) {
  BoxLoopTracer tracer;
  tracer.mark(cells, box_of(cells));
  std::vector<LoopRun> runs;
  tracer.trace(kept, bands, runs);
  std::vector<Loop> loops;
  for (const LoopRun& run : runs) {
    for (std::size_t k = run.begin; k < run.end; ++k) {
      const std::span<const BoxCorner> loop = run.loops->loop(k);
      loops.emplace_back(loop.begin(), loop.end());
    }
  }
  return loops;
}

// A square spiral of cells with a gap of one cell between its turns, from the centre of an n x n square.
Cells spiral(std::uint32_t n) {
  Cells cells;
  std::uint32_t i = n / 2;
  std::uint32_t j = n / 2;
  const std::array<int, 4> step_i = {1, 0, -1, 0};
  const std::array<int, 4> step_j = {0, 1, 0, -1};
  for (std::uint32_t length = 2, turn = 0; length < n - 2; length += turn % 2 == 1 ? 2 : 0, ++turn) {
    for (std::uint32_t k = 0; k < length; ++k) {
      cells.push_back({i, j});
      i += static_cast<std::uint32_t>(step_i[turn % 4]);
      j += static_cast<std::uint32_t>(step_j[turn % 4]);
    }
  }
  return cells;
}

struct BandCase {
  const char* what;
  Cells cells;
};

class BoxLoopBands : public testing::TestWithParam<BandCase> {};

// Eight bands whatever the cores, so that cycles leave their bands, some from several bands.
TEST_P(BoxLoopBands, TraceTheLoopsOfOneBand) {
  const BandCase& c = GetParam();
  for (const LoopCorners kept : {LoopCorners::every, LoopCorners::turns}) {
    const std::vector<Loop> whole = traced_loops(c.cells, kept, 1);
    const std::vector<Loop> banded = traced_loops(c.cells, kept, 8);
    ASSERT_EQ(banded.size(), whole.size()) << c.what;
    const auto differing = std::ranges::mismatch(banded, whole).in1 - banded.begin();
    EXPECT_EQ(differing, std::ssize(banded)) << c.what << ": the first loop that differs";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BoxLoopBands,
    testing::Values(BandCase{"half of the cells at random", random_cells(160, 50, 1)},
                    // Holes that touch each other and the outline at corners, which their cycles pass twice.
                    BandCase{"most of the cells at random", random_cells(160, 70, 2)},
                    // One cycle that winds in and out of every band, many times.
                    BandCase{"a spiral", spiral(160)},
                    // Cycles up and down every band that meet each other at corners.
                    BandCase{"diagonal stripes on columns",
                             pattern(160, [](std::uint32_t i,
                                             std::uint32_t j) { return (i + j) % 4 == 0 || i % 20 == 3; })}),
    testing_cases::name_by_what);

}  // namespace
}  // namespace vorelith

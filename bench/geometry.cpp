// Cells to outlines on a 1000 x 1000 grid (every cell, a random half, a checkerboard; the command, the
// conversion alone, the writing of its answer alone and, as the least its answer can cost, the filling of
// as many bytes of the room kept for it), the quadratic polygon helpers on 2,000-vertex outlines and the
// self-intersection test on a 1,000,000-vertex outline (aim: within 10 x its reading).
// Each operation is timed beside the reading of its arguments from the same JSON text; the ratio of the two
// is printed after the run.

#include "vorelith/geometry/geometry.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "lib/dispatch.hpp"
#include "ratio_reporter.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/io/huge_pages.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/io/text_room.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {

// The arguments of vorelith_cells_to_polygons, read as the dispatcher reads them.
struct CellsArguments {
  GridDefinition grid;
  Die die;
  std::vector<Cell> cells;
};
template <>
struct Fields<CellsArguments> {
  static constexpr std::string_view name = "CellsArguments";
  static constexpr auto list =
      std::tuple{field("grid", &CellsArguments::grid), field("die", &CellsArguments::die),
                 field("cells", &CellsArguments::cells)};
};

// One outline argument, as vorelith_simplify_polygon reads it.
struct OutlineArguments {
  Polygon2D p;
};
template <>
struct Fields<OutlineArguments> {
  static constexpr std::string_view name = "OutlineArguments";
  static constexpr auto list = std::tuple{field("p", &OutlineArguments::p)};
};

// Two outline arguments, one per region of a pair that validation classifies.
struct OutlinePairArguments {
  Polygon2D first;
  Polygon2D second;
};
template <>
struct Fields<OutlinePairArguments> {
  static constexpr std::string_view name = "OutlinePairArguments";
  static constexpr auto list = std::tuple{field("first", &OutlinePairArguments::first),
                                          field("second", &OutlinePairArguments::second)};
};

namespace {

constexpr std::uint32_t kGridCount = 1000;
constexpr std::size_t kOutlineVertices = 2000;
constexpr std::size_t kLargeOutlineVertices = 1'000'000;
// Bytes per range of work when fresh memory is filled.
constexpr std::size_t kFillBytesPerRange = std::size_t{1} << 20;

enum class Pattern { every_cell, random_half, checkerboard };

std::string cells_arguments(Pattern pattern) {
  CellsArguments arguments;
  arguments.grid = compute_grid(0.02, 0.02, kGridCount);
  arguments.die = Die{"bench", 0.02, 0.02, 0.000775, 0, 0};
  std::mt19937 random(42);
  for (std::uint32_t i = 0; i < kGridCount; ++i) {
    for (std::uint32_t j = 0; j < kGridCount; ++j) {
      const bool chosen = pattern == Pattern::every_cell ||
                          (pattern == Pattern::random_half ? random() % 2 == 0 : (i + j) % 2 == 0);
      if (chosen) arguments.cells.push_back({i, j});
    }
  }
  return to_json(arguments);
}

// A simple, star-shaped outline whose radius alternates, so that no two edges cross and every pair is tested.
Polygon2D star(double radius_m, double centre_m) {
  Polygon2D outline;
  for (std::size_t k = 0; k < kOutlineVertices; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / kOutlineVertices;
    const double r = radius_m * (k % 2 == 0 ? 1.0 : 0.9);
    outline.vertices.push_back({centre_m + r * std::cos(angle), centre_m + r * std::sin(angle)});
  }
  return outline;
}

const std::string& half_cells_text() {
  static const std::string text = cells_arguments(Pattern::random_half);
  return text;
}
const std::string& all_cells_text() {
  static const std::string text = cells_arguments(Pattern::every_cell);
  return text;
}
const std::string& checkerboard_text() {
  static const std::string text = cells_arguments(Pattern::checkerboard);
  return text;
}
const std::string& outline_text() {
  static const std::string text = to_json(OutlineArguments{star(0.005, 0.01)});
  return text;
}
// A traced outline: a circle with 200 ripples, finely sampled, so that each edge is short beside the
// outline's features. (A star of 1,000,000 spikes is the index's worst case: the box of each spike holds
// thousands of others.)
Polygon2D rippled_circle(double radius_m, double centre_m, std::size_t vertices) {
  Polygon2D outline;
  for (std::size_t k = 0; k < vertices; ++k) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(vertices);
    const double r = radius_m * (1 + 0.05 * std::sin(200 * angle));
    outline.vertices.push_back({centre_m + r * std::cos(angle), centre_m + r * std::sin(angle)});
  }
  return outline;
}

const std::string& large_outline_text() {
  static const std::string text =
      to_json(OutlineArguments{rippled_circle(0.005, 0.01, kLargeOutlineVertices)});
  return text;
}
const std::string& outline_pair_text() {
  static const std::string text = to_json(OutlinePairArguments{star(0.005, 0.01), star(0.002, 0.01)});
  return text;
}

void read_cells(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(from_json<CellsArguments>(text));
}

void cells_to_polygons(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const Answer answer = dispatch_command("vorelith_cells_to_polygons", text);
    if (answer.status != Answer::Status::ok) state.SkipWithError("the command failed");
    benchmark::DoNotOptimize(answer);
  }
}

// The conversion alone, from the arguments already read.
void cells_to_rings(benchmark::State& state, const std::string& text) {
  const CellsArguments arguments = from_json<CellsArguments>(text).value();
  for (auto _ : state) {
    auto rings = cells_to_rings(arguments.grid, arguments.die, distinct_cells(arguments.cells));
    if (!rings) state.SkipWithError("the conversion failed");
    benchmark::DoNotOptimize(rings);
  }
}

// The answer's writing alone: the outlines found, written as the command's answer text.
void write_answer(benchmark::State& state, const std::string& text) {
  const CellsArguments arguments = from_json<CellsArguments>(text).value();
  const auto rings = cells_to_rings(arguments.grid, arguments.die, distinct_cells(arguments.cells));
  if (!rings) state.SkipWithError("the conversion failed");
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto answer = encode_json(*rings);
    if (!answer) state.SkipWithError("the answer could not be written");
    bytes = answer->size();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["answer_bytes"] = static_cast<double>(bytes);
}

// The least the command's answer costs: as many bytes as it has, written on every core into the room that
// the answers before it leave, as the answer is, and kept again. On the virtual machines of its first runs,
// mapping tens of megabytes afresh cost as much as writing a text into them and handing them back more
// again, a 4 KB page fault cost several microseconds, and the 512 ordinary pages of a 2 MB end of a buffer
// took 6 ms touched one by one and 0.5 ms faulted in at once: hence the kept room, the huge pages and the
// faulting in at once. Starting and ending seven helper threads took from 0.35 ms to several ms there, for
// each call of a command that makes several: hence the pool of helpers kept waiting. A sleeping thread took
// up to a millisecond to wake, while the parallel steps of one command followed each other within about a
// millisecond: hence the waiting thread stays awake for a while before it sleeps.
void fill_answer_room(benchmark::State& state, const std::string& text) {
  const std::size_t size = dispatch_command("vorelith_cells_to_polygons", text).json.size();
  for (auto _ : state) {
    std::string answer = kept_room(size);
    answer.resize_and_overwrite(size, [&](char* out, std::size_t) {
      prefer_huge_pages(out, size);
      parallel_for(size, kFillBytesPerRange, [&](std::size_t begin, std::size_t end) {
        fault_in(out + begin, end - begin);
        std::memset(out + begin, '0', end - begin);
      });
      return size;
    });
    benchmark::DoNotOptimize(answer);
    keep_room(std::move(answer));
  }
  state.counters["answer_bytes"] = static_cast<double>(size);
}

void BM_ReadHalfCells(benchmark::State& state) { read_cells(state, half_cells_text()); }
void BM_WriteAnswerHalf(benchmark::State& state) { write_answer(state, half_cells_text()); }
void BM_WriteAnswerCheckerboard(benchmark::State& state) { write_answer(state, checkerboard_text()); }
void BM_FillAnswerRoomCheckerboard(benchmark::State& state) { fill_answer_room(state, checkerboard_text()); }
void BM_CellsToRingsHalf(benchmark::State& state) { cells_to_rings(state, half_cells_text()); }
void BM_CellsToRingsAll(benchmark::State& state) { cells_to_rings(state, all_cells_text()); }
void BM_ReadCheckerboard(benchmark::State& state) { read_cells(state, checkerboard_text()); }
void BM_CellsToPolygonsCheckerboard(benchmark::State& state) {
  cells_to_polygons(state, checkerboard_text());
}
void BM_CellsToRingsCheckerboard(benchmark::State& state) { cells_to_rings(state, checkerboard_text()); }
void BM_CellsToPolygonsHalf(benchmark::State& state) { cells_to_polygons(state, half_cells_text()); }
void BM_ReadAllCells(benchmark::State& state) { read_cells(state, all_cells_text()); }
void BM_CellsToPolygonsAll(benchmark::State& state) { cells_to_polygons(state, all_cells_text()); }

void read_outline(benchmark::State& state, const std::string& text) {
  for (auto _ : state) benchmark::DoNotOptimize(from_json<OutlineArguments>(text));
}

void find_self_intersection_in(benchmark::State& state, const std::string& text) {
  const OutlineArguments arguments = from_json<OutlineArguments>(text).value();
  for (auto _ : state) {
    const auto found = find_self_intersection(arguments.p.vertices);
    if (found) state.SkipWithError("the outline should be simple");
    benchmark::DoNotOptimize(found);
  }
}

void BM_ReadOutline(benchmark::State& state) { read_outline(state, outline_text()); }
void BM_FindSelfIntersection(benchmark::State& state) { find_self_intersection_in(state, outline_text()); }
void BM_ReadLargeOutline(benchmark::State& state) { read_outline(state, large_outline_text()); }
void BM_FindSelfIntersectionLarge(benchmark::State& state) {
  find_self_intersection_in(state, large_outline_text());
}

void BM_ReadOutlinePair(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(from_json<OutlinePairArguments>(outline_pair_text()));
}

void BM_ClassifyPolygonPair(benchmark::State& state) {
  const OutlinePairArguments arguments = from_json<OutlinePairArguments>(outline_pair_text()).value();
  for (auto _ : state) {
    const PolygonRelation relation =
        classify_polygon_pair(arguments.first.vertices, arguments.second.vertices);
    if (relation != PolygonRelation::FirstContainsSecond)
      state.SkipWithError("the large star holds the small");
    benchmark::DoNotOptimize(relation);
  }
}

BENCHMARK(BM_ReadHalfCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToPolygonsHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToPolygonsAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToPolygonsCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToRingsHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToRingsAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellsToRingsCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAnswerHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteAnswerCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillAnswerRoomCheckerboard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOutline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindSelfIntersection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargeOutline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSelfIntersectionLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadOutlinePair)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassifyPolygonPair)->Unit(benchmark::kMillisecond);

}  // namespace

// Built before the runs, so that no reading is timed with the building of its text.
void build_argument_texts() {
  for (const std::string& (*text)() : {&half_cells_text, &all_cells_text, &checkerboard_text, &outline_text,
                                       &large_outline_text, &outline_pair_text}) {
    benchmark::DoNotOptimize((*text)().size());
  }
}

}  // namespace vorelith

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Each operation against the reading of its own arguments; the checkerboard's are the reference.
  vorelith::bench::RatioReporter reporter("BM_ReadCheckerboard",
                                          {{"BM_CellsToPolygonsHalf", "BM_ReadHalfCells"},
                                           {"BM_CellsToRingsHalf", "BM_ReadHalfCells"},
                                           {"BM_WriteAnswerHalf", "BM_ReadHalfCells"},
                                           {"BM_CellsToPolygonsAll", "BM_ReadAllCells"},
                                           {"BM_CellsToRingsAll", "BM_ReadAllCells"},
                                           {"BM_FindSelfIntersection", "BM_ReadOutline"},
                                           {"BM_FindSelfIntersectionLarge", "BM_ReadLargeOutline"},
                                           {"BM_ClassifyPolygonPair", "BM_ReadOutlinePair"}});
  vorelith::build_argument_texts();
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

// Save and load of a large project (5,000 regions, 200,000 vertices, a 1000 x 1000 grid), each against
// writing or reading the same bytes with no conversion, and the load against simdjson's parse of the file.
// Prints the ratios after the table.

#include "vorelith/project/project_file.hpp"

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "ratio_reporter.hpp"
#include "temp_folder.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/project/project_load.hpp"
#include "vorelith/project/project_save.hpp"

namespace vorelith {
namespace {

constexpr int kRegionColumns = 100;
constexpr int kRegionRows = 50;
constexpr int kVerticesPerRegion = 40;
constexpr double kDieSideM = 0.1;
constexpr double kRegionPitchM = kDieSideM / kRegionColumns;

// Regions as 40-gons on a 100 x 50 lattice, half of them bound to a model, a third with source cells.
VorelithProject large_project() {
  VorelithProject project = default_project();
  project.die.length_x_m = project.die.width_y_m = kDieSideM;
  project.grid = GridDefinition{1000, 1000, 1000, kDieSideM / 1000, kDieSideM / 1000, true};
  project.leakage_models = {
      AnalyticalLeakageModel{"m1", "Logic", 298.15, 0.5, 1.5, 0.02, 423.15},
      TableLeakageModel{
          "m2", "SRAM", 333.15, 0.25, {{298.15, 1}, {373.15, 2.5}}, Extrapolation::linear, 473.15}};
  for (int row = 0; row < kRegionRows; ++row) {
    for (int column = 0; column < kRegionColumns; ++column) {
      const int index = row * kRegionColumns + column;
      DieRegion region;
      region.id = "region-" + std::to_string(index);
      region.name = "Block " + std::to_string(index);
      const double cx = (column + 0.5) * kRegionPitchM;
      const double cy = (row + 0.5) * kRegionPitchM * 2;
      for (int k = 0; k < kVerticesPerRegion; ++k) {
        const double angle = 2 * std::numbers::pi * k / kVerticesPerRegion;
        region.polygon.vertices.push_back(
            {cx + 0.4 * kRegionPitchM * std::cos(angle), cy + 0.4 * kRegionPitchM * std::sin(angle)});
      }
      region.dynamic_power_w = 0.01 * (index % 17);
      region.derating_factor = 1;
      if (index % 2 == 0) region.leakage_model_id = index % 4 == 0 ? "m1" : "m2";
      region.priority = 1 + index % 3;
      region.color = "#4f8ef7";
      if (index % 3 == 0)
        region.source_cells = std::vector<Cell>{{static_cast<std::uint32_t>(column * 10), 0}};
      project.regions.push_back(std::move(region));
    }
  }
  return project;
}

using bench::TempFolder;

void BM_SaveProject(benchmark::State& state) {
  const VorelithProject project = large_project();
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  for (auto _ : state) {
    if (!save_project(project, path)) state.SkipWithError("save failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void BM_WriteSameBytes(benchmark::State& state) {
  const std::string text = write_project_file(model_to_file(large_project(), std::nullopt)).value();
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  for (auto _ : state) {
    if (!write_file_atomically(path, text)) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_LoadProject(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  if (!save_project(large_project(), path)) state.SkipWithError("save failed");
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(load_project(path));
  for (auto _ : state) {
    auto loaded = load_project(path);
    if (!loaded) state.SkipWithError("load failed");
    benchmark::DoNotOptimize(loaded);
  }
}

// The load's first half alone: the text read and turned into the file's records.
void BM_ReadProjectFile(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  if (!save_project(large_project(), path)) state.SkipWithError("save failed");
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(read_project_file(read_utf8_file(path).value()));
  for (auto _ : state) {
    auto file = read_project_file(read_utf8_file(path).value());
    if (!file) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(file);
  }
}

// The load's peer: simdjson's DOM parse of the same file, read from disk.
void BM_SimdjsonParseSameFile(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  if (!save_project(large_project(), path)) state.SkipWithError("save failed");
  simdjson::dom::parser parser;
  simdjson::padded_string warm_text;
  simdjson::dom::element warm;
  if (simdjson::padded_string::load(path).get(warm_text) || parser.parse(warm_text).get(warm))
    state.SkipWithError("parse failed");  // the parser's buffers, once
  for (auto _ : state) {
    simdjson::padded_string text;
    if (simdjson::padded_string::load(path).get(text)) state.SkipWithError("read failed");
    simdjson::dom::element root;
    if (parser.parse(text).get(root)) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(root);
  }
}

void BM_ReadSameBytes(benchmark::State& state) {
  const TempFolder folder;
  const std::string path = folder.file("large.vorelith.json");
  if (!save_project(large_project(), path)) state.SkipWithError("save failed");
  for (auto _ : state) {
    auto text = read_utf8_file(path);
    benchmark::DoNotOptimize(text);
  }
}

BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadProjectFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SimdjsonParseSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace vorelith

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter(
      "BM_ReadSameBytes/real_time", {{"BM_SaveProject/real_time", "BM_WriteSameBytes/real_time"},
                                     {"BM_LoadProject/real_time", "BM_SimdjsonParseSameFile/real_time"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

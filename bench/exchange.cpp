// The region table of 5,000 regions with 40 vertices each: its export and import, each beside the time of
// writing or reading the same bytes as a plain file, and the splitting of those bytes into records alone;
// the ratios are printed after the table.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <numbers>
#include <string>

#include "vorelith/exchange/exporter.hpp"
#include "vorelith/exchange/importer.hpp"
#include "vorelith/io/fs.hpp"
#include "vorelith/text/csv_reader.hpp"

namespace vorelith::bench {
namespace {

constexpr int kColumns = 100;
constexpr int kRows = 50;
constexpr std::size_t kVertices = 40;
constexpr double kSlotM = 0.0005;
// The die is square, with the width of the 100 columns as its side: 100 × 0.0005 = 0.05 m. The 50
// rows of slots therefore fill only its lower 0.025 m.
constexpr double kDieSideM = kColumns * kSlotM;

// Ellipse-like outlines of 40 vertices, one per slot of a 100 x 50 array, so that no two regions overlap.
VorelithProject table_project() {
  VorelithProject project = default_project();
  project.die = Die{"Die", kDieSideM, kDieSideM, 0.0008, 0, 0};
  project.leakage_models = {AnalyticalLeakageModel{"m", "Core", 298.15, 0.01, 1.85, 0.018, 473.15}};
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      DieRegion region;
      // Ids and names count the regions already pushed, so row 2, column 7 becomes r207, and the
      // ids run from r0 to r4999 without repeats.
      region.id = fmt::format("r{}", project.regions.size());
      region.name = fmt::format("Region {}", project.regions.size());
      const double cx = (column + 0.5) * kSlotM;
      const double cy = (row + 0.5) * kSlotM;
      for (std::size_t k = 0; k < kVertices; ++k) {
        const double angle = 2 * std::numbers::pi * static_cast<double>(k) / kVertices;
        // Half-axes of 0.4 and 0.3 slot widths stay inside the slot's half width of 0.5, which
        // keeps neighbouring outlines apart.
        region.polygon.vertices.push_back(
            {cx + 0.4 * kSlotM * std::cos(angle), cy + 0.3 * kSlotM * std::sin(angle)});
      }
      region.dynamic_power_w = 0.001 * static_cast<double>(project.regions.size() % 17);
      region.derating_factor = 0.9;
      region.leakage_model_id = model_id(project.leakage_models.front());
      region.priority = 1;
      region.goal_mode = GoalMode::monitoring;
      region.average_temperature_goal_k = 358.15;
      region.color = "#4285F4";
      project.regions.push_back(std::move(region));
    }
  }
  return project;
}

// Owns a fresh folder under the system's temporary directory. mkdtemp fills in the trailing XXXXXX
// in place, which is why it gets the pattern's writable buffer. The destructor deletes the folder
// together with every file the benchmarks wrote into it.
class Folder {
 public:
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorelith-bench-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Folder() { std::filesystem::remove_all(path_); }
  std::string file(const char* name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Members are initialised in declaration order, so folder exists before table_path is built from
// it; moving table_path above folder would ask an unmade folder for a path.
struct Fixture {
  Folder folder;
  VorelithProject project = table_project();
  std::string table_path = folder.file("table.csv");
  std::string table_text;

  Fixture() {
    // The table is exported once here, and the whole run aborts if that fails. Its bytes are kept
    // as the reference size and as the text that WriteSameBytes writes.
    if (!export_csv(project, table_path, ExportOptions{})) std::abort();
    table_text = *read_whole_file(table_path);
  }
};

Fixture& fixture() {
  // Built on the first call from any benchmark and destroyed at exit, which removes the temporary
  // folder.
  static Fixture instance;
  return instance;
}

void set_bytes(benchmark::State& state) {
  // Every benchmark reports the table's size per iteration, so throughputs compare directly: 20
  // iterations report 20 times the table's bytes, whatever the operation read or wrote.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fixture().table_text.size()));
}

void ExportCsv(benchmark::State& state) {
  // Exports go to their own file, so table.csv, which the imports read, is never overwritten.
  const std::string path = fixture().folder.file("export.csv");
  for (auto _ : state) {
    if (!export_csv(fixture().project, path, ExportOptions{})) state.SkipWithError("export failed");
  }
  set_bytes(state);
}

void ExportCsvWithoutReadBack(benchmark::State& state) {
  const std::string path = fixture().folder.file("export.csv");
  ExportOptions options;
  // Set beside ExportCsv, this run shows what the read-back check adds to an export.
  options.verify_roundtrip = false;
  for (auto _ : state) {
    if (!export_csv(fixture().project, path, options)) state.SkipWithError("export failed");
  }
  set_bytes(state);
}

// The export writes atomically (temporary file, flush to disk, rename): so does this reference.
void WriteSameBytes(benchmark::State& state) {
  const std::string path = fixture().folder.file("plain.csv");
  for (auto _ : state) {
    if (!write_file_atomically(path, fixture().table_text)) state.SkipWithError("write failed");
  }
  set_bytes(state);
}

void ImportCsvProject(benchmark::State& state) {
  for (auto _ : state) {
    auto result = import_csv_project(fixture().table_path);
    if (!result) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(result);
  }
  set_bytes(state);
}

void ImportCsvRegions(benchmark::State& state) {
  for (auto _ : state) {
    auto result = import_regions_csv(fixture().project.leakage_models, fixture().table_path);
    if (!result) state.SkipWithError("import failed");
    benchmark::DoNotOptimize(result);
  }
  set_bytes(state);
}

void ReadSameBytes(benchmark::State& state) {
  for (auto _ : state) {
    auto text = read_utf8_file(fixture().table_path);
    if (!text) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(text);
  }
  set_bytes(state);
}

// The least that an import or a read-back does beyond reading: the same bytes read and split into their
// records by the CSV reader, no cell looked at.
void SplitSameBytes(benchmark::State& state) {
  for (auto _ : state) {
    auto table = read_owned_csv(read_utf8_file(fixture().table_path).value());
    if (!table) state.SkipWithError("split failed");
    benchmark::DoNotOptimize(table);
  }
  set_bytes(state);
}

BENCHMARK(WriteSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsvWithoutReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(SplitSameBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCsvRegions)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportCsvProject)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print every operation's ratio to its reference.
class ExchangeReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Only plain iteration runs are kept. Aggregates from repetitions, failed runs and runs of
      // zero iterations, which would divide by zero, are skipped. A later run of the same name
      // overwrites an earlier one.
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      // Accumulated real time divided by the iterations gives seconds per iteration: 0.5 s over 50
      // iterations is 10 ms.
      seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%zu bytes in the table\n", fixture().table_text.size());
    // Each line divides an operation's time by its reference's time: an export of 30 ms against a
    // write of 10 ms prints 3.00 x.
    ratio("ExportCsv", "WriteSameBytes");
    ratio("ExportCsvWithoutReadBack", "WriteSameBytes");
    ratio("ImportCsvRegions", "ReadSameBytes");
    ratio("ImportCsvProject", "ReadSameBytes");
    ratio("SplitSameBytes", "ReadSameBytes");
  }

 private:
  void ratio(const std::string& operation, const std::string& reference) {
    // A name absent from the map, because it was filtered out or failed, drops only its own line.
    if (!seconds_.contains(operation) || !seconds_.contains(reference)) return;
    std::printf("  %-26s %9.3f ms   %6.2f x %s (%.3f ms)\n", operation.c_str(), seconds_[operation] * 1e3,
                seconds_[operation] / seconds_[reference], reference.c_str(), seconds_[reference] * 1e3);
  }

  std::map<std::string, double> seconds_;
};

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::ExchangeReporter reporter;
  // The custom reporter replaces the default console one, so the table prints as usual and the
  // ratios follow it.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

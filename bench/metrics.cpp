// Metrics of the large project at 85 degrees Celsius: the command through the dispatcher, the metrics alone
// and the coverage alone, each against the time of reading the command's project argument.

#include <benchmark/benchmark.h>

#include <string>

#include "lib/dispatch.hpp"
#include "project_argument.hpp"
#include "ratio_reporter.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/power/analysis.hpp"

namespace vorelith::bench {
namespace {

constexpr double kPreviewTemperatureC = 85;

void MetricsCommand(benchmark::State& state) {
  const std::string args = R"({"project":)" + project_json() + R"(,"previewTemperatureC":85})";
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(dispatch_command("vorelith_metrics", args));
  for (auto _ : state) benchmark::DoNotOptimize(dispatch_command("vorelith_metrics", args));
}

void ComputeMetrics(benchmark::State& state) {
  const VorelithProject project = large_project();
  for (auto _ : state) benchmark::DoNotOptimize(compute_metrics(project, kPreviewTemperatureC));
}

void ComputeCoverage(benchmark::State& state) {
  const VorelithProject project = large_project();
  CoverageResult coverage;
  for (auto _ : state) coverage = compute_coverage(project.grid, project.regions);
  state.counters["covered"] = coverage.covered_cells;
  state.counters["multiply"] = coverage.multiply_covered_cells;
}

BENCHMARK(ReadProjectArgument)->Unit(benchmark::kMillisecond);
BENCHMARK(MetricsCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeMetrics)->Unit(benchmark::kMillisecond);
BENCHMARK(ComputeCoverage)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter("ReadProjectArgument");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

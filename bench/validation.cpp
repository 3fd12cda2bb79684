// Validation of the large project and of a tiled floorplan: the command through the dispatcher and the
// validation alone, each against the time of reading the same project's argument.

#include "vorelith/power/validation.hpp"

#include <benchmark/benchmark.h>

#include <string>

#include "lib/dispatch.hpp"
#include "project_argument.hpp"
#include "ratio_reporter.hpp"
#include "tiled_project.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith::bench {
namespace {

void validate_command(benchmark::State& state, const std::string& project_json_text) {
  const std::string args = R"({"project":)" + project_json_text + "}";
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(dispatch_command("vorelith_validate", args));
  for (auto _ : state) benchmark::DoNotOptimize(dispatch_command("vorelith_validate", args));
}

void validate(benchmark::State& state, const VorelithProject& project) {
  std::size_t issues = 0;
  for (auto _ : state) issues = validate_project(project).issues.size();
  state.counters["issues"] = static_cast<double>(issues);
}

const std::string& tiled_json() {
  static const std::string json = to_json(tiled_project());
  return json;
}

void ValidateCommand(benchmark::State& state) { validate_command(state, project_json()); }
void ValidateProject(benchmark::State& state) { validate(state, large_project()); }

void ReadTiledProjectArgument(benchmark::State& state) {
  const std::string& json = tiled_json();
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(from_json<VorelithProject>(json));
  for (auto _ : state) benchmark::DoNotOptimize(from_json<VorelithProject>(json));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}

void ValidateTiledCommand(benchmark::State& state) { validate_command(state, tiled_json()); }
void ValidateTiledProject(benchmark::State& state) { validate(state, tiled_project()); }

BENCHMARK(ReadProjectArgument)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateProject)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadTiledProjectArgument)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateTiledCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateTiledProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter("ReadProjectArgument",
                                          {{"ValidateTiledCommand", "ReadTiledProjectArgument"},
                                           {"ValidateTiledProject", "ReadTiledProjectArgument"}});
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

// Validation of the large project: the command through the dispatcher and the validation alone, each
// against the time of reading the command's project argument.

#include "vorelith/power/validation.hpp"

#include <benchmark/benchmark.h>

#include <string>

#include "lib/dispatch.hpp"
#include "project_argument.hpp"
#include "ratio_reporter.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith::bench {
namespace {

void ValidateCommand(benchmark::State& state) {
  const std::string args = R"({"project":)" + project_json() + "}";
  for (auto _ : state) benchmark::DoNotOptimize(dispatch_command("vorelith_validate", args));
}

void ValidateProject(benchmark::State& state) {
  const VorelithProject project = large_project();
  std::size_t issues = 0;
  for (auto _ : state) issues = validate_project(project).issues.size();
  state.counters["issues"] = static_cast<double>(issues);
}

BENCHMARK(ReadProjectArgument)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ValidateProject)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter("ReadProjectArgument");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

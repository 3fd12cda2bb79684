// Reading the large project's argument text into the model, against simdjson's own DOM parse of the
// same text.

#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <string>

#include "project_argument.hpp"
#include "ratio_reporter.hpp"

namespace vorelith::bench {
namespace {

void ParseProjectText(benchmark::State& state) {
  const std::string& json = project_json();
  simdjson::dom::parser parser;
  const simdjson::padded_string padded(json);
  simdjson::dom::element warm;
  benchmark::DoNotOptimize(parser.parse(padded).get(warm));  // the parser's buffers, once
  for (auto _ : state) {
    simdjson::dom::element root;
    benchmark::DoNotOptimize(parser.parse(padded).get(root));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}

BENCHMARK(ParseProjectText)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadProjectArgument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorelith::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  vorelith::bench::RatioReporter reporter("ParseProjectText");
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}

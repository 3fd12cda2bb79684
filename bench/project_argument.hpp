#pragma once

// The large project as a command's argument text, and the benchmark of reading it: the yardstick of the
// commands that take the whole project.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "large_project.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith::bench {

inline const std::string& project_json() {
  static const std::string json = to_json(large_project());
  return json;
}

inline void ReadProjectArgument(benchmark::State& state) {
  const std::string& json = project_json();
  // One untimed run first: the thread keeps its parser buffers between reads, as the program's worker does.
  benchmark::DoNotOptimize(from_json<VorelithProject>(json));
  for (auto _ : state) benchmark::DoNotOptimize(from_json<VorelithProject>(json));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}

}  // namespace vorelith::bench

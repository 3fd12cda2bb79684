#pragma once

// Prints, after the usual table, each benchmark's time per iteration and its ratio to the time of the
// benchmark named as the reference (reading the command's argument).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vorelith::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string reference) : reference_(std::move(reference)) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      seconds_[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
      order_.push_back(run.benchmark_name());
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto reference = seconds_.find(reference_);
    if (reference == seconds_.end()) return;
    std::printf("\nratio to %s (%.3f ms):\n", reference_.c_str(), reference->second * 1e3);
    for (const std::string& name : order_) {
      if (name == reference_) continue;
      std::printf("  %-40s %9.3f ms   ratio %.2f\n", name.c_str(), seconds_[name] * 1e3,
                  seconds_[name] / reference->second);
    }
  }

 private:
  std::string reference_;
  std::map<std::string, double> seconds_;
  std::vector<std::string> order_;
};

}  // namespace vorelith::bench

#pragma once

// Prints, after the usual table, each benchmark's time per iteration and its ratio to the time of the
// benchmark named as the reference (reading the command's argument), or to the peer named for it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace vorelith::bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::string reference, std::map<std::string, std::string> peers = {})
      : reference_(std::move(reference)), peers_(std::move(peers)) {}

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
    std::printf("\nratios:\n");
    for (const std::string& name : order_) {
      const auto peer = peers_.find(name);
      const std::string& reference = peer == peers_.end() ? reference_ : peer->second;
      if (name == reference || !seconds_.contains(reference) || is_reference(name)) continue;
      std::printf("  %-40s %9.3f ms   ratio %6.2f to %s (%.3f ms)\n", name.c_str(), seconds_[name] * 1e3,
                  seconds_[name] / seconds_[reference], reference.c_str(), seconds_[reference] * 1e3);
    }
  }

 private:
  bool is_reference(const std::string& name) const {
    return std::ranges::any_of(peers_, [&](const auto& peer) { return peer.second == name; });
  }

  std::string reference_;
  std::map<std::string, std::string> peers_;
  std::map<std::string, double> seconds_;
  std::vector<std::string> order_;
};

}  // namespace vorelith::bench

#include "vorelith/io/parallel_for.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vorelith {
namespace {

TEST(ParallelFor, CoversEveryIndexOnceInRangesOfAtMostTheGrain) {
  struct Case {
    std::size_t count;
    std::size_t grain;
  };
  for (const Case c : {Case{0, 4}, Case{1, 4}, Case{5, 0}, Case{1000, 7}, Case{4096, 256}}) {
    std::vector<std::atomic<int>> hits(c.count);
    std::atomic<bool> too_long{false};
    parallel_for(c.count, c.grain, [&](std::size_t begin, std::size_t end) {
      if (end - begin > std::max<std::size_t>(1, c.grain)) too_long = true;
      for (std::size_t k = begin; k < end; ++k) ++hits[k];
    });
    for (std::size_t k = 0; k < c.count; ++k)
      EXPECT_EQ(hits[k], 1) << c.count << " / " << c.grain << " at " << k;
    EXPECT_FALSE(too_long) << c.count << " / " << c.grain;
  }
}

// At most a grain of items is one range, run inline without the helpers.
TEST(ParallelFor, RunsASingleRangeOnTheCallingThread) {
  for (const std::size_t count : {std::size_t{1}, std::size_t{64}}) {
    std::vector<std::thread::id> threads;
    parallel_for(count, 64, [&](std::size_t begin, std::size_t end) {
      threads.push_back(std::this_thread::get_id());
      EXPECT_EQ(begin, 0u);
      EXPECT_EQ(end, count);
    });
    EXPECT_EQ(threads, std::vector{std::this_thread::get_id()}) << count;
  }
}

// The helpers are shared: calls made at once from several threads, calls made from inside a range and
// wakes among them still run every range once and return.
TEST(ParallelFor, CallsAtOnceFromInsideARangeAndAmongWakesEachCoverTheirIndices) {
  constexpr std::size_t kCallers = 4;
  constexpr std::size_t kCount = 3000;
  constexpr std::size_t kInner = 16;
  std::vector<std::vector<std::atomic<int>>> hits(kCallers);
  for (auto& caller_hits : hits) caller_hits = std::vector<std::atomic<int>>(kCount);
  std::atomic<std::size_t> inner_calls{0};
  std::atomic<std::size_t> inner_hits{0};
  {
    std::vector<std::jthread> callers;
    for (std::size_t c = 0; c < kCallers; ++c) {
      callers.emplace_back([&, c] {
        parallel_for(kCount, 7, [&](std::size_t begin, std::size_t end) {
          for (std::size_t k = begin; k < end; ++k) ++hits[c][k];
          if (c == 1 && begin % 700 == 0) wake_helpers();
          if (c == 0) {
            ++inner_calls;
            parallel_for(kInner, 1, [&](std::size_t b, std::size_t e) { inner_hits += e - b; });
          }
        });
      });
    }
  }
  for (std::size_t c = 0; c < kCallers; ++c) {
    for (std::size_t k = 0; k < kCount; ++k) EXPECT_EQ(hits[c][k], 1) << "caller " << c << " at " << k;
  }
  EXPECT_EQ(inner_hits, inner_calls * kInner);
}

// Helpers that waited long enough to fall asleep, woken or not, still take the ranges of later calls.
TEST(ParallelFor, CoversEveryIndexAfterTheHelpersFellAsleep) {
  constexpr std::size_t kCount = 4000;
  for (const bool woken : {false, true, false}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (woken) wake_helpers();
    std::vector<std::atomic<int>> hits(kCount);
    parallel_for(kCount, 3, [&](std::size_t begin, std::size_t end) {
      for (std::size_t k = begin; k < end; ++k) ++hits[k];
    });
    for (std::size_t k = 0; k < kCount; ++k)
      EXPECT_EQ(hits[k], 1) << (woken ? "woken" : "asleep") << " at " << k;
  }
}

TEST(ParallelFor, ThrowsWhatARangeThrewAfterTheOthersStopped) {
  std::atomic<int> running{0};
  EXPECT_THROW(parallel_for(10000, 1,
                            [&](std::size_t begin, std::size_t) {
                              ++running;
                              if (begin == 37) throw std::runtime_error("range 37");
                              --running;
                            }),
               std::runtime_error);
  EXPECT_EQ(running, 1);  // only the range that threw is left unfinished
}

}  // namespace
}  // namespace vorelith

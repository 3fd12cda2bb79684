#include "vorelith/io/parallel_for.hpp"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorelith {

void parallel_for(std::size_t count, std::size_t grain,
                  const std::function<void(std::size_t begin, std::size_t end)>& body) {
  grain = std::max<std::size_t>(1, grain);
  const std::size_t ranges = (count + grain - 1) / grain;
  const std::size_t threads =
      std::min<std::size_t>(ranges, std::max(1U, std::thread::hardware_concurrency()));
  if (threads <= 1) {
    for (std::size_t begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  const auto work = [&] {
    for (;;) {
      const std::size_t range = next.fetch_add(1, std::memory_order_relaxed);
      if (range >= ranges || failed.load(std::memory_order_relaxed)) return;
      const std::size_t begin = range * grain;
      try {
        body(begin, std::min(count, begin + grain));
      } catch (...) {
        const std::scoped_lock lock(failure_mutex);
        if (!failure) failure = std::current_exception();
        failed = true;
      }
    }
  };
  {
    std::vector<std::jthread> helpers;
    helpers.reserve(threads - 1);
    try {
      for (std::size_t k = 1; k < threads; ++k) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // Fewer threads than wished: those started and this one share the ranges.
    }
    work();
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorelith

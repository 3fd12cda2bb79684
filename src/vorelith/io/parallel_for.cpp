#include "vorelith/io/parallel_for.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorelith {

namespace {

// The helpers' stacks. glibc keeps the stacks of ended threads, up to 40 MiB in all, for the threads started
// next; seven helpers on the default 8 MiB stacks overflow that, so each call mapped fresh stacks and
// unmapped the old ones, which took 1.5 ms for seven starts here against 0.35 ms on kept stacks.
constexpr std::size_t kHelperStackBytes = std::size_t{2} << 20;

using Work = std::function<void()>;

void* run_work(void* work) {
  (*static_cast<const Work*>(work))();
  return nullptr;
}

// Starts up to `count` threads that run `work`, fewer when the system refuses more; answers those started.
std::vector<pthread_t> start_helpers(std::size_t count, const Work& work) {
  std::vector<pthread_t> helpers;
  helpers.reserve(count);
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return helpers;
  pthread_attr_setstacksize(&attributes, kHelperStackBytes);
  for (std::size_t k = 0; k < count; ++k) {
    pthread_t thread;
    if (pthread_create(&thread, &attributes, run_work, const_cast<Work*>(&work)) != 0) break;
    helpers.push_back(thread);
  }
  pthread_attr_destroy(&attributes);
  return helpers;
}

}  // namespace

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
  // Catches everything: nothing may leave a helper's thread function.
  const Work work = [&] {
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
  // Fewer helpers than wished: those started and this thread share the ranges.
  const std::vector<pthread_t> helpers = start_helpers(threads - 1, work);
  work();
  for (const pthread_t helper : helpers) pthread_join(helper, nullptr);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorelith

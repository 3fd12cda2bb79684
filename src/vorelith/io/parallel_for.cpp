#include "vorelith/io/parallel_for.hpp"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace vorelith {

namespace {

// The helpers' stacks: each helper only runs the ranges of the calls it joins.
constexpr std::size_t kHelperStackBytes = std::size_t{2} << 20;

using Work = std::function<void()>;

// One call's offer of its work to the helpers.
struct Offer {
  const Work* work;
  std::size_t wanted;       // helpers it may still take
  std::size_t running = 0;  // helpers inside its work
};

// Helper threads started once and kept waiting for offers: on the virtual machines measured here, starting
// and ending seven threads took from 0.35 ms to several ms, for each call of a command that makes several.
class HelperPool {
 public:
  HelperPool() : most_helpers_(std::max(1U, std::thread::hardware_concurrency()) - 1) {}

  std::size_t cores() const { return most_helpers_ + 1; }

  // Runs `work` on this thread and on up to `helpers` helpers, and returns once none of them is inside it.
  void run(const Work& work, std::size_t helpers) {
    Offer offer{&work, helpers};
    {
      const std::scoped_lock lock(mutex_);
      offers_.push_back(&offer);
      start_helpers(helpers);
    }
    offered_.notify_all();
    work();
    std::unique_lock lock(mutex_);
    std::erase(offers_, &offer);
    left_.wait(lock, [&] { return offer.running == 0; });
  }

 private:
  // Starts helpers until `wanted` of them are waiting, as far as the cores and the system allow.
  void start_helpers(std::size_t wanted) {
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return;
    pthread_attr_setstacksize(&attributes, kHelperStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    while (waiting_ < wanted && started_ < most_helpers_) {
      pthread_t thread;
      if (pthread_create(&thread, &attributes, serve, this) != 0) break;
      ++started_;
      ++waiting_;
    }
    pthread_attr_destroy(&attributes);
  }

  static void* serve(void* pool) {
    static_cast<HelperPool*>(pool)->serve_offers();
    return nullptr;
  }

  void serve_offers() {
    std::unique_lock lock(mutex_);
    for (;;) {
      offered_.wait(lock, [&] { return !offers_.empty(); });
      Offer& offer = *offers_.front();
      if (--offer.wanted == 0) offers_.erase(offers_.begin());
      ++offer.running;
      --waiting_;
      lock.unlock();
      (*offer.work)();
      lock.lock();
      ++waiting_;
      if (--offer.running == 0) left_.notify_all();
    }
  }

  const std::size_t most_helpers_;
  std::mutex mutex_;
  std::condition_variable offered_;
  std::condition_variable left_;
  std::vector<Offer*> offers_;
  std::size_t started_ = 0;
  std::size_t waiting_ = 0;  // helpers outside any work
};

// Never destroyed: its helpers wait on it until the process ends.
HelperPool& helper_pool() {
  static HelperPool& pool = *new HelperPool;
  return pool;
}

}  // namespace

void parallel_for(std::size_t count, std::size_t grain,
                  const std::function<void(std::size_t begin, std::size_t end)>& body) {
  grain = std::max<std::size_t>(1, grain);
  const std::size_t ranges = (count + grain - 1) / grain;
  HelperPool& pool = helper_pool();
  const std::size_t threads = std::min(ranges, pool.cores());
  if (threads <= 1) {
    for (std::size_t begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex failure_mutex;
  std::exception_ptr failure;
  // Catches everything: nothing may leave a helper's work.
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
  // Helpers busy with other calls or never started leave more ranges to this thread.
  pool.run(work, threads - 1);
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vorelith

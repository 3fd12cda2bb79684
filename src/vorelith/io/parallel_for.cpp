#include "vorelith/io/parallel_for.hpp"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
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
  std::size_t wanted;                    // helpers it may still take
  std::atomic<std::size_t> running = 0;  // helpers inside its work; changed under the pool's lock
};

// How long a thread that waits for the others stays awake, giving way to any other thread that is ready,
// before it sleeps: waking a sleeping thread can take longer than the gap between the parallel steps of one
// command.
constexpr auto kAwakeTime = std::chrono::milliseconds(2);

// Waits awake until `done()` or kAwakeTime has passed, and answers done().
template <class Done>
bool wait_awake(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + kAwakeTime;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= until) return false;
    sched_yield();
  }
  return true;
}

// Helper threads started once and kept waiting for offers: starting and ending them for each call would cost
// a command that makes several calls more than its work.
class HelperPool {
 public:
  HelperPool() : most_helpers_(std::max(1U, std::thread::hardware_concurrency()) - 1) {}

  std::size_t cores() const { return most_helpers_ + 1; }

  // Wakes every helper without work for it, so that they are awake for a while.
  void wake() {
    {
      const std::unique_lock lock = take_lock();
      start_helpers(most_helpers_);
      offers_made_.fetch_add(1, std::memory_order_release);
    }
    offers_made_.notify_all();
  }

  // Runs `work` on this thread and on up to `helpers` helpers, and returns once none of them is inside it.
  void run(const Work& work, std::size_t helpers) {
    Offer offer{&work, helpers};
    {
      const std::unique_lock lock = take_lock();
      offers_.push_back(&offer);
      start_helpers(helpers);
      offers_made_.fetch_add(1, std::memory_order_release);
    }
    offers_made_.notify_all();
    work();
    std::unique_lock lock = take_lock();
    std::erase(offers_, &offer);
    lock.unlock();
    // A helper's last touch of the offer is its leaving.
    const auto left = [&] { return offer.running.load(std::memory_order_acquire) == 0; };
    if (wait_awake(left)) return;
    lock.lock();
    left_.wait(lock, left);
  }

 private:
  // The lock is held for a few steps at a time: a thread that slept on it would wake late, and the helpers
  // that one offer wakes would take it one after another.
  std::unique_lock<std::mutex> take_lock() {
    std::unique_lock lock(mutex_, std::try_to_lock);
    while (!lock.owns_lock()) {
      sched_yield();
      lock.try_lock();
    }
    return lock;
  }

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
    std::unique_lock lock = take_lock();
    for (;;) {
      while (offers_.empty()) {
        const std::uint64_t seen = offers_made_.load(std::memory_order_acquire);
        lock.unlock();
        if (!wait_awake([&] { return offers_made_.load(std::memory_order_acquire) != seen; })) {
          offers_made_.wait(seen, std::memory_order_acquire);
        }
        lock = take_lock();
      }
      Offer& offer = *offers_.front();
      if (--offer.wanted == 0) offers_.erase(offers_.begin());
      offer.running.fetch_add(1, std::memory_order_relaxed);
      --waiting_;
      lock.unlock();
      (*offer.work)();
      lock = take_lock();
      ++waiting_;
      if (offer.running.fetch_sub(1, std::memory_order_acq_rel) == 1) left_.notify_all();
    }
  }

  const std::size_t most_helpers_;
  std::mutex mutex_;
  std::condition_variable left_;
  std::vector<Offer*> offers_;
  std::atomic<std::uint64_t> offers_made_ = 0;  // counts the offers and wakes, for the helpers to wait on
  std::size_t started_ = 0;
  std::size_t waiting_ = 0;  // helpers outside any work
};

// Never destroyed: its helpers wait on it until the process ends.
HelperPool& helper_pool() {
  static HelperPool& pool = *new HelperPool;
  return pool;
}

}  // namespace

void wake_helpers() { helper_pool().wake(); }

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

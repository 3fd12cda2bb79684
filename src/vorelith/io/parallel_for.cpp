#include "vorelith/io/parallel_for.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vorelith {

namespace {

using Body = std::function<void(std::size_t begin, std::size_t end)>;

// One call's ranges, taken one at a time by the calling thread and by every worker that joins it. A range
// taken after a failure is counted without being run.
class Job {
 public:
  Job(const Body& body, std::size_t count, std::size_t grain, std::size_t ranges)
      : body_(body), count_(count), grain_(grain), ranges_(ranges) {}

  void work() {
    for (;;) {
      const std::size_t range = next_.fetch_add(1, std::memory_order_relaxed);
      if (range >= ranges_) return;
      if (!failed_.load(std::memory_order_relaxed)) run(range);
      if (finished_.fetch_add(1, std::memory_order_acq_rel) + 1 == ranges_) {
        const std::scoped_lock lock(mutex_);
        done_.notify_all();
      }
    }
  }

  // Waits until every range is run or skipped, then throws the first failure.
  void wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return finished_.load(std::memory_order_acquire) == ranges_; });
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void run(std::size_t range) {
    const std::size_t begin = range * grain_;
    try {
      body_(begin, std::min(count_, begin + grain_));
    } catch (...) {
      const std::scoped_lock lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
      failed_ = true;
    }
  }

  // Alive while any range is unfinished: the caller waits for them all.
  const Body& body_;
  const std::size_t count_;
  const std::size_t grain_;
  const std::size_t ranges_;
  std::atomic<std::size_t> next_{0};
  std::atomic<std::size_t> finished_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::exception_ptr failure_;
};

// Threads kept for the whole run of the program, so that a call does not pay for starting them. A call
// from inside a range works on its own ranges too, so nested calls never wait on a busy worker.
class WorkerPool {
 public:
  WorkerPool() {
    const unsigned cores = std::max(1U, std::thread::hardware_concurrency());
    workers_.reserve(cores - 1);
    try {
      for (unsigned k = 1; k < cores; ++k)
        workers_.emplace_back([this](std::stop_token stop) { serve(stop); });
    } catch (const std::system_error&) {
      // Fewer workers than cores: the calling threads take the rest.
    }
  }

  ~WorkerPool() {
    for (std::jthread& worker : workers_) worker.request_stop();
    wake_.notify_all();
  }

  std::size_t size() const { return workers_.size(); }

  // Offers `job` to `helpers` workers.
  void offer(const std::shared_ptr<Job>& job, std::size_t helpers) {
    {
      const std::scoped_lock lock(mutex_);
      for (std::size_t k = 0; k < helpers; ++k) offers_.push_back(job);
    }
    wake_.notify_all();
  }

  static WorkerPool& instance() {
    static WorkerPool pool;
    return pool;
  }

 private:
  void serve(const std::stop_token& stop) {
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lock(mutex_);
        if (!wake_.wait(lock, stop, [&] { return !offers_.empty(); })) return;
        job = std::move(offers_.front());
        offers_.pop_front();
      }
      job->work();
    }
  }

  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<std::shared_ptr<Job>> offers_;
  std::vector<std::jthread> workers_;  // last, so that they stop before the queue goes
};

}  // namespace

void parallel_for(std::size_t count, std::size_t grain, const Body& body) {
  grain = std::max<std::size_t>(1, grain);
  const std::size_t ranges = (count + grain - 1) / grain;
  WorkerPool& pool = WorkerPool::instance();
  const std::size_t helpers = std::min(ranges, pool.size() + 1) - (ranges > 0 ? 1 : 0);
  if (helpers == 0) {
    for (std::size_t begin = 0; begin < count; begin += grain) body(begin, std::min(count, begin + grain));
    return;
  }
  const auto job = std::make_shared<Job>(body, count, grain, ranges);
  pool.offer(job, helpers);
  job->work();
  job->wait();
}

}  // namespace vorelith

/*
 * Runs jobs on one thread in order. submit queues a job under the mutex and wakes the thread;
 * serve waits for a job or the stop flag and runs each job outside the lock.
 */
#include "shell/command_worker.hpp"

#include <utility>

namespace vorelith {

CommandWorker::CommandWorker() : thread_([this] { serve(); }) {}

CommandWorker::~CommandWorker() { stop(); }

void CommandWorker::submit(Job job) {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void CommandWorker::stop() {
  // Jobs not begun are moved out under the lock and destroyed only when stop returns, outside it.
  std::deque<Job> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void CommandWorker::serve() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace vorelith

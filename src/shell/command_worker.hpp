#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace vorelith {

// One thread of its own that runs the jobs handed to it one at a time, in the order they came. The shell
// gives it every command of the page, so that the window's thread stays free while a command runs; a job
// hands its answer back to the window's thread itself.
class CommandWorker {
 public:
  using Job = std::function<void()>;

  CommandWorker();
  ~CommandWorker();
  CommandWorker(const CommandWorker&) = delete;
  CommandWorker& operator=(const CommandWorker&) = delete;

  void submit(Job job);
  // Lets the running job finish, drops the jobs not begun and ends the thread; returns when it has ended.
  // Jobs submitted afterwards are dropped.
  void stop();

 private:
  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the members above exist
};

}  // namespace vorelith

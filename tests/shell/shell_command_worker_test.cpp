/*
 * Tests CommandWorker, which runs submitted jobs one at a time, in submission order, on a thread
 * of its own. submit returns at once, stop waits for a running job, and jobs submitted afterwards
 * never run. A mutex-guarded Log records what the jobs did so their order can be checked across
 * threads. The last test runs real dispatched commands on the worker while this thread dispatches
 * too, and expects the same replies as a serial run.
 */
#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lib/dispatch.hpp"
#include "shell/bridge_reply.hpp"
#include "shell/command_worker.hpp"
#include "vorelith/model/model.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

// What the jobs did, in the order they did it.
class Log {
 public:
  // Both methods lock, because jobs add entries from the worker thread while the test reads from
  // its own; entries returns a copy taken under the lock.
  void add(std::string entry) {
    const std::lock_guard lock(mutex_);
    entries_.push_back(std::move(entry));
  }
  std::vector<std::string> entries() {
    const std::lock_guard lock(mutex_);
    return entries_;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> entries_;
};

// The first job blocks until released, so 'handed in' comes first only if every submit returned
// without waiting. The last job sets all_done, and since jobs run in order, its completion means
// every earlier job ran.
TEST(ShellCommandWorker, RunsJobsOneAtATimeInArrivalOrderOnItsOwnThread) {
  Log log;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::promise<std::thread::id> worker_thread;
  std::promise<void> all_done;
  {
    CommandWorker worker;
    worker.submit([&] {
      worker_thread.set_value(std::this_thread::get_id());
      released.wait();
      log.add("long");
    });
    // Handing in more work does not wait for the running job: this thread goes on while it runs.
    for (int k = 0; k < 5; ++k) worker.submit([&log, k] { log.add("job " + std::to_string(k)); });
    worker.submit([&] { all_done.set_value(); });
    log.add("handed in");
    release.set_value();
    all_done.get_future().wait();
    // The first job recorded its thread id, which must differ from the test's own thread.
    EXPECT_NE(worker_thread.get_future().get(), std::this_thread::get_id());
  }
  EXPECT_EQ(log.entries(),
            (std::vector<std::string>{"handed in", "long", "job 0", "job 1", "job 2", "job 3", "job 4"}));
}

// 'finished' before 'stopped' shows that stop blocked until the running job ended; the job
// submitted after stop never runs, and a second call to stop is accepted.
TEST(ShellCommandWorker, StopWaitsForTheRunningJobAndRunsNothingAfterwards) {
  Log log;
  std::promise<void> started;
  std::promise<void> release;
  CommandWorker worker;
  worker.submit([&] {
    started.set_value();
    release.get_future().wait();
    log.add("finished");
  });
  started.get_future().wait();
  std::thread stopper([&] {
    worker.stop();
    log.add("stopped");
  });
  release.set_value();
  stopper.join();
  worker.submit([&] { log.add("too late"); });
  worker.stop();
  EXPECT_EQ(log.entries(), (std::vector<std::string>{"finished", "stopped"}));
}

// Region k spans x from 0.0001k to 0.0001k + 0.0005, so each square overlaps the next four: for k
// = 0 and 1, the spans 0 to 0.0005 and 0.0001 to 0.0006 share 0.0001 to 0.0005.
VorelithProject overlapping_project(int regions) {
  VorelithProject project = default_project();
  for (int k = 0; k < regions; ++k) {
    DieRegion region;
    region.id = "r" + std::to_string(k);
    region.name = region.id;
    const double x = 0.0001 * k;
    region.polygon.vertices = {{x, 0}, {x + 0.0005, 0}, {x + 0.0005, 0.0005}, {x, 0.0005}};
    region.derating_factor = 1;
    region.priority = 1;
    region.color = "#808080";
    project.regions.push_back(std::move(region));
  }
  return project;
}

// The shell's own use: the real commands on the worker while this thread reads and dispatches too (the
// ThreadSanitizer build checks that nothing is shared between them).
TEST(ShellCommandWorker, RealCommandsAnswerInArrivalOrderBesideTheWindowThread) {
  const std::string validate_args = R"({"project":)" + to_json(overlapping_project(40)) + "}";
  const std::vector<std::pair<std::string, std::string>> requests = {
      {"vorelith_validate", validate_args},
      {"vorelith_default_project", "{}"},
      {"vorelith_compute_grid", R"({"lengthXMm":10,"widthYMm":5,"longestEdgeCount":0})"},
      {"vorelith_nope", "{}"},
      {"vorelith_coverage", validate_args},
  };
  // The expected replies come from running each command here first, in order, including the
  // not-found reply for the unknown command.
  std::vector<std::string> expected;
  for (const auto& [name, args] : requests)
    expected.push_back(command_reply(name, dispatch_command(name, args)));
  const std::string validation = dispatch_command("vorelith_validate", validate_args).json;

  Log log;
  {
    CommandWorker worker;
    for (const auto& [name, args] : requests) {
      // Name and args are captured by value, so each job owns its request while this thread keeps
      // dispatching.
      worker.submit([&log, name, args] { log.add(command_reply(name, dispatch_command(name, args))); });
    }
    for (int round = 0; round < 3; ++round) {
      // Validation dispatched on this thread while the worker runs must give the same answer in
      // every round.
      EXPECT_EQ(dispatch_command("vorelith_validate", validate_args).json, validation);
    }
    std::promise<void> all_done;
    // Submitted last, so its completion means every request job has run.
    worker.submit([&] { all_done.set_value(); });
    all_done.get_future().wait();
  }
  EXPECT_EQ(log.entries(), expected);
}

}  // namespace
}  // namespace vorelith

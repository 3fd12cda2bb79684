#pragma once

// A full disk for the writes made while it lives: no file may grow beyond the limit, and a write that would
// grow one fails with "File too large" (EFBIG) instead of raising SIGXFSZ. Keep it to the writes under test:
// the test's own output to a file would fail the same way.

#include <sys/resource.h>

#include <csignal>

namespace vorelith::testing_files {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : earlier_handler_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &earlier_);
    rlimit limit = earlier_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &earlier_);
    std::signal(SIGXFSZ, earlier_handler_);
  }

 private:
  void (*earlier_handler_)(int);
  rlimit earlier_{};
};

}  // namespace vorelith::testing_files

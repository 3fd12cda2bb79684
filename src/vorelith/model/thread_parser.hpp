#pragma once

#include <simdjson.h>

#include <memory>

namespace vorelith {

// A DOM parser lent from this thread's own pool for one read. Its buffers stay allocated for the next
// read on the thread, so a large text is not parsed into freshly mapped memory every time; they hold
// nothing that means anything between reads. A read nested inside another gets a parser of its own.
class ThreadParser {
 public:
  ThreadParser();
  ~ThreadParser();
  ThreadParser(const ThreadParser&) = delete;
  ThreadParser& operator=(const ThreadParser&) = delete;

  simdjson::dom::parser& get() { return *parser_; }

 private:
  std::unique_ptr<simdjson::dom::parser> parser_;
};

}  // namespace vorelith

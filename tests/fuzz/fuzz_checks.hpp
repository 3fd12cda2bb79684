#pragma once

// What every fuzz target checks beyond "no crash": texts the program writes are JSON that the reader reads
// again, and reading and writing again gives the same text. A failed check aborts, which libFuzzer reports
// with the input that caused it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace vorelith::fuzzing {

inline void require(bool condition, const char* what, std::string_view detail = {}) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The JSON text read by the program's reader and written again by its writer; empty when unreadable.
std::string rewritten_json(std::string_view text);

// The text reads and writes back to itself.
inline void require_stable_json(std::string_view text, const char* what) {
  require(rewritten_json(text) == text, what, text);
}

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vorelith::fuzzing

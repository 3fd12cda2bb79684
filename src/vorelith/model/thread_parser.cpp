/*
 * Lends DOM parsers from a per-thread stack: the constructor takes the last idle one or makes a
 * new one when none is idle, and the destructor pushes it back.
 */
#include "vorelith/model/thread_parser.hpp"

#include <utility>
#include <vector>

namespace vorelith {
namespace {

std::vector<std::unique_ptr<simdjson::dom::parser>>& idle_parsers() {
  thread_local std::vector<std::unique_ptr<simdjson::dom::parser>> idle;
  return idle;
}

}  // namespace

ThreadParser::ThreadParser() {
  auto& idle = idle_parsers();
  if (idle.empty()) {
    parser_ = std::make_unique<simdjson::dom::parser>();
  } else {
    parser_ = std::move(idle.back());
    idle.pop_back();
  }
}

ThreadParser::~ThreadParser() { idle_parsers().push_back(std::move(parser_)); }

}  // namespace vorelith

// vorelith-dispatch: speaks the command contract over standard input and output, one JSON line each way.
//   in:  {"cmd": NAME, "args": {...}}
//   out: {"ok": RESULT} | {"err": REJECTION} | {"notFound": TEXT}
// The arguments are handed over as the exact text of the request, so number forms and key order survive.

#include <simdjson.h>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "lib/dispatch.hpp"
#include "vorelith/model/json_writer.hpp"

namespace {

// Index just past the JSON value that starts at `pos` (after whitespace), or npos when malformed.
std::size_t skip_value(std::string_view text, std::size_t pos) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        in_string = false;
        if (depth == 0) return i + 1;
      }
      continue;
    }
    switch (c) {
      case '"':
        in_string = true;
        break;
      case '{':
      case '[':
        ++depth;
        break;
      case '}':
      case ']':
        if (depth == 0) return i;
        if (--depth == 0) return i + 1;
        break;
      case ',':
        if (depth == 0) return i;
        break;
      default:
        break;
    }
  }
  return depth == 0 ? text.size() : std::string_view::npos;
}

// The raw text of the top-level member "args" of an object.
std::optional<std::string_view> raw_member(std::string_view line, std::string_view key) {
  std::size_t pos = line.find('{');
  if (pos == std::string_view::npos) return std::nullopt;
  ++pos;
  while (pos < line.size()) {
    pos = line.find_first_not_of(" \t\r\n,", pos);
    if (pos == std::string_view::npos || line[pos] != '"') return std::nullopt;
    const std::size_t key_end = skip_value(line, pos);
    if (key_end == std::string_view::npos) return std::nullopt;
    const std::string_view name = line.substr(pos + 1, key_end - pos - 2);
    pos = line.find(':', key_end);
    if (pos == std::string_view::npos) return std::nullopt;
    const std::size_t value_start = line.find_first_not_of(" \t\r\n", pos + 1);
    if (value_start == std::string_view::npos) return std::nullopt;
    const std::size_t value_end = skip_value(line, value_start);
    if (value_end == std::string_view::npos) return std::nullopt;
    if (name == key) return line.substr(value_start, value_end - value_start);
    pos = value_end;
  }
  return std::nullopt;
}

std::string quoted(std::string_view text) {
  std::string out;
  vorelith::append_json_string(out, text);
  return out;
}

}  // namespace

int main() {
  std::ios::sync_with_stdio(false);
  simdjson::dom::parser parser;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    simdjson::dom::element root;
    std::string_view name;
    if (parser.parse(line).get(root) || root["cmd"].get_string().get(name)) {
      std::cout << "{\"err\":" << quoted("driver: a request is {\"cmd\": NAME, \"args\": {...}}") << "}\n";
      std::cout.flush();
      continue;
    }
    const std::string command(name);
    const std::string args(raw_member(line, "args").value_or("{}"));
    const vorelith::Answer answer = vorelith::dispatch_command(command, args);
    switch (answer.status) {
      case vorelith::Answer::Status::ok:
        std::cout << "{\"ok\":" << answer.json << "}\n";
        break;
      case vorelith::Answer::Status::rejected:
        std::cout << "{\"err\":" << answer.json << "}\n";
        break;
      case vorelith::Answer::Status::not_found:
        std::cout << "{\"notFound\":" << quoted(vorelith::not_found_message(command)) << "}\n";
        break;
    }
    std::cout.flush();
  }
  return 0;
}

/*
 * Answers one request line of the dispatch driver. simdjson checks that the line is JSON with a
 * string "cmd", and a small scanner cuts out the raw text of the top-level "args" member. Both go
 * to dispatch_command, and the answer's status picks the wrapping key. A line without a valid
 * command gets a fixed error answer.
 */
#include "tools/request_line.hpp"

#include <simdjson.h>

#include <optional>

#include "lib/dispatch.hpp"
#include "vorelith/model/json_text.hpp"
#include "vorelith/model/json_writer.hpp"

namespace vorelith {

namespace {

// Index just past the JSON value that starts at `pos` (after whitespace), or npos when malformed.
std::size_t skip_value(std::string_view text, std::size_t pos) {
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = pos; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\') {
        // Skips the escaped character, so an escaped quote does not end the string.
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
        // A closer at depth zero belongs to the enclosing object, so the value ends just before
        // it.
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
  // A bare value, such as a number, that runs to the end of the text ends there. An unclosed
  // bracket is malformed.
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
    // This is the key's text between its quotes, not unescaped, so a key written with escapes does
    // not match.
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

std::string json_quoted(std::string_view text) {
  std::string out;
  append_json_string(out, text);
  return out;
}

}  // namespace

std::string answer_request_line(std::string_view line) {
  simdjson::dom::parser parser;
  JsonSource source;
  simdjson::dom::element root;
  std::string_view name;
  if (parse_json(parser, line, source, root) || root["cmd"].get_string().get(name)) {
    return "{\"err\":" + json_quoted("driver: a request is {\"cmd\": NAME, \"args\": {...}}") + "}";
  }
  const std::string command(name);
  // A request without "args" is dispatched with an empty object.
  const std::string args(raw_member(line, "args").value_or("{}"));
  const Answer answer = dispatch_command(command, args);
  switch (answer.status) {
    case Answer::Status::ok:
      return "{\"ok\":" + answer.json + "}";
    case Answer::Status::rejected:
      return "{\"err\":" + answer.json + "}";
    case Answer::Status::not_found:
      break;
  }
  // Only the not_found status reaches here, and its message is quoted as a JSON string.
  return "{\"notFound\":" + json_quoted(not_found_message(command)) + "}";
}

}  // namespace vorelith

/*
 * Looks up a command by name, parses its arguments record once, and runs the entry's body. It also
 * provides the error texts and the key lookup that the templates in command.hpp call while reading
 * arguments.
 */
#include "lib/dispatch.hpp"

#include <fmt/format.h>

#include "lib/command.hpp"
#include "lib/commands.hpp"
#include "vorelith/io/text_room.hpp"
#include "vorelith/model/thread_parser.hpp"

namespace vorelith {

namespace command_detail {

// A missing key nests missing_key_reason in this text. For `path` of vorelith_load_project, the
// result is "invalid args `path` for command `vorelith_load_project`: command
// vorelith_load_project missing required key path".
std::string argument_error(std::string_view command, std::string_view key, std::string_view reason) {
  return fmt::format("invalid args `{}` for command `{}`: {}", key, command, reason);
}

std::string missing_key_reason(std::string_view command, std::string_view key) {
  return fmt::format("command {} missing required key {}", command, key);
}

// The text is wrapped as a JSON string, so a rejected answer's `json` is still valid JSON.
Answer rejected_text(std::string_view text) {
  return Answer{Answer::Status::rejected, to_json(std::string(text))};
}

std::optional<JsonElement> find_argument(const CommandArguments& arguments, std::string_view key) {
  if (!arguments.object) return std::nullopt;
  std::optional<JsonElement> found;
  for (const auto member : *arguments.object) {
    // There is no break: the scan runs to the end, so a repeated key yields its last value.
    if (member.key == key) found = member.value;
  }
  return found;
}

}  // namespace command_detail

// The text's buffer goes to keep_room rather than being freed with the answer.
Answer::~Answer() { keep_room(std::move(json)); }

std::string not_found_message(std::string_view name) { return fmt::format("command {} not found", name); }

Answer dispatch_command(std::string_view name, std::string_view args_json) {
  const CommandEntry* entry = nullptr;
  for (const CommandEntry& candidate : command_table()) {
    if (candidate.name == name) {
      entry = &candidate;
      break;
    }
  }
  // A not_found answer carries empty `json`; the caller builds its text with not_found_message.
  if (entry == nullptr) return Answer{Answer::Status::not_found, {}};

  CommandArguments arguments;
  // The parsed object views the parser's document, so the parser and source must live until `run`
  // returns.
  ThreadParser parser;
  JsonSource source;
  // Commands with no keys skip parsing and ignore args_json. When parsing fails or the root is not
  // an object, arguments.object stays empty, and the first read_argument reports that key as
  // missing.
  if (entry->key_count > 0) {
    simdjson::dom::element root;
    if (!parse_json(parser.get(), args_json, source, root) && root.is_object())
      arguments.object = root.get_object().value_unsafe();
  }
  return entry->run(*entry, arguments);
}

}  // namespace vorelith

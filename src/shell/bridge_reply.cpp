#include "shell/bridge_reply.hpp"

#include <algorithm>

#include "vorelith/io/huge_pages.hpp"
#include "vorelith/io/text_room.hpp"
#include "vorelith/model/json_writer.hpp"

namespace vorelith {

namespace {

// The envelope `head` + `json` + "}", written once into its final room: an answer of tens of megabytes spent
// far longer faulting in small pages than being copied.
std::string envelope(std::string_view head, std::string_view json) {
  const std::size_t size = head.size() + json.size() + 1;
  std::string reply = kept_room(size);
  reply.resize_and_overwrite(size, [&](char* out, std::size_t) {
    prefer_huge_pages(out, size);
    fault_in(out, size);
    std::copy(json.begin(), json.end(), std::copy(head.begin(), head.end(), out));
    out[size - 1] = '}';
    return size;
  });
  return reply;
}

}  // namespace

std::string ok_reply(std::string_view value_json) { return envelope(R"({"ok":true,"value":)", value_json); }

std::string error_reply(std::string_view error_json) {
  return envelope(R"({"ok":false,"error":)", error_json);
}

std::string error_text_reply(std::string_view text) {
  std::string error_json;
  append_json_string(error_json, text);
  return error_reply(error_json);
}

std::string command_reply(std::string_view name, const Answer& answer) {
  switch (answer.status) {
    case Answer::Status::ok:
      return ok_reply(answer.json);
    case Answer::Status::rejected:
      return error_reply(answer.json);
    case Answer::Status::not_found:
      break;
  }
  return error_text_reply(not_found_message(name));
}

}  // namespace vorelith

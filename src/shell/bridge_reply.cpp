#include "shell/bridge_reply.hpp"

#include "vorelith/model/json_writer.hpp"

namespace vorelith {

std::string ok_reply(std::string_view value_json) {
  std::string reply = R"({"ok":true,"value":)";
  reply += value_json;
  reply += '}';
  return reply;
}

std::string error_reply(std::string_view error_json) {
  std::string reply = R"({"ok":false,"error":)";
  reply += error_json;
  reply += '}';
  return reply;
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

#pragma once

#include <string>
#include <string_view>

#include "lib/dispatch.hpp"

// The envelopes the shell answers the page bridge with: {"ok":true,"value":V} or {"ok":false,"error":E},
// which the injected script turns into a resolved or a rejected promise.
namespace vorelith {

std::string ok_reply(std::string_view value_json);
std::string error_reply(std::string_view error_json);
// An error that is a plain text, sent as a JSON string.
std::string error_text_reply(std::string_view text);
// The dispatcher's answer to the command `name`: its result, its rejection, or the not-found text.
std::string command_reply(std::string_view name, const Answer& answer);

}  // namespace vorelith

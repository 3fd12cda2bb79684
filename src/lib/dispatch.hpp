#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vorelith {

// One answer per request. `json` holds the result (ok) or the rejection value (rejected): an AppError
// object or a JSON string. A name that is not a command is not handled at all (not_found).
struct Answer {
  enum class Status { ok, rejected, not_found };
  Answer(Status status, std::string json) : status(status), json(std::move(json)) {}
  Answer(Answer&&) noexcept = default;
  Answer& operator=(Answer&&) noexcept = default;
  // A large answer's room is kept for the next large text (see text_room.hpp).
  ~Answer();

  Status status;
  std::string json;
};

// Looks `name` up among the commands (exact, case-sensitive), reads the arguments from `args_json` in the
// command's reading order, runs the body and encodes its answer. Never throws.
Answer dispatch_command(std::string_view name, std::string_view args_json);

// The shell's own rejection text for a name that is not a command.
std::string not_found_message(std::string_view name);

}  // namespace vorelith

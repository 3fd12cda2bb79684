#include "lib/commands.hpp"

#include "lib/core_commands.hpp"

namespace vorelith {

namespace {

constexpr CommandEntry kCommands[] = {
    command<&write_file_bytes_command>("vorelith_write_file_bytes", "path", "bytes"),
    command<&default_project_command>("vorelith_default_project"),
};

}  // namespace

std::span<const CommandEntry> command_table() { return kCommands; }

}  // namespace vorelith

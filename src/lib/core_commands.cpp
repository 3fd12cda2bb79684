#include "lib/core_commands.hpp"

#include "vorelith/io/fs.hpp"

namespace vorelith {

VorelithProject default_project_command() { return default_project(); }

std::expected<void, AppError> write_file_bytes_command(std::string path, std::vector<std::uint8_t> bytes) {
  if (auto written = write_whole_file(path, bytes); !written) {
    return std::unexpected(app_error_from_message(written.error()));
  }
  return {};
}

}  // namespace vorelith

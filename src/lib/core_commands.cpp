#include "lib/core_commands.hpp"

#include <string_view>

#include "vorelith/io/fs.hpp"

namespace vorelith {

VorelithProject default_project_command() { return default_project(); }

std::expected<void, AppError> write_file_bytes_command(std::string path, std::vector<std::uint8_t> bytes) {
  // Through a temporary file, as the exports write: a failed write leaves an earlier file as it was.
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (auto written = write_file_atomically(path, content); !written) {
    return std::unexpected(app_error_from_message(written.error()));
  }
  return {};
}

}  // namespace vorelith

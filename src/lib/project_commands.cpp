/*
 * Project-file and reference-image command bodies. Save and load map their failures through
 * app_error_from_project_file, and both image commands map theirs through
 * app_error_from_reference_image.
 */
#include "lib/project_commands.hpp"

#include "vorelith/project/autosave.hpp"
#include "vorelith/project/project_save.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {

// Success returns an empty expected<void>, which the dispatcher answers as "null".
std::expected<void, AppError> save_project_command(VorelithProject project, std::string path) {
  if (auto saved = save_project(project, path); !saved) {
    return std::unexpected(app_error_from_project_file(saved.error()));
  }
  return {};
}

std::expected<LoadProjectResult, AppError> load_project_command(std::string path) {
  auto loaded = load_project(path);
  if (!loaded) return std::unexpected(app_error_from_project_file(loaded.error()));
  return std::move(*loaded);
}

// The body has no error branch, so the body itself never rejects; the optional status is encoded
// as it is.
std::optional<AutosaveStatus> check_autosave_command(std::string path) { return check_autosave(path); }

std::expected<ImagePathResult, AppError> read_image_file_command(std::string path) {
  if (auto checked = check_reference_image(path); !checked) {
    return std::unexpected(app_error_from_reference_image(checked.error()));
  }
  // The answer carries the path as it was sent, not the image. The bytes come from
  // vorelith_read_image_bytes.
  return ImagePathResult{std::move(path)};
}

std::expected<std::vector<std::uint8_t>, AppError> read_image_bytes_command(std::string path) {
  auto bytes = read_reference_image_bytes(path);
  if (!bytes) return std::unexpected(app_error_from_reference_image(bytes.error()));
  return std::move(*bytes);
}

}  // namespace vorelith

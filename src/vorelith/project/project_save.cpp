/*
 * Saves a project after checking that the path names a file. The text is made first, naming the
 * image copy after the project file's stem. Then the image is copied beside the file, the file is
 * written atomically, and any autosave copy is removed.
 */
#include "vorelith/project/project_save.hpp"

#include <filesystem>
#include <optional>
#include <system_error>

#include "vorelith/io/fs.hpp"
#include "vorelith/io/path_text.hpp"
#include "vorelith/project/reference_image_copy.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kNoFolderText = "Cannot determine project file directory";
constexpr std::string_view kNoNameText = "Cannot determine project file name";

ProjectFileError io_error(std::string message) {
  return ProjectFileError{ProjectFileError::Kind::io, std::move(message)};
}

}  // namespace

std::expected<void, ProjectFileError> save_project(const VorelithProject& project, const std::string& path) {
  if (is_root_or_empty(path)) return std::unexpected(io_error(std::string(kNoFolderText)));
  const auto name = plain_file_name(path);
  if (!name) return std::unexpected(io_error(std::string(kNoNameText)));

  const auto& image = project.ui_state.reference_image;
  // Without an image no copy name is made, and the file records no reference image.
  const std::optional<std::string> copy_name =
      image ? reference_image_file_name(*image, file_stem(*name)) : std::nullopt;
  const auto text = write_project_file(model_to_file(project, copy_name));
  if (!text) return std::unexpected(ProjectFileError{ProjectFileError::Kind::format, text.error()});

  if (copy_name) {
    // A failed copy returns before the write, leaving any earlier project file untouched.
    if (auto copied = copy_reference_image(*image, sibling_path(path, *copy_name)); !copied) {
      return std::unexpected(io_error(copied.error().message));
    }
  }
  if (auto written = write_file_atomically(path, *text); !written) {
    return std::unexpected(io_error(written.error().message));
  }
  std::error_code ignored;  // most often there is no autosave copy
  // A failed removal is ignored, because the save has already succeeded.
  std::filesystem::remove(autosave_path(path), ignored);
  return {};
}

}  // namespace vorelith

/*
 * Declares the project-file and image command bodies, plus the ImagePathResult record. The
 * record's Fields specialization lets the JSON encoding write it as an object with one "path"
 * member.
 */
#pragma once

// The project-file and reference-image command bodies.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "lib/app_error.hpp"
#include "vorelith/model/model.hpp"
#include "vorelith/model/record_fields.hpp"
#include "vorelith/project/project_load.hpp"

namespace vorelith {

// The answer of vorelith_read_image_file: the path as it was sent.
struct ImagePathResult {
  std::string path;
};
// Lists the record's name and its single field under the key "path". A renamed or added member
// needs its entry here too, or it will not appear in the answer.
template <>
struct Fields<ImagePathResult> {
  static constexpr std::string_view name = "ImagePathResult";
  static constexpr auto list = std::tuple{field("path", &ImagePathResult::path)};
};

// Returns void on success, so the command answers "null".
std::expected<void, AppError> save_project_command(VorelithProject project, std::string path);
std::expected<LoadProjectResult, AppError> load_project_command(std::string path);
std::optional<AutosaveStatus> check_autosave_command(std::string path);
std::expected<ImagePathResult, AppError> read_image_file_command(std::string path);
std::expected<std::vector<std::uint8_t>, AppError> read_image_bytes_command(std::string path);

}  // namespace vorelith

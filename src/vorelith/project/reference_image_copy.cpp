#include "vorelith/project/reference_image_copy.hpp"

#include <fmt/format.h>

#include "vorelith/io/path_text.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kCopySuffix = "_reference.";
constexpr std::string_view kDefaultExtension = "png";
constexpr std::string_view kDifferentFileText =
    "A different file named {} already exists beside the project file";

bool names_regular_file(const std::string& path) {
  const auto info = file_info(path);
  return info && info->is_regular_file;
}

}  // namespace

std::optional<std::string> reference_image_file_name(const ReferenceImage& image, std::string_view stem) {
  if (image.file_name) {
    if (const auto name = plain_file_name(*image.file_name)) return std::string(*name);
  }
  if (!image.source_path || !names_regular_file(*image.source_path)) return std::nullopt;
  const auto extension = file_extension(path_file_name(*image.source_path));
  std::string name(stem);
  name += kCopySuffix;
  name += extension.value_or(kDefaultExtension);
  return name;
}

std::expected<void, FsError> copy_reference_image(const ReferenceImage& image,
                                                  const std::string& destination) {
  if (!image.source_path || !names_regular_file(*image.source_path)) return {};
  const std::string& source = *image.source_path;
  if (same_path_text(source, destination) || same_file(source, destination)) return {};
  const auto bytes = read_whole_file(source);
  if (!bytes) return std::unexpected(bytes.error());
  // A file already there is never replaced: it may be another project's picture. The same bytes need no copy.
  if (file_info(destination)) {
    const auto existing = read_whole_file(destination);
    if (!existing) return std::unexpected(existing.error());
    if (*existing == *bytes) return {};
    return std::unexpected(FsError{fmt::format(kDifferentFileText, path_file_name(destination))});
  }
  return write_file_atomically(destination, *bytes);
}

}  // namespace vorelith

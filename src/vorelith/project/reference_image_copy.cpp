#include "vorelith/project/reference_image_copy.hpp"

#include <fmt/format.h>

#include "vorelith/io/path_text.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kCopySuffix = "_reference.";
constexpr std::string_view kDefaultExtension = "png";
constexpr std::string_view kDifferentFileText =
    "A different file named {} already exists beside the project file";

}  // namespace

std::optional<std::string> reference_image_file_name(const ReferenceImage& image, std::string_view stem) {
  if (image.file_name) {
    if (const auto name = plain_file_name(*image.file_name)) return std::string(*name);
  }
  if (!image.source_path || !is_reference_picture(*image.source_path)) return std::nullopt;
  const auto extension = file_extension(path_file_name(*image.source_path));
  std::string name(stem);
  name += kCopySuffix;
  name += extension.value_or(kDefaultExtension);
  return name;
}

std::expected<void, FsError> copy_reference_image(const ReferenceImage& image,
                                                  const std::string& destination) {
  if (!image.source_path) return {};
  const std::string& source = *image.source_path;
  if (same_path_text(source, destination) || same_file(source, destination)) return {};
  // Only a picture is copied, the bytes that were judged: a link named as one may point at any file.
  const auto picture = read_reference_picture(source);
  if (!picture) return std::unexpected(picture.error());
  if (!*picture) return {};
  const std::string_view bytes(reinterpret_cast<const char*>((*picture)->data()), (*picture)->size());
  // A file already there is never replaced: it may be another project's picture. The same bytes need no copy.
  if (file_info(destination)) {
    const auto existing = read_whole_file(destination);
    if (!existing) return std::unexpected(existing.error());
    if (*existing == bytes) return {};
    return std::unexpected(FsError{fmt::format(kDifferentFileText, path_file_name(destination))});
  }
  return write_file_atomically(destination, bytes);
}

}  // namespace vorelith

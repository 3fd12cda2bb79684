#include "vorelith/project/reference_image.hpp"

#include <array>
#include <utility>

#include "vorelith/io/fs.hpp"
#include "vorelith/io/path_text.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kNotFoundText = "Image file not found";
constexpr std::string_view kTooLargeText = "Reference image cannot exceed 25 MB";
constexpr std::string_view kUnsupportedText = "Unsupported reference image format";

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kImageTypes = {{{"png", "image/png"},
                                                                                       {"jpg", "image/jpeg"},
                                                                                       {"jpeg", "image/jpeg"},
                                                                                       {"webp", "image/webp"},
                                                                                       {"gif", "image/gif"},
                                                                                       {"bmp", "image/bmp"}}};

}  // namespace

std::string_view image_mime_type(std::string_view path) {
  const auto extension = file_extension(path_file_name(path));
  if (!extension) return kUnsupportedImageType;
  for (const auto& [text, type] : kImageTypes) {
    if (text == *extension) return type;
  }
  return kUnsupportedImageType;
}

std::expected<void, ReferenceImageError> check_reference_image(const std::string& path) {
  using Kind = ReferenceImageError::Kind;
  const auto info = file_info(path);
  if (!info || !info->is_regular_file) {
    return std::unexpected(ReferenceImageError{Kind::io, std::string(kNotFoundText)});
  }
  // The size is judged before the type: a file that is both too large and unsupported is refused for its
  // size.
  if (info->size_bytes > kMaxReferenceImageBytes) {
    return std::unexpected(ReferenceImageError{Kind::invalid_input, std::string(kTooLargeText)});
  }
  if (image_mime_type(path) == kUnsupportedImageType) {
    return std::unexpected(ReferenceImageError{Kind::invalid_input, std::string(kUnsupportedText)});
  }
  return {};
}

std::expected<std::vector<std::uint8_t>, ReferenceImageError> read_reference_image_bytes(
    const std::string& path) {
  if (auto checked = check_reference_image(path); !checked)
    return std::unexpected(std::move(checked.error()));
  const auto content = read_whole_file(path);
  if (!content)
    return std::unexpected(ReferenceImageError{ReferenceImageError::Kind::io, content.error().message});
  return std::vector<std::uint8_t>(content->begin(), content->end());
}

}  // namespace vorelith

#pragma once

// Vetting a picked reference-image file: it exists, it is not too large and its name has a supported
// extension; and handing over its bytes. Nothing is written.

#include <cstdint>
#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

inline constexpr std::uint64_t kMaxReferenceImageBytes = 25ULL * 1024 * 1024;  // the "25 MB" of the message
inline constexpr std::string_view kUnsupportedImageType = "application/octet-stream";

struct ReferenceImageError {
  enum class Kind { io, invalid_input };
  Kind kind;
  std::string message;
  friend bool operator==(const ReferenceImageError&, const ReferenceImageError&) = default;
};

// The format by the file name's extension, lower case only: "image/png", "image/jpeg", "image/webp",
// "image/gif", "image/bmp", or kUnsupportedImageType. The content is not examined.
std::string_view image_mime_type(std::string_view path);

// Fails with "io" "Image file not found" when `path` is no existing regular file, then with "invalidInput"
// for a file larger than the limit, then for an unsupported extension.
std::expected<void, ReferenceImageError> check_reference_image(const std::string& path);

// The same checks, the size from the file information before anything is read; then the whole file.
std::expected<std::vector<std::uint8_t>, ReferenceImageError> read_reference_image_bytes(
    const std::string& path);

}  // namespace vorelith

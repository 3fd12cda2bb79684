#pragma once

// Vetting a reference-image file: it exists, it is not too large, its bytes begin with the signature of a
// supported picture format (and, for a picked file, its name has a supported extension); and handing over
// its bytes. The file is opened once, without blocking, and what is judged is what that descriptor reads.
// Nothing is written.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vorelith/io/fs.hpp"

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
// "image/gif", "image/bmp", or kUnsupportedImageType.
std::string_view image_mime_type(std::string_view path);

// Fails with "io" "Image file not found" when `path` is no existing regular file (a symbolic link counts by
// its final target), with "io" and the system's text when it cannot be read, then with "invalidInput" for
// a file larger than the limit, then for an unsupported extension or content that is no supported picture.
// Only the head of the file is read.
std::expected<void, ReferenceImageError> check_reference_image(const std::string& path);

// The same checks, the size from the file information before anything is read; then the whole file.
std::expected<std::vector<std::uint8_t>, ReferenceImageError> read_reference_image_bytes(
    const std::string& path);

// Whether the file may stand as a project's reference image, whatever its name says: the checks above
// without the extension. Only the head of the file is read.
bool is_reference_picture(const std::string& path);

// The whole file when it may stand as a project's reference image; none when it may not (missing, not a
// regular file, too large, no picture); the system's error when it cannot be opened or read.
std::expected<std::optional<std::vector<std::uint8_t>>, FsError> read_reference_picture(
    const std::string& path);

}  // namespace vorelith

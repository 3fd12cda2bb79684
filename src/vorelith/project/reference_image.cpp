#include "vorelith/project/reference_image.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <utility>

#include "vorelith/io/file_descriptor.hpp"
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

// The first bytes that tell the formats apart, and as many as are read to judge them.
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
constexpr std::array<std::string_view, 2> kGifSignatures = {"GIF87a", "GIF89a"};
constexpr std::string_view kRiffMark = "RIFF";
constexpr std::size_t kRiffFormOffset = 8;
constexpr std::string_view kWebpForm = "WEBPVP8";  // the form, then its first chunk: VP8, VP8L or VP8X
constexpr std::string_view kBmpMark = "BM";
constexpr std::size_t kBmpInfoSizeOffset = 14;
// The sizes of the BMP info headers in use, from the core header to the fifth version.
constexpr std::array<std::uint32_t, 8> kBmpInfoSizes = {12, 16, 40, 52, 56, 64, 108, 124};
constexpr std::size_t kHeadBytes = kBmpInfoSizeOffset + sizeof(std::uint32_t);
constexpr std::size_t kReadChunkBytes = 1 << 16;

enum class Judge { name_and_content, content };
enum class Reading { head, whole };

struct Fault {
  enum class Reason { not_found, unreadable, too_large, unsupported };
  Reason reason;
  std::string system_text;  // for an unreadable file
};

Fault fault(Fault::Reason reason) { return Fault{reason, {}}; }
Fault last_system_fault() { return Fault{Fault::Reason::unreadable, os_error_text(errno)}; }

// A BMP's two letters are common at the start of a text, so the size of its info header must be a known one.
bool is_bmp_head(std::string_view head) {
  if (!head.starts_with(kBmpMark) || head.size() < kHeadBytes) return false;
  std::uint32_t info_size = 0;
  for (std::size_t k = 0; k < sizeof(info_size); ++k) {
    info_size |= std::uint32_t{static_cast<unsigned char>(head[kBmpInfoSizeOffset + k])} << (8 * k);
  }
  return std::ranges::find(kBmpInfoSizes, info_size) != kBmpInfoSizes.end();
}

bool is_picture_head(std::string_view head) {
  if (head.starts_with(kPngSignature) || head.starts_with(kJpegSignature)) return true;
  if (std::ranges::any_of(kGifSignatures, [&](std::string_view mark) { return head.starts_with(mark); }))
    return true;
  if (head.starts_with(kRiffMark) && head.size() >= kRiffFormOffset &&
      head.substr(kRiffFormOffset).starts_with(kWebpForm))
    return true;
  return is_bmp_head(head);
}

// Appends what `fd` reads until its end or until `bytes` holds `limit` bytes, `expected` being the size
// the file information gave.
std::expected<void, Fault> read_into(int fd, std::vector<std::uint8_t>& bytes, std::size_t expected,
                                     std::size_t limit) {
  while (bytes.size() < limit) {
    const std::size_t used = bytes.size();
    const std::size_t room = std::min(limit - used, std::max(expected, used + kReadChunkBytes) - used);
    bytes.resize(used + room);
    const ssize_t got = ::read(fd, bytes.data() + used, room);
    bytes.resize(used + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    if (got == 0) break;
    if (got < 0 && errno != EINTR) return std::unexpected(last_system_fault());
  }
  return {};
}

// The file's type is judged before it is opened, so that no FIFO or device is opened; it is opened
// without blocking and judged again by its descriptor, which is then the one read, so that a file swapped
// in between is not read unjudged.
std::expected<std::vector<std::uint8_t>, Fault> vetted_picture(const std::string& path, Judge judge,
                                                               Reading reading) {
  const auto info = file_info(path);
  if (!info || !info->is_regular_file) return std::unexpected(fault(Fault::Reason::not_found));
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(last_system_fault());
  struct stat opened {};
  if (::fstat(fd.get(), &opened) != 0) return std::unexpected(last_system_fault());
  if (!S_ISREG(opened.st_mode)) return std::unexpected(fault(Fault::Reason::not_found));
  // The size is judged before the type: a file that is both too large and unsupported is refused for its
  // size.
  const auto size = static_cast<std::uint64_t>(std::max<off_t>(opened.st_size, 0));
  if (size > kMaxReferenceImageBytes) return std::unexpected(fault(Fault::Reason::too_large));
  if (judge == Judge::name_and_content && image_mime_type(path) == kUnsupportedImageType)
    return std::unexpected(fault(Fault::Reason::unsupported));

  std::vector<std::uint8_t> bytes;
  if (auto read = read_into(fd.get(), bytes, kHeadBytes, kHeadBytes); !read)
    return std::unexpected(std::move(read.error()));
  if (!is_picture_head({reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
    return std::unexpected(fault(Fault::Reason::unsupported));
  if (reading == Reading::head) return bytes;
  // One byte past the limit tells a file that grew beyond it since it was judged.
  if (auto read = read_into(fd.get(), bytes, size, kMaxReferenceImageBytes + 1); !read)
    return std::unexpected(std::move(read.error()));
  if (bytes.size() > kMaxReferenceImageBytes) return std::unexpected(fault(Fault::Reason::too_large));
  return bytes;
}

ReferenceImageError command_error(Fault fault) {
  using Kind = ReferenceImageError::Kind;
  switch (fault.reason) {
    case Fault::Reason::not_found:
      return {Kind::io, std::string(kNotFoundText)};
    case Fault::Reason::unreadable:
      return {Kind::io, std::move(fault.system_text)};
    case Fault::Reason::too_large:
      return {Kind::invalid_input, std::string(kTooLargeText)};
    case Fault::Reason::unsupported:
      return {Kind::invalid_input, std::string(kUnsupportedText)};
  }
  std::unreachable();
}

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
  auto picture = vetted_picture(path, Judge::name_and_content, Reading::head);
  if (!picture) return std::unexpected(command_error(std::move(picture.error())));
  return {};
}

std::expected<std::vector<std::uint8_t>, ReferenceImageError> read_reference_image_bytes(
    const std::string& path) {
  auto picture = vetted_picture(path, Judge::name_and_content, Reading::whole);
  if (!picture) return std::unexpected(command_error(std::move(picture.error())));
  return std::move(*picture);
}

bool is_reference_picture(const std::string& path) {
  return vetted_picture(path, Judge::content, Reading::head).has_value();
}

std::expected<std::optional<std::vector<std::uint8_t>>, FsError> read_reference_picture(
    const std::string& path) {
  auto picture = vetted_picture(path, Judge::content, Reading::whole);
  if (picture) return std::move(*picture);
  if (picture.error().reason == Fault::Reason::unreadable)
    return std::unexpected(FsError{std::move(picture.error().system_text)});
  return std::nullopt;
}

}  // namespace vorelith

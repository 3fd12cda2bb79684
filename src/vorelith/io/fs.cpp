#include "vorelith/io/fs.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <simdjson.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>

namespace vorelith {

namespace {

constexpr mode_t kNewFileMode = 0644;
constexpr std::string_view kTempFileName = ".vorelith-tmp-XXXXXX";
constexpr std::string_view kWriteZeroText = "failed to write whole buffer";
constexpr std::string_view kInvalidUtf8Text = "stream did not contain valid UTF-8";
constexpr std::string_view kNulInPathText = "The path contains a NUL character";
constexpr std::string_view kNotRegularText = "Not a regular file";
// As many symbolic links as the system itself follows before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
// The largest read beyond the expected end of a file, and the piece that a comparison with a file reads.
constexpr std::size_t kReadChunkBytes = 1 << 16;

FsError last_os_error() { return FsError{os_error_text(errno)}; }

// The system would read the path only up to its first NUL: a shorter path than the one given.
std::expected<void, FsError> check_path_text(const std::filesystem::path& path) {
  if (path.native().find('\0') != std::string::npos)
    return std::unexpected(FsError{std::string(kNulInPathText)});
  return {};
}

// A file to be replaced must be a regular file, and one the user may write.
std::expected<void, FsError> check_replaceable(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};  // a new file
  if (S_ISDIR(info.st_mode)) return std::unexpected(FsError{os_error_text(EISDIR)});
  if (!S_ISREG(info.st_mode)) return std::unexpected(FsError{std::string(kNotRegularText)});
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::unexpected(last_os_error());
  ::close(fd);
  return {};
}

// The file the path finally names, each symbolic link followed (a relative one from its own folder).
std::expected<std::filesystem::path, FsError> final_target(const std::filesystem::path& path) {
  std::filesystem::path current = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    if (hops == kMaxLinkHops) return std::unexpected(FsError{os_error_text(ELOOP)});
    std::error_code error;
    const std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) return std::unexpected(fs_error_from(error));
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
}

// Writes all of `data` to `fd`, repeating interrupted writes; a write that stores nothing fails.
std::expected<void, FsError> write_all(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return std::unexpected(last_os_error());
    }
    if (written == 0) return std::unexpected(FsError{std::string(kWriteZeroText)});
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return {};
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now so that a failing close is reported.
  std::expected<void, FsError> close() {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return std::unexpected(last_os_error());
    return {};
  }

 private:
  int fd_;
};

}  // namespace

std::string os_error_text(int error_number) {
  return fmt::format("{} (os error {})", std::system_category().message(error_number), error_number);
}

FsError fs_error_from(const std::error_code& error) {
  if (error.category() == std::system_category() || error.category() == std::generic_category()) {
    return FsError{os_error_text(error.value())};
  }
  return FsError{error.message()};
}

std::expected<std::string, FsError> read_whole_file(const std::filesystem::path& path) {
  if (auto checked = check_path_text(path); !checked) return std::unexpected(checked.error());
  // Opened without blocking, so that a FIFO without a writer answers at once and is refused below.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(last_os_error());
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) return std::unexpected(last_os_error());
  if (!S_ISREG(info.st_mode)) return std::unexpected(FsError{std::string(kNotRegularText)});
  // Read straight into the text, with room for one more read after the expected end: that read finds the
  // end without growing the text, and the room left lets a JSON parser read the text in place.
  const std::size_t expected = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
  std::string content;
  std::size_t used = 0;
  std::optional<FsError> failure;
  bool at_end = false;
  while (!at_end && !failure) {
    const std::size_t room = used < expected ? expected - used + kReadChunkBytes : kReadChunkBytes;
    content.resize_and_overwrite(used + room, [&](char* data, std::size_t) {
      const ssize_t got = ::read(fd.get(), data + used, room);
      if (got < 0) {
        if (errno != EINTR) failure = last_os_error();
      } else if (got == 0) {
        at_end = true;
      } else {
        used += static_cast<std::size_t>(got);
      }
      return used;
    });
  }
  if (failure) return std::unexpected(std::move(*failure));
  return content;
}

std::expected<std::string, FsError> read_utf8_file(const std::filesystem::path& path) {
  auto content = read_whole_file(path);
  if (!content) return content;
  if (auto fault = utf8_fault(*content)) return std::unexpected(std::move(*fault));
  return content;
}

std::optional<FsError> utf8_fault(std::string_view bytes) {
  if (simdjson::validate_utf8(bytes.data(), bytes.size())) return std::nullopt;
  return FsError{std::string(kInvalidUtf8Text)};
}

bool file_holds(const std::filesystem::path& path, std::string_view bytes) {
  if (!check_path_text(path)) return false;
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (fd.get() < 0) return false;
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  if (static_cast<std::uint64_t>(info.st_size) != bytes.size()) return false;
  std::array<char, kReadChunkBytes> piece;
  for (;;) {
    const ssize_t got = ::read(fd.get(), piece.data(), piece.size());
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (got == 0) return bytes.empty();
    const auto size = static_cast<std::size_t>(got);
    if (size > bytes.size() || std::string_view(piece.data(), size) != bytes.substr(0, size)) return false;
    bytes.remove_prefix(size);
  }
}

std::expected<void, FsError> write_whole_file(const std::filesystem::path& path,
                                              std::span<const std::uint8_t> bytes) {
  if (auto checked = check_path_text(path); !checked) return std::unexpected(checked.error());
  if (auto checked = check_replaceable(path); !checked) return std::unexpected(checked.error());
  FileDescriptor fd(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (fd.get() < 0) return std::unexpected(last_os_error());
  if (auto written = write_all(fd.get(), reinterpret_cast<const char*>(bytes.data()), bytes.size());
      !written) {
    return written;
  }
  return fd.close();
}

std::expected<FileInfo, FsError> file_info(const std::filesystem::path& path) {
  if (auto checked = check_path_text(path); !checked) return std::unexpected(checked.error());
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::unexpected(last_os_error());
  const auto since_epoch =
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec);
  return FileInfo{S_ISREG(info.st_mode), static_cast<std::uint64_t>(info.st_size),
                  std::chrono::system_clock::time_point(
                      std::chrono::duration_cast<std::chrono::system_clock::duration>(since_epoch))};
}

bool same_file(const std::filesystem::path& a, const std::filesystem::path& b) {
  if (!check_path_text(a) || !check_path_text(b)) return false;
  struct stat first {};
  struct stat second {};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::expected<void, FsError> write_file_atomically(const std::filesystem::path& path,
                                                   std::string_view content) {
  auto staged = StagedFile::write(path, content);
  if (!staged) return std::unexpected(std::move(staged.error()));
  return staged->commit();
}

std::expected<StagedFile, FsError> StagedFile::write(const std::filesystem::path& path,
                                                     std::string_view content) {
  if (auto checked = check_path_text(path); !checked) return std::unexpected(checked.error());
  // Through a symbolic link the link stays and its final target is replaced.
  auto resolved = final_target(path);
  if (!resolved) return std::unexpected(resolved.error());
  const std::filesystem::path& target = *resolved;
  if (auto checked = check_replaceable(target); !checked) return std::unexpected(checked.error());
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // A fixed short name: the target's own name may already be as long as a name can be.
  std::string temp_name = (folder / kTempFileName).string();
  FileDescriptor fd(::mkostemp(temp_name.data(), O_CLOEXEC));
  if (fd.get() < 0) return std::unexpected(last_os_error());

  // From here on the temporary file exists; the staged file removes it on every failure.
  StagedFile staged(target, temp_name);
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
  if (::fchmod(fd.get(), mode) != 0) return std::unexpected(last_os_error());
  if (auto written = write_all(fd.get(), content.data(), content.size()); !written)
    return std::unexpected(written.error());
  if (::fsync(fd.get()) != 0) return std::unexpected(last_os_error());
  if (auto closed = fd.close(); !closed) return std::unexpected(closed.error());
  return staged;
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)), temp_path_(std::move(other.temp_path_)), pending_(other.pending_) {
  other.pending_ = false;
}

StagedFile::~StagedFile() {
  if (pending_) ::unlink(temp_path_.c_str());
}

std::expected<void, FsError> StagedFile::commit() {
  if (::rename(temp_path_.c_str(), target_.c_str()) != 0) return std::unexpected(last_os_error());
  pending_ = false;
  return {};
}

}  // namespace vorelith

#include "vorelith/io/fs.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <simdjson.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <optional>
#include <utility>

#include "vorelith/io/file_descriptor.hpp"

namespace vorelith {

namespace {

constexpr mode_t kNewFileMode = 0644;
// A temporary file is named ".<target name>.vorelith-tmp-" and six letters or digits of its own.
constexpr std::string_view kTempMark = ".vorelith-tmp-";
constexpr std::string_view kTempUniqueTemplate = "XXXXXX";
// How often a writer makes a new temporary file when the one it made was taken for a dead one's before it
// could lock it.
constexpr int kTempAttempts = 8;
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

// FNV-1a: a hash that stays the same from one build to the next, so that a later program finds the
// temporary files of an earlier one.
std::uint64_t stable_hash(std::string_view text) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The name of the target's temporary files without their unique ending. A target whose name leaves no room
// for that within the longest name a folder holds stands for itself by a hash of its name.
std::string temporary_prefix(std::string_view target_name) {
  std::string prefix = fmt::format(".{}{}", target_name, kTempMark);
  if (prefix.size() + kTempUniqueTemplate.size() <= NAME_MAX) return prefix;
  return fmt::format("{}{:016x}-", kTempMark, stable_hash(target_name));
}

// Whether the name is that of one of the target's temporary files: the prefix and the six letters or digits
// that mkostemp puts in place of the template.
bool is_temporary_name(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempUniqueTemplate.size() || !name.starts_with(prefix)) return false;
  return std::ranges::all_of(name.substr(prefix.size()), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Takes the writer's lock on a temporary file without waiting. A file system without such locks answers as
// if the lock were taken: its temporary files are then never taken for dead ones, since no cleaner can lock
// them either.
bool lock_temporary(int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// Whether the name in the folder still stands for the open file.
bool still_named(int folder_fd, const char* name, int fd) {
  struct stat named {};
  struct stat open {};
  return ::fstatat(folder_fd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
         named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Removes the target's temporary files that no writer holds: those of writers that died, and those that a
// failure could not remove. A file is dead when its lock can be taken; it is removed while held, so that it
// is the file that was found dead. Anything that cannot be looked at is left as it is.
void remove_abandoned_temporaries(const std::filesystem::path& folder, std::string_view prefix) {
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return;
  const int folder_fd = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    if (!is_temporary_name(entry->d_name, prefix)) continue;
    FileDescriptor fd(
        ::openat(folder_fd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // held by its writer, or not lockable here
    if (still_named(folder_fd, entry->d_name, fd.get())) ::unlinkat(folder_fd, entry->d_name, 0);
  }
  ::closedir(listing);
}

struct HeldTemporary {
  std::filesystem::path path;
  int fd;
};

// A new temporary file of the target, open and locked. Another writer's cleaning may take the file for a
// dead one's between its creation and the lock: then it is gone, or about to be, and a new one is made.
std::expected<HeldTemporary, FsError> held_temporary(const std::filesystem::path& folder,
                                                     std::string_view prefix) {
  FileDescriptor listing(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (listing.get() < 0) return std::unexpected(last_os_error());
  for (int attempt = 0; attempt < kTempAttempts; ++attempt) {
    std::string path = (folder / fmt::format("{}{}", prefix, kTempUniqueTemplate)).string();
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return std::unexpected(last_os_error());
    const std::string name = std::filesystem::path(path).filename().string();
    if (lock_temporary(fd) && still_named(listing.get(), name.c_str(), fd)) return HeldTemporary{path, fd};
    ::close(fd);  // its cleaner removes it
  }
  return std::unexpected(FsError{os_error_text(EAGAIN)});
}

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
                                                     std::string_view content,
                                                     const StagedFileHook& on_written) {
  if (auto checked = check_path_text(path); !checked) return std::unexpected(checked.error());
  // Through a symbolic link the link stays and its final target is replaced.
  auto resolved = final_target(path);
  if (!resolved) return std::unexpected(resolved.error());
  const std::filesystem::path& target = *resolved;
  if (auto checked = check_replaceable(target); !checked) return std::unexpected(checked.error());
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string prefix = temporary_prefix(target.filename().native());
  // First, so that what a dead writer left is room for this one.
  remove_abandoned_temporaries(folder, prefix);
  auto held = held_temporary(folder, prefix);
  if (!held) return std::unexpected(held.error());

  // From here on the temporary file exists; the staged file removes it on every failure.
  StagedFile staged(target, std::move(held->path), held->fd);
  struct stat existing {};
  const mode_t mode = ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : kNewFileMode;
  if (::fchmod(staged.fd_, mode) != 0) return std::unexpected(last_os_error());
  if (auto written = write_all(staged.fd_, content.data(), content.size()); !written)
    return std::unexpected(written.error());
  if (::fsync(staged.fd_) != 0) return std::unexpected(last_os_error());
  if (on_written) on_written(staged.temp_path_);
  return staged;
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_path_(std::move(other.temp_path_)),
      fd_(std::exchange(other.fd_, -1)),
      pending_(std::exchange(other.pending_, false)) {}

StagedFile::~StagedFile() {
  // Removed while still held, so that no other writer takes it for a dead one's in between.
  if (pending_) ::unlink(temp_path_.c_str());
  if (fd_ >= 0) ::close(fd_);
}

std::expected<void, FsError> StagedFile::commit() {
  if (::rename(temp_path_.c_str(), target_.c_str()) != 0) return std::unexpected(last_os_error());
  pending_ = false;
  // The content was flushed before the rename; what closing the file could still report has no bearing on
  // the target now in place.
  ::close(std::exchange(fd_, -1));
  return {};
}

}  // namespace vorelith

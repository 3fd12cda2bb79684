#pragma once

// File helpers with the operating system's error text: the system's message for the error code followed by
// " (os error N)". A path holding a NUL character is refused: the system would see only its first part.

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace vorelith {

struct FsError {
  std::string message;
};

std::string os_error_text(int error_number);
FsError fs_error_from(const std::error_code& error);

// The whole file as bytes (binary mode). Only a regular file is read: a FIFO, a device or a folder (or a
// link to one) is refused with "Not a regular file", without waiting on it.
std::expected<std::string, FsError> read_whole_file(const std::filesystem::path& path);

// The whole file as UTF-8 text; text that is not UTF-8 fails with "stream did not contain valid UTF-8".
std::expected<std::string, FsError> read_utf8_file(const std::filesystem::path& path);

// The failure that read_utf8_file gives for these bytes, when they are not UTF-8.
std::optional<FsError> utf8_fault(std::string_view bytes);

// Whether the path names a regular file that holds exactly these bytes, read a piece at a time; false also
// when it cannot be read.
bool file_holds(const std::filesystem::path& path, std::string_view bytes);

// Writes `content` to a temporary file beside `path`, flushes it to disk and renames it over `path`: the
// target holds either its earlier content or all of `content`. The folder is not created. Through a
// symbolic link, the link's final target is replaced and the link kept. An existing target that is not a
// regular file, or that the user may not write, is refused and left as it was.
//
// The temporary file is named after its target and held (an advisory lock) by its writer while it lives.
// A failure removes it; one that could not be removed, or that a killed writer left, is removed by the
// next write of the same target (on a file system that keeps such locks; elsewhere it is left alone). A
// temporary file that a live writer holds is never touched, nor is any file that is not a temporary file
// of the target.
std::expected<void, FsError> write_file_atomically(const std::filesystem::path& path,
                                                   std::string_view content);

// What the file system records of a file, following symbolic links.
struct FileInfo {
  bool is_regular_file = false;
  std::uint64_t size_bytes = 0;
  std::chrono::system_clock::time_point modified;
};
std::expected<FileInfo, FsError> file_info(const std::filesystem::path& path);

// Whether both paths name one existing file, as the file system says (same device and inode), whatever
// their texts.
bool same_file(const std::filesystem::path& a, const std::filesystem::path& b);

// Called by a staged write with the temporary file's path once the file is written, flushed and held, just
// before the write answers: where a test stops a writer as if it were killed, or lets another writer run.
using StagedFileHook = std::function<void(const std::filesystem::path& temp_path)>;

// The first half of an atomic write, for callers that check the written file before it replaces the target:
// the temporary file of write_file_atomically, flushed to disk and held until it is committed or dropped.
// commit() renames it over the target; a staged file that was not committed is removed when it goes out of
// scope.
class StagedFile {
 public:
  static std::expected<StagedFile, FsError> write(const std::filesystem::path& target,
                                                  std::string_view content,
                                                  const StagedFileHook& on_written = {});

  StagedFile(StagedFile&& other) noexcept;
  StagedFile& operator=(StagedFile&&) = delete;
  ~StagedFile();

  const std::filesystem::path& path() const { return temp_path_; }
  std::expected<void, FsError> commit();

 private:
  StagedFile(std::filesystem::path target, std::filesystem::path temp_path, int fd)
      : target_(std::move(target)), temp_path_(std::move(temp_path)), fd_(fd) {}

  std::filesystem::path target_;
  std::filesystem::path temp_path_;
  // Open, and locked, for as long as the temporary file is the writer's: the lock tells it from a dead one.
  int fd_;
  bool pending_ = true;
};

}  // namespace vorelith

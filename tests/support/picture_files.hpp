#pragma once

// Pictures for the reference-image suites: the first bytes of each supported format, and the files that a
// project folder received from someone else may hold under its picture's name.

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/exchange_test_files.hpp"

namespace vorelith::testing_files {

inline const std::string kPngHead{"\x89PNG\r\n\x1a\n", 8};
inline const std::string kJpegHead{"\xff\xd8\xff\xe0", 4};
// "BM", the file's size and two reserved words, the pixels' offset, then the size of the common info header.
inline const std::string kBmpHead{"BM\0\0\0\0\0\0\0\0\0\0\0\0\x28\0\0\0", 18};

// A file of `size` bytes beginning with `head`, sparse beyond it.
inline void write_sized(const std::filesystem::path& path, std::string_view head, std::uintmax_t size) {
  write_text(path, head);
  std::filesystem::resize_file(path, size);
}

inline constexpr const char* kNotFoundText = "Image file not found";
inline constexpr const char* kTooLargeText = "Reference image cannot exceed 25 MB";
inline constexpr const char* kUnsupportedText = "Unsupported reference image format";

// A file under a picture's name that the reference image's checks must refuse, made at `path`, with the
// picture commands' message for it; what it points at lies in the folder "elsewhere" beside it.
struct RefusedPicture {
  const char* what;
  void (*make)(const std::filesystem::path& path);
  const char* refusal;
};

inline std::filesystem::path elsewhere(const std::filesystem::path& path, std::string_view name) {
  const auto folder = path.parent_path() / "elsewhere";
  std::filesystem::create_directories(folder);
  return folder / name;
}

inline const RefusedPicture kRefusedPictures[] = {
    {"a link to a private text file",
     [](const std::filesystem::path& path) {
       const auto secret = elsewhere(path, "secret.txt");
       write_text(secret, "the private key\n");
       std::filesystem::create_symlink(secret, path);
     },
     kUnsupportedText},
    {"a text file named as a picture", [](const std::filesystem::path& path) { write_text(path, "notes\n"); },
     kUnsupportedText},
    {"a picture of 26 MB",
     [](const std::filesystem::path& path) { write_sized(path, kPngHead, 26 * 1024 * 1024); }, kTooLargeText},
    {"a link to a picture of 26 MB",
     [](const std::filesystem::path& path) {
       const auto picture = elsewhere(path, "big.png");
       write_sized(picture, kPngHead, 26 * 1024 * 1024);
       std::filesystem::create_symlink(picture, path);
     },
     kTooLargeText},
    {"a FIFO", [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); }, kNotFoundText},
    {"a link to a FIFO",
     [](const std::filesystem::path& path) {
       const auto fifo = elsewhere(path, "fifo");
       ::mkfifo(fifo.c_str(), 0600);
       std::filesystem::create_symlink(fifo, path);
     },
     kNotFoundText},
    {"an empty file", [](const std::filesystem::path& path) { write_text(path, ""); }, kUnsupportedText},
};

// A link to a picture elsewhere, which the checks take; the picture's bytes are kPngHead and `body`.
inline void make_link_to_picture(const std::filesystem::path& path, std::string_view body) {
  const auto picture = elsewhere(path, "real.png");
  write_text(picture, kPngHead + std::string(body));
  std::filesystem::create_symlink(picture, path);
}

}  // namespace vorelith::testing_files

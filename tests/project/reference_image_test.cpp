#include "vorelith/project/reference_image.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_files::TempFolder;
using testing_files::write_text;
using Kind = ReferenceImageError::Kind;

const ReferenceImageError kTooLarge{Kind::invalid_input, "Reference image cannot exceed 25 MB"};
const ReferenceImageError kUnsupported{Kind::invalid_input, "Unsupported reference image format"};
const ReferenceImageError kNotFound{Kind::io, "Image file not found"};

// A sparse file of `size` bytes.
std::string sized_file(const TempFolder& folder, const std::string& name, std::uintmax_t size) {
  const auto path = folder / name;
  write_text(path, "");
  std::filesystem::resize_file(path, size);
  return path.string();
}

TEST(ImageMimeType, JudgesByTheExactLowerCaseExtension) {
  const std::pair<const char*, const char*> cases[] = {{"scan.png", "image/png"},
                                                       {"a/b.jpg", "image/jpeg"},
                                                       {"photo.jpeg", "image/jpeg"},
                                                       {"photo.webp", "image/webp"},
                                                       {R"(C:\x\anim.gif)", "image/gif"},
                                                       {"old.bmp", "image/bmp"},
                                                       {"photo.PNG", kUnsupportedImageType.data()},
                                                       {"photo.Jpg", kUnsupportedImageType.data()},
                                                       {"photo.tiff", kUnsupportedImageType.data()},
                                                       {".png", kUnsupportedImageType.data()},
                                                       {"archive.png.zip", kUnsupportedImageType.data()},
                                                       {"noextension", kUnsupportedImageType.data()},
                                                       {"images.png/scan", kUnsupportedImageType.data()}};
  for (const auto& [path, type] : cases) EXPECT_EQ(image_mime_type(path), type) << path;
}

TEST(ReferenceImage, BothChecksInTheirOrder) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "images.png");
  const struct {
    std::string path;
    std::optional<ReferenceImageError> error;
  } cases[] = {
      {sized_file(folder, "limit.png", kMaxReferenceImageBytes), std::nullopt},
      {sized_file(folder, "over.png", kMaxReferenceImageBytes + 1), kTooLarge},
      {sized_file(folder, "huge.txt", 30 * 1024 * 1024), kTooLarge},  // the size is judged first
      {sized_file(folder, "photo.tiff", 10), kUnsupported},
      {sized_file(folder, "photo.PNG", 10), kUnsupported},
      {sized_file(folder, ".png", 10), kUnsupported},
      {sized_file(folder, "empty.png", 0), std::nullopt},
      {(folder / "images.png").string(), kNotFound},
      {(folder / "missing.png").string(), kNotFound},
  };
  for (const auto& c : cases) {
    const auto checked = check_reference_image(c.path);
    const auto bytes = read_reference_image_bytes(c.path);
    if (c.error) {
      ASSERT_FALSE(checked) << c.path;
      EXPECT_EQ(checked.error(), *c.error) << c.path;
      ASSERT_FALSE(bytes) << c.path;
      EXPECT_EQ(bytes.error(), *c.error) << c.path;
    } else {
      EXPECT_TRUE(checked) << c.path;
      ASSERT_TRUE(bytes) << c.path;
      EXPECT_EQ(bytes->size(), std::filesystem::file_size(c.path)) << c.path;
    }
  }
}

TEST(ReferenceImage, SizeIsRefusedBeforeAnyByteIsRead) {
  TempFolder folder;
  // A terabyte, sparse: reading it first would exhaust the memory.
  const std::string path = sized_file(folder, "vast.png", std::uintmax_t{1} << 40);
  EXPECT_EQ(read_reference_image_bytes(path).error(), kTooLarge);
}

TEST(ReferenceImage, BytesInFileOrder) {
  TempFolder folder;
  write_text(folder / "a.png", std::string("\x89PNG\r\n\x1a\n\x00\xff", 10));
  const auto bytes = read_reference_image_bytes((folder / "a.png").string());
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{137, 80, 78, 71, 13, 10, 26, 10, 0, 255}));
}

TEST(ReferenceImage, AnswersThroughTheCommands) {
  TempFolder folder;
  write_text(folder / "a.png", "\x89PNG");
  write_text(folder / "empty.png", "");
  write_text(folder / "a.tiff", "tiff");
  // The path is answered as it was sent.
  const std::string sent = (folder / "").string() + "/./a.png";
  const auto args = [](const std::string& path) { return R"({"path":)" + to_json(path) + "}"; };
  Answer answer = dispatch_command("vorelith_read_image_file", args(sent));
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json, R"({"path":)" + to_json(sent) + "}");
  EXPECT_EQ(dispatch_command("vorelith_read_image_bytes", args(sent)).json, "[137,80,78,71]");
  EXPECT_EQ(dispatch_command("vorelith_read_image_bytes", args((folder / "empty.png").string())).json, "[]");
  for (const char* command : {"vorelith_read_image_file", "vorelith_read_image_bytes"}) {
    answer = dispatch_command(command, args((folder / "a.tiff").string()));
    EXPECT_EQ(answer.status, Answer::Status::rejected);
    EXPECT_EQ(answer.json, R"({"kind":"invalidInput","message":"Unsupported reference image format"})");
    EXPECT_EQ(dispatch_command(command, args((folder / "b.png").string())).json,
              R"({"kind":"io","message":"Image file not found"})");
  }
}

}  // namespace
}  // namespace vorelith

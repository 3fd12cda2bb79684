/*
 * Tests how reference image paths are judged and read. The type comes from the name's exact
 * lower-case extension. A file passes only when its size is within the limit, its name is
 * supported and its first bytes are those of a supported picture, checked in that order.
 * check_reference_image, read_reference_image_bytes, is_reference_picture and
 * read_reference_picture are run on the same files and must agree. The two image commands are
 * driven through dispatch_command to show that each refusal reaches the caller as a rejected
 * answer carrying the error's kind and message.
 */
#include "vorelith/project/reference_image.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "support/picture_files.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_files::kPngHead;
using testing_files::TempFolder;
using testing_files::write_sized;
using testing_files::write_text;
using Kind = ReferenceImageError::Kind;

// The errors the checks must return: a missing path or a directory is an io error, and the size
// and format refusals are invalid_input.
const ReferenceImageError kTooLarge{Kind::invalid_input, "Reference image cannot exceed 25 MB"};
const ReferenceImageError kUnsupported{Kind::invalid_input, "Unsupported reference image format"};
const ReferenceImageError kNotFound{Kind::io, "Image file not found"};

// A sparse file of `size` bytes that begins as a PNG picture does (when it is long enough).
std::string sized_file(const TempFolder& folder, const std::string& name, std::uintmax_t size) {
  const auto path = folder / name;
  write_sized(path, kPngHead, size);
  return path.string();
}

// Builds the commands' argument object, with to_json writing the path as a JSON string.
std::string args(const std::string& path) { return R"({"path":)" + to_json(path) + "}"; }

// Only the final extension counts, and it must match in lower case: 'photo.PNG' and
// 'archive.png.zip' are refused, '.png' alone has no extension, and in 'images.png/scan' the
// '.png' belongs to a folder, not to the file.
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
  // A directory whose name passes the extension check, so that a directory is shown to be reported
  // as not found rather than as a bad format.
  std::filesystem::create_directory(folder / "images.png");
  // The cases fix the order of the checks: huge.txt is both too large and wrongly named and is
  // refused for size; photo.tiff starts as a PNG yet is refused for its name; empty.png has a good
  // name but no signature.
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
      {sized_file(folder, "empty.png", 0), kUnsupported},  // no picture's signature
      {(folder / "images.png").string(), kNotFound},
      {(folder / "missing.png").string(), kNotFound},
  };
  // Both entry points must agree: a refused file gives the same error from the check and from the
  // read, and an accepted one reads back exactly as many bytes as the file holds.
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

// Whatever the file's name says, only the bytes of a supported picture pass; a symbolic link passes only
// when what it points at does.
TEST(ReferenceImage, RefusesWhatIsNoPictureWhateverItsName) {
  for (const auto& refused : testing_files::kRefusedPictures) {
    // Each refused file gets a fresh folder, so nothing one case made can affect the next.
    TempFolder folder;
    const std::string path = (folder / "key.png").string();
    refused.make(path);
    // Only the not-found text maps to an io error; every other listed refusal is invalid_input,
    // which is also how the commands spell the kind below.
    const ReferenceImageError error{
        refused.refusal == std::string_view(testing_files::kNotFoundText) ? Kind::io : Kind::invalid_input,
        refused.refusal};
    EXPECT_EQ(check_reference_image(path), std::unexpected(error)) << refused.what;
    EXPECT_EQ(read_reference_image_bytes(path), std::unexpected(error)) << refused.what;
    EXPECT_FALSE(is_reference_picture(path)) << refused.what;
    // read_reference_picture treats a refusal as a successful read of nothing: value() must not
    // throw and holds nullopt.
    EXPECT_EQ(read_reference_picture(path).value(), std::nullopt) << refused.what;
    for (const char* command : {"vorelith_read_image_file", "vorelith_read_image_bytes"}) {
      const Answer answer = dispatch_command(command, args(path));
      EXPECT_EQ(answer.status, Answer::Status::rejected) << refused.what;
      // The rejected answer's JSON names the kind as io or invalidInput and carries the refusal
      // text unchanged.
      EXPECT_EQ(answer.json, std::string(R"({"kind":")") + (error.kind == Kind::io ? "io" : "invalidInput") +
                                 R"(","message":")" + refused.refusal + R"("})")
          << refused.what;
    }
  }
}

// A link named key.png that points at a picture passes every check, and the bytes read are the
// target's PNG start followed by its content.
TEST(ReferenceImage, ALinkToAPictureIsFollowed) {
  TempFolder folder;
  const std::string path = (folder / "key.png").string();
  testing_files::make_link_to_picture(path, "pixels");
  const std::string picture = kPngHead + "pixels";
  EXPECT_TRUE(check_reference_image(path));
  EXPECT_TRUE(is_reference_picture(path));
  EXPECT_EQ(read_reference_image_bytes(path).value(),
            std::vector<std::uint8_t>(picture.begin(), picture.end()));
  EXPECT_EQ(read_reference_picture(path).value(), std::vector<std::uint8_t>(picture.begin(), picture.end()));
}

// Each supported format by its first bytes, under any supported name; near misses are refused.
TEST(ReferenceImage, TellsThePicturesByTheirFirstBytes) {
  using namespace std::string_literals;
  // The BMP cases differ from one another in a single header field, so accepted values are pinned
  // beside a refused one.
  const std::string bmp_info_40 = "BM"s + std::string(12, '\0') + "\x28\0\0\0"s;
  const struct {
    const char* what;
    std::string bytes;
    bool picture;
  } cases[] = {
      {"png", kPngHead, true},
      {"png cut short", "\x89PNG", false},
      {"jpeg", "\xff\xd8\xff\xe0", true},
      {"jpeg cut short", "\xff\xd8", false},
      {"gif 87a", "GIF87a", true},
      {"gif 89a", "GIF89a", true},
      {"gif of no version", "GIF88a", false},
      {"webp lossy", "RIFF\x24\0\0\0WEBPVP8 "s, true},
      {"webp lossless", "RIFF\x24\0\0\0WEBPVP8L"s, true},
      {"webp extended", "RIFF\x24\0\0\0WEBPVP8X"s, true},
      {"riff of sound", "RIFF\x24\0\0\0WAVEfmt "s, false},
      {"bmp", bmp_info_40 + "pixels", true},
      {"bmp core header", "BM"s + std::string(12, '\0') + "\x0c\0\0\0"s, true},
      {"bmp of an unknown header", "BM"s + std::string(12, '\0') + "\x29\0\0\0"s, false},
      {"text that begins as a bmp", "BMW owners' club newsletter\n", false},
      {"text", "just some words\n", false},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    // The name is checked apart from the content: a JPEG named .png is a picture all the same.
    const std::string path = (folder / "scan.png").string();
    write_text(path, c.bytes);
    EXPECT_EQ(is_reference_picture(path), c.picture) << c.what;
    // For a supported name, the check gives the same verdict as is_reference_picture, and a
    // non-picture is refused as an unsupported format rather than as not found.
    EXPECT_EQ(check_reference_image(path).has_value(), c.picture) << c.what;
    if (!c.picture) {
      EXPECT_EQ(check_reference_image(path).error(), kUnsupported) << c.what;
    }
  }
}

TEST(ReferenceImage, SizeIsRefusedBeforeAnyByteIsRead) {
  TempFolder folder;
  // A terabyte, sparse: reading it first would exhaust the memory.
  const std::string path = sized_file(folder, "vast.png", std::uintmax_t{1} << 40);
  // The expected kTooLarge, rather than a failed allocation, shows the size is judged from the
  // file before its contents are loaded.
  EXPECT_EQ(read_reference_image_bytes(path).error(), kTooLarge);
}

TEST(ReferenceImage, BytesInFileOrder) {
  TempFolder folder;
  // The explicit length of 10 keeps the embedded zero byte, where a plain C string would end.
  write_text(folder / "a.png", std::string("\x89PNG\r\n\x1a\n\x00\xff", 10));
  const auto bytes = read_reference_image_bytes((folder / "a.png").string());
  ASSERT_TRUE(bytes);
  // Bytes come back unsigned, so the 0xff byte is 255, and the zero byte stays in place.
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{137, 80, 78, 71, 13, 10, 26, 10, 0, 255}));
}

TEST(ReferenceImage, AnswersThroughTheCommands) {
  TempFolder folder;
  write_text(folder / "a.png", kPngHead);
  write_text(folder / "empty.png", "");
  write_text(folder / "a.tiff", "tiff");
  // The path is answered as it was sent.
  const std::string sent = (folder / "").string() + "/./a.png";
  Answer answer = dispatch_command("vorelith_read_image_file", args(sent));
  EXPECT_EQ(answer.status, Answer::Status::ok);
  EXPECT_EQ(answer.json, R"({"path":)" + to_json(sent) + "}");
  // The bytes command answers a JSON array of the file's byte values.
  EXPECT_EQ(dispatch_command("vorelith_read_image_bytes", args(sent)).json, "[137,80,78,71,13,10,26,10]");
  for (const char* command : {"vorelith_read_image_file", "vorelith_read_image_bytes"}) {
    // a.tiff is refused for its name and empty.png for its missing signature, yet both give the
    // same invalidInput answer.
    for (const char* refused : {"a.tiff", "empty.png"}) {
      answer = dispatch_command(command, args((folder / refused).string()));
      EXPECT_EQ(answer.status, Answer::Status::rejected) << refused;
      EXPECT_EQ(answer.json, R"({"kind":"invalidInput","message":"Unsupported reference image format"})")
          << refused;
    }
    // b.png was never written, so both commands report an io error.
    EXPECT_EQ(dispatch_command(command, args((folder / "b.png").string())).json,
              R"({"kind":"io","message":"Image file not found"})");
  }
}

}  // namespace
}  // namespace vorelith

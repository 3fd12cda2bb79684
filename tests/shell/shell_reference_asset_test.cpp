/*
 * Checks how the shell reads a reference picture for the page. A file under a lower-case picture
 * extension is served whole with its image type. Anything else gets the same refused status with
 * no bytes: other extensions, a missing path, a folder, a relative path, a wrong-case extension,
 * or one of the shared refused pictures. The fixture gives each test its own temporary folder,
 * emptied before and after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/reference_asset.hpp"
#include "support/picture_files.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {
namespace {

namespace fs = std::filesystem;

class ShellReferenceAsset : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is named after the running test so that tests do not share files. Removing it
    // first clears anything a run that stopped early left behind.
    folder_ =
        fs::temp_directory_path() /
        ("vorelith-asset-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string write(const std::string& name, const std::string& bytes) {
    const auto path = folder_ / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path folder_;
};

TEST_F(ShellReferenceAsset, PicturesAreServedWithTheirType) {
  // Only the eight-byte PNG signature is written, under every extension, so here the served type
  // follows the file's name rather than its bytes.
  const std::string png = "\x89PNG\r\n\x1a\n";
  const std::pair<const char*, const char*> cases[] = {
      {"scan.png", "image/png"},   {"scan.jpg", "image/jpeg"}, {"scan.jpeg", "image/jpeg"},
      {"scan.webp", "image/webp"}, {"scan.gif", "image/gif"},  {"scan.bmp", "image/bmp"},
  };
  for (const auto& [name, type] : cases) {
    const auto asset = read_reference_asset(write(name, png));
    ASSERT_EQ(asset.status, kAssetServedStatus) << name;
    EXPECT_EQ(asset.content_type, type);
    EXPECT_EQ(asset.bytes, std::vector<std::uint8_t>(png.begin(), png.end()));
  }
}

// A missing file and one that is there but refused answer alike, so that the page cannot probe which paths
// exist.
TEST_F(ShellReferenceAsset, OtherFilesAndPathsAreRefusedAlike) {
  write("notes.txt", "secret");
  write("photo.PNG", "x");
  write("photo.Jpg", "x");
  write("png", "x");
  fs::create_directories(folder_ / "folder.png");
  std::vector<std::string> paths = {
      (folder_ / "notes.txt").string(),
      (folder_ / "photo.PNG").string(),
      (folder_ / "photo.Jpg").string(),
      (folder_ / "png").string(),
      "relative/scan.png",
      (folder_ / "missing.png").string(),
      (folder_ / "folder.png").string(),
  };
  for (const auto& refused : testing_files::kRefusedPictures) {
    // The name takes the list's current size as a number, so each refused picture gets a file of
    // its own.
    const auto path = folder_ / (std::string("refused-") + std::to_string(paths.size()) + ".png");
    refused.make(path);
    paths.push_back(path.string());
  }
  for (const auto& path : paths) {
    const auto asset = read_reference_asset(path);
    EXPECT_EQ(asset.status, kAssetRefusedStatus) << path;
    // Pins the refused status to 404, the same answer a missing file gets.
    EXPECT_EQ(asset.status, 404u) << path;
    EXPECT_TRUE(asset.bytes.empty()) << path;
  }
}

TEST_F(ShellReferenceAsset, ALinkToAPictureIsServed) {
  const auto path = folder_ / "key.png";
  // The link points into the "elsewhere" folder beside it. Its target is a real PNG, so the link
  // is followed and served.
  testing_files::make_link_to_picture(path, "pixels");
  const auto asset = read_reference_asset(path.string());
  ASSERT_EQ(asset.status, kAssetServedStatus);
  EXPECT_EQ(asset.content_type, "image/png");
  const std::string picture = testing_files::kPngHead + "pixels";
  EXPECT_EQ(asset.bytes, std::vector<std::uint8_t>(picture.begin(), picture.end()));
}

TEST_F(ShellReferenceAsset, TheReferenceImageSizeLimitHolds) {
  const auto at_limit = folder_ / "at-limit.png";
  const auto over_limit = folder_ / "over-limit.png";
  // write_sized makes sparse files, so a file at the limit costs little disk space. One byte over
  // the limit must be refused.
  testing_files::write_sized(at_limit, testing_files::kPngHead, kMaxReferenceImageBytes);
  testing_files::write_sized(over_limit, testing_files::kPngHead, kMaxReferenceImageBytes + 1);

  const auto accepted = read_reference_asset(at_limit.string());
  ASSERT_EQ(accepted.status, kAssetServedStatus);
  EXPECT_EQ(accepted.bytes.size(), kMaxReferenceImageBytes);
  const auto refused = read_reference_asset(over_limit.string());
  EXPECT_EQ(refused.status, kAssetRefusedStatus);
  EXPECT_TRUE(refused.bytes.empty());
}

}  // namespace
}  // namespace vorelith

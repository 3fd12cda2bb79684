#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "shell/reference_asset.hpp"
#include "vorelith/project/reference_image.hpp"

namespace vorelith {
namespace {

namespace fs = std::filesystem;

class ShellReferenceAsset : public testing::Test {
 protected:
  void SetUp() override {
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
  const std::string png = "\x89PNG\r\n\x1a\n";
  const std::pair<const char*, const char*> cases[] = {
      {"scan.png", "image/png"},   {"scan.jpg", "image/jpeg"}, {"scan.jpeg", "image/jpeg"},
      {"scan.webp", "image/webp"}, {"scan.gif", "image/gif"},  {"scan.bmp", "image/bmp"},
  };
  for (const auto& [name, type] : cases) {
    const auto asset = read_reference_asset(write(name, png));
    ASSERT_TRUE(asset.has_value()) << name;
    EXPECT_EQ(asset->content_type, type);
    EXPECT_EQ(asset->bytes, std::vector<std::uint8_t>(png.begin(), png.end()));
  }
}

TEST_F(ShellReferenceAsset, OtherFilesAndPathsAreRefused) {
  write("notes.txt", "secret");
  write("photo.PNG", "x");
  write("photo.Jpg", "x");
  write("png", "x");
  fs::create_directories(folder_ / "folder.png");
  const std::pair<std::string, AssetRefusal> cases[] = {
      {(folder_ / "notes.txt").string(), AssetRefusal::forbidden},
      {(folder_ / "photo.PNG").string(), AssetRefusal::forbidden},
      {(folder_ / "photo.Jpg").string(), AssetRefusal::forbidden},
      {(folder_ / "png").string(), AssetRefusal::forbidden},
      {"relative/scan.png", AssetRefusal::forbidden},
      {(folder_ / "missing.png").string(), AssetRefusal::not_found},
      {(folder_ / "folder.png").string(), AssetRefusal::not_found},
  };
  for (const auto& [path, refusal] : cases) {
    const auto asset = read_reference_asset(path);
    ASSERT_FALSE(asset.has_value()) << path;
    EXPECT_EQ(asset.error(), refusal) << path;
  }
}

TEST_F(ShellReferenceAsset, TheReferenceImageSizeLimitHolds) {
  const auto at_limit = folder_ / "at-limit.png";
  const auto over_limit = folder_ / "over-limit.png";
  std::ofstream(at_limit).close();
  std::ofstream(over_limit).close();
  fs::resize_file(at_limit, kMaxReferenceImageBytes);
  fs::resize_file(over_limit, kMaxReferenceImageBytes + 1);

  const auto accepted = read_reference_asset(at_limit.string());
  ASSERT_TRUE(accepted.has_value());
  EXPECT_EQ(accepted->bytes.size(), kMaxReferenceImageBytes);
  const auto refused = read_reference_asset(over_limit.string());
  ASSERT_FALSE(refused.has_value());
  EXPECT_EQ(refused.error(), AssetRefusal::forbidden);
}

}  // namespace
}  // namespace vorelith

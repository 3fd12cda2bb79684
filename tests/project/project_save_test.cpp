/*
 * Tests for saving a project: the path text helpers, the rule that names the reference image's
 * copy, and what save_project leaves on disk. Most tests build a project with default_project,
 * optionally add a reference image through project_with_image, and call save_project directly or
 * through the vorelith_save_project command via dispatch_command. They then check the result
 * against file text, folder listings, inode numbers and the image entry parsed back from the saved
 * file. The checks cover three things: the picture copy goes beside the project file and is not
 * made again when it is already there; a different file under the copy name is never replaced; and
 * a failed save leaves the earlier project file and its autosave copy untouched.
 */
#include "vorelith/project/project_save.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <limits>
#include <string>

#include "lib/dispatch.hpp"
#include "support/exchange_test_files.hpp"
#include "support/immutable_file.hpp"
#include "support/picture_files.hpp"
#include "vorelith/io/path_text.hpp"
#include "vorelith/model/model_json.hpp"
#include "vorelith/project/reference_image_copy.hpp"

namespace vorelith {
namespace {

using testing_files::file_text;
using testing_files::ImmutableFile;
using testing_files::kBmpHead;
using testing_files::kJpegHead;
using testing_files::kPngHead;
using testing_files::TempFolder;
using testing_files::write_text;

// Reads a fixture from the project subfolder of VORELITH_FIXTURES_DIR, which the build must
// define; tests compare saved files with it byte for byte.
std::string project_fixture(const std::string& name) {
  return file_text(std::filesystem::path(VORELITH_FIXTURES_DIR) / "project" / name);
}

// Returns the inode number so a test can tell a file left in place (same inode) from one replaced
// or rewritten by copy or rename. A failed stat is recorded as a test failure and yields 0 from
// the zeroed struct.
ino_t inode(const std::filesystem::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// Default project with a reference image whose recorded file name and source path may each be
// absent, so tests can drive every branch of the copy naming rule; width and height are fixed
// nonzero values.
VorelithProject project_with_image(std::optional<std::string> file_name, std::optional<std::string> source) {
  VorelithProject project = default_project();
  ReferenceImage image;
  image.file_name = std::move(file_name);
  image.source_path = std::move(source);
  image.width_m = 0.01;
  image.height_m = 0.005;
  project.ui_state.reference_image = image;
  return project;
}

// Lists the names in one folder without recursion and in directory order; callers compare it only
// with single-name vectors, so the order never matters.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

// Parses the saved file and returns the image entry it recorded; value() throws if the file does
// not parse, which fails the test.
std::optional<ReferenceImageFile> recorded_image(const std::filesystem::path& project_file) {
  return read_project_file(file_text(project_file)).value().ui_state.reference_image;
}

// The helpers treat both slash and backslash as separators on any platform. A leading-dot name
// such as ".png" has no extension and is its own stem. same_path_text folds doubled separators and
// mixed slashes, but stays case-sensitive and keeps absolute and relative paths apart.
TEST(PathText, SegmentsAreSeparatedBySlashAndBackslash) {
  EXPECT_EQ(path_file_name(R"(D:\p\chip.vorelith.json)"), "chip.vorelith.json");
  EXPECT_EQ(path_file_name("/home/u/a\\b.png"), "b.png");
  EXPECT_EQ(path_file_name("chip.json"), "chip.json");
  EXPECT_EQ(file_stem("chip.vorelith.json"), "chip.vorelith");
  EXPECT_EQ(file_stem(".png"), ".png");
  EXPECT_EQ(file_extension("Die Photo.JPG"), "JPG");
  EXPECT_EQ(file_extension(".png"), std::nullopt);
  EXPECT_EQ(file_extension("scan"), std::nullopt);
  EXPECT_EQ(sibling_path(R"(D:\p\chip.vorelith.json)", "floor.png"), R"(D:\p\floor.png)");
  EXPECT_EQ(sibling_path("/home/u/chip.vorelith.json", "floor.png"), "/home/u/floor.png");
  EXPECT_EQ(sibling_path("chip.vorelith.json", "floor.png"), "floor.png");
  EXPECT_TRUE(same_path_text(R"(D:\p\floor.png)", "D:/p//floor.png"));
  EXPECT_FALSE(same_path_text("/p/floor.png", "p/floor.png"));
  EXPECT_FALSE(same_path_text("/p/Floor.png", "/p/floor.png"));
  // A bare drive such as "C:" and a doubled separator count as root, but "a:b" is an ordinary
  // name.
  for (const char* root : {"", "/", "\\", "C:", "C:\\", "//"}) EXPECT_TRUE(is_root_or_empty(root)) << root;
  for (const char* path : {"a", "/a", "C:\\a", "a:b"}) EXPECT_FALSE(is_root_or_empty(path)) << path;
  // plain_file_name keeps only the last segment and refuses names that end in a separator or leave
  // nothing usable, such as "." or "a/..".
  EXPECT_EQ(plain_file_name("../x.png"), "x.png");
  EXPECT_EQ(plain_file_name(R"(C:\Users\x.png)"), "x.png");
  for (const char* name : {"", ".", "..", "a/..", "dir/"})
    EXPECT_EQ(plain_file_name(name), std::nullopt) << name;
}

// The recorded file name, cut to its last segment, wins even when the source is missing. Otherwise
// the copy is named stem plus "_reference" plus the source's extension, kept in its case (JPG).
// The source "scan" has no extension and starts with the PNG header, so it gets png. A dot in a
// folder name ("a.b") is not taken as an extension, and ".." as a recorded name falls back to the
// source-derived name.
TEST(ReferenceImageCopyName, FollowsTheRule) {
  TempFolder folder;
  write_text(folder / "Die Photo.JPG", kJpegHead);
  write_text(folder / "scan", kPngHead);
  std::filesystem::create_directory(folder / "a.b");
  write_text(folder / "a.b" / "scan", kPngHead);
  write_text(folder / "notes.png", "notes");
  std::filesystem::create_directory(folder / "images.png");
  // Appending an empty segment gives a trailing separator, so dir + "name" forms a path inside the
  // folder.
  const std::string dir = (folder / "").string();
  const struct {
    std::optional<std::string> file_name;
    std::optional<std::string> source;
    std::optional<std::string> expected;
  } cases[] = {
      {"floor.png", dir + "missing.png", "floor.png"},
      {std::nullopt, dir + "Die Photo.JPG", "chip.vorelith_reference.JPG"},
      {std::nullopt, dir + "scan", "chip.vorelith_reference.png"},
      {std::nullopt, dir + "a.b/scan", "chip.vorelith_reference.png"},
      {std::nullopt, dir + "missing.png", std::nullopt},
      {std::nullopt, dir + "images.png", std::nullopt},  // a folder is no source
      {std::nullopt, dir + "notes.png", std::nullopt},   // nor a file that is no picture
      {std::nullopt, std::nullopt, std::nullopt},
      // A name from elsewhere keeps only its last segment, so the copy stays in the project's folder.
      {"../x.png", std::nullopt, "x.png"},
      {R"(..\..\x.png)", std::nullopt, "x.png"},
      {"/etc/x.png", std::nullopt, "x.png"},
      {"..", dir + "scan", "chip.vorelith_reference.png"},
  };
  // Each row prints both inputs, "-" for absent, so a failure names its case.
  for (const auto& c : cases) {
    ReferenceImage image;
    image.file_name = c.file_name;
    image.source_path = c.source;
    EXPECT_EQ(reference_image_file_name(image, "chip.vorelith"), c.expected)
        << c.file_name.value_or("-") << " / " << c.source.value_or("-");
  }
}

// A plain save writes exactly the fixture and leaves no temporary or image file behind.
TEST(ProjectSave, WritesTheDefaultProjectAndNothingElse) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  ASSERT_TRUE(save_project(default_project(), path.string()));
  EXPECT_EQ(file_text(path), project_fixture("default.vorelith.json"));
  EXPECT_EQ(folder.names(), std::vector<std::string>{"chip.vorelith.json"});
}

// The copy lands in the project's folder "p", not beside the source in "img", and the file records
// its name.
TEST(ProjectSave, CopiesTheImageBesideTheFileOnceOnly) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "p");
  std::filesystem::create_directories(folder / "img");
  write_text(folder / "img" / "floor.png", kPngHead + "picture");
  const auto path = folder / "p" / "chip.vorelith.json";
  ASSERT_TRUE(
      save_project(project_with_image("floor.png", (folder / "img" / "floor.png").string()), path.string()));
  EXPECT_EQ(file_text(folder / "p" / "floor.png"), kPngHead + "picture");
  EXPECT_EQ(recorded_image(path).value().file_name, "floor.png");

  // The page then points the image at the copy: saving again copies nothing, however the path is spelt.
  const ino_t copy = inode(folder / "p" / "floor.png");
  const std::string p = (folder / "p").string();
  // Each spelling names the existing copy as its own source. The save must see that it is the same
  // file and leave it alone, which the unchanged inode shows.
  for (const std::string& source : {p + "/floor.png", p + "//floor.png", p + "/./floor.png"}) {
    ASSERT_TRUE(save_project(project_with_image("floor.png", source), path.string())) << source;
    EXPECT_EQ(inode(folder / "p" / "floor.png"), copy) << source;
  }
  // A link in another folder that points at the copy also counts as the copy itself.
  std::filesystem::create_symlink(folder / "p" / "floor.png", folder / "img" / "link.png");
  ASSERT_TRUE(
      save_project(project_with_image("floor.png", (folder / "img" / "link.png").string()), path.string()));
  EXPECT_EQ(inode(folder / "p" / "floor.png"), copy);
}

// Different content under the copy name makes the save fail with an io error, before either the
// copy or the project file is written.
TEST(ProjectSave, NeverReplacesADifferentFileOfTheCopyName) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "img");
  write_text(folder / "img" / "floor.png", kPngHead + "new picture");
  const auto path = folder / "chip.vorelith.json";
  write_text(path, "earlier");
  // Another project's picture of the same name: the save fails and writes nothing.
  write_text(folder / "floor.png", "other project's picture");
  const auto project = project_with_image("floor.png", (folder / "img" / "floor.png").string());
  const auto refused = save_project(project, path.string());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            (ProjectFileError{ProjectFileError::Kind::io,
                              "A different file named floor.png already exists beside the project file"}));
  EXPECT_EQ(file_text(folder / "floor.png"), "other project's picture");
  EXPECT_EQ(file_text(path), "earlier");
  // The same bytes are no different file: nothing is copied, the project is saved.
  write_text(folder / "floor.png", kPngHead + "new picture");
  const ino_t copy = inode(folder / "floor.png");
  ASSERT_TRUE(save_project(project, path.string()));
  EXPECT_EQ(inode(folder / "floor.png"), copy);
  EXPECT_EQ(recorded_image(path).value().file_name, "floor.png");
  // Three names: img, floor.png and the project file; no temporary file remains.
  EXPECT_EQ(folder.names().size(), 3u);
}

// The save writes through the link into real/, and the link itself stays a link; the two names are
// "real" and the link.
TEST(ProjectSave, ThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "real");
  write_text(folder / "real" / "chip.vorelith.json", "earlier");
  std::filesystem::create_symlink("real/chip.vorelith.json", folder / "chip.vorelith.json");
  ASSERT_TRUE(save_project(default_project(), (folder / "chip.vorelith.json").string()));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "chip.vorelith.json"));
  EXPECT_EQ(file_text(folder / "real" / "chip.vorelith.json"), project_fixture("default.vorelith.json"));
  EXPECT_EQ(folder.names().size(), 2u);
}

// The stem of "chip.vorelith.json" is "chip.vorelith", so the copy is
// "chip.vorelith_reference.JPG".
TEST(ProjectSave, NamesAnUnnamedCopyAfterTheProject) {
  TempFolder folder;
  write_text(folder / "Die Photo.JPG", kJpegHead + "jpeg");
  const auto path = folder / "chip.vorelith.json";
  ASSERT_TRUE(
      save_project(project_with_image(std::nullopt, (folder / "Die Photo.JPG").string()), path.string()));
  EXPECT_EQ(file_text(folder / "chip.vorelith_reference.JPG"), kJpegHead + "jpeg");
  EXPECT_EQ(recorded_image(path).value().file_name, "chip.vorelith_reference.JPG");
}

// With no recorded name and a missing source, no image is recorded. With a name, the name is kept
// although nothing is copied.
TEST(ProjectSave, MissingSourceCopiesNothing) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  ASSERT_TRUE(save_project(project_with_image(std::nullopt, (folder / "gone.png").string()), path.string()));
  EXPECT_FALSE(recorded_image(path));
  ASSERT_TRUE(save_project(project_with_image("floor.png", (folder / "gone.png").string()), path.string()));
  EXPECT_EQ(recorded_image(path).value().file_name, "floor.png");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"chip.vorelith.json"});
}

// Save As of a project opened from a folder received from someone else: a file under the picture's name
// that is no picture is not copied into the new folder, and the save goes on as for a missing picture.
TEST(ProjectSave, ARefusedImageIsNotCopiedIntoANewFolder) {
  // Each refused kind is made by its make function in a fresh folder; "what" labels the failure.
  for (const auto& refused : testing_files::kRefusedPictures) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "received");
    std::filesystem::create_directories(folder / "new");
    const auto source = folder / "received" / "key.png";
    refused.make(source);
    const auto path = folder / "new" / "r.vorelith.json";
    const Answer saved = dispatch_command(
        "vorelith_save_project", R"({"project":)" + to_json(project_with_image("key.png", source.string())) +
                                     R"(,"path":)" + to_json(path.string()) + "}");
    // An answer of "null" means the command succeeded.
    EXPECT_EQ(saved.json, "null") << refused.what;
    // Only "received" and "new" exist at the top, so nothing was written outside them.
    EXPECT_EQ(folder.names().size(), 2u) << refused.what;
    EXPECT_EQ(std::vector<std::string>{"r.vorelith.json"}, names_in(folder / "new")) << refused.what;
    EXPECT_EQ(recorded_image(path).value().file_name, "key.png") << refused.what;
    // Without a name of its own the image has no copy name, and the file records no image.
    ASSERT_TRUE(save_project(project_with_image(std::nullopt, source.string()), path.string()))
        << refused.what;
    EXPECT_FALSE(recorded_image(path)) << refused.what;
    EXPECT_EQ(std::vector<std::string>{"r.vorelith.json"}, names_in(folder / "new")) << refused.what;
  }
}

// A link to a picture is copied as a regular file holding the picture's bytes; symlink_status
// checks that the copy is not a link.
TEST(ProjectSave, ALinkToAPictureIsCopiedAsThePicture) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "received");
  std::filesystem::create_directories(folder / "new");
  const auto source = folder / "received" / "key.png";
  testing_files::make_link_to_picture(source, "pixels");
  const auto path = folder / "new" / "r.vorelith.json";
  ASSERT_TRUE(save_project(project_with_image("key.png", source.string()), path.string()));
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "new" / "key.png")));
  EXPECT_EQ(file_text(folder / "new" / "key.png"), kPngHead + "pixels");
}

// "../x.png" is cut to "x.png" inside p, and nothing appears in the parent folder.
TEST(ProjectSave, AFileNameWithFoldersCannotWriteOutsideTheProjectFolder) {
  TempFolder folder;
  std::filesystem::create_directories(folder / "p");
  write_text(folder / "source.png", kPngHead);
  const auto path = folder / "p" / "chip.vorelith.json";
  ASSERT_TRUE(save_project(project_with_image("../x.png", (folder / "source.png").string()), path.string()));
  EXPECT_FALSE(std::filesystem::exists(folder / "x.png"));
  EXPECT_EQ(file_text(folder / "p" / "x.png"), kPngHead);
  EXPECT_EQ(recorded_image(path).value().file_name, "x.png");
}

// The stale autosave copy is removed after a successful save; a second save with no autosave copy
// still succeeds.
TEST(ProjectSave, RemovesTheAutosaveCopyOnlyAfterASuccessfulWrite) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  write_text(folder / "chip.vorelith.json.autosave", "stale");
  ASSERT_TRUE(save_project(default_project(), path.string()));
  EXPECT_FALSE(std::filesystem::exists(folder / "chip.vorelith.json.autosave"));
  EXPECT_TRUE(save_project(default_project(), path.string()));  // no autosave copy: fine all the same

  // Saving the autosave copy itself names the image copy after the full project file name.
  write_text(folder / "scan.bmp", kBmpHead + "bmp");
  // The stem of "chip.vorelith.json.autosave" is "chip.vorelith.json", hence
  // "chip.vorelith.json_reference.bmp". Saving to the autosave path must not delete the file just
  // written.
  const auto autosave = folder / "chip.vorelith.json.autosave";
  ASSERT_TRUE(
      save_project(project_with_image(std::nullopt, (folder / "scan.bmp").string()), autosave.string()));
  EXPECT_EQ(file_text(folder / "chip.vorelith.json_reference.bmp"), kBmpHead + "bmp");
  EXPECT_TRUE(std::filesystem::exists(autosave));
}

// What a save killed mid-write left: a full-size temporary file that no writer holds any more.
TEST(ProjectSave, ASaveOrAutosaveRemovesWhatAnInterruptedSaveOfTheSameFileLeft) {
  // A leftover's name is a dot, the target file name, ".vorelith-tmp-" and a suffix. Each case
  // checks that a save removes only the leftover for its own target, even though one target name
  // begins with the other.
  const std::string left_by_save = ".chip.vorelith.json.vorelith-tmp-Ab12Cd";
  const std::string left_by_autosave = ".chip.vorelith.json.autosave.vorelith-tmp-Xy34Zw";
  const struct {
    const char* saved;
    const std::string& removed;
    const std::string& kept;
  } cases[] = {
      {"chip.vorelith.json", left_by_save, left_by_autosave},
      {"chip.vorelith.json.autosave", left_by_autosave, left_by_save},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    // 1 << 20 is 1048576 bytes, standing in for a full-size file left by a killed write.
    write_text(folder / left_by_save, std::string(1 << 20, '{'));
    write_text(folder / left_by_autosave, std::string(1 << 20, '{'));
    ASSERT_TRUE(save_project(default_project(), (folder / c.saved).string())) << c.saved;
    EXPECT_FALSE(std::filesystem::exists(folder / c.removed)) << c.saved;
    EXPECT_TRUE(std::filesystem::exists(folder / c.kept)) << c.saved;
    // Two names remain: the saved file and the other target's leftover.
    EXPECT_EQ(folder.names().size(), 2u) << c.saved;
  }
}

// "" and "/" have no folder to write into; "/tmp/" and "/tmp/.." have a folder but no file name.
TEST(ProjectSave, PathsWithoutFolderOrName) {
  const struct {
    const char* path;
    const char* message;
  } cases[] = {{"", "Cannot determine project file directory"},
               {"/", "Cannot determine project file directory"},
               {"/tmp/", "Cannot determine project file name"},
               {"/tmp/..", "Cannot determine project file name"}};
  for (const auto& c : cases) {
    const auto saved = save_project(default_project(), c.path);
    ASSERT_FALSE(saved) << c.path;
    EXPECT_EQ(saved.error(), (ProjectFileError{ProjectFileError::Kind::io, c.message})) << c.path;
  }
}

TEST(ProjectSave, FailuresLeaveTheEarlierFileAndTheAutosaveCopy) {
  TempFolder folder;
  // The rename over the target fails: the target is a folder.
  std::filesystem::create_directories(folder / "chip.vorelith.json" / "inside");
  write_text(folder / "chip.vorelith.json.autosave", "autosave");
  auto saved = save_project(default_project(), (folder / "chip.vorelith.json").string());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(), (ProjectFileError{ProjectFileError::Kind::io, "Is a directory (os error 21)"}));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "chip.vorelith.json" / "inside"));
  EXPECT_EQ(file_text(folder / "chip.vorelith.json.autosave"), "autosave");
  // The folder and the autosave copy are the only names, so the temporary file was removed on
  // failure.
  EXPECT_EQ(folder.names().size(), 2u);  // no temporary file left behind

  // A required number that is not finite: nothing is written, not even the image copy.
  const auto path = folder / "other.vorelith.json";
  write_text(path, "earlier");
  write_text(folder / "source.png", kPngHead);
  VorelithProject project = project_with_image("copy.png", (folder / "source.png").string());
  // A NaN here is reported as a format error at the JSON key die.lengthMm. It is found before
  // anything touches the disk, so even the image copy is not made.
  project.die.length_x_m = std::numeric_limits<double>::quiet_NaN();
  saved = save_project(project, path.string());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(),
            (ProjectFileError{ProjectFileError::Kind::format, "number is not finite at die.lengthMm"}));
  EXPECT_EQ(file_text(path), "earlier");
  EXPECT_FALSE(std::filesystem::exists(folder / "copy.png"));
}

TEST(ProjectSave, AFailedRenameLeavesTheEarlierFile) {
  TempFolder folder;
  const auto path = folder / "chip.vorelith.json";
  write_text(path, "earlier");
  write_text(folder / "chip.vorelith.json.autosave", "autosave");
  // When the file cannot be made immutable, the test is skipped rather than failed.
  const ImmutableFile immutable(path);
  if (!immutable.set()) GTEST_SKIP() << "the file system or the user cannot make a file immutable";
  // Renaming over an immutable file fails with EPERM; the earlier file and the autosave copy are
  // left as they were.
  const auto saved = save_project(default_project(), path.string());
  ASSERT_FALSE(saved);
  EXPECT_EQ(saved.error(),
            (ProjectFileError{ProjectFileError::Kind::io, "Operation not permitted (os error 1)"}));
  EXPECT_EQ(file_text(path), "earlier");
  EXPECT_EQ(file_text(folder / "chip.vorelith.json.autosave"), "autosave");
  EXPECT_EQ(folder.names().size(), 2u);

  // The same for the image's copy into a folder where no file may be made: the project file is not written.
  write_text(folder / "new.png", kPngHead + "new picture");
  const ImmutableFile immutable_folder(folder / "");
  const auto other = folder / "other.vorelith.json";
  // The image copy is attempted before the project file is written, so its failure leaves no
  // project file.
  const auto copied =
      save_project(project_with_image("floor.png", (folder / "new.png").string()), other.string());
  ASSERT_FALSE(copied);
  EXPECT_EQ(copied.error(),
            (ProjectFileError{ProjectFileError::Kind::io, "Operation not permitted (os error 1)"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "floor.png"));
  EXPECT_FALSE(std::filesystem::exists(other));
  // The three names are chip.vorelith.json, its autosave copy and new.png.
  EXPECT_EQ(folder.names().size(), 3u);
}

TEST(ProjectSave, MissingFolderFailsWithTheSystemText) {
  TempFolder folder;
  write_text(folder / "source.png", kPngHead);
  // Both a plain project and one with an image fail with the same system text, and no missing
  // folder is created.
  for (const auto& project :
       {default_project(), project_with_image("floor.png", (folder / "source.png").string())}) {
    const auto saved = save_project(project, (folder / "missing" / "chip.vorelith.json").string());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(),
              (ProjectFileError{ProjectFileError::Kind::io, "No such file or directory (os error 2)"}));
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(ProjectSave, ANameAsLongAsTheSystemAllows) {
  TempFolder folder;
  // 250 characters plus ".json" make 255, the usual per-name limit on Linux file systems; the save
  // must still work at that length.
  const auto path = folder / (std::string(250, 'n') + ".json");
  ASSERT_TRUE(save_project(default_project(), path.string()));
  EXPECT_EQ(file_text(path), project_fixture("default.vorelith.json"));
}

TEST(ProjectSave, AnswersThroughTheCommand) {
  TempFolder folder;
  const std::string project = to_json(default_project());
  const auto path = folder / "chip.vorelith.json";
  // The command takes the project and the path as one JSON object and answers ok with "null" on
  // success.
  const Answer saved = dispatch_command(
      "vorelith_save_project", R"({"project":)" + project + R"(,"path":)" + to_json(path.string()) + "}");
  EXPECT_EQ(saved.status, Answer::Status::ok);
  EXPECT_EQ(saved.json, "null");
  EXPECT_EQ(file_text(path), project_fixture("default.vorelith.json"));
  // An empty path is rejected, and the error comes back as JSON holding its kind and message.
  const Answer failed =
      dispatch_command("vorelith_save_project", R"({"project":)" + project + R"(,"path":""})");
  EXPECT_EQ(failed.status, Answer::Status::rejected);
  EXPECT_EQ(failed.json, R"({"kind":"io","message":"Cannot determine project file directory"})");
}

}  // namespace
}  // namespace vorelith

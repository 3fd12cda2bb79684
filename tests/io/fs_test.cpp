#include "vorelith/io/fs.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/exchange_test_files.hpp"
#include "support/immutable_file.hpp"

namespace vorelith {
namespace {

using testing_files::file_text;
using testing_files::ImmutableFile;
using testing_files::TempFolder;
using testing_files::write_text;

constexpr const char* kNotRegular = "Not a regular file";

std::string error_of(const std::expected<void, FsError>& result) {
  return result ? "success" : result.error().message;
}
std::string error_of(const std::expected<std::string, FsError>& result) {
  return result ? "success" : result.error().message;
}

TEST(Files, APathWithANulCharacterIsRefusedWhole) {
  TempFolder folder;
  const std::string cut = (folder / "chip.json").string();
  write_text(cut, "earlier");
  const std::filesystem::path path(cut + std::string(1, '\0') + "x");
  const std::string text = "The path contains a NUL character";
  EXPECT_EQ(error_of(read_whole_file(path)), text);
  EXPECT_EQ(error_of(read_utf8_file(path)), text);
  EXPECT_EQ(error_of(write_file_atomically(path, "new")), text);
  EXPECT_FALSE(file_info(path));
  EXPECT_FALSE(same_file(path, cut));
  EXPECT_EQ(file_text(cut), "earlier");
  EXPECT_EQ(folder.names().size(), 1u);
}

TEST(Files, WritingThroughSymbolicLinksReplacesTheFinalTargetAndKeepsTheLinks) {
  TempFolder folder;
  std::filesystem::create_directory(folder / "real");
  write_text(folder / "real" / "chip.json", "earlier");
  // A relative link to a relative link, an absolute link, and a link whose target does not exist yet.
  std::filesystem::create_symlink("real/chip.json", folder / "first");
  std::filesystem::create_symlink("first", folder / "second");
  std::filesystem::create_symlink(folder / "real" / "chip.json", folder / "absolute");
  std::filesystem::create_symlink("real/new.json", folder / "dangling");
  ::chmod((folder / "real" / "chip.json").c_str(), 0600);
  for (const char* link : {"second", "absolute", "first"}) {
    ASSERT_EQ(error_of(write_file_atomically(folder / link, link)), "success") << link;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link;
    EXPECT_EQ(file_text(folder / "real" / "chip.json"), link);
  }
  EXPECT_EQ(
      std::filesystem::status(folder / "real" / "chip.json").permissions() & std::filesystem::perms::all,
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  ASSERT_EQ(error_of(write_file_atomically(folder / "dangling", "new")), "success");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling"));
  EXPECT_EQ(file_text(folder / "real" / "new.json"), "new");
  EXPECT_EQ(folder.names().size(), 5u);  // no temporary file left in the folder of the links
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "real"), {}), 2);

  std::filesystem::create_symlink("loop", folder / "loop");
  EXPECT_EQ(error_of(write_file_atomically(folder / "loop", "x")),
            "Too many levels of symbolic links (os error 40)");
}

// Targets that are not regular files, made in the test folder; none when the system does not allow one.
struct SpecialFile {
  const char* what;
  std::function<bool(const std::filesystem::path&)> make;
};

const SpecialFile kSpecialFiles[] = {
    {"a FIFO", [](const auto& path) { return ::mkfifo(path.c_str(), 0644) == 0; }},
    {"a device", [](const auto& path) { return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0; }},
    {"a link to a FIFO",
     [](const auto& path) {
       return ::mkfifo((path.string() + "-fifo").c_str(), 0644) == 0 &&
              ::symlink((path.string() + "-fifo").c_str(), path.c_str()) == 0;
     }},
};

TEST(Files, AFileHoldsOnlyExactlyItsOwnBytes) {
  TempFolder folder;
  // Longer than one piece read at a time, so that a difference in a later piece counts.
  std::string text(200'000, 'a');
  text[150'000] = 'b';
  write_text(folder / "table.csv", text);
  write_text(folder / "empty.csv", "");
  std::string later_piece = text;
  later_piece[199'999] = 'c';
  const struct {
    const char* file;
    std::string bytes;
    bool holds;
  } cases[] = {
      {"table.csv", text, true},
      {"table.csv", later_piece, false},
      {"table.csv", text.substr(1), false},
      {"table.csv", text + "a", false},
      {"empty.csv", "", true},
      {"empty.csv", "a", false},
      {"missing.csv", "", false},
      {".", "", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file_holds(folder / c.file, c.bytes), c.holds) << c.file << " " << c.bytes.size();
  }
}

TEST(Files, SpecialFilesAreNeitherReadNorReplaced) {
  for (const SpecialFile& special : kSpecialFiles) {
    TempFolder folder;
    const auto path = folder / "special";
    if (!special.make(path)) continue;  // a device needs the super-user
    const auto names = folder.names().size();
    EXPECT_EQ(error_of(read_whole_file(path)), kNotRegular) << special.what;
    EXPECT_EQ(error_of(write_file_atomically(path, "x")), kNotRegular) << special.what;
    const auto info = file_info(path);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->is_regular_file);
    EXPECT_EQ(folder.names().size(), names) << special.what;
  }
  // The zero device would never end; a folder and a link to one are no files either.
  EXPECT_EQ(error_of(read_whole_file("/dev/zero")), kNotRegular);
  TempFolder folder;
  std::filesystem::create_directory(folder / "inside");
  std::filesystem::create_symlink("inside", folder / "link");
  for (const char* name : {"inside", "link"}) {
    EXPECT_EQ(error_of(read_whole_file(folder / name)), kNotRegular) << name;
    EXPECT_EQ(error_of(write_file_atomically(folder / name, "x")), "Is a directory (os error 21)") << name;
  }
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link"));
  EXPECT_EQ(folder.names().size(), 2u);
}

// Runs `check` as the unprivileged user "nobody" in a child process: its exit status is the answer.
bool passes_as_nobody(const std::function<bool()>& check) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(check() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(Files, AFileTheUserMayNotWriteIsNotReplaced) {
  TempFolder folder;
  ::chmod((folder / "").c_str(), 0777);  // the folder is writable: only the file forbids it
  const auto path = folder / "chip.json";
  write_text(path, "earlier");
  ::chmod(path.c_str(), 0444);
  EXPECT_TRUE(passes_as_nobody([&] {
    return error_of(write_file_atomically(path, "new")) == "Permission denied (os error 13)" &&
           file_text(path) == "earlier";
  }));
  EXPECT_EQ(file_text(path), "earlier");
  EXPECT_EQ(folder.names().size(), 1u);
}

// Names beside a target that look like its temporary files but are not, or are those of other targets:
// no write of the target touches them.
const char* const kNotTheTargetsTemporaries[] = {
    ".chip.vorelith.json.vorelith-tmp-Ab12C",    // one letter short
    ".chip.vorelith.json.vorelith-tmp-Ab12Cd7",  // one letter more
    ".chip.vorelith.json.vorelith-tmp-Ab-2Cd",   // not a letter or digit
    ".chip.vorelith.vorelith-tmp-Ab12Cd",        // another target's, whose name begins the same
    ".vorelith-tmp-Ab12Cd",                      // of no named target
    "chip.vorelith.json.vorelith-tmp-Ab12Cd",    // not hidden
};

// Ways in which a write of `target` stops once its temporary file is written, leaving that file behind.
enum class Interrupted { left_behind, not_here, failed };
struct Interruption {
  const char* what;
  Interrupted (*interrupt)(const std::filesystem::path& target);
};

const Interruption kInterruptions[] = {
    {"the writer is killed",
     [](const std::filesystem::path& target) {
       const pid_t child = ::fork();
       if (child == 0) {
         static_cast<void>(
             StagedFile::write(target, std::string(100'000, 'x'), [](const auto&) { ::_exit(0); }));
         ::_exit(1);  // the write failed before its temporary file was written
       }
       int status = 0;
       ::waitpid(child, &status, 0);
       return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Interrupted::left_behind : Interrupted::failed;
     }},
    {"the folder turns read-only: neither the rename nor the removal can be made",
     [](const std::filesystem::path& target) {
       std::optional<ImmutableFile> read_only;
       auto staged =
           StagedFile::write(target, "new", [&](const auto&) { read_only.emplace(target.parent_path()); });
       if (!staged) return Interrupted::failed;
       if (!read_only->set()) return Interrupted::not_here;  // the file system or the user cannot do it
       return staged->commit() ? Interrupted::failed : Interrupted::left_behind;
     }},
};

TEST(Files, TheNextWriteOfATargetRemovesWhatAnInterruptedWriteLeft) {
  // A short name, and one too long to be part of its temporary files' names.
  for (const std::string& name : {std::string("chip.vorelith.json"), std::string(250, 'n') + ".json"}) {
    for (const Interruption& interruption : kInterruptions) {
      TempFolder folder;
      const auto target = folder / name;
      write_text(target, "earlier");
      for (const char* other : kNotTheTargetsTemporaries) write_text(folder / other, "kept");
      write_text(folder / "linked", "kept");
      std::filesystem::create_symlink("linked", folder / ".chip.vorelith.json.vorelith-tmp-Link00");
      std::filesystem::create_directory(folder / ".chip.vorelith.json.vorelith-tmp-Dir000");
      const std::size_t names = folder.names().size();

      const Interrupted interrupted = interruption.interrupt(target);
      if (interrupted == Interrupted::not_here) continue;
      ASSERT_EQ(interrupted, Interrupted::left_behind) << interruption.what;
      EXPECT_EQ(folder.names().size(), names + 1) << interruption.what;
      EXPECT_EQ(file_text(target), "earlier") << interruption.what;

      ASSERT_EQ(error_of(write_file_atomically(target, "next")), "success") << interruption.what;
      EXPECT_EQ(file_text(target), "next") << interruption.what;
      EXPECT_EQ(folder.names().size(), names) << interruption.what;
      for (const char* other : kNotTheTargetsTemporaries)
        EXPECT_EQ(file_text(folder / other), "kept") << other;
      EXPECT_TRUE(std::filesystem::is_symlink(folder / ".chip.vorelith.json.vorelith-tmp-Link00"));
      EXPECT_EQ(file_text(folder / "linked"), "kept");
      EXPECT_TRUE(std::filesystem::is_directory(folder / ".chip.vorelith.json.vorelith-tmp-Dir000"));
    }
  }
}

// A pipe between two processes: one waits until the other says a byte.
class Signal {
 public:
  Signal() { EXPECT_EQ(::pipe(fds_), 0); }
  ~Signal() {
    ::close(fds_[0]);
    ::close(fds_[1]);
  }
  void give() { EXPECT_EQ(::write(fds_[1], "x", 1), 1); }
  bool wait() {
    char byte = 0;
    return ::read(fds_[0], &byte, 1) == 1;
  }

 private:
  int fds_[2] = {-1, -1};
};

TEST(Files, AWriterThatIsStillWritingKeepsItsTemporaryFile) {
  TempFolder folder;
  const auto target = folder / "chip.vorelith.json";
  write_text(target, "earlier");
  Signal written;
  Signal go_on;
  // A second program saves the same file: it stops once its temporary file is written, until told to go on.
  const pid_t child = ::fork();
  if (child == 0) {
    auto staged = StagedFile::write(target, "second program", [&](const auto&) {
      written.give();
      go_on.wait();
    });
    ::_exit(staged && staged->commit() ? 0 : 1);
  }
  ASSERT_TRUE(written.wait());
  EXPECT_EQ(folder.names().size(), 2u);
  EXPECT_EQ(error_of(write_file_atomically(target, "this program")), "success");
  EXPECT_EQ(file_text(target), "this program");
  EXPECT_EQ(folder.names().size(), 2u);  // the other program's temporary file is still there
  go_on.give();
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file_text(target), "second program");
  EXPECT_EQ(folder.names().size(), 1u);
}

}  // namespace
}  // namespace vorelith

/*
 * Drives dispatch_command with a command name and its arguments as JSON text, and checks the
 * status and JSON of the Answer it returns. Names must match exactly. Arguments are checked one
 * key at a time before a command's body runs, and a rejection answers with a single JSON string. A
 * body that fails answers with an object holding a kind and the system's message. File commands
 * are run against temporary folders holding FIFOs, folders, /dev/zero, paths with a NUL and a
 * capped file size, to show that bad paths are refused and that a failed write leaves an earlier
 * file and its folder as they were.
 */
#include "lib/dispatch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "support/case_names.hpp"
#include "support/file_size_limit.hpp"
#include "vorelith/model/model.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

using Status = Answer::Status;

// mkdtemp replaces the trailing XXXXXX in place, so it needs the string's mutable buffer; the
// folder and everything in it is removed when the object is destroyed.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorelith-test-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Binary mode with stream iterators reads every byte, including NUL and 0xff, so written bytes
// compare exactly.
std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Dispatch, DefaultProjectIgnoresItsArguments) {
  const std::string expected = to_json(default_project());
  // Text that is not JSON at all still gets the project, so this command does not parse its
  // arguments.
  for (const char* args : {"{}", R"({"x":1})", "null", "not json"}) {
    const Answer answer = dispatch_command("vorelith_default_project", args);
    EXPECT_EQ(answer.status, Status::ok) << args;
    EXPECT_EQ(answer.json, expected) << args;
  }
}

TEST(Dispatch, UnknownAndWronglyCasedNamesAreNotFound) {
  // A change in case, a trailing space and the empty name all miss: lookup is by the exact name.
  for (const char* name : {"vorelith_nope", "Vorelith_default_project", "vorelith_default_project ", ""}) {
    EXPECT_EQ(dispatch_command(name, "{}").status, Status::not_found) << name;
  }
  EXPECT_EQ(not_found_message("x"), "command x not found");
}

struct ArgumentCase {
  const char* what;
  const char* args;
  const char* rejection;  // the exact JSON string the page receives
};

class WriteFileArguments : public testing::TestWithParam<ArgumentCase> {};

// The rejection is a quoted JSON string, so the expected texts below start and end with a double
// quote.
TEST_P(WriteFileArguments, RejectsBeforeTheBodyRuns) {
  const auto& c = GetParam();
  const Answer answer = dispatch_command("vorelith_write_file_bytes", c.args);
  EXPECT_EQ(answer.status, Status::rejected) << c.what;
  EXPECT_EQ(answer.json, c.rejection) << c.what;
}

// Arguments are checked in order, path before bytes: with both missing, or with an array instead
// of an object, only path is reported. Key order in the object does not matter, as the last case
// shows with bytes listed first. A bad byte is reported by position: in [1,256] the 256 is at [1].
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteFileArguments,
    testing::Values(
        ArgumentCase{"first missing argument only", "{}",
                     R"("invalid args `path` for command `vorelith_write_file_bytes`: command )"
                     R"(vorelith_write_file_bytes missing required key path")"},
        ArgumentCase{"arguments not an object", "[1]",
                     R"("invalid args `path` for command `vorelith_write_file_bytes`: command )"
                     R"(vorelith_write_file_bytes missing required key path")"},
        ArgumentCase{"null is a wrong type, not a missing key", R"({"path":null,"bytes":[]})",
                     R"("invalid args `path` for command `vorelith_write_file_bytes`: invalid type: null, )"
                     R"(expected a string")"},
        ArgumentCase{"second argument missing", R"({"path":"/tmp/x"})",
                     R"("invalid args `bytes` for command `vorelith_write_file_bytes`: command )"
                     R"(vorelith_write_file_bytes missing required key bytes")"},
        ArgumentCase{"byte above 255", R"({"path":"/tmp/x","bytes":[1,256]})",
                     R"("invalid args `bytes` for command `vorelith_write_file_bytes`: invalid value: )"
                     R"json(integer `256`, expected a byte (0 to 255) at [1]")json"},
        ArgumentCase{"negative byte", R"({"bytes":[-1],"path":"/tmp/x"})",
                     R"("invalid args `bytes` for command `vorelith_write_file_bytes`: invalid value: )"
                     R"json(integer `-1`, expected a byte (0 to 255) at [0]")json"}),
    testing_cases::name_by_what);

TEST(Dispatch, WriteFileBytesWritesExactlyTheBytes) {
  TempFolder folder;
  const auto path = folder.path() / "out.bin";
  // The unknown key extra is ignored, and the expected string is given length 4 because byte 0
  // would otherwise end it.
  const std::string args = R"({"path":")" + path.string() + R"(","bytes":[137,80,0,255],"extra":true})";
  const Answer answer = dispatch_command("vorelith_write_file_bytes", args);
  EXPECT_EQ(answer.status, Status::ok);
  EXPECT_EQ(answer.json, "null");
  EXPECT_EQ(file_text(path), std::string("\x89P\0\xff", 4));

  // An empty bytes list still succeeds and leaves the file empty, not as it was before.
  EXPECT_EQ(dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[]})")
                .status,
            Status::ok);
  EXPECT_EQ(file_text(path), "");
}

TEST(Dispatch, WriteFileBytesLeavesTheFileAloneOnABadByte) {
  TempFolder folder;
  const auto path = folder.path() / "keep.bin";
  std::ofstream(path) << "old";
  // The byte is rejected in the arguments, so the body never opens the file.
  dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[1,256]})");
  EXPECT_EQ(file_text(path), "old");
}

TEST(Dispatch, WriteFileBytesIntoAMissingFolderIsAnIoError) {
  TempFolder folder;
  const auto path = folder.path() / "missing" / "x.bin";
  const Answer answer =
      dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[1]})");
  EXPECT_EQ(answer.status, Status::rejected);
  // A failure in the body answers with a kind and a message object, unlike the plain string of an
  // argument rejection.
  EXPECT_EQ(answer.json, R"json({"kind":"io","message":"No such file or directory (os error 2)"})json");
}

TEST(Dispatch, LaterRepeatOfAnArgumentWins) {
  TempFolder folder;
  const auto path = folder.path() / "b.bin";
  const Answer answer = dispatch_command("vorelith_write_file_bytes",
                                         R"({"path":1,"bytes":[65],"path":")" + path.string() + R"("})");
  EXPECT_EQ(answer.status, Status::ok) << answer.json;
  EXPECT_EQ(file_text(path), "A");
}

// The arguments of each command that reads or writes the file at a path, with that path's JSON text, and
// the kind of error with which its body answers a file that cannot be read or written.
struct FileCommand {
  const char* name;
  // Builds the command's full argument text around a path that is already JSON, quotes included.
  std::string (*args)(const std::string& path_json);
  const char* error_kind;
};

// A project the exports accept: one square region on the die, and one leakage model.
std::string with_project(const std::string& rest) {
  VorelithProject project = default_project();
  project.leakage_models.push_back(AnalyticalLeakageModel{"m1", "Core", 298.15, 1, 1.85, 0.018, 473.15});
  DieRegion region;
  region.id = "r1";
  region.name = "Core";
  region.polygon.vertices = {{0.001, 0.001}, {0.002, 0.001}, {0.002, 0.002}, {0.001, 0.002}};
  region.dynamic_power_w = 1;
  region.derating_factor = 1;
  region.priority = 1;
  region.color = "#4f8ef7";
  project.regions.push_back(region);
  // rest must supply the leading comma and the closing brace of the argument object.
  return R"({"project":)" + to_json(project) + rest;
}

// The two CSV imports answer a bad file with kind format, while loading a project or a leakage
// table answers io.
const FileCommand kReadingCommands[] = {
    {"vorelith_load_project", [](const std::string& p) { return R"({"path":)" + p + "}"; }, "io"},
    {"vorelith_import_csv_project", [](const std::string& p) { return R"({"path":)" + p + "}"; }, "format"},
    {"vorelith_import_csv", [](const std::string& p) { return with_project(R"(,"path":)" + p + "}"); },
     "format"},
    {"vorelith_import_leakage_table",
     [](const std::string& p) { return R"({"path":)" + p + R"(,"unit":"celsius"})"; }, "io"},
};

const FileCommand kWritingCommands[] = {
    {"vorelith_save_project", [](const std::string& p) { return with_project(R"(,"path":)" + p + "}"); },
     "io"},
    {"vorelith_export_csv",
     [](const std::string& p) { return with_project(R"(,"path":)" + p + R"(,"options":{}})"); }, "export"},
    {"vorelith_export_ecxml", [](const std::string& p) { return with_project(R"(,"path":)" + p + "}"); },
     "export"},
    {"vorelith_export_leakage_xml",
     [](const std::string& p) { return with_project(R"(,"path":)" + p + "}"); }, "export"},
    {"vorelith_write_file_bytes",
     [](const std::string& p) {
       // Sixteen bytes, more than the 8-byte size cap that the failed-write test sets.
       return R"({"path":)" + p + R"(,"bytes":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16]})";
     },
     "io"},
};

std::string app_error(std::string_view kind, std::string_view message) {
  // to_json quotes and escapes both values, and keeping kind before message matches the answers
  // text for text.
  return R"({"kind":)" + to_json(std::string(kind)) + R"(,"message":)" + to_json(std::string(message)) + "}";
}

TEST(Dispatch, FileCommandsRefuseSpecialFilesWithoutWaiting) {
  TempFolder folder;
  const auto fifo = folder.path() / "chip.vorelith.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::create_directory(folder.path() / "folder.csv");
  // Opening a FIFO for reading waits for a writer, and /dev/zero never ends, so each must be
  // refused before it is read.
  for (const auto& path : {fifo, folder.path() / "folder.csv", std::filesystem::path("/dev/zero")}) {
    for (const FileCommand& command : kReadingCommands) {
      const Answer answer = dispatch_command(command.name, command.args(to_json(path.string())));
      EXPECT_EQ(answer.status, Status::rejected) << command.name << " " << path;
      EXPECT_EQ(answer.json, app_error(command.error_kind, "Not a regular file"))
          << command.name << " " << path;
    }
  }
  for (const FileCommand& command : kWritingCommands) {
    const Answer answer = dispatch_command(command.name, command.args(to_json(fifo.string())));
    EXPECT_EQ(answer.json, app_error(command.error_kind, "Not a regular file")) << command.name;
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // An autosave copy that is no regular file is no copy to recover.
  const auto autosave_of = folder.path() / "chip";
  // The autosave copy is the path with .autosave appended, here a FIFO, and null means there is
  // nothing to recover.
  ASSERT_EQ(::mkfifo((autosave_of.string() + ".autosave").c_str(), 0644), 0);
  EXPECT_EQ(
      dispatch_command("vorelith_check_autosave", R"({"path":)" + to_json(autosave_of.string()) + "}").json,
      "null");
}

TEST(Dispatch, APathWithANulCharacterWritesAndRemovesNothing) {
  TempFolder folder;
  const auto kept = folder.path() / "chip.vorelith.json";
  std::ofstream(kept) << "earlier";
  std::ofstream(kept.string() + ".autosave") << "autosave";
  // As the page sends it: the character escaped inside the JSON string.
  const std::string path_json = to_json(kept.string() + std::string(1, '\0') + ".autosave");
  ASSERT_NE(path_json.find("\\u0000"), std::string::npos);
  for (const auto& commands :
       {std::span<const FileCommand>(kReadingCommands), std::span<const FileCommand>(kWritingCommands)}) {
    for (const FileCommand& command : commands) {
      const Answer answer = dispatch_command(command.name, command.args(path_json));
      EXPECT_EQ(answer.status, Status::rejected) << command.name;
      EXPECT_EQ(answer.json, app_error(command.error_kind, "The path contains a NUL character"))
          << command.name;
    }
  }
  EXPECT_EQ(file_text(kept), "earlier");
  EXPECT_EQ(file_text(kept.string() + ".autosave"), "autosave");
  // Two entries, the two files made above, show that no command left a new or temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

// A write that fails, whether the folder is missing or the disk is full, answers with its command's kind and
// the system's text, and leaves an earlier file of that name as it was, with no temporary file beside it.
TEST(Dispatch, FailedWritesAnswerTheirKindAndKeepTheEarlierFile) {
  for (const FileCommand& command : kWritingCommands) {
    TempFolder folder;
    const auto missing = folder.path() / "missing" / "out";
    const Answer no_folder = dispatch_command(command.name, command.args(to_json(missing.string())));
    EXPECT_EQ(no_folder.json, app_error(command.error_kind, "No such file or directory (os error 2)"))
        << command.name;

    const auto path = folder.path() / "out";
    // The earlier file is 12 bytes, already more than the cap, so it must survive a write that
    // cannot finish.
    const std::string earlier("\x89PNG earlier", 12);
    std::ofstream(path, std::ios::binary) << earlier;
    // The limit object lives only inside the lambda, so it is destroyed before the file is read
    // back.
    const Answer full_disk = [&] {
      // Room for less than any of the commands writes.
      testing_files::FileSizeLimit limit(8);
      return dispatch_command(command.name, command.args(to_json(path.string())));
    }();
    EXPECT_EQ(full_disk.json, app_error(command.error_kind, "File too large (os error 27)")) << command.name;
    EXPECT_EQ(file_text(path), earlier) << command.name;
    // One entry, the earlier file, so a write that fails leaves no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << command.name;
  }
}

// A table that cannot be read as UTF-8 text, or not at all, is content the import cannot use: "format".
TEST(Dispatch, CsvImportsAnswerUnreadableTablesAsFormat) {
  TempFolder folder;
  // The lone 0xE9 byte after Caf is followed by a newline, not a continuation byte, so the file is
  // not valid UTF-8.
  std::ofstream(folder.path() / "latin1.csv", std::ios::binary) << "Name\nCaf\xe9\n";
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.csv", "No such file or directory (os error 2)"},
      {"latin1.csv", "stream did not contain valid UTF-8"},
  };
  for (const auto& c : cases) {
    for (const FileCommand& command : kReadingCommands) {
      // Only the CSV imports are run: for them even a missing file answers format, where the other
      // reading commands answer io.
      if (std::string_view(command.name).find("import_csv") == std::string_view::npos) continue;
      const Answer answer =
          dispatch_command(command.name, command.args(to_json((folder.path() / c.file).string())));
      EXPECT_EQ(answer.status, Status::rejected) << command.name << " " << c.file;
      EXPECT_EQ(answer.json, app_error("format", c.message)) << command.name << " " << c.file;
    }
  }
}

}  // namespace
}  // namespace vorelith

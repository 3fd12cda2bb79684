#include "lib/dispatch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "vorelith/model/model.hpp"
#include "vorelith/model/model_json.hpp"

namespace vorelith {
namespace {

using Status = Answer::Status;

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

std::string file_text(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Dispatch, DefaultProjectIgnoresItsArguments) {
  const std::string expected = to_json(default_project());
  for (const char* args : {"{}", R"({"x":1})", "null", "not json"}) {
    const Answer answer = dispatch_command("vorelith_default_project", args);
    EXPECT_EQ(answer.status, Status::ok) << args;
    EXPECT_EQ(answer.json, expected) << args;
  }
}

TEST(Dispatch, UnknownAndWronglyCasedNamesAreNotFound) {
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

TEST_P(WriteFileArguments, RejectsBeforeTheBodyRuns) {
  const auto& c = GetParam();
  const Answer answer = dispatch_command("vorelith_write_file_bytes", c.args);
  EXPECT_EQ(answer.status, Status::rejected) << c.what;
  EXPECT_EQ(answer.json, c.rejection) << c.what;
}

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
                     R"json(integer `-1`, expected a byte (0 to 255) at [0]")json"}));

TEST(Dispatch, WriteFileBytesWritesExactlyTheBytes) {
  TempFolder folder;
  const auto path = folder.path() / "out.bin";
  const std::string args = R"({"path":")" + path.string() + R"(","bytes":[137,80,0,255],"extra":true})";
  const Answer answer = dispatch_command("vorelith_write_file_bytes", args);
  EXPECT_EQ(answer.status, Status::ok);
  EXPECT_EQ(answer.json, "null");
  EXPECT_EQ(file_text(path), std::string("\x89P\0\xff", 4));

  EXPECT_EQ(dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[]})")
                .status,
            Status::ok);
  EXPECT_EQ(file_text(path), "");
}

TEST(Dispatch, WriteFileBytesLeavesTheFileAloneOnABadByte) {
  TempFolder folder;
  const auto path = folder.path() / "keep.bin";
  std::ofstream(path) << "old";
  dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[1,256]})");
  EXPECT_EQ(file_text(path), "old");
}

TEST(Dispatch, WriteFileBytesIntoAMissingFolderIsAnIoError) {
  TempFolder folder;
  const auto path = folder.path() / "missing" / "x.bin";
  const Answer answer =
      dispatch_command("vorelith_write_file_bytes", R"({"path":")" + path.string() + R"(","bytes":[1]})");
  EXPECT_EQ(answer.status, Status::rejected);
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

}  // namespace
}  // namespace vorelith

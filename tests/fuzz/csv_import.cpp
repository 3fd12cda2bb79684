// The CSV import of a new project on any file content: the project made goes to JSON and back unchanged.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_checks.hpp"
#include "vorelith/exchange/importer.hpp"
#include "vorelith/model/model_json.hpp"

namespace {

// One file per fuzzing process, rewritten for each input.
const std::string& table_path() {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("vorelith-fuzz-" + std::to_string(::getpid()) + ".csv"))
          .string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelith;
  using namespace vorelith::fuzzing;
  {
    std::ofstream out(table_path(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto imported = import_csv_project(table_path());
  std::filesystem::remove(table_path());
  if (!imported) return 0;
  const std::string json = to_json(imported->project);
  require_stable_json(json, "the imported project's JSON reads back as written");
  const auto back = from_json<VorelithProject>(json);
  require(back.has_value(), "the imported project reads again", back ? json : back.error().text());
  require(*back == imported->project, "the imported project reads back equal", json);
  return 0;
}

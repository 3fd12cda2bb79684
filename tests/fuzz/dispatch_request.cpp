// One request line of the dispatch driver, as the page or a damaged script might send it. Commands that
// touch files are left out: their paths would reach the machine running the fuzzer; the file readers have
// targets of their own.

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "fuzz/fuzz_checks.hpp"
#include "tools/request_line.hpp"
#include "vorelith/model/json_text.hpp"

namespace {

constexpr std::array<std::string_view, 12> kFileCommands = {
    "vorelith_save_project",    "vorelith_load_project",       "vorelith_check_autosave",
    "vorelith_export_csv",      "vorelith_export_ecxml",       "vorelith_export_leakage_xml",
    "vorelith_import_csv",      "vorelith_import_csv_project", "vorelith_import_leakage_table",
    "vorelith_read_image_file", "vorelith_read_image_bytes",   "vorelith_write_file_bytes",
};

bool names_a_file_command(std::string_view line) {
  simdjson::dom::parser parser;
  vorelith::JsonSource source;
  simdjson::dom::element root;
  std::string_view name;
  if (vorelith::parse_json(parser, line, source, root) || root["cmd"].get_string().get(name)) return false;
  return std::ranges::find(kFileCommands, name) != kFileCommands.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelith::fuzzing;
  std::string_view line = as_text(data, size);
  // One request line as the driver reads it, its line feed the end of the line (the seeds end with one).
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.find('\n') != std::string_view::npos || names_a_file_command(line)) return 0;
  require_stable_json(vorelith::answer_request_line(line), "the answer line reads back as written");
  return 0;
}

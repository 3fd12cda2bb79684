// The project-file reader on any text: a file read is written, and what is written reads back the same.

#include "vorelith/project/project_file.hpp"

#include "fuzz/fuzz_checks.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vorelith;
  using namespace vorelith::fuzzing;
  const auto file = read_project_file(as_text(data, size));
  if (!file) return 0;
  const auto text = write_project_file(*file);
  require(text.has_value(), "a project file read can be written", text ? "" : text.error());
  const auto again = read_project_file(*text);
  require(again.has_value(), "a written project file reads again", again ? *text : again.error().text());
  require(*again == *file, "a written project file reads back equal", *text);
  require(write_project_file(*again) == text, "a project file read again writes the same text", *text);
  return 0;
}

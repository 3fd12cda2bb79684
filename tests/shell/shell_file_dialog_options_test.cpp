/*
 * Checks two helpers of the shell's file dialog. One adds the active filter's first extension to a
 * chosen path that has none. The other turns a chosen path, or no choice, into the JSON answer for
 * the page, refusing a path whose bytes are not valid UTF-8.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "shell/file_dialog_options.hpp"

namespace vorelith {
namespace {

// A path that already ends in any of the filter's extensions is kept as it is. A dot in a folder
// name or a leading dot does not count as an extension. A wildcard or empty filter adds nothing.
TEST(ShellFileDialogOptions, ABareNameGetsTheActiveFiltersFirstExtension) {
  const FileFilter csv{"CSV", {"csv", "txt"}};
  const FileFilter any{"All files", {"*"}};
  const FileFilter none{"Nothing", {}};
  const struct {
    const char* path;
    // This is a reference, so each case must name a filter that outlives the table, as the three
    // above do.
    const FileFilter& filter;
    const char* expected;
  } cases[] = {
      {"/home/u/regions", csv, "/home/u/regions.csv"},
      {"/home/u/regions.csv", csv, "/home/u/regions.csv"},
      {"/home/u/regions.txt", csv, "/home/u/regions.txt"},
      {"/home/u.d/regions", csv, "/home/u.d/regions.csv"},
      {"/home/u/.regions", csv, "/home/u/.regions.csv"},
      {"/home/u/regions", any, "/home/u/regions"},
      {"/home/u/regions", none, "/home/u/regions"},
  };
  for (const auto& c : cases) EXPECT_EQ(with_default_extension(c.path, c.filter), c.expected) << c.path;
}

// No choice gives a null value, and quotes in a path come back escaped inside the JSON string.
TEST(ShellFileDialogOptions, TheAnswerIsAlwaysJsonAndRefusesAPathThatIsNotUtf8) {
  const struct {
    std::optional<std::string_view> path;
    const char* expected;
  } cases[] = {
      {std::nullopt, R"({"ok":true,"value":null})"},
      {"/home/u/chip.vorelith.json", R"({"ok":true,"value":"/home/u/chip.vorelith.json"})"},
      {"/home/u/Gr\xc3\xbc\xc3\x9f"
       "e/\"a\".csv",
       R"({"ok":true,"value":"/home/u/Grüße/\"a\".csv"})"},
      // Latin-1 bytes of a folder made on another system: as JSON text the page could not read them.
      {"/home/u/Gr\xfc\xdf"
       "e/chip.vorelith.json",
       R"({"ok":false,"error":"The file's path is not valid UTF-8 and cannot be opened"})"},
      {"/home/u/\xed\xa0\x80.csv",  // an encoded surrogate
       R"({"ok":false,"error":"The file's path is not valid UTF-8 and cannot be opened"})"},
  };
  for (const auto& c : cases) EXPECT_EQ(chosen_path_reply(c.path), c.expected) << c.expected;
}

}  // namespace
}  // namespace vorelith

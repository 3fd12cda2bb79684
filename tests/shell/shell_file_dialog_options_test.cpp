#include <gtest/gtest.h>

#include "shell/file_dialog_options.hpp"

namespace vorelith {
namespace {

TEST(ShellFileDialogOptions, ABareNameGetsTheActiveFiltersFirstExtension) {
  const FileFilter csv{"CSV", {"csv", "txt"}};
  const FileFilter any{"All files", {"*"}};
  const FileFilter none{"Nothing", {}};
  const struct {
    const char* path;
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

}  // namespace
}  // namespace vorelith

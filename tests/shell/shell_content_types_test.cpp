/*
 * Checks the content type the shell gives each page file by its path. Known page, script, style,
 * font and picture extensions get their types. A dot inside a folder name, a name that is only a
 * dot-name, and an upper-case extension all fall back to the generic byte-stream type.
 */
#include <gtest/gtest.h>

#include "shell/content_types.hpp"

namespace vorelith {
namespace {

TEST(ShellContentTypes, PageFilesAreServedWithTheirType) {
  const std::pair<const char*, const char*> cases[] = {
      {"/index.html", "text/html; charset=utf-8"},
      // Module scripts do not run without a JavaScript type.
      {"/assets/index-CHk1-eNi.js", "text/javascript; charset=utf-8"},
      {"/assets/index-BD_jpr9s.css", "text/css; charset=utf-8"},
      {"/assets/inter-latin-wght-normal-B-_oQOMI.woff2", "font/woff2"},
      {"/assets/KaTeX_Main-Regular.woff", "font/woff"},
      {"/assets/KaTeX_Main-Regular.ttf", "font/ttf"},
      {"/logo.svg", "image/svg+xml"},
      {"/help/quick_toolbar.png", "image/png"},
      {"/help/v1.2/readme", "application/octet-stream"},
      {"/assets/.hidden", "application/octet-stream"},
      {"/assets/file.JS", "application/octet-stream"},
  };
  for (const auto& [path, type] : cases) EXPECT_EQ(page_asset_content_type(path), type) << path;
}

}  // namespace
}  // namespace vorelith

/*
 * Maps a path's extension to a Content-Type with a fixed table, compared case-sensitively; unknown
 * extensions fall back to octet-stream.
 */
#include "shell/content_types.hpp"

#include <array>
#include <utility>

namespace vorelith {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kTypesByExtension{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"md", "text/markdown; charset=utf-8"},
    {"txt", "text/plain; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff2", "font/woff2"},
    {"woff", "font/woff"},
    {"ttf", "font/ttf"},
}};

}  // namespace

std::string_view page_asset_content_type(std::string_view path) {
  // rfind gives npos when there is no slash, and npos + 1 wraps to zero, so the whole path is then
  // the name.
  const auto name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  // A name with no dot, or whose only dot leads (".hidden"), has no extension; "a.tar.gz" looks up
  // "gz".
  if (dot == std::string_view::npos || dot == 0) return "application/octet-stream";
  const auto extension = name.substr(dot + 1);
  for (const auto& [known, type] : kTypesByExtension) {
    if (known == extension) return type;
  }
  return "application/octet-stream";
}

}  // namespace vorelith

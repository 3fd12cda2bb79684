/*
 * Handles paths as plain text, with both "/" and "\" taken as separators whatever the platform.
 * The public functions each look at one end of the text with find_last_of or rfind. Only
 * same_path_text splits whole paths into segments and compares the lists, so a rooted path stays
 * apart from a relative one.
 */
#include "vorelith/io/path_text.hpp"

#include <cctype>
#include <vector>

namespace vorelith {

namespace {

constexpr std::string_view kSeparators = "/\\";

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The segments, with an empty first one standing for a leading separator (the root).
std::vector<std::string_view> segments(std::string_view path) {
  std::vector<std::string_view> parts;
  // The root marker is pushed before the loop, so "/a" gives ["", "a"] while "a" gives ["a"], and
  // the two never compare equal.
  if (!path.empty() && is_separator(path.front())) parts.emplace_back();
  std::size_t start = 0;
  // Empty pieces between separators are skipped, so "a//b/" and "a\b" both give ["a", "b"]. The
  // loop runs once more when start equals the size, and it ends once start passes it.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find_first_of(kSeparators, start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

bool is_root_or_empty(std::string_view path) {
  // A drive prefix is a letter and a colon. After it, only separators may remain, so "C:", "C:\"
  // and "//" count as roots while "C:x" does not.
  const bool has_drive =
      path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
  if (has_drive) path.remove_prefix(2);
  return path.find_first_not_of(kSeparators) == std::string_view::npos;
}

std::string_view path_file_name(std::string_view path) {
  const std::size_t separator = path.find_last_of(kSeparators);
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::optional<std::string_view> plain_file_name(std::string_view name) {
  const std::string_view last = path_file_name(name);
  if (last.empty() || last == "." || last == "..") return std::nullopt;
  return last;
}

std::string_view file_stem(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  // A leading dot belongs to the name, so ".cfg" keeps its whole text, and "a.tar.gz" gives
  // "a.tar".
  return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

std::optional<std::string_view> file_extension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

std::string sibling_path(std::string_view path, std::string_view name) {
  const std::size_t separator = path.find_last_of(kSeparators);
  // The last separator is kept as written: "dir\a.json" with "b.png" gives "dir\b.png".
  std::string sibling(separator == std::string_view::npos ? std::string_view()
                                                          : path.substr(0, separator + 1));
  sibling += name;
  return sibling;
}

bool same_path_text(std::string_view a, std::string_view b) { return segments(a) == segments(b); }

}  // namespace vorelith

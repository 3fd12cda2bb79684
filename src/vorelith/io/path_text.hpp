#pragma once

// Paths as texts in which both "/" and "\" separate segments: the rule by which the back end names the
// reference image's copy and the page finds it again, whatever the platform's own separator.

#include <optional>
#include <string>
#include <string_view>

namespace vorelith {

// An empty path, or a root alone ("/", "C:", "C:\"): a path without a parent folder.
bool is_root_or_empty(std::string_view path);

// The last segment: the text after the last separator.
std::string_view path_file_name(std::string_view path);

// The last segment of `name` when it can name a file inside a folder; none for "", "." and "..". A name
// taken from a file goes through this, so that it cannot reach outside the folder it is looked for in.
std::optional<std::string_view> plain_file_name(std::string_view name);

// The name without its last extension: the text before the last dot, unless that dot comes first.
std::string_view file_stem(std::string_view name);

// The text after the last dot; none without a dot or when the only dot comes first.
std::optional<std::string_view> file_extension(std::string_view name);

// The path up to and with its last separator, then `name`; `name` alone for a path without a separator.
std::string sibling_path(std::string_view path, std::string_view name);

// Equal segment by segment, compared as exact text; repeated separators do not matter.
bool same_path_text(std::string_view a, std::string_view b);

}  // namespace vorelith

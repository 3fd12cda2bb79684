#pragma once

// Parses a JSON text as JavaScript writes it. simdjson's DOM refuses two forms JavaScript produces: whole
// numbers beyond 64 bits (1e20 is written as 21 digits) and lone surrogate escapes ("\ud800" for a broken
// character). Such a text is mended before parsing: the number gets ".0" and reads as the double it is, the
// escape becomes U+FFFD.

#include <simdjson.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorelith {

// The text that was parsed, and where it differs in length from the text given.
struct JsonSource {
  std::string_view original;
  std::optional<std::string> mended;    // the text parsed in place of `original`, when it needed mending
  std::vector<std::size_t> widened_at;  // offsets in `mended` of each ".0" added, ascending

  std::string_view parsed() const { return mended ? std::string_view(*mended) : original; }
  // The offset in `original` of the character at `offset` in `parsed()`.
  std::size_t original_offset(std::size_t offset) const;
};

// Parses `text` into `root`; `root` does not refer to the text. `source` tells what was parsed. With
// `readable_after` bytes beyond the text's end that may be read, at least simdjson's padding, the text is
// parsed in place, else from the parser's own copy.
simdjson::error_code parse_json(simdjson::dom::parser& parser, std::string_view text, JsonSource& source,
                                simdjson::dom::element& root, std::size_t readable_after = 0);

}  // namespace vorelith

/*
 * Builds the messages of reading faults. Each names the value found, as describe shows it, and
 * what was expected, and its path starts empty for callers to fill. read_integer accepts a signed
 * integer within bounds and tells a number outside them apart from a value of another kind.
 */
#include "vorelith/json_codec.hpp"

#include <fmt/format.h>

namespace vorelith::json_detail {

std::string describe(JsonElement element) {
  // Scalars show their value, so a message names what was found. Arrays and objects show only
  // their kind.
  switch (element.type()) {
    case simdjson::dom::element_type::NULL_VALUE:
      return "null";
    case simdjson::dom::element_type::BOOL:
      return fmt::format("boolean `{}`", element.get_bool().value_unsafe());
    case simdjson::dom::element_type::INT64:
      return fmt::format("integer `{}`", element.get_int64().value_unsafe());
    case simdjson::dom::element_type::UINT64:
      return fmt::format("integer `{}`", element.get_uint64().value_unsafe());
    case simdjson::dom::element_type::DOUBLE:
      return fmt::format("floating point `{}`", shortest_number_text(element.get_double().value_unsafe()));
    case simdjson::dom::element_type::STRING: {
      std::string quoted;
      append_json_string(quoted, element.get_string().value_unsafe());
      return "string " + quoted;
    }
    case simdjson::dom::element_type::ARRAY:
      return "sequence";
    case simdjson::dom::element_type::OBJECT:
      return "map";
  }
  // Reached only when the type matches none of the cases above.
  return "value";
}

ReadError wrong_type(JsonElement element, std::string_view expected) {
  return {fmt::format("invalid type: {}, expected {}", describe(element), expected), {}};
}

ReadError invalid_integer(JsonElement element, std::string_view expected) {
  return {fmt::format("invalid value: {}, expected {}", describe(element), expected), {}};
}

ReadError missing_key(std::string_view key) { return {fmt::format("missing field `{}`", key), {}}; }

ReadError repeated_key(std::string_view key) { return {fmt::format("duplicate field `{}`", key), {}}; }

ReadError invalid_length(std::size_t count, std::string_view expected) {
  return {fmt::format("invalid length {}, expected {}", count, expected), {}};
}

ReadError unknown_variant(std::string_view text, const std::string_view* values, std::size_t count) {
  std::string accepted;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) accepted += ", ";
    // Each accepted text is backquoted and the texts are joined by commas: "a" and "b" give "`a`,
    // `b`".
    accepted += fmt::format("`{}`", values[i]);
  }
  return {fmt::format("unknown variant `{}`, expected one of {}", text, accepted), {}};
}

std::string record_length_text(std::string_view name, std::size_t min, std::size_t max) {
  // One length reads as "struct X with 1 element" or "struct X with 3 elements"; a range reads as
  // "struct X with 2 to 3 elements".
  if (min == max) return fmt::format("struct {} with {} element{}", name, max, max == 1 ? "" : "s");
  return fmt::format("struct {} with {} to {} elements", name, min, max);
}

ReadResult read_integer(JsonElement element, std::int64_t min, std::int64_t max, std::string_view expected,
                        std::int64_t& out) {
  switch (element.type()) {
    case simdjson::dom::element_type::INT64: {
      const std::int64_t value = element.get_int64().value_unsafe();
      // An integer outside [min, max] fails on its value, not its type. For example, -1 against
      // [0, 255] gives "invalid value: integer `-1`, expected" followed by the caller's text.
      if (value < min || value > max) return std::unexpected(invalid_integer(element, expected));
      out = value;
      return {};
    }
    // simdjson gives UINT64 only to integers above the largest int64. Such a value lies outside
    // any int64 range, so it is named an invalid value rather than a wrong type.
    case simdjson::dom::element_type::UINT64:
      return std::unexpected(invalid_integer(element, expected));
    default:
      return std::unexpected(wrong_type(element, expected));
  }
}

}  // namespace vorelith::json_detail

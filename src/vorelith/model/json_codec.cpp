/*
 * Places faults of JSON text at a line and column, and builds the messages of reading faults. The
 * DOM parse yields only an error code, so parse_error walks the same text again with simdjson's
 * on-demand parser, whose location stops at the fault. located instead follows a reading error's
 * member and element steps down to the value that failed. Both map a byte offset in the parsed
 * text back to the caller's text through JsonSource, then count lines and characters there.
 * read_value and its helpers in the header call the message builders as they meet a fault.
 */
#include "vorelith/model/json_codec.hpp"

#include <fmt/format.h>

namespace vorelith::json_detail {

namespace {

namespace ondemand = simdjson::ondemand;

// from_json refuses a text that starts with these bytes before it parses anything.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Reads every value, so that the on-demand parser stops at the first fault of the text.
simdjson::error_code visit_all(ondemand::value value) {
  ondemand::json_type type;
  // Every value is fetched, not only looked at, because on-demand parsing checks a value's text
  // only when it is read. A skipped value could hide its fault.
  if (const auto error = value.type().get(type)) return error;
  switch (type) {
    case ondemand::json_type::object: {
      ondemand::object object;
      if (const auto error = value.get_object().get(object)) return error;
      for (auto field : object) {
        std::string_view key;
        // The key is unescaped so that a bad escape inside a key is found as well.
        if (const auto error = field.unescaped_key().get(key)) return error;
        ondemand::value member;
        if (const auto error = field.value().get(member)) return error;
        if (const auto error = visit_all(member)) return error;
      }
      return simdjson::SUCCESS;
    }
    case ondemand::json_type::array: {
      ondemand::array array;
      if (const auto error = value.get_array().get(array)) return error;
      for (auto item : array) {
        ondemand::value element;
        if (const auto error = item.get(element)) return error;
        if (const auto error = visit_all(element)) return error;
      }
      return simdjson::SUCCESS;
    }
    case ondemand::json_type::number:
      return value.get_number().error();
    case ondemand::json_type::string:
      return value.get_string().error();
    case ondemand::json_type::boolean:
      return value.get_bool().error();
    case ondemand::json_type::null: {
      bool is_null = false;
      if (const auto error = value.is_null().get(is_null)) return error;
      // A text whose type check says null but which is not exactly the null literal is reported as
      // N_ATOM_ERROR.
      return is_null ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
  }
  return simdjson::SUCCESS;
}

// The value number `index` of an object's members or an array's elements.
simdjson::simdjson_result<ondemand::value> child(ondemand::value parent, std::size_t index) {
  ondemand::json_type type;
  if (const auto error = parent.type().get(type)) return error;
  // Members and elements are counted in document order, as a ReadError's steps are: index 2 is the
  // third one. An index past the end, or a scalar parent, gives NO_SUCH_FIELD.
  std::size_t position = 0;
  if (type == ondemand::json_type::object) {
    ondemand::object object;
    if (const auto error = parent.get_object().get(object)) return error;
    for (auto field : object) {
      if (position++ == index) return field.value();
    }
  } else if (type == ondemand::json_type::array) {
    ondemand::array array;
    if (const auto error = parent.get_array().get(array)) return error;
    for (auto item : array) {
      if (position++ == index) return item;
    }
  }
  return simdjson::NO_SUCH_FIELD;
}

TextPosition position_at(std::string_view text, std::size_t offset) {
  TextPosition position;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++position.line;
      position.column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++position.column;  // continuation bytes belong to the character before
    }
  }
  return position;
}

}  // namespace

bool starts_with_byte_order_mark(std::string_view text) { return text.starts_with(kByteOrderMark); }

ReadError byte_order_mark_error() {
  return {"a byte-order mark is not allowed before the JSON value", {}, {}, TextPosition{}};
}

// The position in the text given of the character at `offset` in the text parsed.
TextPosition source_position(const JsonSource& source, std::size_t offset) {
  return position_at(source.original, source.original_offset(offset));
}

ReadError parse_error(const JsonSource& source, simdjson::error_code error) {
  // The DOM parser names the fault but not its place: the on-demand parser, run over every value, stops
  // where it lies.
  const simdjson::padded_string text(source.parsed());
  // The message stays that of the DOM parser unless the walk below reads the root value whole.
  ReadError result{simdjson::error_message(error), {}, {}, {}};
  ondemand::parser parser;
  ondemand::document document;
  // A text the on-demand parser cannot even start on is placed at its end.
  if (parser.iterate(text).get(document) != simdjson::SUCCESS) {
    result.position = position_at(source.original, source.original.size());
    return result;
  }
  ondemand::json_type type;
  bool visited = false;
  // Only an object or array root is walked. A scalar root is left to current_location as the
  // parser stands after iterate.
  if (document.type().get(type) == simdjson::SUCCESS &&
      (type == ondemand::json_type::object || type == ondemand::json_type::array)) {
    ondemand::value root;
    visited = document.get_value().get(root) == simdjson::SUCCESS && visit_all(root) == simdjson::SUCCESS;
  }
  const char* location = nullptr;
  if (document.current_location().get(location) == simdjson::SUCCESS) {
    // A root read to its end without fault means the DOM parser failed on what follows the value.
    if (visited) result.message = "text after the JSON value";
    result.position = source_position(source, static_cast<std::size_t>(location - text.data()));
  } else {
    // When the parser gives no location, the fault is placed after the last character of the
    // original text.
    result.position = position_at(source.original, source.original.size());
  }
  return result;
}

ReadError located(ReadError error, const JsonSource& source) {
  const simdjson::padded_string text(source.parsed());
  ondemand::parser parser;
  ondemand::document document;
  ondemand::value value;
  // A text that cannot be iterated again leaves the error without a position.
  if (parser.iterate(text).get(document) != simdjson::SUCCESS) return error;
  std::size_t offset = 0;
  const std::string_view whole = source.parsed();
  if (document.get_value().get(value) == simdjson::SUCCESS) {
    // Each step descends one level. At the first step that cannot be followed, the position stays
    // at the deepest value reached.
    for (const std::size_t step : error.steps) {
      if (child(value, step).get(value) != simdjson::SUCCESS) break;
    }
    // raw_json_token points into the padded copy, which holds the parsed text from its first byte,
    // so the difference is an offset into that text.
    offset = static_cast<std::size_t>(value.raw_json_token().data() - text.data());
  } else {
    offset = whole.find_first_not_of(" \t\n\r");  // a scalar root
  }
  error.position = source_position(source, offset);
  return error;
}

std::string describe(JsonElement element) {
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
  return "value";
}

ReadError wrong_type(JsonElement element, std::string_view expected) {
  // The three empty fields are path, steps and position. at_key and at_index fill the first two as
  // the error travels up, and located fills the position.
  return {fmt::format("invalid type: {}, expected {}", describe(element), expected), {}, {}, {}};
}

ReadError invalid_integer(JsonElement element, std::string_view expected) {
  return {fmt::format("invalid value: {}, expected {}", describe(element), expected), {}, {}, {}};
}

ReadError missing_key(std::string_view key) { return {fmt::format("missing field `{}`", key), {}, {}, {}}; }

ReadError repeated_key(std::string_view key) {
  return {fmt::format("duplicate field `{}`", key), {}, {}, {}};
}

ReadError invalid_length(std::size_t count, std::string_view expected) {
  return {fmt::format("invalid length {}, expected {}", count, expected), {}, {}, {}};
}

ReadError unknown_variant(std::string_view text, const std::string_view* values, std::size_t count) {
  std::string accepted;
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) accepted += ", ";
    accepted += fmt::format("`{}`", values[i]);
  }
  return {fmt::format("unknown variant `{}`, expected one of {}", text, accepted), {}, {}, {}};
}

// Names the expected length when reading a std::array: 2 gives "an array of 2 elements".
std::string array_length_text(std::size_t length) { return fmt::format("an array of {} elements", length); }

std::string record_length_text(std::string_view name, std::size_t min, std::size_t max) {
  if (min == max) return fmt::format("struct {} with {} element{}", name, max, max == 1 ? "" : "s");
  return fmt::format("struct {} with {} to {} elements", name, min, max);
}

ReadResult read_integer(JsonElement element, std::int64_t min, std::int64_t max, std::string_view expected,
                        std::int64_t& out) {
  // The common case, an integer within range, returns without building any message.
  if (integer_within(element, min, max, out)) return {};
  // An integer left here is out of range, as 300 is for a byte, which gives "invalid value:
  // integer `300`, expected a byte (0 to 255)". A number with a fraction, or any other kind of
  // value, gives "invalid type".
  switch (element.type()) {
    case simdjson::dom::element_type::INT64:
    case simdjson::dom::element_type::UINT64:
      return std::unexpected(invalid_integer(element, expected));
    default:
      return std::unexpected(wrong_type(element, expected));
  }
}

}  // namespace vorelith::json_detail

/*
 * Parses JSON with simdjson and writes it again through JsonWriter in compact style, so the result
 * can be compared with the text it came from. rewritten_json parses and hands the root to
 * write_element, which walks objects and arrays recursively and writes each scalar with the writer
 * overload for its simdjson type. A parse failure or a writer error yields an empty string.
 */
#include "fuzz/fuzz_checks.hpp"

#include <simdjson.h>

#include "vorelith/model/json_text.hpp"
#include "vorelith/model/json_writer.hpp"

namespace vorelith::fuzzing {

namespace {

// Each value_unsafe call sits under a case for the matching type, so the access cannot fail.
void write_element(JsonWriter& writer, simdjson::dom::element element) {
  switch (element.type()) {
    case simdjson::dom::element_type::OBJECT: {
      const simdjson::dom::object object = element.get_object().value_unsafe();  // kept: ranging dangles
      writer.begin_object();
      for (const auto member : object) {
        writer.key(member.key);
        write_element(writer, member.value);
      }
      writer.end_object();
      return;
    }
    case simdjson::dom::element_type::ARRAY: {
      const simdjson::dom::array array = element.get_array().value_unsafe();
      writer.begin_array();
      for (const auto item : array) write_element(writer, item);
      writer.end_array();
      return;
    }
    // Signed, unsigned and double numbers keep their own writer overloads, so a number keeps its
    // kind in the rewritten text.
    case simdjson::dom::element_type::INT64:
      writer.value(element.get_int64().value_unsafe());
      return;
    case simdjson::dom::element_type::UINT64:
      writer.value(element.get_uint64().value_unsafe());
      return;
    case simdjson::dom::element_type::DOUBLE:
      writer.value(element.get_double().value_unsafe());
      return;
    case simdjson::dom::element_type::STRING:
      writer.value(element.get_string().value_unsafe());
      return;
    case simdjson::dom::element_type::BOOL:
      writer.value(element.get_bool().value_unsafe());
      return;
    case simdjson::dom::element_type::NULL_VALUE:
      writer.null();
      return;
  }
}

}  // namespace

std::string rewritten_json(std::string_view text) {
  simdjson::dom::parser parser;
  JsonSource source;
  simdjson::dom::element root;
  // parse_json returns true on failure, so any text it cannot read gives an empty result.
  if (parse_json(parser, text, source, root)) return {};
  JsonWriter writer(JsonWriter::Style::compact);
  write_element(writer, root);
  // A writer error, for example on a value it cannot write, also gives an empty result.
  if (writer.error()) return {};
  return writer.take();
}

}  // namespace vorelith::fuzzing

/*
 * Reads and writes the JSON forms of Cell and LeakageModel. A cell is a two-element array whose
 * errors are tagged with the failing index. A leakage model is read either as an object whose
 * "type" member picks the variant, or as an 8-element array whose first element is the type. The
 * chosen record type then reads the element. Writing always produces the object form with "type"
 * first, whichever form was read.
 */
#include "vorelith/model_json.hpp"

namespace vorelith {

namespace {

// read maps index 0 to AnalyticalLeakageModel and any other to TableLeakageModel, while write
// looks the name up by model.index(), so this order must match the variant's.
constexpr std::array<std::string_view, 2> kLeakageModelTypes = {"analytical", "table"};
// Counts the type name at element 0 as well as the record's fields.
constexpr std::size_t kLeakageModelArrayLength = 8;

// index is set only on a match; an unknown name yields an error listing the accepted names.
ReadResult read_model_type(JsonElement element, std::size_t& index) {
  if (!element.is_string()) return std::unexpected(json_detail::wrong_type(element, "a string"));
  const std::string_view text = element.get_string().value_unsafe();
  for (std::size_t i = 0; i < kLeakageModelTypes.size(); ++i) {
    if (kLeakageModelTypes[i] == text) {
      index = i;
      return {};
    }
  }
  return std::unexpected(
      json_detail::unknown_variant(text, kLeakageModelTypes.data(), kLeakageModelTypes.size()));
}

template <class Record>
ReadResult read_variant(JsonElement element, std::optional<simdjson::dom::array> array, LeakageModel& out,
                        const ReadOptions& options) {
  // Filled locally and moved into out only on success, so out is left unchanged when reading
  // fails.
  Record record{};
  auto result =
      array ? read_record_elements(*array, 1, record, options) : read_record(element, record, options);
  if (result) out = std::move(record);
  return result;
}

}  // namespace

ReadResult JsonCodec<Cell>::read(JsonElement element, Cell& out, const ReadOptions& options) {
  if (!element.is_array()) return std::unexpected(json_detail::wrong_type(element, "a cell [i, j]"));
  const auto array = element.get_array().value_unsafe();
  if (array.size() != 2) {
    return std::unexpected(json_detail::invalid_length(array.size(), "a cell [i, j] of 2 elements"));
  }
  auto it = array.begin();
  if (auto result = read_value(*it, out.i, options); !result) {
    return std::unexpected(json_detail::at_index(std::move(result.error()), 0));
  }
  ++it;
  if (auto result = read_value(*it, out.j, options); !result) {
    return std::unexpected(json_detail::at_index(std::move(result.error()), 1));
  }
  return {};
}

void JsonCodec<Cell>::write(JsonWriter& writer, const Cell& cell) {
  writer.begin_array();
  writer.value(static_cast<std::int64_t>(cell.i));
  writer.value(static_cast<std::int64_t>(cell.j));
  writer.end_array();
}

ReadResult JsonCodec<LeakageModel>::read(JsonElement element, LeakageModel& out, const ReadOptions& options) {
  std::size_t type_index = 0;
  std::optional<simdjson::dom::array> array;
  if (element.is_object()) {
    std::optional<JsonElement> type;
    const simdjson::dom::object object = element.get_object().value_unsafe();
    // Every member is visited so a repeated "type" can be caught; when repeats are allowed, the
    // last one wins.
    for (const auto member : object) {
      if (member.key != "type") continue;
      if (type && options.reject_repeated_keys) return std::unexpected(json_detail::repeated_key("type"));
      type = member.value;
    }
    if (!type) return std::unexpected(json_detail::missing_key("type"));
    if (auto result = read_model_type(*type, type_index); !result) {
      return std::unexpected(json_detail::at_key(std::move(result.error()), "type"));
    }
  } else if (element.is_array()) {
    array = element.get_array().value_unsafe();
    // An empty array is reported as a missing type rather than as a wrong length.
    if (array->size() == 0) return std::unexpected(json_detail::missing_key("type"));
    // The type is checked before the length, so an unknown name is reported even when the length
    // is also wrong.
    if (auto result = read_model_type(*array->begin(), type_index); !result) {
      return std::unexpected(json_detail::at_index(std::move(result.error()), 0));
    }
    if (array->size() != kLeakageModelArrayLength) {
      return std::unexpected(
          json_detail::invalid_length(array->size(), "struct LeakageModel with 8 elements"));
    }
  } else {
    return std::unexpected(json_detail::wrong_type(element, "struct LeakageModel"));
  }
  return type_index == 0 ? read_variant<AnalyticalLeakageModel>(element, array, out, options)
                         : read_variant<TableLeakageModel>(element, array, out, options);
}

void JsonCodec<LeakageModel>::write(JsonWriter& writer, const LeakageModel& model) {
  writer.begin_object();
  writer.key("type");
  writer.value(kLeakageModelTypes[model.index()]);
  std::visit([&](const auto& record) { write_fields(writer, record); }, model);
  writer.end_object();
}

}  // namespace vorelith

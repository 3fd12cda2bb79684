#include "vorelith/model/model_json.hpp"

namespace vorelith {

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

}  // namespace vorelith

/*
 * Gives the cell its JSON form, a two-element array [i, j]. read checks the shape, then reads each
 * index through read_value and tags any failure with that index's position. read_plain_list is a
 * lean pass that only reports success or failure, and write emits both indices as integers.
 */
#include "vorelith/model/model_json.hpp"

#include <cstdint>
#include <limits>

namespace vorelith {

namespace {

// A cell index as the reading of a u32 takes it.
bool read_plain_index(JsonElement element, std::uint32_t& out) {
  std::int64_t value = 0;
  // Values outside 0 to 4294967295 fail here, so the cast below never truncates.
  if (!json_detail::integer_within(element, 0, std::numeric_limits<std::uint32_t>::max(), value))
    return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

}  // namespace

bool JsonCodec<Cell>::read_plain_list(simdjson::dom::array list, std::vector<Cell>& out) {
  // Clearing first keeps a reused vector from mixing in old cells. After a false return, `out`
  // holds the cells read so far, the last one possibly half filled, so the caller must not use it.
  out.clear();
  out.reserve(list.size());
  for (const JsonElement item : list) {
    simdjson::dom::array pair;
    if (item.get_array().get(pair) != simdjson::SUCCESS || pair.size() != 2) return false;
    auto index = pair.begin();
    Cell& cell = out.emplace_back();
    if (!read_plain_index(*index, cell.i)) return false;
    ++index;
    if (!read_plain_index(*index, cell.j)) return false;
  }
  return true;
}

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

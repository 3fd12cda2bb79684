#include "lib/cell_list.hpp"

#include <cstdint>
#include <limits>

#include "vorelith/model/model_json.hpp"

namespace vorelith {

namespace {

// A cell index as the generic reader takes it: a whole number held as a signed integer, from 0 to the
// largest u32.
bool read_index(JsonElement element, std::uint32_t& out) {
  if (element.type() != simdjson::dom::element_type::INT64) return false;
  const std::int64_t value = element.get_int64().value_unsafe();
  if (value < 0 || value > std::numeric_limits<std::uint32_t>::max()) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

// False at the first value that is not a list of [i, j] pairs of cell indices.
bool read_plain_cells(JsonElement element, std::vector<Cell>& cells) {
  simdjson::dom::array list;
  if (element.get_array().get(list) != simdjson::SUCCESS) return false;
  cells.clear();
  cells.reserve(list.size());
  for (const JsonElement item : list) {
    simdjson::dom::array pair;
    if (item.get_array().get(pair) != simdjson::SUCCESS || pair.size() != 2) return false;
    auto index = pair.begin();
    Cell& cell = cells.emplace_back();
    if (!read_index(*index, cell.i)) return false;
    ++index;
    if (!read_index(*index, cell.j)) return false;
  }
  return true;
}

}  // namespace

ReadResult JsonCodec<CellList>::read(JsonElement element, CellList& out, const ReadOptions& options) {
  if (read_plain_cells(element, out.cells)) return {};
  return read_value(element, out.cells, options);
}

}  // namespace vorelith

#pragma once

// The JSON form of the one model type that is not a plain record, the cell [i, j]. Include this header
// (not json_codec.hpp alone) to read or write model records.

#include <vector>

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

template <>
struct JsonCodec<Cell> {
  static ReadResult read(JsonElement element, Cell& out, const ReadOptions& options);
  // A list of well-formed cells in one lean pass (a grid's cells come by the hundred thousand); false at the
  // first value that is not one, for the reading cell by cell to name the fault.
  static bool read_plain_list(simdjson::dom::array list, std::vector<Cell>& out);
  static void write(JsonWriter& writer, const Cell& cell);
};

}  // namespace vorelith

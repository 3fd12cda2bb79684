#pragma once

// The JSON form of the one model type that is not a plain record, the cell [i, j]. Include this header
// (not json_codec.hpp alone) to read or write model records.

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

template <>
struct JsonCodec<Cell> {
  static ReadResult read(JsonElement element, Cell& out, const ReadOptions& options);
  static void write(JsonWriter& writer, const Cell& cell);
};

}  // namespace vorelith

#pragma once

// The JSON forms of the model types that are not plain records: the cell [i, j] and the leakage model's
// tagged union. Include this header (not json_codec.hpp alone) to read or write model records.

#include "vorelith/json_codec.hpp"
#include "vorelith/model.hpp"

namespace vorelith {

template <>
struct JsonCodec<Cell> {
  static ReadResult read(JsonElement element, Cell& out, const ReadOptions& options);
  static void write(JsonWriter& writer, const Cell& cell);
};

template <>
struct JsonCodec<LeakageModel> {
  static ReadResult read(JsonElement element, LeakageModel& out, const ReadOptions& options);
  static void write(JsonWriter& writer, const LeakageModel& model);
};

}  // namespace vorelith

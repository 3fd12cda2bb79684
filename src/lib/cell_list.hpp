#pragma once

// The cells argument of vorelith_cells_to_polygons: up to a million [i, j] pairs, which the generic reader of
// a list of cells took as long to read as the command took to trace and write their outlines.

#include <vector>

#include "vorelith/model/json_codec.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

struct CellList {
  std::vector<Cell> cells;
};

// Reads a list of well-formed cells in one lean pass over the parsed text; any other value is read by the
// generic reader of a list of cells, so that a fault is reported as it always was.
template <>
struct JsonCodec<CellList> {
  static ReadResult read(JsonElement element, CellList& out, const ReadOptions& options);
};

}  // namespace vorelith

#pragma once

// The JSON text of the outlines of grid cells, written straight from their corners: an answer of tens of
// megabytes that building the outline records first and writing them one number at a time made slow.

#include <optional>
#include <span>
#include <string>

#include "vorelith/geometry/grid.hpp"

namespace vorelith {

// The compact JSON text of cells_to_rings(grid, die, distinct_cells(cells)), byte for byte. Plain cells that
// fill much of their box are traced over flat arrays and their text is written in parallel pieces, each
// vertex copied from the text of its column and of its row, formatted once; other cells go through the
// outline records. None when an outline does not survive the polygon clean-up.
std::optional<std::string> cells_to_rings_json(const GridDefinition& grid, const Die& die,
                                               std::span<const Cell> cells);

}  // namespace vorelith

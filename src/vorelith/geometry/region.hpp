#pragma once

// Region split along a line and merge of regions built from grid cells. Both return new regions (with new
// ids) and leave the given ones alone.

#include <expected>
#include <span>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith {

enum class SplitError {
  horizontal_needs_position,
  vertical_needs_position,
  grid_line_needs_position,
  custom_needs_points,
  custom_points_coincide,
  no_pieces,
};

enum class MergeError {
  too_few_regions,
  not_grid_generated,
  degenerate_outline,
  has_holes,
  disconnected,
};

// The pieces on the first side of the line, then those on the second, each a simple outline of non-zero area
// that keeps the direction of the region's outline; the dynamic power is shared by `mode`.
std::expected<std::vector<DieRegion>, SplitError> split_region(const DieRegion& region, const SplitLine& line,
                                                               PowerSplitMode mode);

// One region whose outline is traced from the union of the regions' cells. A region whose cells no longer
// give its outline (it was moved or edited after it was built) counts as not grid-generated.
std::expected<DieRegion, MergeError> merge_regions(const GridDefinition& grid, const Die& die,
                                                   std::span<const DieRegion> regions);

}  // namespace vorelith

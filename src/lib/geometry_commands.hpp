#pragma once

// The command bodies of the polygon helpers, the grid, cells to outlines, and region split and merge.

#include <cstdint>
#include <expected>
#include <vector>

#include "lib/app_error.hpp"
#include "lib/encoded_json.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/model/model.hpp"

namespace vorelith {

std::expected<Polygon2D, AppError> simplify_polygon_command(Polygon2D p);
std::expected<GridDefinition, AppError> compute_grid_command(double length_x_mm, double width_y_mm,
                                                             std::uint32_t longest_edge_count);
std::expected<std::vector<DieRegion>, AppError> split_region_command(DieRegion region, SplitLine line,
                                                                     PowerSplitMode mode);
std::expected<DieRegion, AppError> merge_regions_command(GridDefinition grid, Die die,
                                                         std::vector<DieRegion> regions);
// The outlines' PolygonSet, written straight from the grid corners.
std::expected<EncodedJson, AppError> cells_to_polygons_command(GridDefinition grid, Die die,
                                                               std::vector<Cell> cells);

}  // namespace vorelith

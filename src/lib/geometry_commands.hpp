#pragma once

// The command bodies of the polygon helpers, the grid, cells to outlines, and region split and merge.

#include <expected>

#include "lib/app_error.hpp"
#include "vorelith/model.hpp"

namespace vorelith {

std::expected<Polygon2D, AppError> simplify_polygon_command(Polygon2D p);

}  // namespace vorelith

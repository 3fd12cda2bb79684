#include "lib/geometry_commands.hpp"

#include <string_view>
#include <utility>

#include "vorelith/geometry.hpp"
#include "vorelith/grid.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kDegeneratePolygonMessage = "Degenerate polygon: not enough vertices";
constexpr std::string_view kGridCountMessage = "Grid count N must be in the range 1..1000";
constexpr std::string_view kDieDimensionsMessage = "Die dimensions must be greater than 0";

constexpr double kMillimetresPerMetre = 1000;

AppError geometry_error(std::string_view message) {
  return AppError{ErrorKind::geometry, std::string(message)};
}

AppError invalid_input(std::string_view message) {
  return AppError{ErrorKind::invalid_input, std::string(message)};
}

}  // namespace

std::expected<Polygon2D, AppError> simplify_polygon_command(Polygon2D p) {
  auto cleaned = clean_polygon(p.vertices);
  if (!cleaned) return std::unexpected(geometry_error(kDegeneratePolygonMessage));
  return Polygon2D{std::move(*cleaned)};
}

std::expected<GridDefinition, AppError> compute_grid_command(double length_x_mm, double width_y_mm,
                                                             std::uint32_t longest_edge_count) {
  // The count is checked before the die size.
  if (longest_edge_count < kMinGridCount || longest_edge_count > kMaxGridCount) {
    return std::unexpected(invalid_input(kGridCountMessage));
  }
  if (length_x_mm <= 0 || width_y_mm <= 0) return std::unexpected(invalid_input(kDieDimensionsMessage));
  return compute_grid(length_x_mm / kMillimetresPerMetre, width_y_mm / kMillimetresPerMetre,
                      longest_edge_count);
}

std::expected<PolygonSet, AppError> cells_to_polygons_command(GridDefinition grid, Die die,
                                                              std::vector<Cell> cells) {
  auto rings = cells_to_rings(grid, die, distinct_cells(cells));
  if (!rings) return std::unexpected(geometry_error(kDegeneratePolygonMessage));
  return std::move(*rings);
}

}  // namespace vorelith

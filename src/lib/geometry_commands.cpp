/*
 * Wraps the geometry functions as command bodies and checks the inputs they expect. Each geometry
 * error enum maps to an AppError with a fixed message. Faults in the caller's choices become
 * invalid_input, while results the geometry cannot produce become geometry errors. Die sizes
 * arrive in millimetres and are converted to metres before compute_grid. cells_to_polygons answers
 * with text written by the geometry code itself rather than with an encoded record.
 */
#include "lib/geometry_commands.hpp"

#include <string_view>
#include <utility>

#include "vorelith/geometry/geometry.hpp"
#include "vorelith/geometry/grid.hpp"
#include "vorelith/geometry/outline_text.hpp"
#include "vorelith/geometry/region.hpp"

namespace vorelith {

namespace {

// Shared by simplify, cells-to-outlines and merge, so all three report a degenerate shape with the
// same text.
constexpr std::string_view kDegeneratePolygonMessage = "Degenerate polygon: not enough vertices";
constexpr std::string_view kGridCountMessage = "Grid count N must be in the range 1..1000";
constexpr std::string_view kDieDimensionsMessage = "Die dimensions must be greater than 0";

// Divides millimetre inputs: a 12.5 mm edge reaches compute_grid as 0.0125.
constexpr double kMillimetresPerMetre = 1000;

AppError geometry_error(std::string_view message) {
  return AppError{ErrorKind::geometry, std::string(message)};
}

AppError invalid_input(std::string_view message) {
  return AppError{ErrorKind::invalid_input, std::string(message)};
}

// Each missing position or point maps to invalid_input. no_pieces, and any value outside the
// listed cases, falls out of the switch into the one geometry error below.
AppError split_app_error(SplitError error) {
  switch (error) {
    case SplitError::horizontal_needs_position:
      return invalid_input("Horizontal split line requires y coordinate");
    case SplitError::vertical_needs_position:
      return invalid_input("Vertical split line requires x coordinate");
    case SplitError::grid_line_needs_position:
      return invalid_input("Grid split line requires position");
    case SplitError::custom_needs_points:
      return invalid_input("Custom split line requires start and end points");
    case SplitError::custom_points_coincide:
      return invalid_input("Custom split line requires two distinct points");
    case SplitError::no_pieces:
      break;
  }
  return geometry_error("Split produced no valid sub-regions");
}

// degenerate_outline reuses the simplify message. disconnected, and any value not listed, falls
// through to the final geometry error.
AppError merge_app_error(MergeError error) {
  switch (error) {
    case MergeError::too_few_regions:
      return invalid_input("Merge requires at least 2 regions");
    case MergeError::not_grid_generated:
      return invalid_input("Only grid-generated regions can be merged");
    case MergeError::degenerate_outline:
      return geometry_error(kDegeneratePolygonMessage);
    case MergeError::has_holes:
      return geometry_error("Merge result contains holes; cannot merge");
    case MergeError::disconnected:
      break;
  }
  return geometry_error("Merge result has multiple disconnected regions; cannot merge");
}

}  // namespace

// When clean_polygon yields nothing, the call is rejected as degenerate; otherwise the cleaned
// vertices form the new polygon.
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
  // Because the count is tested first, a count of 0 with a width of 0 answers with the grid-count
  // message, not the die-size one.
  if (length_x_mm <= 0 || width_y_mm <= 0) return std::unexpected(invalid_input(kDieDimensionsMessage));
  // For example, 10 mm by 8 mm with count 50 becomes compute_grid(0.01, 0.008, 50).
  return compute_grid(length_x_mm / kMillimetresPerMetre, width_y_mm / kMillimetresPerMetre,
                      longest_edge_count);
}

// The rings text becomes the answer unchanged. EncodedJson selects the encode_success overload
// that moves the text rather than encoding a record.
std::expected<EncodedJson, AppError> cells_to_polygons_command(GridDefinition grid, Die die,
                                                               std::vector<Cell> cells) {
  auto text = cells_to_rings_json(grid, die, cells);
  if (!text) return std::unexpected(geometry_error(kDegeneratePolygonMessage));
  return EncodedJson{std::move(*text)};
}

// On success, the answer is the list of pieces; on failure, the split error is mapped by
// split_app_error.
std::expected<std::vector<DieRegion>, AppError> split_region_command(DieRegion region, SplitLine line,
                                                                     PowerSplitMode mode) {
  auto pieces = split_region(region, line, mode);
  if (!pieces) return std::unexpected(split_app_error(pieces.error()));
  return std::move(*pieces);
}

// On success, the answer is the one merged region; on failure, the merge error is mapped by
// merge_app_error.
std::expected<DieRegion, AppError> merge_regions_command(GridDefinition grid, Die die,
                                                         std::vector<DieRegion> regions) {
  auto merged = merge_regions(grid, die, regions);
  if (!merged) return std::unexpected(merge_app_error(merged.error()));
  return std::move(*merged);
}

}  // namespace vorelith

#include "lib/geometry_commands.hpp"

#include <string_view>
#include <utility>

#include "vorelith/geometry.hpp"

namespace vorelith {

namespace {

constexpr std::string_view kDegeneratePolygonMessage = "Degenerate polygon: not enough vertices";

AppError geometry_error(std::string_view message) {
  return AppError{ErrorKind::geometry, std::string(message)};
}

}  // namespace

std::expected<Polygon2D, AppError> simplify_polygon_command(Polygon2D p) {
  auto cleaned = clean_polygon(p.vertices);
  if (!cleaned) return std::unexpected(geometry_error(kDegeneratePolygonMessage));
  return Polygon2D{std::move(*cleaned)};
}

}  // namespace vorelith

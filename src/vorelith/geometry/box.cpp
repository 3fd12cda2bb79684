#include "vorelith/geometry/box.hpp"

namespace vorelith {

Box bounding_box(std::span<const Point2D> vertices) {
  if (vertices.empty()) return {};
  // As std::min and std::max take them, on values the compiler keeps in registers.
  double min_x = vertices[0].x_m;
  double min_y = vertices[0].y_m;
  double max_x = min_x;
  double max_y = min_y;
  for (const Point2D& p : vertices) {
    min_x = p.x_m < min_x ? p.x_m : min_x;
    min_y = p.y_m < min_y ? p.y_m : min_y;
    max_x = max_x < p.x_m ? p.x_m : max_x;
    max_y = max_y < p.y_m ? p.y_m : max_y;
  }
  return {min_x, min_y, max_x, max_y};
}

Box widened(const Box& box, double margin) {
  return {box.min_x - margin, box.min_y - margin, box.max_x + margin, box.max_y + margin};
}

}  // namespace vorelith

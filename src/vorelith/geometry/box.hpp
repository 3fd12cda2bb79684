#pragma once

// The axis-aligned box of points in metres: of an outline, of one of its edges, of a region.

#include <span>

#include "vorelith/model/model.hpp"

namespace vorelith {

struct Box {
  double min_x = 0;
  double min_y = 0;
  double max_x = 0;
  double max_y = 0;
};

// The box of the vertices; an empty list has the box 0. A coordinate that is not a number widens nothing,
// unless the first vertex holds it.
Box bounding_box(std::span<const Point2D> vertices);

// The box grown by `margin` on every side.
Box widened(const Box& box, double margin);

}  // namespace vorelith

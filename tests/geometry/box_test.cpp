/*
 * Tests that the box of a point list spans its coordinates, that an empty list gives the zero box,
 * and that widening moves each side outward by the margin.
 */
#include "vorelith/geometry/box.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vorelith {
namespace {

using Points = std::vector<Point2D>;

void expect_box(const Box& box, double min_x, double min_y, double max_x, double max_y) {
  EXPECT_EQ(box.min_x, min_x);
  EXPECT_EQ(box.min_y, min_y);
  EXPECT_EQ(box.max_x, max_x);
  EXPECT_EQ(box.max_y, max_y);
}

TEST(BoundingBox, SpansTheVerticesAndPassesOverALaterNaN) {
  constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
  expect_box(bounding_box(Points{{2, -1}, {-3, 4}, {1, 5}}), -3, -1, 2, 5);
  // NaN coordinates after the first point are passed over: x spans 2 and 1, and y spans -1 and 7.
  expect_box(bounding_box(Points{{2, -1}, {kNan, 7}, {1, kNan}}), 1, -1, 2, 7);
  expect_box(bounding_box(Points{}), 0, 0, 0, 0);
}

TEST(BoundingBox, WidenedGrowsEverySide) { expect_box(widened(Box{1, 2, 3, 4}, 0.5), 0.5, 1.5, 3.5, 4.5); }

}  // namespace
}  // namespace vorelith

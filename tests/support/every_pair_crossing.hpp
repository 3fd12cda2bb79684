#pragma once

// The self-intersection rule as it reads, for comparing the quicker searches against it.

#include <cstddef>
#include <optional>
#include <vector>

#include "vorelith/geometry/geometry.hpp"

namespace vorelith::testing_geometry {

// Every pair of non-adjacent edges in the order i, then j.
inline std::optional<SelfIntersection> every_pair_self_intersection(const std::vector<Point2D>& v) {
  const std::size_t n = v.size();
  if (n < 4) return std::nullopt;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;
      if (edges_cross_properly(v[i], v[(i + 1) % n], v[j], v[(j + 1) % n])) return SelfIntersection{i, j};
    }
  }
  return std::nullopt;
}

}  // namespace vorelith::testing_geometry

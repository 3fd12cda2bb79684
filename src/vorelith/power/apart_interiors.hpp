#pragma once

// A quick proof that two outlines which touch share no area, so that the exact clipping of their interiors is
// needed only where the proof fails.

#include <span>

#include "vorelith/model/model.hpp"

namespace vorelith {

// One outline as the proof takes it: its vertices, its signed area and whether it is free of proper
// self-crossings.
struct OutlineFacts {
  std::span<const Point2D> vertices;
  double signed_area = 0;
  bool simple = false;
};

// True only when every piece of each outline, cut at the other's vertices that lie on it, runs outside the
// other or along one of its edges with the two interiors on opposite sides, and the pieces that run along do
// so close enough that their slivers could not add up to a billionth of either area. Meant for pairs whose
// vertices the pair classification found only outside or on each other's boundary, with no proper crossing;
// false whenever an outline is not simple, has a zero-length edge, a coordinate that is not finite or no
// area.
bool interiors_plainly_apart(const OutlineFacts& first, const OutlineFacts& second);

}  // namespace vorelith

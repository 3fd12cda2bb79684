#pragma once

// Whether any two edges of an outline that do not share a vertex cross properly, found by sweeping a line
// across the outline (Shamos and Hoey): in n log n whatever the shape, where an index over the edges' boxes
// meets every pair of overlapping boxes (a star's edges all overlap near its centre).

#include <span>

#include "vorelith/geometry/geometry.hpp"

namespace vorelith {

enum class SweepVerdict {
  NoCrossing,  // no two edges cross properly
  Crossing,    // the pair found crosses properly (not necessarily the first pair in the order i, then j)
  Undecided,   // two edges cross where the crossing test, within its tolerances, sees no crossing
};

struct SweepResult {
  SweepVerdict verdict = SweepVerdict::Undecided;
  SelfIntersection pair;  // with Crossing
};

// Over the edges as write_outline_edges wrote them, 4 or more.
SweepResult sweep_for_crossing(std::span<const OutlineEdge> edges);

// Whether an edge of one outline crosses an edge of the other properly, by one sweep over both: Crossing
// when such a pair is found, NoCrossing when no two of all their edges cross, else Undecided (also when the
// sweep first meets a crossing within one outline, or an outline has fewer than 3 edges of non-zero
// length). Over the edges as write_outline_edges wrote them.
SweepVerdict sweep_for_crossing_between(std::span<const OutlineEdge> first,
                                        std::span<const OutlineEdge> second);

}  // namespace vorelith

#pragma once

// Every geometric tolerance of the back end, in metres or square metres, so that all modules agree on when
// points coincide, lie on a line or lie on an outline. The margins that are shares of the coordinates'
// size, and that one algorithm's reasoning sets, stay beside it:
//   geometry/geometry.cpp        kPointReachRelative
//   geometry/crossing_sweep.cpp  kOrientationErrorShare, kSmallestExactCoordinate, kLargestExactCoordinate
//   power/analysis.cpp           kNearEdgeRelativeMargin, kCentreIndexSlack, kCellsRoundingShare,
//                                kSlopeCrossingShare, kCrossingRelativeSlack
//   power/apart_interiors.cpp    kSliverBudgetShare, kCutMergeShare, kReachShare
//   power/validation.cpp         kSharedAreaRelativeTolerance

namespace vorelith {

// Two points coincide when their squared distance is below this (distance below 1e-12 m).
inline constexpr double kCoincidentDistanceSquaredM2 = 1e-24;
// An edge shorter than this is too short to judge a turn.
inline constexpr double kMinTurnEdgeLengthM = 1e-12;
// Three points are collinear when abs(cross(a, b)) <= this * abs(a) * abs(b).
inline constexpr double kCollinearRelativeTolerance = 1e-12;
// Two edges are parallel when this * abs(d) * abs(e) > abs(cross(d, e)).
inline constexpr double kParallelRelativeTolerance = 1e-12;
// A crossing is proper when both edge parameters lie strictly between these.
inline constexpr double kProperCrossingMinParameter = 1e-12;
inline constexpr double kProperCrossingMaxParameter = 0.999999999999;
// A point lies on an edge when abs(cross) is at most this (absolute, not scaled by the edge length) ...
inline constexpr double kOnEdgeCrossToleranceM2 = 1e-12;
// ... and its projection lies between -this and the squared edge length + this.
inline constexpr double kOnEdgeProjectionToleranceM2 = 1e-12;
// Two vertices are the same when each coordinate differs by at most this; consecutive ones that are make a
// zero-length edge.
inline constexpr double kSameVertexToleranceM = 1e-12;
// Two bounding boxes are apart when the gap between them on x or y exceeds this.
inline constexpr double kBoundingBoxGapM = 1e-12;

// An outline whose signed area is at most this in magnitude has zero area.
inline constexpr double kZeroAreaM2 = 1e-18;
// A vertex lies inside the die when it is at most this outside the die's box.
inline constexpr double kDieBoxToleranceM = 1e-12;
// Grid cells larger than this on each side lie far above every tolerance of the polygon clean-up.
inline constexpr double kPlainCellM = 1e-9;
// A custom split line's crossing point is appended only when the side values of the edge's ends differ by
// more than this.
inline constexpr double kCustomCrossingMinDifferenceM2 = 1e-15;
// A vertex this close to a split line lies on it, where zero-width spikes and bridges are looked for.
inline constexpr double kOnSplitLineToleranceM = 1e-12;
// Coordinates that differ by at most this are one line of an axis-aligned rectangle.
inline constexpr double kAxisAlignedToleranceM = 1e-12;
// A vertex read back from an exported table may differ from the one written by at most this on each axis.
inline constexpr double kRoundTripToleranceM = 1e-9;

}  // namespace vorelith

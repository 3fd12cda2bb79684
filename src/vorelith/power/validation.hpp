#pragma once

// Design validation: a whole project becomes a list of findings, each with a stable code, a severity, a
// message and the region or leakage model it concerns. Validation never fails and never stops early.

#include <string_view>

#include "vorelith/model/model.hpp"

namespace vorelith {

namespace issue_code {
inline constexpr std::string_view kDieSize = "GEO_DIE_SIZE";
inline constexpr std::string_view kNameEmpty = "PARAM_NAME_EMPTY";
inline constexpr std::string_view kNameDuplicate = "PARAM_NAME_DUPLICATE";
inline constexpr std::string_view kZeroArea = "GEO_ZERO_AREA";
inline constexpr std::string_view kSelfIntersect = "GEO_SELF_INTERSECT";
inline constexpr std::string_view kOutOfDie = "GEO_OUT_OF_DIE";
inline constexpr std::string_view kZeroLengthEdge = "GEO_ZERO_LENGTH_EDGE";
inline constexpr std::string_view kDuplicateVertex = "GEO_DUPLICATE_VERTEX";
inline constexpr std::string_view kCollinearVertex = "GEO_COLLINEAR_VERTEX";
inline constexpr std::string_view kTooFewVertices = "GEO_TOO_FEW_VERTICES";
inline constexpr std::string_view kNegativeDynamicPower = "PARAM_NEGATIVE_DYNAMIC_POWER";
inline constexpr std::string_view kNegativeDerating = "PARAM_NEGATIVE_DERATING";
inline constexpr std::string_view kDeratingGreaterThanOne = "PARAM_DERATING_GT_ONE";
inline constexpr std::string_view kNegativeLeakage = "PARAM_NEGATIVE_LEAKAGE";
inline constexpr std::string_view kDanglingModel = "PARAM_DANGLING_MODEL";
inline constexpr std::string_view kTooManyVertices = "GEO_TOO_MANY_VERTICES";
inline constexpr std::string_view kAmbiguousPriority = "TOPO_AMBIGUOUS_PRIORITY";
inline constexpr std::string_view kFullyCovered = "TOPO_FULLY_COVERED";
inline constexpr std::string_view kDuplicate = "TOPO_DUPLICATE";
inline constexpr std::string_view kT0Invalid = "LEAK_T0_INVALID";
inline constexpr std::string_view kP0Negative = "LEAK_P0_NEGATIVE";
inline constexpr std::string_view kParamNotFinite = "LEAK_PARAM_NOT_FINITE";
inline constexpr std::string_view kOverflowInRange = "LEAK_OVERFLOW_IN_RANGE";
inline constexpr std::string_view kTableTooShort = "LEAK_TABLE_TOO_SHORT";
inline constexpr std::string_view kTableNotMonotonic = "LEAK_TABLE_NOT_MONOTONIC";
inline constexpr std::string_view kTableNonPositiveMultiplier = "LEAK_TABLE_NONPOSITIVE_MULT";
inline constexpr std::string_view kModelUnused = "LEAK_MODEL_UNUSED";
inline constexpr std::string_view kNoRegions = "PARAM_NO_REGIONS";
}  // namespace issue_code

// The findings in the order found: the die, each region, each pair of regions (i before j), each leakage
// model, then the project as a whole; with the count of each severity.
ValidationReport validate_project(const VorelithProject& project);

}  // namespace vorelith

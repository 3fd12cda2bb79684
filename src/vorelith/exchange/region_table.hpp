#pragma once

// The layout of the region-table CSV, shared by its export and its import: the cells of a row, the header
// texts, the goal texts and the white-space rules of its cells.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "vorelith/model/model.hpp"

namespace vorelith {

// Zero-based cell indexes of a row.
inline constexpr std::size_t kNameCell = 0;
inline constexpr std::size_t kPolygonsCell = 1;
inline constexpr std::size_t kDynamicPowerCell = 2;
inline constexpr std::size_t kDeratingFactorCell = 3;
inline constexpr std::size_t kLeakageModelCell = 4;
inline constexpr std::size_t kLeakagePowerCell = 5;
inline constexpr std::size_t kPriorityCell = 6;
inline constexpr std::size_t kGoalCell = 7;
inline constexpr std::size_t kAverageTemperatureCell = 8;
inline constexpr std::size_t kMaximumTemperatureCell = 9;
// Cells 11 and 12 are always empty; the vertex cells follow them.
inline constexpr std::size_t kFirstVertexCell = 12;

// The twelve header cells before the vertex headers, joined with ",".
inline constexpr std::string_view kFixedHeaderText =
    "Name,Polygons,Dynamic Power,Derating Factor,Leakage Model,Leakage Power at T0,Priority,Goal,"
    "Average Temperature,Maximum Temperature,Dynamic Power,Leakage Power";

// "vert1", "vert2", ... for k from 1.
std::string vertex_header(std::size_t k);

// "Off", "Convergence", "Monitoring".
std::string_view goal_mode_text(GoalMode mode);
// The goal mode of one of those texts, compared exactly.
std::optional<GoalMode> goal_mode_from_text(std::string_view text);

// The text without its leading and trailing ASCII white space.
std::string_view trim_white_space(std::string_view text);

// The first two pieces of a vertex cell split at runs of ASCII white space (its x and y texts; a third
// piece, the vertex flag, and any further ones are not looked at); none when it has fewer than two.
struct VertexPieces {
  std::string_view x;
  std::string_view y;
};
std::optional<VertexPieces> vertex_pieces(std::string_view cell);

// The point of a vertex cell: its two first pieces read by parse_decimal_number; none when the cell has
// fewer pieces or either is no number.
std::optional<Point2D> vertex_point(std::string_view cell);

}  // namespace vorelith

#pragma once

// The directions along the grid lattice and the turn a walk round the boundary of grid cells takes at each
// corner, for both tracers of cells into outlines.

#include <array>
#include <cstdint>

namespace vorelith {

// Unit steps in counter-clockwise order, so that direction + 1 is a left turn and direction + 2 turns back.
enum Direction : unsigned { east, north, west, south };
inline constexpr unsigned kNoDirection = 4;

// The edge bits of a corner: bit d for a boundary edge leaving it in direction d, bit d + 4 once a loop used
// that edge.
constexpr std::uint8_t used_bit(unsigned direction) {
  return static_cast<std::uint8_t>(1U << (direction + 4));
}

// The direction a walk leaves a corner by, from the corner's edge bits and the direction it came in: the
// first unused edge of a left turn, straight on, a right turn and turning back; none when all are used.
// With the chosen cells on the left, the left turn first keeps apart cells that meet only at a corner.
inline constexpr std::array<std::array<std::uint8_t, 4>, 256> kNextDirection = [] {
  std::array<std::array<std::uint8_t, 4>, 256> table{};
  for (unsigned bits = 0; bits < 256; ++bits) {
    for (unsigned current = 0; current < 4; ++current) {
      table[bits][current] = kNoDirection;
      for (const unsigned turn : {1U, 0U, 3U, 2U}) {
        const unsigned d = (current + turn) % 4;
        if ((bits >> d) & 1U && !(bits & used_bit(d))) {
          table[bits][current] = static_cast<std::uint8_t>(d);
          break;
        }
      }
    }
  }
  return table;
}();

}  // namespace vorelith

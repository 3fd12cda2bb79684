#pragma once

// The boundary loops of cells that fill much of their box, traced over flat arrays that cover the box.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "vorelith/model/model.hpp"

namespace vorelith {

// The smallest box of cells that holds them all.
struct CellBox {
  std::uint32_t min_i = 0;
  std::uint32_t min_j = 0;
  std::uint32_t max_i = 0;
  std::uint32_t max_j = 0;
  std::size_t columns() const { return std::size_t{max_i} - min_i + 1; }
  std::size_t rows() const { return std::size_t{max_j} - min_j + 1; }
};

// The box of a list of one or more cells.
CellBox box_of(std::span<const Cell> cells);

// Whether the corners of the box fit in flat arrays without costing more than this many cells themselves.
bool fills_its_box(std::size_t cell_count, const CellBox& box);

// A grid corner counted from the box's lower left corner. Left uninitialised, so that a large buffer of
// them is not written before its use.
struct BoxCorner {
  std::uint32_t x;
  std::uint32_t y;
  friend bool operator==(const BoxCorner&, const BoxCorner&) = default;
};

// Loops found, one after another in one list of corners. The list grows without writing its new room
// first: a tracing writes most corners once, where they stay.
class BoxLoops {
 public:
  std::size_t size() const { return ends_.size(); }
  std::span<const BoxCorner> loop(std::size_t k) const {
    const std::size_t begin = k == 0 ? 0 : ends_[k - 1];
    return {corners_.get() + begin, ends_[k] - begin};
  }

 private:
  friend class BoxLoopTracer;
  // Makes room for `count` corners in all, keeping those listed.
  void reserve(std::size_t count);
  void clear();

  std::unique_ptr<BoxCorner[]> corners_;
  std::size_t capacity_ = 0;
  std::size_t corner_count_ = 0;
  std::vector<std::size_t> ends_;  // loop k ends before ends_[k]
};

// Which corners of a loop are listed: all of them, or only those where it turns.
enum class LoopCorners { every, turns };

// Every cell brings its four edges counter-clockwise; an edge between two chosen cells is left out, so what
// remains lies between a chosen and an unchosen cell, with the chosen cell on its left. Loops start at the
// corners in rows from the bottom, each row from the left, the edges of a corner east, north, west, south.
// A walk takes the turn that kNextDirection gives. Wherever it comes back to a corner it already passed, the
// part walked since then is cut off as a loop of its own, so that every loop is simple. The arrays stay
// allocated from one tracing to the next.
//
// A walk always takes the left turn, which no earlier walk can have used: so it goes round one whole cycle
// of edges and comes back to its first corner, whatever the other cycles.
class BoxLoopTracer {
 public:
  BoxLoopTracer();

  // Takes the cells of `box` (repeats count once) and answers how many distinct ones there are.
  std::size_t mark(std::span<const Cell> cells, const CellBox& box);
  // The loops of the cells marked last, which stay until the next tracing.
  const BoxLoops& trace(LoopCorners kept);

 private:
  // Finds the edges of every corner and answers how many there are.
  std::size_t build_edges();
  // A chosen cell without a chosen neighbour on its sides is a loop of its own, found without a walk: most
  // of a checkerboard's. Its square is listed from the corner south-west of it.
  bool is_lone_cell(std::size_t corner) const;
  void add_square(std::size_t corner);
  // Lists the loops cut off the walk, then the rest of its path of `length` corners, which lies at the end
  // of the loops' corners.
  void add_walk_loops(std::size_t length);
  // Walks from corner `first` leaving by `direction` until the walk returns to it, into `loops_`.
  void walk(std::size_t first, unsigned direction, LoopCorners kept);

  std::size_t columns_ = 0;  // corners in a row
  std::size_t rows_ = 0;     // rows of corners
  // One row of the arrays: a cell of padding on each side of the box's cells, then up to whole words.
  std::size_t stride_ = 0;
  // One byte per cell with a frame of unchosen cells around the box, so that every corner has four.
  std::vector<std::uint8_t> chosen_;
  // Per corner, at the index of the cell south-west of it in `chosen_`: the edge bits that kNextDirection
  // reads.
  std::vector<std::uint8_t> edges_;
  // Per corner, the place in the walk's path where it passed the corner, while it is remembered.
  std::vector<std::uint32_t> seen_at_;
  // The walk's corners remembered in `seen_at_`, and the loops cut off it so far.
  std::vector<std::size_t> remembered_;
  std::vector<BoxCorner> cut_off_;
  std::vector<std::size_t> cut_off_ends_;
  BoxLoops loops_;
};

}  // namespace vorelith

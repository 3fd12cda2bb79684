#pragma once

// The boundary loops of cells that fill much of their box, traced over flat arrays that cover the box.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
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
  // Adds the loops of `other` after these, in room made for them before.
  void append(const BoxLoops& other);

  std::unique_ptr<BoxCorner[]> corners_;
  std::size_t capacity_ = 0;
  std::size_t corner_count_ = 0;
  std::vector<std::size_t> ends_;  // loop k ends before ends_[k]
};

// Loops [begin, end) of one list, the list of band number `band` (see BoxLoopTracer::trace).
struct LoopRun {
  const BoxLoops* loops = nullptr;
  std::size_t band = 0;
  std::size_t begin = 0;
  std::size_t end = 0;
};

// Work on each band's list of loops once it is complete: `traced(band, loops)` on the thread that traced
// the band, then `piece(band, k, loops)` for each k below `pieces`, on whichever threads are free, so that
// the work finds the loops in the caches and a band that a late thread traced does not wait for that
// thread alone.
struct BandWork {
  std::function<void(std::size_t band, const BoxLoops& loops)> traced;
  std::size_t pieces = 0;
  std::function<void(std::size_t band, std::size_t piece, const BoxLoops& loops)> piece;
};

// Which corners of a loop are listed: all of them, or only those where it turns.
enum class LoopCorners { every, turns };

// Every cell brings its four edges counter-clockwise; an edge between two chosen cells is left out, so what
// remains lies between a chosen and an unchosen cell, with the chosen cell on its left. Loops start at the
// corners in rows from the bottom, each row from the left, the edges of a corner east, north, west, south.
// A walk takes the left turn first, then straight on, then right. Wherever it comes back to a corner it
// already passed, the part walked since then is cut off as a loop of its own, so that every loop is
// simple. The arrays stay allocated from one tracing to the next.
//
// A walk always takes the left turn, which no earlier walk can have used: so it goes round one whole cycle
// of edges, from the cycle's first corner in the scan, whatever the other cycles. That lets bands of rows
// be traced at once: each band walks the cycles that stay inside it, then, over the cells, which no band
// writes, the cycles it left, each from each edge it left by to the next; those whose first corners it
// holds it cuts into loops, and the loops are put in the order of those corners.
class BoxLoopTracer {
 public:
  BoxLoopTracer();

  // Takes the cells of `box` (repeats count once) and answers how many distinct ones there are.
  std::size_t mark(std::span<const Cell> cells, const CellBox& box);
  // The loops of the cells marked last, traced in up to `bands` bands of rows at once, into `runs` in
  // order: runs of the bands' own lists, which stay until the next tracing. Copying a checkerboard's loops
  // into one list cost a third of their tracing. The bands are numbered from 0, and the cycles that left
  // their band follow as one band more, at most number `bands`, whose work is done on the calling thread.
  void trace(LoopCorners kept, std::size_t bands, std::vector<LoopRun>& runs, const BandWork& work = {});

 private:
  // A corner listed in a walk round a cycle that left its band.
  struct CrossingVisit {
    BoxCorner corner;
    std::uint32_t partner;  // the cycle's other visit of the corner, if any
    std::uint32_t place;    // where the corner is in the path of add_cycle_loops, once it is there
  };
  // One walker's own lists.
  struct Walker {
    std::vector<std::size_t> remembered;
    std::vector<BoxCorner> cut_off;  // the loops cut off the walk so far
    std::vector<std::size_t> cut_off_ends;
    std::vector<std::pair<std::size_t, std::uint32_t>> passed_twice;  // corner and place of a visit
    std::vector<CrossingVisit> visits;                                // room for the visits of one cycle
  };
  // The part of a cycle from an edge a band left it by to the next such edge: the visits after the first
  // corner up to that of the next edge, in the band's list of visits up to `visits_end` and of corners
  // passed twice up to `passed_end`.
  struct CrossingPart {
    std::size_t visits_end = 0;
    std::size_t passed_end = 0;
    std::size_t lowest = 0;  // the corner first in the scan
    std::size_t next = 0;    // the next edge's place in the band's `crossings`
    bool taken = false;      // whether its cycle is done
  };
  // The loops of the cycles that stay within rows [first_row, end_row) of corners. Each band on cache lines
  // of its own: the threads tracing neighbouring bands update their lists at every step.
  struct alignas(64) Band {
    std::size_t first_row = 0;
    std::size_t end_row = 0;
    BoxLoops loops;
    std::vector<std::size_t> keys;       // per loop, the corner its cycle begins at
    std::vector<std::size_t> crossings;  // corner * 4 + direction of each edge whose walk left the band
    Walker walker;
    // Per edge in `crossings`, the part of its cycle from it, and room for the parts' visits.
    std::vector<CrossingPart> parts;
    std::vector<CrossingVisit> part_visits;
    std::vector<std::pair<std::size_t, std::uint32_t>> part_passed;  // corner and place of a visit
    // The loops of the cycles that left a band from their first corners in this one, and those corners.
    BoxLoops crossing_loops;
    std::vector<std::size_t> crossing_keys;
  };

  // Finds the edges of rows [first_row, end_row) of corners and answers how many there are.
  std::size_t build_edges(std::size_t first_row, std::size_t end_row);
  void trace_band(LoopCorners kept, Band& band);
  // A chosen cell without a chosen neighbour on its sides is a loop of its own, found without a walk: most
  // of a checkerboard's. Its square is listed from the corner south-west of it.
  bool is_lone_cell(std::size_t corner) const;
  void add_square(std::size_t corner, BoxLoops& loops);
  // The loops of the cycles that left a band from their first corners in this one, into
  // `band.crossing_loops`. Only this band's thread reads or writes its rows of `edges_`.
  void trace_crossings(LoopCorners kept, Band& band);
  // The edges leaving a corner, from the cells around it.
  std::uint8_t edges_from_cells(std::size_t corner) const;
  // Lists the part of the cycle from the band's edge `crossings[k]` in `band.parts`.
  void list_part(std::size_t k, LoopCorners kept, Band& band) const;
  // Lists the visits of the cycle from the corner of edge `crossings[k]` on, from its parts, into
  // `band.walker`, and answers how many there are.
  std::size_t join_parts(std::size_t k, Band& band) const;
  // The loops that walk() would cut from the cycle of `visits` from visit `start` on, into `loops`.
  void add_cycle_loops(std::span<CrossingVisit> visits, std::size_t start, Walker& walker,
                       BoxLoops& loops) const;
  // Lists the loops cut off a walk, then the rest of its path of `length` corners, which lies at the end of
  // `loops`' corners, as loops of `loops`.
  static void add_walk_loops(std::size_t length, const Walker& walker, BoxLoops& loops);
  // Walks from corner `first` leaving by `direction` until the walk returns to it, into `loops`. False,
  // with no loop added, when the walk leaves rows [first_row, end_row) or meets a used edge.
  bool walk(std::size_t first, unsigned direction, LoopCorners kept, std::size_t first_row,
            std::size_t end_row, Walker& walker, BoxLoops& loops);
  void order_bands(std::size_t crossing_band, std::vector<LoopRun>& runs) const;

  std::size_t columns_ = 0;     // corners in a row
  std::size_t rows_ = 0;        // rows of corners
  std::size_t cell_count_ = 0;  // distinct cells marked
  // One row of the arrays: a cell of padding on each side of the box's cells, then up to whole words.
  std::size_t stride_ = 0;
  // One byte per cell with a frame of unchosen cells around the box, so that every corner has four.
  std::vector<std::uint8_t> chosen_;
  // Per corner, at the index of the cell south-west of it in `chosen_`: bit d for an edge leaving in
  // direction d, bit d + 4 once a loop used it.
  std::vector<std::uint8_t> edges_;
  // Per corner, the place in the walk's path where it passed the corner, while it is remembered.
  std::vector<std::uint32_t> seen_at_;
  // The bands, then one for the cycles that left their band.
  std::vector<Band> bands_;
};

}  // namespace vorelith

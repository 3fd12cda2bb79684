#include "vorelith/geometry/outline_text.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vorelith/geometry/box_loops.hpp"
#include "vorelith/geometry/geometry.hpp"
#include "vorelith/io/huge_pages.hpp"
#include "vorelith/io/parallel_for.hpp"
#include "vorelith/io/text_room.hpp"
#include "vorelith/model/json_codec.hpp"

namespace vorelith {

namespace {

// Loops per range of work handed to one thread at a time.
constexpr std::size_t kLoopsPerRange = 4096;
// Grid lines per range when their number texts are formatted.
constexpr std::size_t kLinesPerRange = 4096;

// A short text kept in a fixed slot, copied as a whole slot where the room allows: quicker than copying its
// exact length. A number's shortest text has at most 25 characters.
template <std::size_t N>
struct Piece {
  std::array<char, N> bytes{};
  std::size_t size = 0;

  void assign(std::string_view text) {
    std::memcpy(bytes.data(), text.data(), text.size());
    size = text.size();
  }
  // Copies the text to `to`, which may write up to `room` bytes, and returns the end of the copy.
  char* copy_to(char* to, std::size_t room) const {
    if (room >= N) {
      std::memcpy(to, bytes.data(), N);
    } else {
      std::memcpy(to, bytes.data(), size);
    }
    return to + size;
  }
};

// A vertex is written as its column's piece, {"xM":x,"yM":, then its row's, y},. The comma after the last
// vertex of a loop is written over by the loop's end.
using ColumnPiece = Piece<48>;
using RowPiece = Piece<32>;

std::string key_text(std::string_view key) {
  std::string text;
  append_json_string(text, key);
  text.push_back(':');
  return text;
}

// The fixed parts of the answer, from the keys the records declare.
struct AnswerFrame {
  std::string head;         // {"outer":[
  std::string middle;       // ],"holes":[
  std::string tail;         // ]}
  Piece<16> loop_head;      // {"vertices":[
  Piece<2> loop_tail;       // ]}
  std::string vertex_head;  // {"xM":
  std::string vertex_y;     // ,"yM":

  AnswerFrame()
      : head("{" + key_text(std::get<0>(Fields<PolygonSet>::list).key) + "["),
        middle("]," + key_text(std::get<1>(Fields<PolygonSet>::list).key) + "["),
        tail("]}"),
        vertex_head("{" + key_text(std::get<0>(Fields<Point2D>::list).key)),
        vertex_y("," + key_text(std::get<1>(Fields<Point2D>::list).key)) {
    loop_head.assign("{" + key_text(std::get<0>(Fields<Polygon2D>::list).key) + "[");
    loop_tail.assign("]}");
  }
};

const AnswerFrame& answer_frame() {
  static const AnswerFrame frame;
  return frame;
}

enum class Side : std::int8_t { dropped, outer, hole };

// The answer's two lists: 0 for the outer loops, 1 for the holes.
std::size_t list_of(Side side) { return side == Side::outer ? 0 : 1; }

// Per list of the answer (0 for the outer loops, 1 for the holes), the loops some loops add and their texts'
// bytes, without commas.
struct ListTexts {
  std::array<std::size_t, 2> texts{};
  std::array<std::size_t, 2> bytes{};
};

// Up to kLoopsPerRange loops, measured and written by one thread.
struct LoopRange {
  std::size_t begin = 0;
  std::size_t end = 0;
  ListTexts lists;
  std::array<std::size_t, 2> begins{};  // where its first text in each list begins in the answer
};

// What one conversion needs beside its answer, kept on the thread from one call to the next so that large
// arrays are not mapped afresh every time; nothing in it means anything between calls.
struct OutlineScratch {
  BoxLoopTracer tracer;
  std::vector<double> x_m;  // per corner column of the box
  std::vector<double> y_m;  // per corner row
  std::vector<ColumnPiece> columns;
  std::vector<RowPiece> rows;
  std::vector<Side> sides;  // per loop
  std::vector<LoopRange> ranges;
};

void format_lines(const GridDefinition& grid, const Die& die, const CellBox& box, OutlineScratch& scratch) {
  const AnswerFrame& frame = answer_frame();
  const std::size_t columns = box.columns() + 1;
  const std::size_t rows = box.rows() + 1;
  scratch.x_m.resize(columns);
  scratch.y_m.resize(rows);
  scratch.columns.resize(columns);
  scratch.rows.resize(rows);
  parallel_for(columns + rows, kLinesPerRange, [&](std::size_t begin, std::size_t end) {
    std::string text;
    for (std::size_t line = begin; line < end; ++line) {
      text.clear();
      if (line < columns) {
        const double x = corner_x_m(grid, die, std::uint64_t{box.min_i} + line);
        scratch.x_m[line] = x;
        text += frame.vertex_head;
        append_json_number(text, x);
        text += frame.vertex_y;
        scratch.columns[line].assign(text);
      } else {
        const double y = corner_y_m(grid, die, std::uint64_t{box.min_j} + (line - columns));
        scratch.y_m[line - columns] = y;
        append_json_number(text, y);
        text += "},";
        scratch.rows[line - columns].assign(text);
      }
    }
  });
}

// Each loop's side, from the sign of its area as the outline records would have it, for loops [begin, end)
// of `loops`, and their texts.
ListTexts measure_range(const OutlineScratch& scratch, const BoxLoops& loops, std::size_t begin,
                        std::size_t end, Side* side) {
  const std::size_t frame_size = answer_frame().loop_head.size + answer_frame().loop_tail.size - 1;
  ListTexts lists;
  for (std::size_t k = begin; k < end; ++k, ++side) {
    const std::span<const BoxCorner> loop = loops.loop(k);
    std::size_t size = frame_size;
    for (const BoxCorner& c : loop) size += scratch.columns[c.x].size + scratch.rows[c.y].size;
    const double area = loop.size() < 3 ? 0 : signed_area(loop.size(), [&](std::size_t k) {
      return Point2D{scratch.x_m[loop[k].x], scratch.y_m[loop[k].y]};
    });
    *side = area > 0 ? Side::outer : area < 0 ? Side::hole : Side::dropped;
    if (*side == Side::dropped) continue;
    ++lists.texts[list_of(*side)];
    lists.bytes[list_of(*side)] += size;
  }
  return lists;
}

// Each loop's side and the texts of each range of loops.
void measure_loops(OutlineScratch& scratch, const BoxLoops& loops) {
  scratch.sides.resize(loops.size());
  scratch.ranges.resize((loops.size() + kLoopsPerRange - 1) / kLoopsPerRange);
  parallel_for(scratch.ranges.size(), 1, [&](std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r) {
      LoopRange& range = scratch.ranges[r];
      range.begin = r * kLoopsPerRange;
      range.end = std::min(loops.size(), range.begin + kLoopsPerRange);
      range.lists = measure_range(scratch, loops, range.begin, range.end, scratch.sides.data() + range.begin);
      range.begins = {};
    }
  });
}

// Where the lists of the answer begin, and its size.
struct AnswerLayout {
  std::array<std::size_t, 2> list_begins{};
  std::size_t size = 0;
};

// Places the outer loops' texts after the head in their order, then the holes' after the middle, each
// after the first of its list behind a comma: where each range's first text of each list begins.
AnswerLayout place_loops(OutlineScratch& scratch) {
  const AnswerFrame& frame = answer_frame();
  AnswerLayout layout;
  std::size_t at = frame.head.size();
  for (const Side side : {Side::outer, Side::hole}) {
    const std::size_t list = list_of(side);
    layout.list_begins[list] = at;
    for (LoopRange& range : scratch.ranges) {
      if (range.lists.texts[list] == 0) continue;
      range.begins[list] = at == layout.list_begins[list] ? at : at + 1;
      at = range.begins[list] + range.lists.bytes[list] + range.lists.texts[list] - 1;
    }
    if (side == Side::outer) at += frame.middle.size();
  }
  layout.size = at + frame.tail.size();
  return layout;
}

void write_loops(const OutlineScratch& scratch, const BoxLoops& loops, const AnswerLayout& layout,
                 char* text) {
  const AnswerFrame& frame = answer_frame();
  parallel_for(scratch.ranges.size(), 1, [&](std::size_t first_range, std::size_t end_range) {
    for (std::size_t r = first_range; r < end_range; ++r) {
      const LoopRange& range = scratch.ranges[r];
      std::array<char*, 2> next{};
      // Where the range's texts of each list end: copies of whole slots stop short of the next range's.
      std::array<const char*, 2> ends{};
      for (const std::size_t list : {0, 1}) {
        if (range.lists.texts[list] == 0) continue;
        next[list] = text + range.begins[list];
        ends[list] = next[list] + range.lists.bytes[list] + range.lists.texts[list] - 1;
        // Each thread faults in the pages of its own texts, the ordinary pages at the answer's ends too.
        fault_in(next[list], static_cast<std::size_t>(ends[list] - next[list]));
      }
      const Side* side = scratch.sides.data() + range.begin;
      for (std::size_t k = range.begin; k < range.end; ++k, ++side) {
        if (*side == Side::dropped) continue;
        const std::size_t list = list_of(*side);
        char* to = next[list];
        if (to != text + layout.list_begins[list]) to[-1] = ',';
        const char* const end = ends[list];
        to = frame.loop_head.copy_to(to, static_cast<std::size_t>(end - to));
        for (const BoxCorner& c : loops.loop(k)) {
          to = scratch.columns[c.x].copy_to(to, static_cast<std::size_t>(end - to));
          to = scratch.rows[c.y].copy_to(to, static_cast<std::size_t>(end - to));
        }
        // The loop's end is written over the comma after its last vertex.
        next[list] = frame.loop_tail.copy_to(to - 1, frame.loop_tail.size) + 1;
      }
    }
  });
}

std::optional<std::string> generic_text(const GridDefinition& grid, const Die& die,
                                        std::span<const Cell> cells) {
  const auto rings = cells_to_rings(grid, die, distinct_cells(cells));
  if (!rings) return std::nullopt;
  return to_json(*rings);
}

}  // namespace

std::optional<std::string> cells_to_rings_json(const GridDefinition& grid, const Die& die,
                                               std::span<const Cell> cells) {
  if (cells.empty() || !has_plain_cells(grid, die)) return generic_text(grid, die, cells);
  // Woken now, the helpers are awake when the box and the marks, found on this thread alone, are done and
  // the lines are formatted on every core.
  wake_helpers();
  const CellBox box = box_of(cells);
  // Repeats only lower the count, so a list that does not fill its box without them does not with them.
  if (!fills_its_box(cells.size(), box)) return generic_text(grid, die, cells);
  thread_local OutlineScratch scratch;
  if (!fills_its_box(scratch.tracer.mark(cells, box), box)) return generic_text(grid, die, cells);
  format_lines(grid, die, box, scratch);
  const BoxLoops& loops = scratch.tracer.trace(LoopCorners::turns);
  measure_loops(scratch, loops);

  const AnswerLayout layout = place_loops(scratch);

  const AnswerFrame& frame = answer_frame();
  std::string text = kept_room(layout.size);
  text.resize_and_overwrite(layout.size, [&](char* out, std::size_t) {
    prefer_huge_pages(out, layout.size);
    std::copy(frame.head.begin(), frame.head.end(), out);
    write_loops(scratch, loops, layout, out);
    std::copy(frame.middle.begin(), frame.middle.end(), out + layout.list_begins[1] - frame.middle.size());
    std::copy(frame.tail.begin(), frame.tail.end(), out + layout.size - frame.tail.size());
    return layout.size;
  });
  return text;
}

}  // namespace vorelith

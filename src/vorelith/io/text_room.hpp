#pragma once

// The room of large texts, kept once they are done with for the next large text to be written into:
// mapping tens of megabytes afresh costs about as much as writing a text into them, and handing them back
// more (the answer room's benchmark in bench/geometry.cpp); a parser keeps its buffers from one read to the
// next for the same reason. At most kKeptRooms rooms are kept, the largest ones, so what stays allocated is
// bounded by the largest texts written so far.

#include <cstddef>
#include <string>

namespace vorelith {

// Texts from this many bytes on have their room kept: a smaller one costs little to allocate.
inline constexpr std::size_t kKeptRoomLeastBytes = std::size_t{1} << 20;
// One for a command's answer and one for the reply that carries it.
inline constexpr std::size_t kKeptRooms = 2;

// An empty text whose room holds at least `size` bytes, the smallest kept that does; a plain empty text
// when no room kept is large enough, or `size` is small. Safe from any thread.
std::string kept_room(std::size_t size);

// Keeps the room of `text`, which is done with, if it is large, and in place of the smallest room kept
// when there are kKeptRooms already and this one is larger. Safe from any thread.
void keep_room(std::string&& text);

}  // namespace vorelith

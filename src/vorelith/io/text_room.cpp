#include "vorelith/io/text_room.hpp"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace vorelith {

namespace {

struct KeptRooms {
  std::mutex mutex;
  std::array<std::string, kKeptRooms> rooms;  // empty where none is kept
};

// Never destroyed: an answer may be done with while the process ends.
KeptRooms& kept_rooms() {
  static KeptRooms& kept = *new KeptRooms;
  return kept;
}

}  // namespace

std::string kept_room(std::size_t size) {
  if (size < kKeptRoomLeastBytes) return {};
  KeptRooms& kept = kept_rooms();
  const std::lock_guard lock(kept.mutex);
  std::string* best = nullptr;
  for (std::string& room : kept.rooms) {
    if (room.capacity() >= size && (best == nullptr || room.capacity() < best->capacity())) best = &room;
  }
  if (best == nullptr) return {};
  return std::exchange(*best, std::string());
}

void keep_room(std::string&& text) {
  if (text.capacity() < kKeptRoomLeastBytes) return;
  text.clear();
  std::string dropped;  // freed after the lock is released
  {
    KeptRooms& kept = kept_rooms();
    const std::lock_guard lock(kept.mutex);
    std::string& smallest = *std::ranges::min_element(kept.rooms, {}, &std::string::capacity);
    if (smallest.capacity() >= text.capacity()) return;
    dropped = std::exchange(smallest, std::move(text));
  }
}

}  // namespace vorelith

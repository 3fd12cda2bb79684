/*
 * Checks the process-wide store of text buffers: keep_room takes a string that is done with, and
 * kept_room(size) later hands back an empty string that reuses a kept buffer large enough for
 * size, or a plain small one when none fits. Each test first drains rooms left by earlier tests,
 * so that only its own rooms can be handed out. Rooms are recognised by buffer address, and plain
 * texts by a capacity below kKeptRoomLeastBytes.
 */
#include "vorelith/io/text_room.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/case_names.hpp"

namespace vorelith {
namespace {

using testing_cases::PrintTo;

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Takes every room kept by earlier tests.
void take_every_room() {
  // The loop ends at the first call that hands back a plain text, whose capacity is below the
  // least size; the empty body just lets each room taken be freed.
  while (kept_room(kKeptRoomLeastBytes).capacity() >= kKeptRoomLeastBytes) {
  }
}

// One call to kept_room, and the room the case expects it to be given.
struct Take {
  std::size_t size;
  std::optional<std::size_t> room;  // the index of the kept text whose room it gets; none for a plain text
};

struct RoomCase {
  const char* what;
  std::vector<std::size_t> kept;  // sizes of the texts kept, in order
  std::vector<Take> takes;
};

class TextRoom : public testing::TestWithParam<RoomCase> {};

// A room matches by address, so giving the same buffer twice, or a buffer that was never kept,
// shows up as a mismatch.
TEST_P(TextRoom, HandsEachRoomKeptToOneLaterText) {
  const RoomCase& c = GetParam();
  take_every_room();
  std::vector<const char*> rooms;
  for (const std::size_t size : c.kept) {
    std::string text(size, 'x');
    // The address is taken before the move, because afterwards the buffer belongs to the store and
    // not to text.
    rooms.push_back(text.data());
    keep_room(std::move(text));
  }
  for (const Take& take : c.takes) {
    const std::string text = kept_room(take.size);
    // A reused room must come back empty, not holding the kept text.
    EXPECT_TRUE(text.empty()) << c.what;
    if (take.room) {
      EXPECT_EQ(text.data(), rooms[*take.room]) << c.what << ", a text of " << take.size << " bytes";
      EXPECT_GE(text.capacity(), take.size) << c.what;
    } else {
      // Without a room, only a capacity below the least size marks the text as plain.
      EXPECT_LT(text.capacity(), kKeptRoomLeastBytes) << c.what << ", a text of " << take.size << " bytes";
    }
  }
}

// In the last case the takes get the 3 MiB room, then the 4 MiB room, then nothing, so the 2 MiB
// and kMiB + 1 rooms were dropped even though both were kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextRoom,
    testing::Values(
        RoomCase{"a large text's room serves the next text that fits, once",
                 {2 * kMiB},
                 {{2 * kMiB, 0}, {2 * kMiB, std::nullopt}}},
        RoomCase{"a text larger than every room kept gets none, and the room stays",
                 {2 * kMiB},
                 {{3 * kMiB, std::nullopt}, {kKeptRoomLeastBytes, 0}}},
        RoomCase{"small texts are neither kept nor served",
                 {1024, kKeptRoomLeastBytes / 2},
                 {{1024, std::nullopt}, {kKeptRoomLeastBytes, std::nullopt}}},
        RoomCase{"the smallest room that fits is taken first",
                 {5 * kMiB, 2 * kMiB},
                 {{kKeptRoomLeastBytes, 1}, {kKeptRoomLeastBytes, 0}, {kKeptRoomLeastBytes, std::nullopt}}},
        RoomCase{"only the largest rooms are kept",
                 {2 * kMiB, 4 * kMiB, 3 * kMiB, kMiB + 1},
                 {{kKeptRoomLeastBytes, 2}, {kKeptRoomLeastBytes, 1}, {kKeptRoomLeastBytes, std::nullopt}}}),
    testing_cases::name_by_what);

TEST(TextRoom, KeepsNoBytesOfTheTextDoneWith) {
  take_every_room();
  keep_room(std::string(2 * kMiB, 'x'));
  // The 2 MiB room fits 1 MiB, so this text reuses the buffer that held the 'x' bytes, and
  // appending shows none of them come back.
  std::string text = kept_room(kMiB);
  EXPECT_EQ(text.size(), 0U);
  text += "fresh";
  EXPECT_EQ(text, "fresh");
}

}  // namespace
}  // namespace vorelith

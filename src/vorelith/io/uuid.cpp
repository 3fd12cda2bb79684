#include "vorelith/io/uuid.hpp"

#include <sys/random.h>
#include <uuid/uuid.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <span>

namespace vorelith {

namespace {

constexpr std::size_t kUuidBytes = sizeof(uuid_t);
// Random bytes for this many ids are drawn from the system at once.
constexpr std::size_t kIdsPerDraw = 256;

// Fills `bytes` from the kernel's CSPRNG; false when it cannot.
bool draw_random(std::span<unsigned char> bytes) {
  while (!bytes.empty()) {
    const ssize_t got = ::getrandom(bytes.data(), bytes.size(), 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes = bytes.subspan(static_cast<std::size_t>(got));
  }
  return true;
}

// Each thread draws its own bytes and hands them out id by id.
class RandomPool {
 public:
  // The next 16 random bytes, or false when the system gives none.
  bool next(uuid_t id) {
    if (used_ == bytes_.size()) {
      if (!draw_random(bytes_)) return false;
      used_ = 0;
    }
    std::memcpy(id, bytes_.data() + used_, kUuidBytes);
    std::memset(bytes_.data() + used_, 0, kUuidBytes);  // handed-out bytes do not stay in memory
    used_ += kUuidBytes;
    return true;
  }

 private:
  std::array<unsigned char, kUuidBytes * kIdsPerDraw> bytes_{};
  std::size_t used_ = bytes_.size();
};

}  // namespace

std::string new_uuid_v4() {
  thread_local RandomPool pool;
  uuid_t id;
  if (pool.next(id)) {
    id[6] = static_cast<unsigned char>((id[6] & 0x0F) | 0x40);  // version 4
    id[8] = static_cast<unsigned char>((id[8] & 0x3F) | 0x80);  // RFC 4122 variant
  } else {
    uuid_generate_random(id);
  }
  char text[37];
  uuid_unparse_lower(id, text);
  return text;
}

}  // namespace vorelith

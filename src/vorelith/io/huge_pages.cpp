/*
 * Rounds a buffer's bounds to page sizes before madvise: inward to whole 2 MB pages for the
 * huge-page hint, outward to whole 4 KB pages for faulting in.
 */
#include "vorelith/io/huge_pages.hpp"

#include <sys/mman.h>

#include <cstdint>

namespace vorelith {

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;
constexpr std::uintptr_t kPageBytes = 4096;

}  // namespace

void prefer_huge_pages(void* data, std::size_t size) {
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Start rounds up and end rounds down, e.g. start 0x1FF000 and size 4 MB give 0x200000 to
  // 0x400000, one huge page.
  const std::uintptr_t first = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
  const std::uintptr_t last = (start + size) & ~(kHugePageBytes - 1);
  // A buffer that holds no whole 2 MB page gets no advice.
  if (first >= last) return;
  // The advice fails only where huge pages are not offered; the buffer then keeps ordinary pages.
  madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void fault_in(void* data, std::size_t size) {
  if (size == 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = start & ~(kPageBytes - 1);
  // Rounding outward covers every page the buffer touches even partly.
  const std::uintptr_t end = (start + size + kPageBytes - 1) & ~(kPageBytes - 1);
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
}

}  // namespace vorelith

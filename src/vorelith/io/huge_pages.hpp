#pragma once

// Large fresh buffers backed by 2 MB pages: with 4 KB pages a text of tens of megabytes spends more time
// faulting than being written (the answer room's benchmark in bench/geometry.cpp).

#include <cstddef>

namespace vorelith {

// Asks the system to back the whole 2 MB pages inside [data, data + size) with huge pages when they are
// first touched. A hint only: nothing changes where the system does not offer them.
void prefer_huge_pages(void* data, std::size_t size);

// Faults in the pages that hold [data, data + size) in one call, huge or not, for a small part of what
// faulting them one by one as they are touched costs. A hint too: older systems refuse it, and the pages
// are then faulted as they are touched.
void fault_in(void* data, std::size_t size);

}  // namespace vorelith

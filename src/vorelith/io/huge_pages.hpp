#pragma once

// Large fresh buffers backed by 2 MB pages: on the virtual machines measured here a 4 KB page fault costs
// several microseconds, so a text of tens of megabytes spent more time faulting than being written.

#include <cstddef>

namespace vorelith {

// Asks the system to back the whole 2 MB pages inside [data, data + size) with huge pages when they are
// first touched. A hint only: nothing changes where the system does not offer them.
void prefer_huge_pages(void* data, std::size_t size);

// Faults in the pages that hold [data, data + size) in one call, huge or not: touched one by one, the 512
// ordinary pages of a 2 MB end of a buffer took 6 ms here, faulted in at once 0.5 ms. A hint too: older
// systems refuse it, and the pages are then faulted as they are touched.
void fault_in(void* data, std::size_t size);

}  // namespace vorelith

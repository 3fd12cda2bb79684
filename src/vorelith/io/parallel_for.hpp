#pragma once

// Spreads independent pieces of work over the machine's cores, for the checks that judge many regions or
// pairs of regions one by one.

#include <cstddef>
#include <functional>

namespace vorelith {

// Calls `body(begin, end)` on disjoint ranges that together cover [0, count), each at most `grain` long,
// from up to one thread per core (on the calling thread alone when there is only one range), and returns
// once every range is done. The helper threads are started on first need and kept waiting for later calls.
// The first exception a call throws is thrown here, after the other threads have stopped taking ranges.
void parallel_for(std::size_t count, std::size_t grain,
                  const std::function<void(std::size_t begin, std::size_t end)>& body);

// Wakes the helper threads ahead of parallel work that follows soon, so that they are awake when it comes:
// a helper that slept took up to a millisecond to start here. A hint only.
void wake_helpers();

}  // namespace vorelith

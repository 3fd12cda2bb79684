#pragma once

// Spreads independent pieces of work over the machine's cores, for the steps that judge, read or write many
// records one by one.

#include <cstddef>
#include <functional>

namespace vorelith {

// Calls `body(begin, end)` on disjoint ranges that together cover [0, count), each `grain` long but the last
// (a grain of 0 counts as 1), and returns once every range is done.
// - At most `grain` items, one range, run inline on the calling thread, as do all ranges on a machine with
//   one core: a caller sizes its grain so that one range is worth waking a thread for.
// - Otherwise the ranges run on the calling thread and on up to one helper thread per other core, at once
//   and in no order that a body may rely on: ranges are handed out in index order, but a later range may end
//   first, and one thread may take any number of them. A body must not wait for another range.
// - A body may call parallel_for itself, and calls may come from several threads at once: a helper busy
//   elsewhere leaves more ranges to the caller, which always makes progress.
// - The helper threads are started on first need and kept waiting for later calls.
// - The first exception a body throws is thrown here, after the other threads have stopped taking ranges;
//   ranges not yet taken are not run.
void parallel_for(std::size_t count, std::size_t grain,
                  const std::function<void(std::size_t begin, std::size_t end)>& body);

// Wakes the helper threads ahead of parallel work that follows soon, so that they are awake when it comes:
// a helper that slept took up to a millisecond to start here. A hint only.
void wake_helpers();

}  // namespace vorelith

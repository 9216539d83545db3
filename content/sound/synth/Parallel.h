#pragma once
#include <cstddef>
#include <functional>

namespace bramblewick {

// Runs job(i) for every i in [0, count) on up to `threads` workers (0: one per core). Jobs must
// write only their own results, so the outcome never depends on scheduling. The first exception
// thrown by a job is rethrown here once all workers have stopped.
void ParallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& job);

} // namespace bramblewick

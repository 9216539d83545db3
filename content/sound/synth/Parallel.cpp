/*
 * Hands out job indices to a set of threads through one shared atomic counter, with the calling
 * thread working as one of them.
 */
#include "content/sound/synth/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace bramblewick {

void ParallelFor(size_t count, unsigned threads, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    unsigned workers = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    workers = static_cast<unsigned>(std::min<size_t>(workers, count));
    std::atomic<size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto run = [&]() {
        // Each fetch_add claims a different index, so a slow job holds up only its own worker.
        for (size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            try {
                job(i);
            } catch (...) {
                // A failed job does not stop the loop: the remaining indices still run, and later
                // exceptions are dropped.
                const std::lock_guard<std::mutex> guard(failureLock);
                if (!failure) failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < workers; ++w) pool.emplace_back(run);
    run();
    // Joining first makes it valid to read failure without the lock.
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace bramblewick

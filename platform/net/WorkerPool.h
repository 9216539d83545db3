#pragma once
// A few threads that run blocking jobs (HTTP transfers) off the frame loop. Jobs run in the order
// they were posted, several at once. Destruction runs every job still queued (callers make them end
// fast by cancelling first) and joins the threads, so no job outlives the pool.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bramblewick {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // A job must not throw; one that does is stopped at the pool's edge and its exception dropped.
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace bramblewick

#include "platform/net/WorkerPool.h"

#include <utility>

namespace bramblewick {

WorkerPool::WorkerPool(std::size_t threadCount) {
    if (threadCount == 0) threadCount = 1;
    _threads.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        _threads.emplace_back([this] { Run(); });
    }
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void WorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

void WorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock<std::mutex> lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            // Queued jobs still run while stopping, so that every result slot gets its answer.
            if (_jobs.empty()) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        try {
            job();
        } catch (...) {
            // A worker thread must survive a broken job; the job's own slot handling reports it.
        }
    }
}

}  // namespace bramblewick

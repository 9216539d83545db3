// The browser build's WorkerPool: a page without threads runs each job on the calling thread, at
// once, in the order posted. Its jobs never block there (see HttpClientOffline.cpp), so the frame
// is not held up, and every result slot is filled before Post returns.
#include "platform/net/WorkerPool.h"

#include <utility>

namespace bramblewick {

WorkerPool::WorkerPool(std::size_t /*threadCount*/) {}

// Nothing is ever queued: every job has run by the time Post returned.
WorkerPool::~WorkerPool() { _stopping = true; }

void WorkerPool::Post(std::function<void()> job) {
    try {
        job();
    } catch (...) {
        // As on a worker thread: a broken job is stopped here; its own slot handling reports it.
    }
}

void WorkerPool::Run() {}

}  // namespace bramblewick

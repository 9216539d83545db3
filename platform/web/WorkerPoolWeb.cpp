// The browser build's WorkerPool (see PageJobs.h): every pool's jobs go into one queue of the page,
// run in the order posted from an exported entry point that the page's JavaScript calls, because
// only a stack entered from JavaScript can be put aside while a job waits for an answer.
#include <emscripten.h>

#include <deque>
#include <functional>
#include <utility>

#include "platform/net/WorkerPool.h"
#include "platform/web/PageJobs.h"

namespace bramblewick {
namespace {

struct QueuedJob {
    const WorkerPool* owner = nullptr;
    std::function<void()> job;
};

struct PageQueue {
    std::deque<QueuedJob> jobs;
    bool running = false;    // a job is on the stack (perhaps put aside, waiting for an answer)
    bool scheduled = false;  // the page has a task queued that will run the jobs
    bool driven = false;
};

PageQueue& Queue() {
    static PageQueue queue;
    return queue;
}

void RunOne(std::function<void()>& job) {
    try {
        job();
    } catch (...) {
        // As on a worker thread: a broken job is stopped here; its own slot handling reports it.
    }
}

void RunAll() {
    PageQueue& queue = Queue();
    queue.running = true;
    while (!queue.jobs.empty()) {
        std::function<void()> job = std::move(queue.jobs.front().job);
        queue.jobs.pop_front();
        RunOne(job);
    }
    queue.running = false;
}

void Schedule() {
    PageQueue& queue = Queue();
    if (queue.running || queue.scheduled || queue.driven || queue.jobs.empty()) return;
    queue.scheduled = true;
    // A task of its own, entered through the export, so that the job's stack can be put aside.
    EM_ASM({ setTimeout(function () { Module['_bw_run_page_jobs'](); }, 0); });
}

}  // namespace

namespace page_jobs {

void SetDriven(bool driven) {
    Queue().driven = driven;
    if (!driven) Schedule();
}

void RunWaitingHere() {
    if (!Queue().running) RunAll();
}

}  // namespace page_jobs

WorkerPool::WorkerPool(std::size_t /*threadCount*/) {}

// As on the desktop, the jobs still queued run now (their client has cancelled them, so they end at
// once without waiting). A job of this pool that is put aside waiting for an answer is never carried
// on (platform/web/HttpClientFetch.cpp drops its answer): what it would touch is going away.
WorkerPool::~WorkerPool() {
    _stopping = true;
    PageQueue& queue = Queue();
    std::deque<QueuedJob> mine;
    for (auto it = queue.jobs.begin(); it != queue.jobs.end();) {
        if (it->owner == this) {
            mine.push_back(std::move(*it));
            it = queue.jobs.erase(it);
        } else {
            ++it;
        }
    }
    for (QueuedJob& job : mine) RunOne(job.job);
}

void WorkerPool::Post(std::function<void()> job) {
    Queue().jobs.push_back({this, std::move(job)});
    Schedule();
}

void WorkerPool::Run() {}

}  // namespace bramblewick

extern "C" EMSCRIPTEN_KEEPALIVE void bw_run_page_jobs() {
    bramblewick::PageQueue& queue = bramblewick::Queue();
    queue.scheduled = false;
    if (queue.running || queue.driven) return;
    bramblewick::RunAll();
}

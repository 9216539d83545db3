#pragma once
// HTTP over libcurl (the browser build's client is in platform/web). Transfers run on the client's
// worker threads; each answer is published into a ResultSlot that the frame loop polls. Perform is
// also usable directly from a job that already runs on a worker, so that one job can chain requests
// (sign in, then look the user up).
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/net/HttpMessage.h"
#include "platform/net/ResultSlot.h"
#include "platform/net/WorkerPool.h"

namespace bramblewick {

class HttpClient {
public:
    static constexpr std::size_t DEFAULT_WORKER_COUNT = 4;

    explicit HttpClient(std::size_t workerCount = DEFAULT_WORKER_COUNT);
    // Cancels the transfers in flight and waits for the workers, so that no job outlives the client.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Blocking; for worker threads only. Never throws for transport problems: they come back in the
    // response.
    HttpResponse Perform(const HttpRequest& request) const;

    // Runs one request on a worker.
    std::shared_ptr<ResultSlot<HttpResponse>> Send(HttpRequest request);

    // Runs a job on a worker and publishes what it returns. Should the job throw, onThrow builds the
    // result from the exception's text instead, so the slot is always filled.
    template <class T>
    std::shared_ptr<ResultSlot<T>> Run(std::function<T()> job, std::function<T(const std::string&)> onThrow) {
        auto slot = std::make_shared<ResultSlot<T>>();
        _workers->Post([slot, job = std::move(job), onThrow = std::move(onThrow)] {
            try {
                slot->Publish(job());
            } catch (const std::exception& e) {
                slot->Publish(onThrow(e.what()));
            } catch (...) {
                slot->Publish(onThrow("unknown failure"));
            }
        });
        return slot;
    }

    bool IsCancelled() const { return _cancelled.load(std::memory_order_relaxed); }

private:
    std::atomic<bool> _cancelled{false};
    // Last member: destroyed first, so the workers stop while everything they use still exists.
    std::unique_ptr<WorkerPool> _workers;
};

}  // namespace bramblewick

// The browser build's HttpClient: the page has no libcurl and no threads, and the client over the
// browser's fetch is not there yet, so every request answers at once that the network is not
// reachable from this build. The cloud clients take that as any unreachable server: the game
// plays offline with its local saves, as the desktop game does without a network.
#include "platform/net/HttpClient.h"

#include <string>

namespace bramblewick {

HttpClient::HttpClient(std::size_t /*workerCount*/) : _workers(std::make_unique<WorkerPool>(0)) {}

HttpClient::~HttpClient() {
    _cancelled.store(true, std::memory_order_relaxed);
    _workers.reset();
}

HttpResponse HttpClient::Perform(const HttpRequest& request) const {
    HttpResponse response;
    if (IsCancelled()) {
        response._transportError = HttpTransportError::Cancelled;
        response._errorText = "the client is shutting down";
        return response;
    }
    response._transportError = HttpTransportError::CouldNotConnect;
    response._errorText = std::string(ToString(request._method)) + " failed: unavailable in this build";
    return response;
}

std::shared_ptr<ResultSlot<HttpResponse>> HttpClient::Send(HttpRequest request) {
    return Run<HttpResponse>(
        [this, request = std::move(request)] { return Perform(request); },
        [](const std::string& what) {
            HttpResponse failed;
            failed._transportError = HttpTransportError::Failed;
            failed._errorText = what;
            return failed;
        });
}

}  // namespace bramblewick

#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/net/Endpoint.h"

namespace bramblewick {

namespace {

// Runs the global set-up once per process, before the first client starts its workers. The result
// is kept, so after a failure each later client throws too instead of trying again.
void InitialiseCurlOnce() {
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
}

struct Transfer {
    CURL* _curl = nullptr;
    const HttpRequest* _request = nullptr;
    const std::atomic<bool>* _cancelled = nullptr;
    std::string _body;
    std::size_t _headerBytes = 0;
    bool _tooLarge = false;
};

// curl keeps the header lines of an answer for its own use; an endless stream of them must end the
// transfer as surely as an endless body.
std::size_t OnHeader(char* /*data*/, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    transfer._headerBytes += bytes;
    if (transfer._headerBytes > HttpRequest::HEADER_LIMIT) {
        transfer._tooLarge = true;
        return 0;
    }
    return bytes;
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    long status = 0;
    curl_easy_getinfo(transfer._curl, CURLINFO_RESPONSE_CODE, &status);
    const bool success = status >= 200 && status < 300;
    const std::size_t limit = success ? transfer._request->_maxResponseBytes : HttpRequest::ERROR_BODY_LIMIT;
    if (transfer._body.size() + bytes > limit) {
        if (success) {
            // Abort at once rather than download an object we would throw away.
            transfer._tooLarge = true;
            return 0;
        }
        // Keep the start of an error page and drop the rest without failing the transfer.
        transfer._body.append(data, limit - transfer._body.size());
        return bytes;
    }
    transfer._body.append(data, bytes);
    return bytes;
}

// A non-zero result makes curl stop with CURLE_ABORTED_BY_CALLBACK. curl also calls this while no
// data flows, so a stalled transfer can be cancelled. Relaxed order is enough, as the flag guards
// no other data.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& transfer = *static_cast<Transfer*>(user);
    return transfer._cancelled->load(std::memory_order_relaxed) ? 1 : 0;
}

HttpTransportError ClassifyCurlError(CURLcode code, const Transfer& transfer) {
    switch (code) {
        case CURLE_OK: return HttpTransportError::None;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpTransportError::CouldNotConnect;
        case CURLE_OPERATION_TIMEDOUT: return HttpTransportError::TimedOut;
        case CURLE_ABORTED_BY_CALLBACK: return HttpTransportError::Cancelled;
        case CURLE_WRITE_ERROR:
            // OnBody's flag tells a body over the limit from other write failures, which curl
            // reports with the same code.
            return transfer._tooLarge ? HttpTransportError::ResponseTooLarge : HttpTransportError::Failed;
        default: return HttpTransportError::Failed;
    }
}

// A duration of 0 or -5 ms becomes 1 ms, so such a request ends almost at once.
long ToCurlMilliseconds(std::chrono::milliseconds duration) {
    // curl treats 0 as "no time-out"; every request must have one.
    return duration.count() > 0 ? static_cast<long>(duration.count()) : 1L;
}

struct CurlHandle {
    CURL* _curl = curl_easy_init();
    CURLU* _url = curl_url();
    curl_slist* _headers = nullptr;
    ~CurlHandle() {
        curl_slist_free_all(_headers);
        if (_curl) curl_easy_cleanup(_curl);
        if (_url) curl_url_cleanup(_url);
    }
};

// One part of curl's reading of a URL; none when the URL has no such part.
std::optional<std::string> CurlUrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string value(text);
    curl_free(text);
    return value;
}

// Every request passes here, so this is where its address is judged, whatever built it: a plain
// http(s) URL as ParseHttpUrl reads it, plain HTTP only to this machine (passwords, tokens and
// saves travel in it unencrypted), and curl, which makes the connection, must read the same host
// and port and no user. The reason for a refusal; empty when the URL may be used. The reason never
// quotes the URL: it may carry a key or a token.
std::string RefusedCurlUrlReason(const std::string& text, CURLU* curlUrl) {
    const std::optional<HttpUrl> url = ParseHttpUrl(text);
    if (const std::string refused = RefusedUrlReason(url); !refused.empty()) return refused;
    if (curl_url_set(curlUrl, CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return "the address is not a URL";
    const std::optional<std::string> port = CurlUrlPart(curlUrl, CURLUPART_PORT);
    const std::optional<std::string> expectedPort =
        url->_authority._port ? std::optional<std::string>(std::to_string(*url->_authority._port)) : std::nullopt;
    if (CurlUrlPart(curlUrl, CURLUPART_HOST) != url->_authority.UrlHostText() || port != expectedPort ||
        CurlUrlPart(curlUrl, CURLUPART_USER) || CurlUrlPart(curlUrl, CURLUPART_PASSWORD) ||
        CurlUrlPart(curlUrl, CURLUPART_OPTIONS)) {
        return "the address reads differently to the connection";
    }
    return "";
}

}  // namespace

HttpClient::HttpClient(std::size_t workerCount) {
    InitialiseCurlOnce();
    _workers = std::make_unique<WorkerPool>(workerCount);
}

// The flag goes up before the pool is torn down: running transfers then stop at their next
// progress call, and a job that calls Perform afterwards gets Cancelled at once. In the other
// order the wait could last as long as the requests' time-outs.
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

    for (const auto& [name, value] : request._headers) {
        if (!IsSafeHeader(name, value)) {
            response._transportError = HttpTransportError::Failed;
            response._errorText = std::string(ToString(request._method)) + " refused: a header holds a line break";
            return response;
        }
    }

    CurlHandle handle;
    if (!handle._curl || !handle._url) {
        response._transportError = HttpTransportError::Failed;
        response._errorText = "could not create a transfer";
        return response;
    }
    CURL* curl = handle._curl;
    Transfer transfer;
    transfer._curl = curl;
    transfer._request = &request;
    transfer._cancelled = &_cancelled;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    if (const std::string refused = RefusedCurlUrlReason(request._url, handle._url); !refused.empty()) {
        response._transportError = HttpTransportError::Failed;
        response._errorText = std::string(ToString(request._method)) + " refused: " + refused;
        return response;
    }
    // The very reading checked above, so the connection goes where the check looked.
    curl_easy_setopt(curl, CURLOPT_CURLU, handle._url);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Worker threads must not get signals from name resolution.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ToCurlMilliseconds(request._timeouts._connect));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, ToCurlMilliseconds(request._timeouts._total));
    // Only the web protocols, and no redirects: an answer that moves us elsewhere is an error, and a
    // redirect must never carry our Authorization header to another host.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    switch (request._method) {
        case HttpMethod::Get: curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request._body.data());
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request._body.size()));
            if (request._method == HttpMethod::Put) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
        case HttpMethod::Delete: curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE"); break;
    }

    bool hasContentType = false;
    for (const auto& [name, value] : request._headers) {
        const std::string line = name + ": " + value;
        handle._headers = curl_slist_append(handle._headers, line.c_str());
        if (curl_strequal(name.c_str(), "Content-Type")) hasContentType = true;
    }
    if (!hasContentType && (request._method == HttpMethod::Post || request._method == HttpMethod::Put)) {
        handle._headers = curl_slist_append(handle._headers, "Content-Type: application/octet-stream");
    }
    // No "100 continue" round trip before larger bodies.
    handle._headers = curl_slist_append(handle._headers, "Expect:");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle._headers);

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response._status);
    response._transportError = ClassifyCurlError(code, transfer);
    if (response._transportError != HttpTransportError::None) {
        response._errorText = std::string(ToString(request._method)) + " failed: " +
                              (errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code));
        if (response._transportError == HttpTransportError::ResponseTooLarge) {
            response._errorText = std::string(ToString(request._method)) + " failed: the answer is larger than " +
                                  (transfer._headerBytes > HttpRequest::HEADER_LIMIT
                                       ? std::to_string(HttpRequest::HEADER_LIMIT) + " bytes of headers"
                                       : std::to_string(request._maxResponseBytes) + " bytes");
        }
        return response;
    }
    response._body = std::move(transfer._body);
    return response;
}

}  // namespace bramblewick

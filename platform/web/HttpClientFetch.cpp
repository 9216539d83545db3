// The browser build's HttpClient: each request goes through the page's fetch, with what the desktop
// client promises: the same time-outs (no answer headers within the connect time-out, or no whole
// answer within the total one, is TimedOut), the same body limits (a successful body over the
// request's limit is ResponseTooLarge, an error body is cut to its first ERROR_BODY_LIMIT bytes),
// the same refusals (a header with a line break, plain HTTP to anywhere but this machine, an address
// the browser reads differently from us), no redirects followed, no cookies and no cache.
//
// Perform waits for the answer: the job's stack is put aside while the page goes on (PageJobs.h),
// which is why it may only be called from a pool's job, as on the desktop.
#include <emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/net/Endpoint.h"
#include "platform/net/HttpClient.h"

// Fills the outputs and returns the HttpTransportError as a number. The body and the error text
// are malloc'd here and freed by the caller.
EM_ASYNC_JS(int, bw_http_fetch,
            (uintptr_t client, const char* method, const char* url, const char* host, int port, const char* headers,
             const char* body, int bodyLength, double connectMs, double totalMs, double maxBytes, double errorLimit,
             int* status, char** answer, int* answerLength, char** errorText),
            {
    const NONE = 0, COULD_NOT_CONNECT = 1, TIMED_OUT = 2, TOO_LARGE = 3, CANCELLED = 4, FAILED = 5;
    const requests = (Module.bwHttpRequests = Module.bwHttpRequests || new Map());
    const methodText = UTF8ToString(method);
    let why = FAILED;
        const finish = (code, message) => {
        HEAP32[errorText >> 2] = message ? allocateUTF8(message) : 0;
        return code;
    };
    let target;
    try {
        target = new URL(UTF8ToString(url));
    } catch (e) {
        return finish(FAILED, methodText + " refused: the address is not a URL");
    }
    // The connection goes where our own reading of the address says, or nowhere.
    const expectedHost = UTF8ToString(host);
    // The browser leaves the scheme's own port out of its reading.
    const schemePort = target.protocol === "https:" ? "443" : "80";
    const expectedPort = port > 0 && String(port) !== schemePort ? String(port) : "";
    if (target.hostname !== expectedHost || target.port !== expectedPort || target.username || target.password) {
        return finish(FAILED, methodText + " refused: the address reads differently to the connection");
    }
    const headerList = new Headers();
    const lines = UTF8ToString(headers).split("\n");
    for (let i = 0; i + 1 < lines.length; i += 2) headerList.append(lines[i], lines[i + 1]);
    const controller = new AbortController();
    const request = { client: client, abort: (reason) => { why = reason; controller.abort(); }, abandoned: false };
    requests.set(request, true);
    let gotHeaders = false;
    const connectTimer = setTimeout(() => { if (!gotHeaders) request.abort(TIMED_OUT); }, connectMs);
    const totalTimer = setTimeout(() => request.abort(TIMED_OUT), totalMs);
    try {
        const init = {
            method: methodText, headers: headerList, signal: controller.signal, redirect: "manual",
            credentials: "omit", cache: "no-store", referrerPolicy: "no-referrer",
        };
        if (methodText === "POST" || methodText === "PUT") init.body = HEAPU8.slice(body, body + bodyLength);
        const response = await fetch(target.href, init);
        gotHeaders = true;
        if (response.type === "opaqueredirect") {
            return finish(FAILED, methodText + " failed: the answer moves the request elsewhere");
        }
        const limit = response.ok ? maxBytes : errorLimit;
        const chunks = [];
        let length = 0;
        if (response.body) {
            const reader = response.body.getReader();
            for (;;) {
                const part = await reader.read();
                if (part.done) break;
                if (length + part.value.length > limit) {
                    if (response.ok) {
                        request.abort(TOO_LARGE);
                        return finish(TOO_LARGE, methodText + " failed: the answer is larger than " + limit + " bytes");
                    }
                    chunks.push(part.value.subarray(0, limit - length));
                    length = limit;
                    reader.cancel();
                    break;
                }
                chunks.push(part.value);
                length += part.value.length;
            }
        }
        const out = _malloc(length + 1);
        let at = out;
        for (const chunk of chunks) { HEAPU8.set(chunk, at); at += chunk.length; }
        HEAP32[status >> 2] = response.status;
        HEAP32[answer >> 2] = out;
        HEAP32[answerLength >> 2] = length;
        return finish(NONE, "");
    } catch (e) {
        if (controller.signal.aborted) {
            if (why === TIMED_OUT) return finish(TIMED_OUT, methodText + " failed: no answer in time");
            if (why === CANCELLED) return finish(CANCELLED, "the client is shutting down");
            if (why === TOO_LARGE) return finish(TOO_LARGE, methodText + " failed: the answer is too large");
        }
        // The browser tells a page no more than this about a connection that failed (refused,
        // unreachable, or refused by the server's cross-origin rules).
        if (e instanceof TypeError) return finish(COULD_NOT_CONNECT, methodText + " failed: " + e.message);
        return finish(FAILED, methodText + " failed: " + e);
    } finally {
        clearTimeout(connectTimer);
        clearTimeout(totalTimer);
        requests.delete(request);
        // The job that waits for this answer belongs to a client that has gone: it must never go
        // on, so this promise never settles.
        if (request.abandoned) await new Promise(() => {});
    }
});

// Ends the client's requests in flight; the job waiting for one of them is abandoned with it.
EM_JS(void, bw_http_abandon, (uintptr_t client), {
    if (!Module.bwHttpRequests) return;
    for (const request of Module.bwHttpRequests.keys()) {
        if (request.client !== client) continue;
        request.abandoned = true;
        request.abort(4);
    }
});

namespace bramblewick {
namespace {

double Milliseconds(std::chrono::milliseconds value) {
    return value.count() > 0 ? static_cast<double>(value.count()) : 1.0;
}

}  // namespace

HttpClient::HttpClient(std::size_t /*workerCount*/) : _workers(std::make_unique<WorkerPool>(0)) {}

HttpClient::~HttpClient() {
    _cancelled.store(true, std::memory_order_relaxed);
    // Requests in flight end now, and the one whose job is put aside is abandoned with them.
    bw_http_abandon(reinterpret_cast<uintptr_t>(this));
    _workers.reset();
}

HttpResponse HttpClient::Perform(const HttpRequest& request) const {
    HttpResponse response;
    const char* method = ToString(request._method);
    if (IsCancelled()) {
        response._transportError = HttpTransportError::Cancelled;
        response._errorText = "the client is shutting down";
        return response;
    }
    std::string headers;
    for (const auto& [name, value] : request._headers) {
        if (!IsSafeHeader(name, value)) {
            response._transportError = HttpTransportError::Failed;
            response._errorText = std::string(method) + " refused: a header holds a line break";
            return response;
        }
        headers += name + '\n' + value + '\n';
    }
    const std::optional<HttpUrl> url = ParseHttpUrl(request._url);
    if (const std::string refused = RefusedUrlReason(url); !refused.empty()) {
        response._transportError = HttpTransportError::Failed;
        response._errorText = std::string(method) + " refused: " + refused;
        return response;
    }
    // As the browser's URL reader gives the host: an IPv6 address in its brackets.
    const std::string host = url->_authority.UrlHostText();
    const int port = url->_authority._port ? static_cast<int>(*url->_authority._port) : 0;

    int status = 0;
    char* answer = nullptr;
    int answerLength = 0;
    char* errorText = nullptr;
    const int error = bw_http_fetch(reinterpret_cast<uintptr_t>(this), method, request._url.c_str(), host.c_str(), port,
                                    headers.c_str(), request._body.data(), static_cast<int>(request._body.size()),
                                    Milliseconds(request._timeouts._connect), Milliseconds(request._timeouts._total),
                                    static_cast<double>(request._maxResponseBytes),
                                    static_cast<double>(HttpRequest::ERROR_BODY_LIMIT), &status, &answer,
                                    &answerLength, &errorText);
    response._transportError = static_cast<HttpTransportError>(error);
    if (errorText != nullptr) {
        response._errorText = errorText;
        std::free(errorText);
    }
    if (answer != nullptr) {
        response._body.assign(answer, static_cast<std::size_t>(answerLength));
        std::free(answer);
    }
    response._status = status;
    return response;
}

}  // namespace bramblewick

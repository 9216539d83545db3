#pragma once
// One HTTP exchange as plain data. Requests carry their own time-outs so that no transfer can run
// unbounded; responses say how the transfer ended before anyone looks at the status code.
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bramblewick {

struct HttpTimeouts {
    // Long enough for a slow mobile link, short enough that a dead backend ends a flow promptly.
    std::chrono::milliseconds _connect{10000};
    std::chrono::milliseconds _total{30000};
};

enum class HttpMethod { Get, Post, Put, Delete };

struct HttpRequest {
    HttpMethod _method = HttpMethod::Get;
    std::string _url;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    HttpTimeouts _timeouts;
    // Every answer is bounded, so that no server, broken or hostile, can make us hold more than
    // we asked for: the largest successful (2xx) body accepted (a larger one fails the transfer as
    // ResponseTooLarge), set higher by the requests that download something large. Error bodies
    // are kept to their first ERROR_BODY_LIMIT bytes, since nobody needs more than the start of an
    // error page; the header lines together to HEADER_LIMIT.
    std::size_t _maxResponseBytes = DEFAULT_BODY_LIMIT;

    static constexpr std::size_t DEFAULT_BODY_LIMIT = 64 * 1024;
    static constexpr std::size_t ERROR_BODY_LIMIT = 64 * 1024;
    static constexpr std::size_t HEADER_LIMIT = 64 * 1024;
};

enum class HttpTransportError {
    None,              // an answer arrived; look at the status
    CouldNotConnect,   // refused, unresolvable or unreachable
    TimedOut,          // the connect or the total time-out ran out
    ResponseTooLarge,  // a successful body went over _maxResponseBytes, or the headers over HEADER_LIMIT
    Cancelled,         // the client is shutting down
    Failed,            // anything else: the connection broke, a TLS problem, a bad URL
};

struct HttpResponse {
    HttpTransportError _transportError = HttpTransportError::None;
    long _status = 0;
    std::string _body;
    // What went wrong in transport, for diagnostics. Never holds the URL (it may carry a key or a
    // token) or any header value.
    std::string _errorText;

    bool IsTransportOk() const { return _transportError == HttpTransportError::None; }
    bool IsSuccess() const { return IsTransportOk() && _status >= 200 && _status < 300; }
};

const char* ToString(HttpTransportError error);
struct HttpUrl;

// A header line is sent as it is: a line break in a name or a value (a token from an answer, say)
// would add header lines of its own, or end the headers early.
bool IsSafeHeader(const std::string& name, const std::string& value);

// Why a request may not go to this address (ParseHttpUrl's reading of it); empty when it may.
// Plain HTTP goes only to this machine: passwords, tokens and saves travel in it unencrypted. The
// reason never quotes the URL, which may carry a key or a token.
std::string RefusedUrlReason(const std::optional<HttpUrl>& url);
const char* ToString(HttpMethod method);

}  // namespace bramblewick

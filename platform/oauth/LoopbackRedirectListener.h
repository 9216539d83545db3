#pragma once
// Catches the one redirect of an authorization on this machine: a listener on 127.0.0.1 only (never
// another interface), on a port the system picks, that takes exactly one request for its path and
// then stops listening. Requests for other paths (a browser asking for an icon) are answered 404
// and do not count. Nothing the browser sends is logged.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace bramblewick {

class LoopbackRedirectListener {
public:
    static constexpr const char* REDIRECT_PATH = "/";
    // A request that does not end within this, or is larger, is dropped: only a browser sends here.
    static constexpr std::size_t MAX_REQUEST_BYTES = 8 * 1024;
    static constexpr std::chrono::seconds CONNECTION_TIMEOUT{5};

    struct Redirect {
        // The query parameters, decoded.
        std::map<std::string, std::string> _query;
        std::string Value(const std::string& name) const;
    };

    enum class WaitResult { Redirected, TimedOut, Cancelled, Failed };

    // Binds 127.0.0.1 on a free port and listens. Throws std::runtime_error when it cannot.
    LoopbackRedirectListener();
    ~LoopbackRedirectListener();
    LoopbackRedirectListener(const LoopbackRedirectListener&) = delete;
    LoopbackRedirectListener& operator=(const LoopbackRedirectListener&) = delete;

    std::uint16_t Port() const { return _port; }
    // "http://127.0.0.1:PORT/": the redirect address the authorization names.
    std::string RedirectUri() const;
    bool IsListening() const { return _listening.load(); }

    // Blocks (one worker thread) until the redirect comes, the deadline passes or Cancel is called,
    // and stops listening in every case. The browser's request is answered with `page` (HTML).
    WaitResult WaitForRedirect(std::chrono::steady_clock::time_point deadline, const std::string& page, Redirect& out);
    // From any thread: ends the wait.
    void Cancel();

private:
    void StopListening();

    int _listener = -1;
    int _cancelPipe[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<bool> _listening{false};
};

}  // namespace bramblewick

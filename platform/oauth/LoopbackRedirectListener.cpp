/*
 * Speaks just enough HTTP to receive one browser redirect. The constructor opens the socket, and
 * WaitForRedirect then takes connections one after another until a GET for the redirect path comes
 * or the wait ends. Both polls also watch a pipe, which is how Cancel on one thread wakes the
 * other. While the wait runs, the listening socket belongs to its thread, so Cancel touches only
 * the pipe, and the object must outlive the wait.
 */
#include "platform/oauth/LoopbackRedirectListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

#include "platform/net/UrlEncoding.h"

namespace bramblewick {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped because poll takes a negative time-out as "for ever"; a passed deadline gives 0 instead.
// With 180 s left the result is 60000, so a poll can time out before the deadline and callers must
// look at the clock again.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // MSG_NOSIGNAL makes a closed connection an error return; the default SIGPIPE would end
        // the whole game. send may also take only part of the data, hence the loop.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void Answer(int connection, int status, const char* reason, const std::string& contentType, const std::string& body) {
    // The address of this page carries the code and the state, so no-referrer keeps the browser
    // from passing it on to other sites.
    const std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason +
                             "\r\nContent-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) +
                             "\r\nCache-Control: no-store\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n\r\n";
    if (SendAll(connection, head)) SendAll(connection, body);
}

// The request line and headers of one connection; empty when it is too large, too slow, or gone.
std::string ReadRequestHead(int connection, int cancel, Clock::time_point deadline) {
    // One limit for the whole head, not for each read, so a client that sends byte by byte cannot
    // stretch it. With 2 s left of the sign-in, the connection gets 2 s instead of 5.
    const Clock::time_point until =
        std::min(deadline, Clock::now() + LoopbackRedirectListener::CONNECTION_TIMEOUT);
    std::string data;
    for (;;) {
        const std::size_t end = data.find("\r\n\r\n");
        // The blank line counts towards the limit: an end at 8188 makes 8192 bytes and passes,
        // 8189 is dropped.
        if (end != std::string::npos) return end + 4 <= LoopbackRedirectListener::MAX_REQUEST_BYTES ? data : std::string();
        if (data.size() > LoopbackRedirectListener::MAX_REQUEST_BYTES) return {};
        pollfd waits[2] = {{connection, POLLIN, 0}, {cancel, POLLIN, 0}};
        const int ready = ::poll(waits, 2, MillisecondsUntil(until));
        if (ready < 0 && errno == EINTR) continue;
        // The cancel pipe is tested before any data is read, so a slow browser cannot hold up
        // Cancel.
        if (ready <= 0 || waits[1].revents != 0) return {};
        char buffer[2048];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

// "code=a%2Bb&state=x+y&code=z" gives code "a+b" and state "x y". Splitting comes before decoding,
// so an encoded '&' or '=' stays inside its value.
std::map<std::string, std::string> ParseQuery(const std::string& query) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < query.size()) {
        // Without a further '&' find returns npos, which min turns into the size; start then
        // passes the end and the loop stops.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        const std::string name = UrlDecodeComponent(pair.substr(0, equals), true);
        // The first of a repeated parameter counts, as providers send each once.
        if (!name.empty() && values.count(name) == 0) {
            values[name] = equals == std::string::npos ? std::string() : UrlDecodeComponent(pair.substr(equals + 1), true);
        }
        start = end + 1;
    }
    return values;
}

}  // namespace

std::string LoopbackRedirectListener::Redirect::Value(const std::string& name) const {
    const auto it = _query.find(name);
    return it == _query.end() ? std::string() : it->second;
}

LoopbackRedirectListener::LoopbackRedirectListener() {
    // O_CLOEXEC here and SOCK_CLOEXEC below keep programs started by the game from inheriting the
    // pipe and the port.
    if (::pipe2(_cancelPipe, O_CLOEXEC) != 0) throw std::runtime_error("the sign-in could not prepare its redirect");
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // 127.0.0.1 only: nothing on the network can reach the redirect.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // the system picks a free port
    socklen_t length = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 4) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws gets no destructor call, so the descriptors are closed by
        // hand.
        if (_listener >= 0) ::close(_listener);
        ::close(_cancelPipe[0]);
        ::close(_cancelPipe[1]);
        throw std::runtime_error("the sign-in cannot listen on 127.0.0.1");
    }
    // getsockname has overwritten the 0 in address with the port the system chose.
    _port = ntohs(address.sin_port);
    _listening = true;
}

LoopbackRedirectListener::~LoopbackRedirectListener() {
    StopListening();
    ::close(_cancelPipe[0]);
    ::close(_cancelPipe[1]);
}

std::string LoopbackRedirectListener::RedirectUri() const {
    return "http://127.0.0.1:" + std::to_string(_port) + REDIRECT_PATH;
}

void LoopbackRedirectListener::StopListening() {
    if (_listener >= 0) ::close(_listener);
    // The -1 makes a second call harmless: the destructor comes here again after a finished wait.
    _listener = -1;
    _listening = false;
}

void LoopbackRedirectListener::Cancel() {
    // The byte stays in the pipe, so a Cancel that comes before the wait starts is not lost.
    const char stop = 1;
    // Never read: the pipe stays readable, which every wait sees.
    (void)!::write(_cancelPipe[1], &stop, 1);
}

LoopbackRedirectListener::WaitResult LoopbackRedirectListener::WaitForRedirect(Clock::time_point deadline,
                                                                               const std::string& page,
                                                                               Redirect& out) {
    for (;;) {
        if (_listener < 0) return WaitResult::Failed;
        pollfd waits[2] = {{_listener, POLLIN, 0}, {_cancelPipe[0], POLLIN, 0}};
        const int ready = ::poll(waits, 2, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR) continue;
        // Tested first, so a cancel wins over a redirect that arrives at the same moment.
        if (waits[1].revents != 0) {
            StopListening();
            return WaitResult::Cancelled;
        }
        // A time-out of poll may be just the 60 s cap, so the clock decides; before the deadline
        // the loop goes round again.
        if (ready == 0 && Clock::now() >= deadline) {
            StopListening();
            return WaitResult::TimedOut;
        }
        if (ready < 0) {
            StopListening();
            return WaitResult::Failed;
        }
        if ((waits[0].revents & POLLIN) == 0) continue;
        const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        // The client may have gone since poll reported it. The listening socket is non-blocking,
        // so accept4 then fails at once instead of hanging where Cancel could not reach it.
        if (connection < 0) continue;
        // An empty head, also after a cancel, fails the GET test below and is closed unanswered;
        // the next poll then sees the pipe.
        const std::string head = ReadRequestHead(connection, _cancelPipe[0], deadline);
        const std::size_t lineEnd = head.find("\r\n");
        const std::string line = head.substr(0, lineEnd);
        const std::size_t firstSpace = line.find(' ');
        const std::size_t secondSpace = line.find(' ', firstSpace == std::string::npos ? 0 : firstSpace + 1);
        const std::string method = line.substr(0, firstSpace);
        // In "GET /?code=a&state=b HTTP/1.1" the spaces are at 3 and 20, so substr(4, 16) gives
        // "/?code=a&state=b", whose path is "/".
        const std::string target = firstSpace == std::string::npos || secondSpace == std::string::npos
                                       ? std::string()
                                       : line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        const std::size_t question = target.find('?');
        if (method != "GET" || target.substr(0, question) != REDIRECT_PATH) {
            if (!head.empty()) Answer(connection, 404, "Not Found", "text/plain; charset=utf-8", "Not found");
            ::close(connection);
            continue;
        }
        // The one redirect: nobody gets another chance at this port.
        StopListening();
        out._query = ParseQuery(question == std::string::npos ? std::string() : target.substr(question + 1));
        // The parameters are already in out, so a browser that has gone by now misses only the
        // page.
        Answer(connection, 200, "OK", "text/html; charset=utf-8", page);
        ::close(connection);
        return WaitResult::Redirected;
    }
}

}  // namespace bramblewick

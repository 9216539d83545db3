/*
 * Answers HTTP requests on a loopback port chosen by the system, one request per connection.
 * Accept polls the listener together with a stop pipe and gives each connection it takes a thread
 * running Serve. Serve gathers the bytes, splits them into a LocalHttpRequest, calls the handler
 * on that same thread and writes out the reply, or misbehaves as the reply asks. The destructor
 * writes one byte to the stop pipe, which wakes the polls in Accept, Serve and WaitUntilStopped,
 * and then joins the threads. A handler that is still running is not interrupted, so destruction
 * waits for it to return.
 */
#include "tools/emulators/harness/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <stdexcept>

namespace bramblewick {

namespace {

// Applies both to the declared body length and to the bytes gathered so far, head included, so a
// head that never ends is cut off too. Beyond it the connection closes without a reply.
constexpr std::size_t MAX_REQUEST_BYTES = 32 * 1024 * 1024;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes URL encoding: "%2F" becomes 2 * 16 + 15 = 47, a slash, and a plus becomes a space. A
// percent sign without two hex digits after it, as in "%zz" or a trailing "%4", is copied
// unchanged.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

// send may take only part of the data, so this loops until all of it is handed over. MSG_NOSIGNAL
// turns a client that has gone into an error return; without it SIGPIPE could end the whole test
// process.
bool SendAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 302: return "Found";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

}  // namespace

// When a header is repeated, the first one wins.
std::string LocalHttpRequest::Header(const std::string& name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : _headers) {
        if (Lower(key) == wanted) return value;
    }
    return {};
}

// Splits the query at "&" and "=" before decoding, so encoded separators stay inside a value:
// "a=1&b=x%26y" gives "x&y" for b. The first match wins, and a name without "=" gives the same
// empty result as an absent one.
std::string LocalHttpRequest::QueryValue(const std::string& name) const {
    std::size_t start = 0;
    while (start <= _query.size()) {
        const std::size_t end = std::min(_query.find('&', start), _query.size());
        const std::string pair = _query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (Decode(pair.substr(0, equals)) == name) {
            return equals == std::string::npos ? std::string() : Decode(pair.substr(equals + 1));
        }
        start = end + 1;
    }
    return {};
}

LocalHttpReply LocalHttpReply::Json(int status, std::string body) {
    LocalHttpReply reply;
    reply._status = status;
    reply._body = std::move(body);
    return reply;
}

LocalHttpReply LocalHttpReply::Text(int status, std::string body) {
    LocalHttpReply reply = Json(status, std::move(body));
    reply._contentType = "text/plain";
    return reply;
}

LocalHttpReply LocalHttpReply::Html(int status, std::string body) {
    LocalHttpReply reply = Json(status, std::move(body));
    reply._contentType = "text/html; charset=utf-8";
    return reply;
}

// Only sets the target; Serve writes the Location header because _location is not empty.
LocalHttpReply LocalHttpReply::Redirect(std::string location) {
    LocalHttpReply reply = Html(302, "<!doctype html><p>Redirecting</p>");
    reply._location = std::move(location);
    return reply;
}

LocalHttpReply LocalHttpReply::Hang() {
    LocalHttpReply reply;
    reply._behaviour = Behaviour::Hang;
    return reply;
}

LocalHttpReply LocalHttpReply::CloseAtOnce() {
    LocalHttpReply reply;
    reply._behaviour = Behaviour::CloseAtOnce;
    return reply;
}

LocalHttpReply LocalHttpReply::Trickle(int status, std::string body, std::size_t chunkBytes,
                                       std::chrono::milliseconds delay) {
    LocalHttpReply reply = Json(status, std::move(body));
    reply._behaviour = Behaviour::Trickle;
    // A piece size of zero would keep the sending loop in Serve from ever advancing.
    reply._trickleChunkBytes = std::max<std::size_t>(chunkBytes, 1);
    reply._trickleDelay = delay;
    return reply;
}

// The accepting thread starts last, once the socket listens and _port is known, so the address is
// usable as soon as the constructor returns.
LocalHttpServer::LocalHttpServer(Handler handler) : _handler(std::move(handler)) {
    if (::pipe2(_stopPipe, O_CLOEXEC) != 0) throw std::runtime_error("LocalHttpServer: no pipe");
    _listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (_listener < 0) throw std::runtime_error("LocalHttpServer: no socket");
    const int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back which one it gave.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(_listener, 64) != 0 ||
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(_listener);
        throw std::runtime_error("LocalHttpServer: cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

LocalHttpServer::~LocalHttpServer() {
    const char stop = 1;
    // Never read: the pipe stays readable, which every wait below sees.
    (void)!::write(_stopPipe[1], &stop, 1);
    // The acceptor goes first because it is the one adding to _connections; after this the list
    // can no longer grow.
    _acceptor.join();
    {
        // Joining under the lock cannot deadlock, since connection threads never take this mutex.
        std::lock_guard<std::mutex> lock(_threadsMutex);
        for (std::thread& connection : _connections) connection.join();
    }
    ::close(_listener);
    ::close(_stopPipe[0]);
    ::close(_stopPipe[1]);
}

std::string LocalHttpServer::HostPort() const {
    return "127.0.0.1:" + std::to_string(_port);
}

std::string LocalHttpServer::BaseUrl() const {
    return "http://" + HostPort();
}

// Binds to port 0 to get a free number but never listens on it, then closes the socket and returns
// the number.
std::uint16_t LocalHttpServer::ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

void LocalHttpServer::Accept() {
    for (;;) {
        pollfd waits[2] = {{_listener, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        // Checked before the listener, so a connection still waiting when the server stops is not
        // taken.
        if (waits[1].revents != 0) return;
        if ((waits[0].revents & POLLIN) == 0) continue;
        const int connection = ::accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(_threadsMutex);
        // The descriptor is closed here after Serve returns by whichever path, so Serve must not
        // close it itself. Finished threads stay in the list until the destructor joins them.
        _connections.emplace_back([this, connection] {
            Serve(connection);
            ::close(connection);
        });
    }
}

// True once the server stops; returns early (false) when the client has closed or the time is up.
bool LocalHttpServer::WaitUntilStopped(int connection, std::chrono::milliseconds limit) const {
    // A negative limit means no time limit, and the deadline is then ignored. Otherwise the time
    // left is worked out anew each round, because a signal or bytes from the client can end a poll
    // early.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (limit.count() >= 0 && left.count() <= 0) return false;
        pollfd waits[2] = {{_stopPipe[0], POLLIN, 0}, {connection, POLLIN, 0}};
        const int timeout = limit.count() < 0 ? -1 : static_cast<int>(left.count());
        if (::poll(waits, 2, timeout) < 0) {
            if (errno == EINTR) continue;
            // A failed poll counts as a stop, so the caller gives up rather than carrying on.
            return true;
        }
        if (waits[0].revents != 0) return true;
        if (waits[1].revents != 0) {
            // Bytes the client still sends are read and dropped; left unread, they would make
            // every following poll return at once.
            char scratch[256];
            if (::recv(connection, scratch, sizeof scratch, 0) <= 0) return false;  // the client went away
        }
    }
}

void LocalHttpServer::Serve(int connection) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    LocalHttpRequest request;
    for (;;) {
        // The head is parsed once, when its blank line has arrived; later rounds only wait for the
        // body. The search covers all the data because the marker can be split between two reads.
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t lineStart = 0;
                std::size_t lineEnd = data.find("\r\n");
                const std::string requestLine = data.substr(0, lineEnd);
                const std::size_t firstSpace = requestLine.find(' ');
                const std::size_t secondSpace = requestLine.find(' ', firstSpace + 1);
                request._method = requestLine.substr(0, firstSpace);
                // For "GET /a?b=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6
                // characters from 4, "/a?b=1", which splits into path "/a" and query "b=1".
                request._target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
                const std::size_t question = request._target.find('?');
                request._path = request._target.substr(0, question);
                request._query = question == std::string::npos ? std::string() : request._target.substr(question + 1);
                lineStart = lineEnd + 2;
                // headerEnd is also where the last header line ends, so that line is still
                // included.
                while (lineStart < headerEnd) {
                    lineEnd = data.find("\r\n", lineStart);
                    const std::string line = data.substr(lineStart, lineEnd - lineStart);
                    const std::size_t colon = line.find(':');
                    if (colon != std::string::npos) {
                        std::string value = line.substr(colon + 1);
                        value.erase(0, value.find_first_not_of(' '));
                        request._headers.emplace_back(line.substr(0, colon), value);
                    }
                    lineStart = lineEnd + 2;
                }
                // Without this header the request is taken to have no body. A value that is not a
                // number closes the connection unanswered.
                const std::string length = request.Header("Content-Length");
                try {
                    contentLength = length.empty() ? 0 : static_cast<std::size_t>(std::stoull(length));
                } catch (const std::exception&) {
                    return;
                }
                if (contentLength > MAX_REQUEST_BYTES) return;
            }
        }
        // The 4 is the blank line itself: with headerEnd at 100 and a body of 20 bytes, 124 bytes
        // are needed.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        if (data.size() > MAX_REQUEST_BYTES) return;
        pollfd waits[2] = {{connection, POLLIN, 0}, {_stopPipe[0], POLLIN, 0}};
        if (::poll(waits, 2, -1) < 0 && errno != EINTR) return;
        if (waits[1].revents != 0) return;
        char buffer[16384];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    request._body = data.substr(headerEnd + 4, contentLength);
    // Counted once the request is complete and before the handler runs, so requests left hanging
    // or cut off count, while unfinished ones do not.
    ++_requestCount;

    // No lock is held here and connections run in parallel, so the handler must guard any state it
    // shares.
    const LocalHttpReply reply = _handler ? _handler(request) : LocalHttpReply::Text(404, "no handler");
    switch (reply._behaviour) {
        case LocalHttpReply::Behaviour::Hang: WaitUntilStopped(connection, std::chrono::milliseconds(-1)); return;
        case LocalHttpReply::Behaviour::CloseAtOnce: return;
        case LocalHttpReply::Behaviour::Answer:
        case LocalHttpReply::Behaviour::Trickle: break;
    }
    std::string head = "HTTP/1.1 " + std::to_string(reply._status) + " " + Reason(reply._status) + "\r\n";
    // A 204 reply has no body by definition, so it gets no type or length, and sending ends after
    // the head.
    if (reply._status != 204) {
        head += "Content-Type: " + reply._contentType + "\r\n";
        head += "Content-Length: " + std::to_string(reply._body.size()) + "\r\n";
    }
    for (const auto& [name, value] : reply._headers) head += name + ": " + value + "\r\n";
    if (!reply._location.empty()) head += "Location: " + reply._location + "\r\n";
    head += "Connection: close\r\n\r\n";
    if (!SendAll(connection, head.data(), head.size())) return;
    if (reply._status == 204) return;
    if (reply._behaviour == LocalHttpReply::Behaviour::Answer) {
        SendAll(connection, reply._body.data(), reply._body.size());
        return;
    }
    // The head has already announced the full length, so the client knows more is coming. A body
    // of 10 bytes in pieces of 4 goes out as 4, 4 and 2, with a pause after the first two only. A
    // server stop during a pause ends the reply there.
    for (std::size_t sent = 0; sent < reply._body.size(); sent += reply._trickleChunkBytes) {
        const std::size_t size = std::min(reply._trickleChunkBytes, reply._body.size() - sent);
        if (!SendAll(connection, reply._body.data() + sent, size)) return;
        if (sent + size < reply._body.size() && WaitUntilStopped(connection, reply._trickleDelay)) return;
    }
}

}  // namespace bramblewick

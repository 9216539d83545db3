#pragma once
// A small HTTP/1.1 server on loopback for tests: it answers with whatever its handler says, and can
// also misbehave on purpose (never answer, close at once, answer byte by byte) to show how clients
// cope with a broken backend. Every connection gets its own thread, so one hanging answer never
// holds up another; destruction ends them all.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bramblewick {

struct LocalHttpRequest {
    std::string _method;
    std::string _target;  // path and query as sent
    std::string _path;    // still encoded
    std::string _query;
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;

    // Case-insensitive; empty when absent.
    std::string Header(const std::string& name) const;
    // The decoded value of one query parameter; empty when absent.
    std::string QueryValue(const std::string& name) const;
};

struct LocalHttpReply {
    enum class Behaviour {
        Answer,       // status, headers, body, done
        Hang,         // read the request and never answer (until the client or the server gives up)
        CloseAtOnce,  // close the connection without a word
        Trickle,      // answer in small pieces with pauses between them
    };

    Behaviour _behaviour = Behaviour::Answer;
    int _status = 200;
    std::string _contentType = "application/json";
    // Header lines of its own after the usual ones, sent as they are.
    std::vector<std::pair<std::string, std::string>> _headers;
    std::string _body;
    // A redirect's target, sent as the Location header when not empty.
    std::string _location;
    std::size_t _trickleChunkBytes = 1;
    std::chrono::milliseconds _trickleDelay{0};

    static LocalHttpReply Json(int status, std::string body);
    static LocalHttpReply Text(int status, std::string body);
    static LocalHttpReply Html(int status, std::string body);
    // 302 Found to the address.
    static LocalHttpReply Redirect(std::string location);
    static LocalHttpReply Hang();
    static LocalHttpReply CloseAtOnce();
    static LocalHttpReply Trickle(int status, std::string body, std::size_t chunkBytes, std::chrono::milliseconds delay);
};

class LocalHttpServer {
public:
    using Handler = std::function<LocalHttpReply(const LocalHttpRequest&)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    std::uint16_t Port() const { return _port; }
    std::string HostPort() const;
    std::string BaseUrl() const;
    std::size_t RequestCount() const { return _requestCount.load(); }

    // A loopback port on which nobody listens: connecting to it is refused.
    static std::uint16_t ClosedPort();

private:
    void Accept();
    void Serve(int connection);
    bool WaitUntilStopped(int connection, std::chrono::milliseconds limit) const;

    Handler _handler;
    int _listener = -1;
    int _stopPipe[2] = {-1, -1};
    std::uint16_t _port = 0;
    std::atomic<std::size_t> _requestCount{0};
    std::mutex _threadsMutex;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

}  // namespace bramblewick

// The loopback listener: on 127.0.0.1 alone, on a free port, exactly one redirect, then closed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>

#include "platform/oauth/LoopbackRedirectListener.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Connects to 127.0.0.1:port; -1 when refused.
int Connect(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // The caller owns the descriptor and has to close it, as Exchange does.
    return fd;
}

// Sends the text and reads the answer to its end; empty when the connection is refused.
std::string Exchange(std::uint16_t port, const std::string& request) {
    const int fd = Connect(port);
    if (fd < 0) return {};
    (void)!::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string answer;
    char buffer[4096];
    // Reading goes on until the other side closes or resets the connection, so this relies on the
    // listener closing after its answer; a connection kept open would block here.
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    return answer;
}

// The empty line at the end closes the headers; without it the request would be incomplete.
std::string Get(std::uint16_t port, const std::string& target) {
    return Exchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
}

// The local address of the socket listening on this port, from the kernel's own table: "0100007F"
// is 127.0.0.1; empty when nothing listens on it.
std::string ListeningAddress(std::uint16_t port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line of the table holds the column headings.
    std::getline(table, line);
    char wanted[8];
    // The table writes ports as four uppercase hex digits, so port 8080 is looked up as "1F90".
    std::snprintf(wanted, sizeof wanted, "%04X", port);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        // State 0A is a listening socket. Asking for it leaves out connections that use the same
        // local port, including those still winding down after a close. A local field of
        // "0100007F:1F90" splits at the colon into address and port.
        if (state == "0A" && local.substr(local.find(':') + 1) == wanted) return local.substr(0, local.find(':'));
    }
    return {};
}

// Both listeners are alive together, so they cannot share a port. One bound to all interfaces
// would show up in the table as "00000000".
TEST(LoopbackRedirectListenerTest, ListensOn127001AloneOnAFreePortOfItsOwn) {
    LoopbackRedirectListener first;
    LoopbackRedirectListener second;
    EXPECT_NE(first.Port(), 0);
    EXPECT_NE(first.Port(), second.Port());
    EXPECT_EQ(first.RedirectUri(), "http://127.0.0.1:" + std::to_string(first.Port()) + "/");
    EXPECT_EQ(ListeningAddress(first.Port()), "0100007F");
    EXPECT_EQ(ListeningAddress(second.Port()), "0100007F");
}

TEST(LoopbackRedirectListenerTest, TakesExactlyOneRedirectAndStopsListening) {
    LoopbackRedirectListener listener;
    const std::uint16_t port = listener.Port();
    LoopbackRedirectListener::Redirect redirect;
    // The wait blocks, so it runs on a thread of its own while the test plays the browser. It
    // writes to redirect by reference; the future is declared last and is therefore destroyed
    // first, which joins the thread before the listener and redirect go.
    auto waiting = std::async(std::launch::async, [&] {
        return listener.WaitForRedirect(Clock::now() + 60s, "<p>back</p>", redirect);
    });
    // Other paths, other methods and oversized requests are not the redirect.
    EXPECT_NE(Get(port, "/favicon.ico").find("404"), std::string::npos);
    EXPECT_NE(Exchange(port, "POST /?code=x HTTP/1.1\r\nContent-Length: 0\r\n\r\n").find("404"), std::string::npos);
    // More bytes than the limit get no answer at all, only a closed connection, hence the empty
    // string instead of a 404.
    EXPECT_EQ(Exchange(port, "GET /?" + std::string(LoopbackRedirectListener::MAX_REQUEST_BYTES + 10, 'a') + " HTTP/1.1\r\n\r\n"), "");
    // A wait of zero seconds only asks for the status: none of the three requests has ended the
    // wait.
    EXPECT_EQ(waiting.wait_for(0s), std::future_status::timeout);

    const std::string answer = Get(port, "/?state=s%2Fx+1&code=4%2Fabc&code=second&scope=email");
    EXPECT_EQ(answer.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("Cache-Control: no-store"), std::string::npos);
    EXPECT_NE(answer.find("<p>back</p>"), std::string::npos);
    // get() waits for the thread to finish, so redirect may be read only from here on.
    ASSERT_EQ(waiting.get(), LoopbackRedirectListener::WaitResult::Redirected);
    // Both escapes are undone: %2F becomes a slash and the plus a space, so "s%2Fx+1" reads "s/x
    // 1".
    EXPECT_EQ(redirect.Value("state"), "s/x 1");
    // With a repeated name the first value counts; "second" is ignored.
    EXPECT_EQ(redirect.Value("code"), "4/abc");
    // A name that was not sent reads as an empty string.
    EXPECT_EQ(redirect.Value("error"), "");
    // Closed: nobody gets a second try at the port.
    EXPECT_FALSE(listener.IsListening());
    EXPECT_EQ(Connect(port), -1);
    EXPECT_EQ(ListeningAddress(port), "");
}

TEST(LoopbackRedirectListenerTest, ADeadlineOrACancelEndsTheWaitAndClosesIt) {
    {
        LoopbackRedirectListener listener;
        LoopbackRedirectListener::Redirect redirect;
        EXPECT_EQ(listener.WaitForRedirect(Clock::now() + 100ms, "", redirect), LoopbackRedirectListener::WaitResult::TimedOut);
        // Port() still tells the old number after the listener has closed, which is what makes
        // this probe possible.
        EXPECT_EQ(Connect(listener.Port()), -1);
    }
    {
        LoopbackRedirectListener listener;
        LoopbackRedirectListener::Redirect redirect;
        // Cancel may run before or after the thread has entered the wait, and both orders must end
        // as Cancelled. The deadline of ten minutes rules out that the wait ends by itself.
        auto waiting = std::async(std::launch::async, [&] { return listener.WaitForRedirect(Clock::now() + 600s, "", redirect); });
        listener.Cancel();
        EXPECT_EQ(waiting.get(), LoopbackRedirectListener::WaitResult::Cancelled);
        EXPECT_EQ(Connect(listener.Port()), -1);
    }
}

}  // namespace
}  // namespace bramblewick

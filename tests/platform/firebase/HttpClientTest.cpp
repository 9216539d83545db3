// The HTTP layer against a local server that answers, refuses, hangs, breaks off or trickles.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/net/HttpClient.h"
#include "platform/net/PendingCalls.h"
#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;

// Only the two time-outs are set here; method, headers, body and size limit keep the defaults of
// HttpRequest, so each test changes just the fields it is about.
HttpRequest Get(const std::string& url, std::chrono::milliseconds total = 30000ms) {
    HttpRequest request;
    request._url = url;
    request._timeouts._connect = 5000ms;
    request._timeouts._total = total;
    return request;
}

TEST(HttpClient, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    // The handler echoes what it received as one space-separated string, so a single comparison of
    // the body covers method, target with its query, both headers and the body. Answering 201 also
    // shows that success is not tied to 200.
    LocalHttpServer server([](const LocalHttpRequest& request) {
        return LocalHttpReply::Json(201, request._method + " " + request._target + " " + request.Header("X-Test") + " " +
                                             request.Header("Content-Type") + " " + request._body);
    });
    HttpClient http;
    HttpRequest request = Get(server.BaseUrl() + "/a/b?c=d");
    request._method = HttpMethod::Put;
    request._headers = {{"X-Test", "yes"}, {"Content-Type", "application/json"}};
    request._body = R"({"v":1})";
    const HttpResponse response = http.Perform(request);
    ASSERT_TRUE(response.IsSuccess()) << response._errorText;
    EXPECT_EQ(response._status, 201);
    EXPECT_EQ(response._body, R"(PUT /a/b?c=d yes application/json {"v":1})");
}

struct FaultCase {
    const char* _name;
    LocalHttpReply _reply;
    HttpTransportError _expected;
    // Expected to be 0 in the rows where the transport fails. An HTTP error such as 500 is a
    // complete answer, so it goes with HttpTransportError::None and keeps its status.
    long _status;
};

TEST(HttpClient, EveryFaultEndsWithOneClearOutcome) {
    // 300 bytes sent 10 at a time, 5 ms apart, take roughly 150 ms, against a total limit of 30 s.
    const std::string slowBody(300, 's');
    const std::vector<FaultCase> cases = {
        {"server error", LocalHttpReply::Json(500, R"({"error":"boom"})"), HttpTransportError::None, 500},
        {"hang", LocalHttpReply::Hang(), HttpTransportError::TimedOut, 0},
        {"broken off", LocalHttpReply::CloseAtOnce(), HttpTransportError::Failed, 0},
        // Slow but steady: well inside the total time-out, so it must arrive whole.
        {"slow", LocalHttpReply::Trickle(200, slowBody, 10, 5ms), HttpTransportError::None, 200},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault._name);
        // Each row gets its own server and client, so a hanging or broken connection cannot carry
        // over into the next case.
        LocalHttpServer server([&](const LocalHttpRequest&) { return fault._reply; });
        HttpClient http;
        // The hang row gets 700 ms so that it ends soon; the others keep 30 s, so a loaded machine
        // cannot turn their outcome into TimedOut.
        const auto total = fault._expected == HttpTransportError::TimedOut ? 700ms : 30000ms;
        const HttpResponse response = http.Perform(Get(server.BaseUrl() + "/x", total));
        EXPECT_EQ(response._transportError, fault._expected) << response._errorText;
        EXPECT_EQ(response._status, fault._status);
        // The 500 row also ends with None but has another body, so the status narrows this check
        // to the trickled row.
        if (fault._expected == HttpTransportError::None && fault._status == 200) {
            EXPECT_EQ(response._body, slowBody);
        }
        if (fault._expected != HttpTransportError::None) {
            EXPECT_FALSE(response._errorText.empty());
        }
    }
}

TEST(HttpClient, RefusedConnectionNeverMentionsTheUrlQuery) {
    HttpClient http;
    // The key and the token sit in the query, so an error text quoting the URL would carry them
    // into any log that prints it. Both values contain SECRET, which lets one search below cover
    // the two.
    const std::string url =
        "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/v1/token?key=SECRET-KEY&auth=SECRET-TOKEN";
    const HttpResponse response = http.Perform(Get(url));
    EXPECT_EQ(response._transportError, HttpTransportError::CouldNotConnect);
    EXPECT_EQ(response._errorText.find("SECRET"), std::string::npos) << response._errorText;
}

TEST(HttpClient, HeadersWithLineBreaksAreNeverSent) {
    // Perform blocks this thread until the server has answered, so the handler has to run on
    // another one; hence the atomic. It is declared before the server, whose handler refers to it,
    // and so outlives it.
    std::atomic<int> received{0};
    LocalHttpServer server([&](const LocalHttpRequest&) {
        ++received;
        return LocalHttpReply::Json(200, "{}");
    });
    HttpClient http;
    // On the wire a line break ends a header, so the rest of the text would be read as a header of
    // its own, here X-Injected. The rows try CRLF and a bare LF in the value, CRLF in the name,
    // and an empty name.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"Authorization", "Bearer abc\r\nX-Injected: yes"},
        {"Authorization", "Bearer abc\nX-Injected: yes"},
        {"X-Test\r\nX-Injected", "yes"},
        {"X-Injected: yes\r\nX-Test", "yes"},
        {"", "yes"},
    };
    for (const auto& [name, value] : bad) {
        HttpRequest request = Get(server.BaseUrl() + "/x");
        request._headers = {{name, value}};
        const HttpResponse response = http.Perform(request);
        EXPECT_EQ(response._transportError, HttpTransportError::Failed) << name;
        // The refusal may say what was wrong but must not quote the value, which for Authorization
        // is a credential.
        EXPECT_EQ(response._errorText.find("abc"), std::string::npos) << response._errorText;
    }
    // Counting on the server's side shows that the client itself refused the requests, rather than
    // the server turning them down.
    EXPECT_EQ(received.load(), 0);
    // The same client must still work after five refusals. This request reaching the server also
    // proves that the zero above was not caused by an unreachable server.
    HttpRequest fine = Get(server.BaseUrl() + "/x");
    fine._headers = {{"Authorization", "Bearer abc.def-ghi"}};
    EXPECT_TRUE(http.Perform(fine).IsSuccess());
    EXPECT_EQ(received.load(), 1);
}

TEST(HttpClient, ConnectTimeOutEndsAConnectionThatIsNeverAccepted) {
    // A listener with a full accept queue drops new connection attempts, so the connect itself hangs.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Nothing ever calls accept on this socket, so a connection that enters the queue stays there.
    // Linux still admits a connection with a backlog of 0, which is why fillers are needed.
    ASSERT_EQ(::listen(listener, 0), 0);
    // The port was left at 0, so bind picked a free one; this writes it back into address for the
    // fillers and for the URL below.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    std::vector<int> fillers;
    for (int i = 0; i < 4; ++i) {
        // Non-blocking, because a blocking connect to the full queue would hang the test itself.
        // The result of connect is not checked: a filler may be connected or still pending.
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(filler);
    }
    // Gives the fillers' handshakes time to occupy the queue before the client makes its own
    // attempt.
    std::this_thread::sleep_for(200ms);

    HttpClient http;
    HttpRequest request = Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/");
    request._timeouts._connect = 300ms;
    // Either limit would end in a time-out, so they are set far apart, 300 ms against 120 s, and
    // the elapsed time tells which one fired.
    request._timeouts._total = 120000ms;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse response = http.Perform(request);
    // Only that the connect time-out, not the two-minute total, ended it; no speed is asserted.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 60s);
    EXPECT_EQ(response._transportError, HttpTransportError::TimedOut) << response._errorText;

    // The fillers stay open until the request is over, since they are what keeps the queue full.
    for (const int filler : fillers) ::close(filler);
    ::close(listener);
}

TEST(HttpClient, SizeLimitHoldsForSuccessfulAnswersOnly) {
    // Two bodies one byte apart pin the edge: 1024 bytes still pass a limit of 1024, 1025 do not.
    const std::string exact(1024, 'x');
    const std::string over(1025, 'x');
    LocalHttpServer server([&](const LocalHttpRequest& request) {
        if (request._path == "/exact") return LocalHttpReply::Text(200, exact);
        if (request._path == "/over") return LocalHttpReply::Text(200, over);
        // 4 MiB is 4096 times the limit. The test expects an empty body with the error, not the
        // first 1024 bytes, so a caller cannot mistake a cut-off answer for a whole one.
        if (request._path == "/huge") return LocalHttpReply::Trickle(200, std::string(4 << 20, 'h'), 64 * 1024, 0ms);
        return LocalHttpReply::Text(404, std::string(2000, 'e'));
    });
    HttpClient http;
    auto limited = [&](const std::string& path) {
        HttpRequest request = Get(server.BaseUrl() + path);
        request._maxResponseBytes = 1024;
        return http.Perform(request);
    };
    const HttpResponse atLimit = limited("/exact");
    ASSERT_TRUE(atLimit.IsSuccess()) << atLimit._errorText;
    EXPECT_EQ(atLimit._body, exact);
    EXPECT_EQ(limited("/over")._transportError, HttpTransportError::ResponseTooLarge);
    const HttpResponse huge = limited("/huge");
    EXPECT_EQ(huge._transportError, HttpTransportError::ResponseTooLarge);
    EXPECT_TRUE(huge._body.empty());
    // A larger error page is still an answer with its status, not a size failure.
    const HttpResponse missing = limited("/missing");
    EXPECT_EQ(missing._transportError, HttpTransportError::None);
    EXPECT_EQ(missing._status, 404);
}

TEST(HttpClient, EveryAnswerIsBoundedEvenWhenTheRequestSetsNoLimit) {
    LocalHttpServer server([](const LocalHttpRequest& request) {
        // Exactly the default limit, which must still pass; the 8 MiB body below has to stay
        // larger than DEFAULT_BODY_LIMIT for this test to mean anything.
        if (request._path == "/small") return LocalHttpReply::Text(200, std::string(HttpRequest::DEFAULT_BODY_LIMIT, 's'));
        if (request._path == "/huge") return LocalHttpReply::Trickle(200, std::string(8 << 20, 'h'), 64 * 1024, 0ms);
        LocalHttpReply flood = LocalHttpReply::Text(200, "{}");
        // 4000 values of 60 bytes make at least 240000 bytes of headers around a two-byte body, so
        // here the headers alone can cause the size failure.
        for (int i = 0; i < 4000; ++i) flood._headers.emplace_back("X-Filler-" + std::to_string(i), std::string(60, 'f'));
        return flood;
    });
    HttpClient http;
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Delete, HttpMethod::Post, HttpMethod::Put}) {
        SCOPED_TRACE(ToString(method));
        const auto send = [&](const std::string& path) {
            HttpRequest request = Get(server.BaseUrl() + path);
            request._method = method;
            return http.Perform(request);
        };
        const HttpResponse small = send("/small");
        ASSERT_TRUE(small.IsSuccess()) << small._errorText;
        EXPECT_EQ(small._body.size(), HttpRequest::DEFAULT_BODY_LIMIT);
        const HttpResponse huge = send("/huge");
        EXPECT_EQ(huge._transportError, HttpTransportError::ResponseTooLarge) << huge._errorText;
        EXPECT_TRUE(huge._body.empty());
        const HttpResponse flood = send("/flood");
        EXPECT_EQ(flood._transportError, HttpTransportError::ResponseTooLarge) << flood._errorText;
        // Too large a body and too many headers share one error code, so the text is what tells
        // them apart.
        EXPECT_NE(flood._errorText.find("headers"), std::string::npos) << flood._errorText;
    }
}

TEST(HttpClient, DestroyingTheClientCancelsTransfersInFlight) {
    LocalHttpServer server([](const LocalHttpRequest&) { return LocalHttpReply::Hang(); });
    // Held outside the block, so the slot outlives the client and can be read after its
    // destruction.
    std::shared_ptr<ResultSlot<HttpResponse>> slot;
    {
        HttpClient http;
        slot = http.Send(Get(server.BaseUrl() + "/hang", 600000ms));
        // Leaves the block only once the request has reached the server, so the transfer really is
        // in flight. The limit of 600 s keeps a time-out from ending it first.
        ASSERT_TRUE(PumpUntil([&] { return server.RequestCount() > 0; }, {}));
    }
    // There is no waiting here: the cancelled result must already be in the slot when the client's
    // destructor returns.
    auto response = slot->TryTake();
    ASSERT_TRUE(response.has_value());
    EXPECT_EQ(response->_transportError, HttpTransportError::Cancelled);
}

TEST(ResultSlot, HandsOverOneCompleteResultExactlyOnce) {
    struct Big {
        std::vector<int> _values;
        std::string _text;
    };
    for (int round = 0; round < 200; ++round) {
        ResultSlot<Big> slot;
        std::thread worker([&] {
            Big big;
            // All 1000 values equal the round number, so a result that is half filled or left from
            // another round shows up in the checks below.
            big._values.assign(1000, round);
            big._text = std::string(100, 'r');
            slot.Publish(std::move(big));
            // A second result must be dropped whether it comes before or after the take. The size
            // of 1000 shows that the first was kept, and the last TryTake, after the join, that
            // the slot was not refilled.
            slot.Publish(Big{{-1}, "second"});
        });
        std::optional<Big> taken;
        while (!(taken = slot.TryTake())) std::this_thread::yield();
        worker.join();
        ASSERT_EQ(taken->_values.size(), 1000u);
        EXPECT_EQ(taken->_values.back(), round);
        EXPECT_EQ(taken->_text.size(), 100u);
        EXPECT_FALSE(slot.TryTake().has_value());
    }
}

TEST(PendingCalls, ManyConcurrentRequestsAreEachAnsweredOnceOnTheCallingThread) {
    LocalHttpServer server([](const LocalHttpRequest& request) { return LocalHttpReply::Text(200, request._path); });
    HttpClient http;
    PendingCalls<HttpResponse> calls;
    const auto frameThread = std::this_thread::get_id();
    constexpr int COUNT = 40;
    std::vector<int> answered(COUNT, 0);
    std::atomic<bool> wrongThread{false};
    for (int i = 0; i < COUNT; ++i) {
        calls.Add(http.Send(Get(server.BaseUrl() + "/" + std::to_string(i))), [&, i](HttpResponse&& response) {
            if (std::this_thread::get_id() != frameThread) wrongThread = true;
            // The server echoes the path, so an answer counts only if it reached the handler of
            // its own request; swapped answers would leave some entries at 0.
            if (response._body == "/" + std::to_string(i)) ++answered[static_cast<std::size_t>(i)];
            // A handler may start the next call; it is answered in a later update.
            if (i == 0) calls.Add(http.Send(Get(server.BaseUrl() + "/again")), [&](HttpResponse&&) { ++answered[0]; });
        });
    }
    // The follow-up call is added during Update, before done() is looked at again, so the loop
    // cannot end without it. That is why entry 0 reaches 2 and the others 1.
    ASSERT_TRUE(PumpUntil([&] { return calls.Count() == 0; }, {[&] { calls.Update(); }}));
    EXPECT_FALSE(wrongThread);
    EXPECT_EQ(answered[0], 2);
    for (int i = 1; i < COUNT; ++i) EXPECT_EQ(answered[static_cast<std::size_t>(i)], 1) << i;
}

TEST(PendingCalls, AnAnsweredCallWaitsForTheNextUpdate) {
    PendingCalls<int> calls;
    int got = 0;
    calls.AddAnswered(7, [&](int&& value) { got = value; });
    EXPECT_EQ(got, 0);
    calls.Update();
    EXPECT_EQ(got, 7);
    // A further update must not find the call still waiting; the count is checked after it.
    calls.Update();
    EXPECT_EQ(calls.Count(), 0u);
}

}  // namespace
}  // namespace bramblewick

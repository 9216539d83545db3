// Which addresses the game sends requests to. Emulator hosts and plain-HTTP database URLs carry the
// player's password and tokens unencrypted, so they must name this machine in a form that every
// URL reader reads alike; disguised forms are refused before anything is sent.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/platform/firebase/OnlineTestSupport.h"
#include "platform/firebase/FirebaseAuthClient.h"
#include "platform/net/Endpoint.h"
#include "platform/net/HttpClient.h"
#include "tools/emulators/harness/LocalHttpServer.h"

namespace bramblewick {
namespace {

// A text and whether it must be accepted; used for emulator hosts and for database URLs alike.
struct HostCase {
    std::string _text;
    bool _accepted;
};

// Emulator hosts: "host[:port]" on this machine, exactly.
std::vector<HostCase> EmulatorHostCases() {
    return {
        {"127.0.0.1:9099", true},
        {"localhost:9199", true},
        {"[::1]:9000", true},
        {"127.1.2.3", true},
        {"localhost", true},
        {"[::1]", true},
        {"127.255.255.255:65535", true},
        {"127.0.0.1:1", true},
        // User info: curl connects to whatever follows the last '@'.
        {"localhost:1@evil.example:9099", false},
        {"localhost:1@127.0.0.1:9099", false},
        {"localhost@evil.example", false},
        {"user:pass@127.0.0.1:9099", false},
        {"127.0.0.1:9099@evil.example", false},
        {"127.0.0.1\\@evil.example:9099", false},
        // Anything after the host and port.
        {"127.0.0.1:9099/path", false},
        {"127.0.0.1:9099/", false},
        {"127.0.0.1:9099?q=1", false},
        {"127.0.0.1:9099#fragment", false},
        {"http://127.0.0.1:9099", false},
        {"127.0.0.1:9099:1", false},
        // Ports: 1 to 65535 in plain digits.
        {"127.0.0.1:0", false},
        {"127.0.0.1:65536", false},
        {"127.0.0.1:99999999999", false},
        {"127.0.0.1:099", false},
        {"127.0.0.1:+99", false},
        {"127.0.0.1:-1", false},
        {"127.0.0.1:", false},
        {"127.0.0.1:9o99", false},
        // Spaces, line breaks, control bytes, escapes.
        {" 127.0.0.1:9099", false},
        {"127.0.0.1 :9099", false},
        {"127.0.0.1:9099 ", false},
        {"127.0.0.1:9099\n", false},
        {std::string("127.0.0.1\0.evil.example", 23), false},
        {"%6Cocalhost:9099", false},
        {"localhost%2F@evil.example", false},
        // Loopback in spellings that only some readers share.
        {"127.1", false},
        {"127.0.0.01", false},
        {"0177.0.0.1", false},
        {"0x7f.0.0.1", false},
        {"2130706433", false},
        {"127.0.0.256", false},
        {"127.0.0.1.", false},
        {"LOCALHOST", false},
        {"localhost.", false},
        {"emu.localhost", false},
        {"[0:0:0:0:0:0:0:1]", false},
        {"[::ffff:127.0.0.1]", false},
        {"[::1%lo]", false},
        {"[::1", false},
        {"::1", false},
        {"::1:9000", false},
        {"[::1]9000", false},
        {"[::1]:", false},
        // Other machines.
        {"localhost.evil.example:80", false},
        {"127.0.0.1.evil.example", false},
        {"128.0.0.1", false},
        {"192.168.1.20:9099", false},
        {"10.0.0.5:9099", false},
        {"emulators.example.com:9099", false},
        {"firebasestorage.googleapis.com", false},
        {"127.0.0:9099", false},
        {"", false},
    };
}

TEST(Endpoint, EmulatorHostsAreThisMachineWrittenExactly) {
    for (const HostCase& c : EmulatorHostCases()) {
        // PrintToString shows line breaks and zero bytes as escapes, so a failing row can be
        // recognised in the output.
        SCOPED_TRACE(::testing::PrintToString(c._text));
        EXPECT_EQ(IsLoopbackHostPort(c._text), c._accepted);
    }
}

TEST(Endpoint, HostAndPortAreReadWhole) {
    const auto v4 = ParseHostPort("127.0.0.1:9099");
    ASSERT_TRUE(v4.has_value());
    EXPECT_EQ(v4->_host, "127.0.0.1");
    EXPECT_EQ(v4->_port, 9099);
    // The brackets belong to the URL form only: _host holds the bare address, and UrlHostText puts
    // them back where a port may follow.
    const auto v6 = ParseHostPort("[::1]:65535");
    ASSERT_TRUE(v6.has_value());
    EXPECT_EQ(v6->_host, "::1");
    EXPECT_TRUE(v6->_isIpv6);
    EXPECT_EQ(v6->UrlHostText(), "[::1]");
    EXPECT_EQ(v6->_port, 65535);
    const auto name = ParseHostPort("game-1.europe-west1.firebasedatabase.app");
    // Parsing is wider than the loopback check: a remote name is well formed, and a port that was
    // not given stays empty instead of getting a default.
    ASSERT_TRUE(name.has_value());
    EXPECT_FALSE(name->_port.has_value());
    // One fault per row: a label starting with a hyphen, one ending with a hyphen, an empty label,
    // an underscore, and a letter outside ASCII.
    for (const char* refused : {"-game.example", "game-.example", "game..example", "gam_e.example", "g\xC3\xA9.example"}) {
        EXPECT_FALSE(ParseHostPort(refused).has_value()) << refused;
    }
    // The bare host names that the reachability check is handed (UrlHost drops the brackets).
    for (const char* host : {"127.0.0.1", "127.3.4.5", "localhost", "::1", "[::1]"}) EXPECT_TRUE(IsLoopbackHost(host)) << host;
    // This check takes a host without a port, which is why the bare ::1 passes above although
    // IsLoopbackHostPort refuses it. Capitals and names below localhost are refused by both.
    for (const char* host : {"128.0.0.1", "10.0.0.1", "example.com", "::2", "LOCALHOST", "emu.localhost", ""}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

TEST(Endpoint, ConfiguredAddressesTheClientsWouldUseAreCheckedAsAWhole) {
    // Every emulator host in each of the three places, and the database URL.
    for (const HostCase& c : EmulatorHostCases()) {
        // The pointer to member lets one loop body fill each of the three host fields in turn.
        for (std::string FirebaseConfig::*member : {&FirebaseConfig::_authEmulatorHost, &FirebaseConfig::_storageEmulatorHost,
                                                    &FirebaseConfig::_databaseEmulatorHost}) {
            if (c._text.empty()) continue;  // empty means "not used"
            SCOPED_TRACE(::testing::PrintToString(c._text));
            // A fresh configuration each time leaves the other addresses unset, so the verdict can
            // only come from the field under test.
            FirebaseConfig config;
            config.*member = c._text;
            EXPECT_EQ(config.EndpointProblem().empty(), c._accepted) << config.EndpointProblem();
        }
    }
    // The scheme decides how far an address may reach: https, or no scheme at all, may name a
    // remote host, while http is accepted for this machine only. A single closing slash is
    // allowed, but a path, query, fragment or user info is not.
    const HostCase databaseUrls[] = {
        {"https://game.firebaseio.com", true},
        {"https://game-1.europe-west1.firebasedatabase.app/", true},
        {"game.firebaseio.com", true},
        {"https://game.firebaseio.com:443", true},
        {"http://127.0.0.1:9000", true},
        {"http://localhost:9000/", true},
        {"http://[::1]:9000", true},
        {"http://game.firebaseio.com", false},
        {"http://localhost:1@evil.example:9000", false},
        {"http://localhost:1@127.0.0.1:9000", false},
        {"https://user@game.firebaseio.com", false},
        {"https://game.firebaseio.com@evil.example", false},
        {"http://127.0.0.1:9000/path", false},
        {"https://game.firebaseio.com/path", false},
        {"https://game.firebaseio.com?x=1", false},
        {"http://127.0.0.1:9000#f", false},
        {"https://game.firebaseio.com\\@evil.example", false},
        {"https://game.firebaseio.com ", false},
        {"https://game.firebaseio.com:0", false},
        {"HTTP://127.0.0.1:9000", false},
        {"ftp://127.0.0.1", false},
        {"file:///etc/passwd", false},
        {"http://127.1:9000", false},
        {"http://%6Cocalhost:9000", false},
        {"http://[::1%25lo]:9000", false},
    };
    for (const HostCase& c : databaseUrls) {
        SCOPED_TRACE(c._text);
        FirebaseConfig config;
        config._databaseUrl = c._text;
        // EndpointProblem gives an empty text when nothing is wrong, so empty has to match
        // accepted; otherwise its text explains the failure.
        EXPECT_EQ(config.EndpointProblem().empty(), c._accepted) << config.EndpointProblem();
    }
}

TEST(Endpoint, TheHttpLayerSendsNothingToADisguisedOrPlainRemoteAddress) {
    // Atomic, because the server has to answer while this thread is still waiting inside Perform.
    std::atomic<int> received{0};
    LocalHttpServer server([&](const LocalHttpRequest&) {
        ++received;
        return LocalHttpReply::Json(200, "{}");
    });
    const std::string port = std::to_string(server.Port());
    HttpClient http;
    const std::string refused[] = {
        // curl reads "localhost:1" as user info and connects to the server after the '@'.
        "http://localhost:1@127.0.0.1:" + port + "/x",
        "http://u@127.0.0.1:" + port + "/x",
        "http://127.0.0.1:" + port + "\\@evil.example/x",
        "http://127.0.0.1:" + port + "/x#fragment",
        "http://127.0.0.1:" + port + "/a b",
        "http://127.1:" + port + "/x",
        "HTTP://127.0.0.1:" + port + "/x",
        "ftp://127.0.0.1:" + port + "/x",
        // Plain HTTP away from this machine: refused before any connection is tried.
        "http://192.0.2.1:" + port + "/x",
        "http://example.com/x",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        HttpRequest request;
        request._url = url;
        const HttpResponse response = http.Perform(request);
        // A refusal uses the same transport error as other failures, so the text is checked as
        // well to tell it from a connection that was tried and failed.
        EXPECT_EQ(response._transportError, HttpTransportError::Failed);
        EXPECT_NE(response._errorText.find("refused"), std::string::npos) << response._errorText;
        // The message never repeats the address, which may carry a key or a token.
        EXPECT_EQ(response._errorText.find("127.0.0.1"), std::string::npos) << response._errorText;
    }
    EXPECT_EQ(received.load(), 0);

    // Two ordinary requests must still get through. Without them a server that cannot be reached
    // at all would also leave the count at zero.
    HttpRequest fine;
    fine._url = server.BaseUrl() + "/a/b?c=%20d&key=x";
    EXPECT_TRUE(http.Perform(fine).IsSuccess());
    fine._url = "http://localhost:" + port + "/x";
    EXPECT_TRUE(http.Perform(fine).IsSuccess());
    // The count is exactly the two good requests, so none of the refused ones arrived late either.
    EXPECT_EQ(received.load(), 2);
}

TEST(Endpoint, ADisguisedAuthEmulatorHostNeverReceivesThePassword) {
    // The server stands for the other host that the disguised address leads to.
    std::atomic<int> received{0};
    LocalHttpServer other([&](const LocalHttpRequest&) {
        ++received;
        // A believable answer from the sign-in service: if the request did arrive, the client
        // would still finish with an error, so only the count below can tell the difference.
        return LocalHttpReply::Json(400, R"({"error":{"code":400,"message":"EMAIL_NOT_FOUND"}})");
    });
    FirebaseConfig config = LocalServerConfig(other.HostPort(), TotalTimeoutFor(false));
    // Read as a URL, localhost:1 is user info and the real target is the server after the last @.
    // The rest of the configuration stays usable, which leaves this field as the sole reason to
    // refuse.
    config._authEmulatorHost = "localhost:1@" + other.HostPort();
    ASSERT_FALSE(config.EndpointProblem().empty());
    HttpClient http;
    FirebaseAuthClient auth(config, http);
    std::optional<AuthError> error;
    auth.SignInWithEmailAndPassword("ann@example.com", "secret-password", [&](const AuthError& e) { error = e; });
    // The refusal is delivered through the callback while Update is pumped, like other answers, so
    // a caller needs no separate path for a bad configuration.
    ASSERT_TRUE(PumpUntil([&] { return error.has_value(); }, {[&] { auth.Update(); }}));
    EXPECT_FALSE(error->IsNone());
    EXPECT_EQ(received.load(), 0);
}

}  // namespace
}  // namespace bramblewick

// One sign-in through the loopback authorization against the stand-in of Google's endpoints, with a
// browser that visits what it is given: what the browser sees, what the token endpoint gets, and how
// each way of ending comes out.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"
#include "platform/oauth/LoopbackAuthorization.h"
#include "platform/oauth/OAuthSecrets.h"
#include "tools/emulators/harness/FakeGoogleOAuth.h"

namespace bramblewick {
namespace {

using namespace std::chrono_literals;
using Outcome = OAuthResult::Outcome;

// Each test arranges the fake endpoints and the fake browser, starts a LoopbackAuthorization built
// from the fixture's client, and polls it until a result comes out. The checks then compare
// several views of the same sign-in: the URL the browser was given, the form fields the token
// endpoint recorded, and the result with its token. The port is read after Start and probed once
// the sign-in has ended, because a finished sign-in must leave nothing listening. Sign-ins within
// one test share the fake endpoints, so recorded token requests add up and are read by index or by
// difference.
constexpr const char* CLIENT_ID = "1234-desktop.apps.googleusercontent.com";
constexpr const char* CLIENT_SECRET = "not-so-secret";

// Probes with a real connection and closes it at once without sending a byte. True means connect
// failed, for whatever reason. When something listens, the probe itself becomes one connection
// that the listener has to cope with.
bool Refused(std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    const bool refused = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    ::close(fd);
    return refused;
}

std::string QueryValue(const std::string& url, const std::string& name) {
    const std::string query = url.substr(url.find('?') + 1);
    std::size_t start = 0;
    while (start < query.size()) {
        // After the last '&' find gives npos; clamping it to the size keeps end + 1 from wrapping
        // to zero, so the loop ends.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (pair.substr(0, equals) == name) return UrlDecodeComponent(pair.substr(equals + 1), true);
        start = end + 1;
    }
    return {};
}

class LoopbackAuthorizationTest : public ::testing::Test {
protected:
    // The endpoints are asked from the running fake, so they fit wherever it listens. The long
    // default timeout keeps slow machines from ending a sign-in early; only the case about timing
    // out passes a short one.
    OAuthClient Client(std::chrono::seconds timeout = 60s) const {
        OAuthClient client;
        client._clientId = CLIENT_ID;
        client._clientSecret = CLIENT_SECRET;
        client._authorizationEndpoint = google.AuthorizationEndpoint();
        client._tokenEndpoint = google.TokenEndpoint();
        client._timeout = timeout;
        return client;
    }
    // The opener captures the fixture, so an authorization must not outlive it; the tests keep
    // theirs as locals.
    BrowserOpener Browser() {
        return [this](const std::string& url, std::function<void()> onFailed) { return browser.Open(url, std::move(onFailed)); };
    }
    // Polls until the sign-in ends, as the frame loop does; a sign-in that never ends fails.
    OAuthResult Run(LoopbackAuthorization& authorization) {
        // 60000 rounds of at least 1 ms make at least 60 seconds, as long as the client's default
        // timeout.
        for (int i = 0; i < 60000; ++i) {
            if (std::optional<OAuthResult> result = authorization.Poll()) {
                // A result is handed out once; the next Poll must come back empty.
                EXPECT_FALSE(authorization.Poll().has_value()) << "a second result";
                return *result;
            }
            std::this_thread::sleep_for(1ms);
        }
        ADD_FAILURE() << "the sign-in never ended";
        return {};
    }

    // Members are destroyed in reverse order, so the HTTP client and the browser go away while the
    // endpoints they talk to still exist.
    FakeGoogleOAuth google{CLIENT_ID, CLIENT_SECRET};
    FakeBrowser browser;
    HttpClient http{1};
};

TEST_F(LoopbackAuthorizationTest, TheBrowserSeesTheChallengeAndOnlyTheTokenEndpointTheVerifier) {
    google.PickAccount("gina@example.com");
    LoopbackAuthorization authorization(Client(), http, Browser());
    authorization.Start();
    const std::uint16_t port = authorization.GetRedirectPort();
    ASSERT_NE(port, 0);
    const OAuthResult result = Run(authorization);
    ASSERT_EQ(result._outcome, Outcome::SignedIn) << result._detail;
    EXPECT_EQ(result._idToken, FakeGoogleOAuth::IdentityToken("google.com:gina@example.com", std::string("gina@example.com")));

    ASSERT_EQ(browser.OpenedUrls().size(), 1u);
    const std::string url = browser.OpenedUrls().front();
    EXPECT_EQ(url, authorization.GetAuthorizationUrl());
    // Searching backwards from position 0 can only match at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(url.rfind(google.AuthorizationEndpoint() + "?", 0), 0u);
    EXPECT_EQ(QueryValue(url, "response_type"), "code");
    EXPECT_EQ(QueryValue(url, "client_id"), CLIENT_ID);
    EXPECT_EQ(QueryValue(url, "redirect_uri"), "http://127.0.0.1:" + std::to_string(port) + "/");
    EXPECT_EQ(QueryValue(url, "code_challenge_method"), "S256");
    // 32 random bytes are 256 bits, and at 6 bits a character without padding they take 43
    // characters.
    EXPECT_EQ(QueryValue(url, "state").size(), 43u);
    EXPECT_EQ(url.find(CLIENT_SECRET), std::string::npos);

    const auto tokens = google.TokenRequests();
    ASSERT_EQ(tokens.size(), 1u);
    const std::string verifier = tokens[0].at("code_verifier");
    EXPECT_EQ(verifier.size(), 43u);
    // This ties the two legs together: the URL carried only the hash, and the verifier sent later
    // must produce exactly that hash.
    EXPECT_EQ(OAuthSecrets::PkceChallenge(verifier), QueryValue(url, "code_challenge"));
    EXPECT_EQ(url.find(verifier), std::string::npos);
    EXPECT_EQ(tokens[0].at("client_secret"), CLIENT_SECRET);
    // OAuth wants the redirect address of the token request to be identical to the one in the
    // authorization request, port included.
    EXPECT_EQ(tokens[0].at("redirect_uri"), QueryValue(url, "redirect_uri"));
    EXPECT_EQ(google.TokensIssued(), 1);

    // The browser came back to the game's page; the listener is gone.
    browser.WaitForVisits();
    EXPECT_EQ(browser.LastStatus(), 200);
    EXPECT_NE(browser.LastPage().find("return to the game"), std::string::npos);
    EXPECT_TRUE(Refused(port));

    // A second sign-in has secrets of its own.
    LoopbackAuthorization again(Client(), http, Browser());
    again.Start();
    ASSERT_EQ(Run(again)._outcome, Outcome::SignedIn);
    EXPECT_NE(QueryValue(again.GetAuthorizationUrl(), "state"), QueryValue(url, "state"));
    // Index 0 is the first sign-in's request and index 1 the second's, since both went to the same
    // fake.
    EXPECT_NE(google.TokenRequests().at(1).at("code_verifier"), verifier);
}

// Each row disturbs one thing and names the outcome and how many token requests it may cause. Only
// the refused code gets as far as the token endpoint; the other endings come before there is a
// code to exchange.
TEST_F(LoopbackAuthorizationTest, EveryOtherEndingHasItsOutcomeAndNoToken) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::chrono::seconds timeout;
        Outcome outcome;
        int tokenRequests;
    };
    const Case cases[] = {
        {"the player backs out on the page", [this] { google.PickAccount(std::nullopt); }, 60s, Outcome::Cancelled, 0},
        {"the token endpoint refuses the code", [this] { google.RefuseTokens(true); }, 60s, Outcome::Refused, 1},
        {"no browser can show the page", [this] { browser.SetNoBrowser(true); }, 60s, Outcome::NoBrowser, 0},
        {"the player never comes back", [this] { browser.SetStaysAway(true); }, 1s, Outcome::TimedOut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes live on from row to row, so every setting is put back before the row's own
        // arrangement. Otherwise the declined account of the first row would also end the second
        // one as Cancelled.
        google.PickAccount("gina@example.com");
        google.RefuseTokens(false);
        browser.SetNoBrowser(false);
        browser.SetStaysAway(false);
        c.arrange();
        // Requests of earlier rows stay recorded, so only the difference counts: the browser row
        // starts at 1 because of the refused code and must still be at 1 afterwards.
        const std::size_t tokensBefore = google.TokenRequests().size();
        LoopbackAuthorization authorization(Client(c.timeout), http, Browser());
        authorization.Start();
        const std::uint16_t port = authorization.GetRedirectPort();
        const OAuthResult result = Run(authorization);
        EXPECT_EQ(result._outcome, c.outcome) << result._detail;
        EXPECT_TRUE(result._idToken.empty());
        EXPECT_EQ(google.TokenRequests().size() - tokensBefore, static_cast<std::size_t>(c.tokenRequests));
        EXPECT_TRUE(Refused(port));
        // The browser finishes with this row before the next one changes its settings.
        browser.WaitForVisits();
    }
    // A browser that cannot even be started.
    LoopbackAuthorization noBrowser(Client(), http, [](const std::string&, std::function<void()>) { return false; });
    // This opener returns false and never calls its failure callback, so the return value alone
    // must be enough to end the sign-in.
    noBrowser.Start();
    EXPECT_EQ(Run(noBrowser)._outcome, Outcome::NoBrowser);
}

TEST_F(LoopbackAuthorizationTest, ARedirectWithoutThisSignInsStateIsRefusedBeforeItsCodeIsUsed) {
    // The sign-in's own browser stays away, so the only redirect that arrives is the one made up
    // below.
    browser.SetStaysAway(true);
    LoopbackAuthorization authorization(Client(), http, Browser());
    authorization.Start();
    const std::uint16_t port = authorization.GetRedirectPort();
    // Another program on this machine gets there first, with a code of its own.
    FakeBrowser intruder;
    // The request has the right path and a well-formed code; only its state is wrong, as "guessed"
    // cannot equal a random 43-character state.
    intruder.Open("http://127.0.0.1:" + std::to_string(port) + "/?state=guessed&code=4%2Fattacker", nullptr);
    const OAuthResult result = Run(authorization);
    EXPECT_EQ(result._outcome, Outcome::Refused);
    // No token request at all shows that the state is compared before the code is exchanged, not
    // afterwards.
    EXPECT_TRUE(google.TokenRequests().empty());
    // The one redirect was taken: the real one can no longer come in either.
    EXPECT_TRUE(Refused(port));
}

TEST_F(LoopbackAuthorizationTest, CancellingStopsTheListenerAndEndsWithCancelled) {
    browser.SetStaysAway(true);
    LoopbackAuthorization authorization(Client(), http, Browser());
    authorization.Start();
    const std::uint16_t port = authorization.GetRedirectPort();
    // Without this probe the refusal after Cancel would prove nothing, as the port might never
    // have been open.
    EXPECT_FALSE(Refused(port));
    authorization.Cancel();
    EXPECT_TRUE(Refused(port));
    // A single Poll without a waiting loop: the result must already be there when Cancel returns,
    // just as the port is already closed.
    const std::optional<OAuthResult> result = authorization.Poll();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->_outcome, Outcome::Cancelled);
}

}  // namespace
}  // namespace bramblewick

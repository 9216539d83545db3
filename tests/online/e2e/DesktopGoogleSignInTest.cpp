// The desktop Google sign-in as the account flows see it: one answer per sign-in on the frame loop,
// with the sign-in library's status for each way it can end, and the stand-in of Google's endpoints.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "online/firebase/DesktopGoogleSignIn.h"
#include "platform/oauth/OAuthSecrets.h"
#include "tests/online/e2e/E2eSupport.h"

namespace bramblewick::e2e {
namespace {

using namespace std::chrono_literals;

class DesktopGoogleSignInTest : public ::testing::Test {
protected:
    OAuthClient Client(std::chrono::seconds timeout = 60s) const {
        OAuthClient client;
        client._clientId = GOOGLE_CLIENT_ID;
        client._clientSecret = GOOGLE_CLIENT_SECRET;
        client._authorizationEndpoint = google.AuthorizationEndpoint();
        client._tokenEndpoint = google.TokenEndpoint();
        client._timeout = timeout;
        return client;
    }
    // Frames until the answer; exactly one comes.
    TaskResult<GoogleSignInUser> SignInOnce(DesktopGoogleSignIn& signIn) {
        // Counted apart from the stored answer, because a second answer would overwrite the first
        // and go unnoticed.
        int answers = 0;
        std::optional<TaskResult<GoogleSignInUser>> answer;
        signIn.SignIn([&](const TaskResult<GoogleSignInUser>& result) {
            ++answers;
            answer = result;
        });
        EXPECT_FALSE(answer.has_value()) << "answered inside the call";
        // At least 1 ms passes per turn, so the 60000 turns cover the default timeout of 60 s and
        // a sign-in that ends by timing out can still report it.
        for (int i = 0; i < 60000 && !answer; ++i) {
            signIn.Update();
            std::this_thread::sleep_for(1ms);
        }
        // A few more updates give a wrongly repeated answer the chance to show up in the count.
        for (int i = 0; i < 5; ++i) signIn.Update();
        EXPECT_EQ(answers, 1);
        // With no answer at all the caller still gets a result to examine, after the count above
        // has failed the test.
        return answer.value_or(TaskResult<GoogleSignInUser>::Cancelled());
    }
    // Gives 0 for a success and also for an error that is not a GoogleSignInException, so an
    // ending expected to fail with a status cannot pass on some other error.
    static int StatusOf(const TaskResult<GoogleSignInUser>& result) {
        const TaskError* first = result._exception ? result._exception->FirstInner() : nullptr;
        const GoogleSignInException* google = first != nullptr ? first->As<GoogleSignInException>() : nullptr;
        return google != nullptr ? google->_status : 0;
    }

    // Declared before the browser, so it is destroyed after it and the endpoints outlast the
    // browser that visits them.
    FakeGoogleOAuth google{GOOGLE_CLIENT_ID, GOOGLE_CLIENT_SECRET};
    FakeBrowser browser;
};

TEST_F(DesktopGoogleSignInTest, SupportedOnlyWithAClientId) {
    OAuthClient none = Client();
    // The secret and the endpoints stay filled in, so the missing id alone decides.
    none._clientId.clear();
    EXPECT_FALSE(DesktopGoogleSignIn(none, OpenerOf(browser)).IsSupported());
    EXPECT_TRUE(DesktopGoogleSignIn(Client(), OpenerOf(browser)).IsSupported());
}

TEST_F(DesktopGoogleSignInTest, EachEndingAnswersOnceWithItsStatus) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::chrono::seconds timeout;
        int status;  // 0: signed in
    };
    const Case cases[] = {
        {"signed in", [] {}, 60s, 0},
        {"the player backs out", [this] { google.PickAccount(std::nullopt); }, 60s,
         DesktopGoogleSignIn::STATUS_SIGN_IN_CANCELLED},
        {"the player never comes back", [this] { browser.SetStaysAway(true); }, 1s, DesktopGoogleSignIn::STATUS_TIMEOUT},
        {"no browser", [this] { browser.SetNoBrowser(true); }, 60s, DesktopGoogleSignIn::STATUS_SIGN_IN_FAILED},
        {"the code is refused", [this] { google.RefuseTokens(true); }, 60s, DesktopGoogleSignIn::STATUS_SIGN_IN_FAILED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fakes are shared by all cases and each arrange changes at most one switch, so every
        // switch is put back first. Otherwise the browser that stays away would spoil the cases
        // after it.
        google.PickAccount("gina@example.com");
        google.RefuseTokens(false);
        browser.SetStaysAway(false);
        browser.SetNoBrowser(false);
        c.arrange();
        DesktopGoogleSignIn signIn(Client(c.timeout), OpenerOf(browser));
        const TaskResult<GoogleSignInUser> result = SignInOnce(signIn);
        if (c.status == 0) {
            ASSERT_TRUE(result.IsCompletedSuccessfully());
            EXPECT_EQ(result._result._email, "gina@example.com");
            EXPECT_EQ(result._result._idToken, FakeGoogleOAuth::IdentityToken("google.com:gina@example.com", std::string("gina@example.com")));
        } else {
            EXPECT_FALSE(result.IsCompletedSuccessfully());
            EXPECT_EQ(StatusOf(result), c.status);
            EXPECT_TRUE(result._result._idToken.empty());
        }
        // A visit may still be under way when the answer is in; waiting keeps it from running into
        // the settings of the next case.
        browser.WaitForVisits();
    }
}

TEST_F(DesktopGoogleSignInTest, ASecondSignInWhileOneRunsIsRefusedAndTheFirstGoesOn) {
    // With the browser staying away the first sign-in remains open until its 1 s timeout, which
    // leaves room for the second call.
    browser.SetStaysAway(true);
    DesktopGoogleSignIn signIn(Client(1s), OpenerOf(browser));
    std::optional<int> first;
    std::optional<int> second;
    signIn.SignIn([&](const TaskResult<GoogleSignInUser>& r) { first = StatusOf(r); });
    signIn.SignIn([&](const TaskResult<GoogleSignInUser>& r) { second = StatusOf(r); });
    // A single update is enough for the refusal, which goes to the second caller's callback and
    // leaves the first one waiting.
    signIn.Update();
    EXPECT_EQ(second, DesktopGoogleSignIn::STATUS_SIGN_IN_CURRENTLY_IN_PROGRESS);
    EXPECT_FALSE(first.has_value());
    for (int i = 0; i < 60000 && !first; ++i) {
        signIn.Update();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(first, DesktopGoogleSignIn::STATUS_TIMEOUT);
    // One opened page for two calls: the refused sign-in never got as far as the browser.
    EXPECT_EQ(browser.OpenedUrls().size(), 1u);
}

TEST(DesktopGoogleSignInClaims, TheAddressOfAnIdTokenSignedOrNot) {
    const std::string claims = R"({"iss":"https://accounts.google.com","sub":"1","email":"gina@example.com"})";
    // Three parts joined by dots, with the claims encoded in the middle one, which is where the
    // address is read from.
    const std::string jwt = OAuthSecrets::Base64Url(R"({"alg":"RS256"})") + "." + OAuthSecrets::Base64Url(claims) + ".c2ln";
    EXPECT_EQ(DesktopGoogleSignIn::EmailOfIdToken(jwt), "gina@example.com");
    // Bare claims without the dotted form are accepted too.
    EXPECT_EQ(DesktopGoogleSignIn::EmailOfIdToken(claims), "gina@example.com");
    EXPECT_EQ(DesktopGoogleSignIn::EmailOfIdToken(R"({"sub":"1"})"), "");
    // The "!" is not in the Base64url alphabet, so the middle part cannot be decoded; the result
    // is an empty address, as for a token without one.
    EXPECT_EQ(DesktopGoogleSignIn::EmailOfIdToken("a.b!.c"), "");
    EXPECT_EQ(DesktopGoogleSignIn::EmailOfIdToken(""), "");
}

}  // namespace
}  // namespace bramblewick::e2e

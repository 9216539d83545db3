/*
 * Runs the start-up flow against scripted clouds and checks where it leaves loading, the signed-in
 * player, the local save and the server configuration. A test prepares accounts, objects and
 * reachability, calls Create, and lets RunFlow pump frames until the flow has ended. Markers in
 * the saves show which one was loaded, and the request log shows what was asked of the cloud.
 * Timers are tested by moving the harness clock, without real waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/online/OnlineHarness.h"
#include "online/AuthenticatorSteps.h"
#include "persistence/DataEncoderSequence.h"
#include "data/localization/LocalizationDB.h"

namespace bramblewick {
namespace {

using test::OnlineHarness;
using test::SaveWith;

TEST(StartUpTest, WithoutACloudTheFlowFailsQuietlyAndLoadingStillCompletes) {
    OnlineHarness h;
    h.CreateWithoutCloud();
    // The start-up flow is already running when Create returns, before the first frame.
    EXPECT_TRUE(h.Manager().IsSyncing());
    ASSERT_TRUE(h.RunFlow());
    EXPECT_TRUE(h.Loading().IsLoaded());
    EXPECT_EQ(h._loadCompleteMessages, 1);
    EXPECT_EQ(h._loadingHideMessages, 1);
    EXPECT_FALSE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h.Manager().GetFireBaseAuthenticator(), nullptr);
    EXPECT_EQ(h.Manager().GetUserEmail(), "no email");
    EXPECT_FALSE(h._online->GetServerConfig());
    // No configuration download, so no retry waits either.
    EXPECT_EQ(h._online->GetDownloadServerCallDelayedCallID(), 0u);
}

TEST(StartUpTest, WithoutACloudEveryFlowOfTheScreenEndsWithOneReport) {
    struct Case {
        const char* name;
        // A factory rather than a finished step, since the Apple step needs the component of the
        // harness made for its own case.
        std::function<std::shared_ptr<IAuthenticatorState>(OnlineHarness&)> step;
        bool succeeds;
    };
    const std::vector<Case> cases = {
        {"e-mail sign-in", [](OnlineHarness&) { return std::make_shared<AthenticatorStepSignIn>("a@b.c", "secret1"); }, false},
        {"account creation", [](OnlineHarness&) { return std::make_shared<AthenticatorStepSignUp>("a@b.c", "secret1"); }, false},
        {"Google", [](OnlineHarness&) { return std::make_shared<AthenticatorStepSignInGoogle>(false); }, false},
        {"Apple", [](OnlineHarness& h) { return std::make_shared<AthenticatorStepSignInApple>(&h._apple, false); }, false},
        {"deletion", [](OnlineHarness&) { return std::make_shared<AthenticatorDeleteStepSignIn>("a@b.c", "secret1"); }, false},
        {"sign-out", [](OnlineHarness&) { return std::make_shared<AuthenticationStepSignOut>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineHarness h;
        h.CreateWithoutCloud();
        // The start-up flow has to end first; StartFlow replaces the callbacks and counters.
        ASSERT_TRUE(h.RunFlow());
        h.StartFlow(c.step(h));
        ASSERT_TRUE(h.RunFlow());
        // The sum catches both a missing report and a double one.
        EXPECT_EQ(h._successes + h._failures, 1);
        EXPECT_EQ(h._successes, c.succeeds ? 1 : 0);
        if (!c.succeeds) {
            // An error record, so that the screen shows its generic text.
            ASSERT_TRUE(h._lastFailure->_data);
            // No backend was asked, so there is no Firebase error to pass on.
            EXPECT_FALSE(h._lastFailure->_data->_fireBaseException);
        }
        // The Apple flow ends before Login is called, so the player sees no Apple dialog.
        EXPECT_TRUE(h._apple._hashedNonces.empty());
        EXPECT_FALSE(h.Manager().IsAuthenticated());
    }
}

TEST(StartUpTest, WithoutARememberedPlayerTheGuestSaveIsReloadedAndTheConfigurationDownloaded) {
    OnlineHarness h;
    // An empty file name selects the guest save, as the marker read back after Create shows.
    h.WriteLocalSave("", SaveWith(42, 1000));
    h.Storage()._objects["ServerConfig/server_config.json"] = R"({"encodingType": 7, "uploadBloquedInSeconds": 120})";
    h.Create();
    // The local save is there straight after Create, without waiting for a frame.
    EXPECT_EQ(h.CurrentMarker(), 42);
    ASSERT_TRUE(h.RunFlow());
    EXPECT_TRUE(h.Loading().IsLoaded());
    EXPECT_FALSE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h.CurrentMarker(), 42);
    EXPECT_EQ(h._google->_configuration->_requestIdToken, true);
    EXPECT_EQ(h._google->_configuration->_useGameSignIn, false);
    // Nobody to download for.
    EXPECT_EQ(h.Storage().CountRequests("get"), 1);

    ASSERT_TRUE(h._online->GetServerConfig());
    EXPECT_EQ(h._online->GetServerConfig()->encodingType, 7u);
    const DataStoreProperties switches = h._persistency.GetWriteSwitches();
    // An encodingType of 7 turns on all three switches.
    EXPECT_TRUE(switches._isPacked && switches._isCompressed && switches._isEnchrypted);
    EXPECT_EQ(h._online->GetDownloadServerCallDelayedCallID(), 0u);
}

TEST(StartUpTest, TheConfigurationDownloadIsRetriedEveryPeriodUntilItSucceeds) {
    OnlineHarness h;
    // Set before Create so that the first attempt already finds no connection.
    h._net->_reachable = false;
    h.Create();
    ASSERT_TRUE(h.RunFlow());
    EXPECT_TRUE(h.Loading().IsLoaded());
    EXPECT_FALSE(h._online->GetServerConfig());
    // A call id other than zero means a retry is scheduled; zero means none is.
    EXPECT_NE(h._online->GetDownloadServerCallDelayedCallID(), 0u);
    // Offline nothing is even asked.
    EXPECT_EQ(h.Storage().CountRequests("get"), 0);

    h._net->_reachable = true;
    h.Storage()._objects["ServerConfig/server_config.json"] = R"({"uploadBloquedInSeconds": 10})";
    // One second short of the period: 59 s must not trigger the retry, the further second makes 60
    // and does.
    h.AdvanceSeconds(59);
    h.Frames(3);
    EXPECT_EQ(h.Storage().CountRequests("get"), 0);
    h.AdvanceSeconds(1);
    // More than one frame is needed: the delayed call runs after the services' update, so its
    // answer can be delivered in a later frame at the earliest.
    h.Frames(3);
    EXPECT_EQ(h.Storage().CountRequests("get"), 1);
    ASSERT_TRUE(h._online->GetServerConfig());
    // A field missing from the JSON is read as 0.
    EXPECT_EQ(h._online->GetServerConfig()->encodingType, 0u);
    EXPECT_DOUBLE_EQ(h._online->GetServerConfig()->uploadBloquedInSeconds, 10.0);
    EXPECT_EQ(h._online->GetDownloadServerCallDelayedCallID(), 0u);

    // Ten more periods pass without a request, so the success really ended the retries.
    h.AdvanceSeconds(600);
    h.Frames(3);
    EXPECT_EQ(h.Storage().CountRequests("get"), 1);
}

TEST(StartUpTest, AConfigurationThatCannotBeReadKeepsTheDefaultsWithoutRetrying) {
    OnlineHarness h;
    // The download itself succeeds and only the content is unreadable, which must not count as a
    // reason to retry.
    h.Storage()._objects["ServerConfig/server_config.json"] = "{ broken";
    h.Create();
    ASSERT_TRUE(h.RunFlow());
    EXPECT_FALSE(h._online->GetServerConfig());
    EXPECT_EQ(h._online->GetDownloadServerCallDelayedCallID(), 0u);
    EXPECT_FALSE(h._persistency.GetWriteSwitches()._isPacked);
}

TEST(StartUpTest, ARememberedPlayerGetsTheirCloudSaveBeforeLoadingCompletes) {
    OnlineHarness h;
    h.WriteLocalSave("", SaveWith(1, 100));
    // The account has to exist as well, because a remembered e-mail without an account is not
    // restored.
    h.Auth().AddAccount("ann@example.com", "secret1");
    h.Auth().Remember("ann@example.com");
    h.PutCloudSave("ann@example.com", SaveWith(77, 5000));
    h.Create();

    bool loadedBeforeDownload = false;
    // Steps frame by frame instead of using RunFlow, to catch a moment in which loading is
    // finished while the guest's save, marker 1, is still the current one. The limit keeps a stuck
    // flow from looping forever.
    for (int i = 0; i < 60 && h.Manager().IsSyncing(); ++i) {
        if (h.Loading().IsLoaded() && h.CurrentMarker() != 77) loadedBeforeDownload = true;
        h.Frame();
    }
    EXPECT_FALSE(loadedBeforeDownload);
    EXPECT_TRUE(h.Loading().IsLoaded());
    EXPECT_TRUE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h._persistency.GetFileName(), "ann@example.com.json");
    EXPECT_EQ(h.CurrentMarker(), 77);
    EXPECT_EQ(h.LocalMarker("ann@example.com"), 77);
    // The guest file keeps its own marker; the cloud save went into the player's file.
    EXPECT_EQ(h.LocalMarker(""), 1);
    // A save that just came down is not sent back up.
    EXPECT_EQ(h.Storage()._uploads, 0);
}

TEST(StartUpTest, ARememberedPlayerWithoutAnEmailIsSignedOutWithoutAskingTheCloud) {
    OnlineHarness h;
    h.WriteLocalSave("", SaveWith(1, 100));
    // The id of this account is "uid-", the name looked for at the end of the test.
    h.Auth().AddAccount("", "", {"apple.com"});
    h.Auth().Remember("");
    h.Create();
    ASSERT_TRUE(h.RunFlow());
    EXPECT_TRUE(h.Loading().IsLoaded());
    EXPECT_FALSE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h._persistency.GetFileName(), test::GUEST_FILE);
    EXPECT_EQ(h.CurrentMarker(), 1);
    // The configuration may be requested, but no object whose name starts with "UserData/"; rfind
    // from position 0 tests just that prefix.
    EXPECT_TRUE(h.Storage()._requests.empty() ||
                std::all_of(h.Storage()._requests.begin(), h.Storage()._requests.end(),
                            [](const auto& r) { return r._objectName.rfind("UserData/", 0) != 0; }));
    // No save was made under the account's id.
    EXPECT_EQ(h.LocalMarker("uid-"), -1);
}

TEST(StartUpTest, TheGenericErrorTextFollowsReachabilityWithinAFrame) {
    OnlineHarness h;
    // The harness does not create the text database, so this test makes it and destroys it again
    // at its end.
    Singleton<LocalizationDB>::CreateInstance();
    Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    h.Create();
    const LocalizationDB& texts = *Singleton<LocalizationDB>::Get();
    EXPECT_EQ(h._online->GetErrorText(), texts.GetLocalization("OnlineServices_Unknown"));
    h._net->_reachable = false;
    h.Frame();
    EXPECT_EQ(h._online->GetErrorText(), texts.GetLocalization("OnlineServices_Offline"));
    // Guards the checks above: if both keys gave the same text, they would pass without any
    // switch.
    EXPECT_NE(texts.GetLocalization("OnlineServices_Offline"), texts.GetLocalization("OnlineServices_Unknown"));
    Singleton<LocalizationDB>::DestroyInstance();
}

TEST(StartUpTest, TheAppleNonceIsNewOnEveryCallAndCanBeCleared) {
    OnlineHarness h;
    h.Create();
    const std::string first = h._online->GenerateRandomNonceApple();
    EXPECT_EQ(first.size(), 32u);
    // Reading does not generate: the getter repeats the latest nonce, which the sign-in needs to
    // match the hash in the token.
    EXPECT_EQ(h._online->GetRandomNonceApple(), first);
    EXPECT_NE(h._online->GenerateRandomNonceApple(), first);
    h._online->ClearRandomNonceApple();
    EXPECT_EQ(h._online->GetRandomNonceApple(), "");
}

}  // namespace
}  // namespace bramblewick

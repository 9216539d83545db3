/*
 * Runs the sign-in, sign-up, sign-out and account deletion flows against test services whose
 * accounts, stored saves and failures each test sets. A test prepares the services, hands a first
 * step to StartFlow, lets RunFlow carry the flow to its end, and then looks at what the owner was
 * told and where the progress went. Progress is followed by a marker, the save's hard currency
 * amount, which is read from the loaded data, from a player's local file or from the cloud. The
 * local file in use follows the signed-in player, so signing in or out also switches the save.
 * Failures have to be set before the request they are meant for.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/online/OnlineHarness.h"
#include "online/AuthenticatorSteps.h"
#include "persistence/PackageSaveData.h"

namespace bramblewick {
namespace {

using test::AuthCode::EMAIL_IN_USE;
using test::AuthCode::INVALID_EMAIL;
using test::AuthCode::USER_NOT_FOUND;
using test::AuthCode::WEAK_PASSWORD;
using test::AuthCode::WRONG_PASSWORD;
using test::OnlineHarness;
using test::SaveWith;

// Started, with the guest's save in place and nobody signed in.
class AccountFlowsTest : public ::testing::Test {
protected:
    // The guest's save is written before Create so that the services start on it, and RunFlow lets
    // the start finish before a test begins a flow of its own. Ann has an account but no cloud
    // save; a test that needs one puts it there.
    void SetUp() override {
        h.WriteLocalSave("", SaveWith(5, 1000));
        h.Auth().AddAccount("ann@example.com", "secret1");
        h.Create();
        ASSERT_TRUE(h.RunFlow());
    }
    // A cloud save for Ann has to be in place before this call, since the sign-in is what
    // downloads it. A failed assertion here leaves this helper and not the test that called it.
    void SignInAnn() {
        h.StartFlow(std::make_shared<AthenticatorStepSignIn>("ann@example.com", "secret1"));
        ASSERT_TRUE(h.RunFlow());
        ASSERT_TRUE(h.Manager().IsAuthenticated());
    }
    // Valid only after a flow that ended in an authentication error, so tests assert the failure
    // count first.
    int FailureCode() const { return h._lastFailure->_data->_fireBaseException->ErrorCode(); }

    OnlineHarness h;
};

TEST_F(AccountFlowsTest, AccountCreationCarriesTheGuestProgressIntoTheNewAccountAndUploadsIt) {
    h.StartFlow(std::make_shared<AthenticatorStepSignUp>("neo@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 1);
    EXPECT_EQ(h.Manager().GetUserEmail(), "neo@example.com");
    // The new address had no save anywhere, so the guest's 5 in both places can only have been
    // carried over.
    EXPECT_EQ(h.LocalMarker("neo@example.com"), 5);
    EXPECT_EQ(h.CloudMarker("neo@example.com"), 5);
    // The cloud holds the local file exactly.
    EXPECT_EQ(h.Storage()._objects.at("UserData/neo@example.com.json"),
              test::ReadFile(h._persistency.GetSaveDataFilePath()));
}

TEST_F(AccountFlowsTest, SigningInOnAFreshDeviceAdoptsTheCloudSaveWithoutUploading) {
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    SignInAnn();
    EXPECT_EQ(h._successes, 1);
    EXPECT_EQ(h.CurrentMarker(), 88);
    EXPECT_EQ(h.LocalMarker("ann@example.com"), 88);
    // The guest's file keeps its 5: the cloud's 88 went into a file of Ann's own and not over the
    // guest's.
    EXPECT_EQ(h.LocalMarker(""), 5);
    // What was just downloaded is not sent back. The save that the test put in the cloud does not
    // count as an upload.
    EXPECT_EQ(h.Storage()._uploads, 0);
}

TEST_F(AccountFlowsTest, AuthenticationErrorsReachTheOwnerWithTheirCodes) {
    struct Case {
        const char* name;
        bool signUp;
        std::string email;
        std::string password;
        int code;
    };
    // Ann's account from SetUp decides two of the cases: signing in to it with another password
    // gives WRONG_PASSWORD, and signing up with its address gives EMAIL_IN_USE.
    const std::vector<Case> cases = {
        {"wrong password", false, "ann@example.com", "nope123", WRONG_PASSWORD},
        {"unknown user", false, "bob@example.com", "secret1", USER_NOT_FOUND},
        {"weak password", true, "neo@example.com", "123", WEAK_PASSWORD},
        {"e-mail in use", true, "ann@example.com", "secret1", EMAIL_IN_USE},
        {"invalid e-mail", true, "not-an-address", "secret1", INVALID_EMAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.signUp) {
            h.StartFlow(std::make_shared<AthenticatorStepSignUp>(c.email, c.password));
        } else {
            h.StartFlow(std::make_shared<AthenticatorStepSignIn>(c.email, c.password));
        }
        ASSERT_TRUE(h.RunFlow());
        ASSERT_EQ(h._failures, 1);
        EXPECT_EQ(h._successes, 0);
        EXPECT_EQ(FailureCode(), c.code);
        EXPECT_TRUE(h._lastFailure->_data->_exception);
        EXPECT_FALSE(h.Manager().IsAuthenticated());
        // Being back on the guest's file also gives the next case the same starting point.
        EXPECT_EQ(h._persistency.GetFileName(), "default_user.json");
    }
}

TEST_F(AccountFlowsTest, AFailedDownloadSignsThePlayerOutAndTheOwnerHearsOfIt) {
    // Signing in itself succeeds; the failure hits the storage request that follows. The flow
    // therefore has to undo a sign-in that already took place, and the first number comes back as
    // the storage error's code.
    h.Storage().FailNext(-13021, 403);
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>("ann@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 0);
    ASSERT_EQ(h._failures, 1);
    EXPECT_EQ(h._lastFailure->_data->_storageException->ErrorCode(), -13021);
    EXPECT_FALSE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h._persistency.GetFileName(), "default_user.json");
    EXPECT_EQ(h.CurrentMarker(), 5);
}

TEST_F(AccountFlowsTest, SigningOutGoesBackToTheGuestSave) {
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    SignInAnn();
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    // The counts are those of the latest flow: the sign-in before it succeeded too, and this is
    // still 1.
    EXPECT_EQ(h._successes, 1);
    EXPECT_FALSE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h.CurrentMarker(), 5);
    // Ann signed in with a password and has no Google identity, so Google sign-in is left alone.
    EXPECT_EQ(h._google->_signOuts, 0);
}

TEST_F(AccountFlowsTest, DeletingAnEmailAccountRemovesCloudSaveAccountAndLocalFile) {
    for (const bool hasCloudSave : {true, false}) {
        SCOPED_TRACE(hasCloudSave ? "with a cloud save" : "without a cloud save");
        // The first pass deletes the account, so the second needs it made again.
        h.Auth().AddAccount("ann@example.com", "secret1");
        h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
        SignInAnn();
        // Cleared only after the sign-in, so both passes have the same local file and differ just
        // in what the deletion finds in the cloud. A save that is already gone must not make the
        // deletion fail.
        if (!hasCloudSave) h.Storage()._objects.clear();
        // Taken while Ann is signed in; after the deletion the same call gives the guest's file.
        const std::filesystem::path annFile = h._persistency.GetSaveDataFilePath();
        ASSERT_TRUE(std::filesystem::exists(annFile));

        h.StartFlow(std::make_shared<AthenticatorDeleteStepSignIn>("ann@example.com", "secret1"));
        ASSERT_TRUE(h.RunFlow());
        EXPECT_EQ(h._successes, 1);
        EXPECT_FALSE(h.Auth().HasAccount("ann@example.com"));
        EXPECT_EQ(h.Storage()._objects.count("UserData/ann@example.com.json"), 0u);
        EXPECT_FALSE(std::filesystem::exists(annFile));
        EXPECT_FALSE(h.Manager().IsAuthenticated());
        EXPECT_EQ(h.CurrentMarker(), 5);
    }
}

TEST_F(AccountFlowsTest, DeletionWithAnotherAddressTypedDeletesNothing) {
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    SignInAnn();
    const int authCalls = h.Auth()._calls;
    // Differs from the signed-in address in the case of one letter, which is enough to refuse it.
    h.StartFlow(std::make_shared<AthenticatorDeleteStepSignIn>("Ann@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_EQ(h._failures, 1);
    EXPECT_EQ(h._lastFailure->_data->_miscError, DataConnectorError::MiscError::WrongEmail);
    // The address is compared before anything is asked of the authentication service, so the count
    // from before the flow stands.
    EXPECT_EQ(h.Auth()._calls, authCalls);
    EXPECT_TRUE(h.Auth().HasAccount("ann@example.com"));
    EXPECT_EQ(h.CloudMarker("ann@example.com"), 88);
    EXPECT_TRUE(h.Manager().IsAuthenticated());
}

TEST_F(AccountFlowsTest, DeletionStopsBeforeTheAccountWhenTheCloudPartFails) {
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    SignInAnn();
    // Set after the sign-in, whose own storage request would otherwise take the failure.
    h.Storage().FailNext(-13021, 403);
    h.StartFlow(std::make_shared<AthenticatorDeleteStepSignIn>("ann@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_EQ(h._failures, 1);
    EXPECT_EQ(h._lastFailure->_data->_storageException->ErrorCode(), -13021);
    // The cloud save goes first and the account last. With the account still there the player can
    // sign in and try the deletion again.
    EXPECT_TRUE(h.Auth().HasAccount("ann@example.com"));
    EXPECT_EQ(h.CloudMarker("ann@example.com"), 88);
}

TEST_F(AccountFlowsTest, GoogleSignInAndDeletionWithReauthentication) {
    h.StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(false));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 1);
    EXPECT_TRUE(h.Manager().IsAuthenticatedWithGoogle());
    EXPECT_EQ(h.Manager().GetUserEmail(), "gina@example.com");
    // A Google player without a save on this device starts from the guest's progress... once the
    // cloud has none either.
    EXPECT_EQ(h.CloudMarker("gina@example.com"), 5);
    EXPECT_EQ(h.Auth()._lastCredential->_kind, FirebaseCredential::Kind::Google);
    EXPECT_TRUE(h.Auth()._lastCredential->_accessToken.empty());

    // With true the same step deletes the account, after a new Google sign-in that confirms the
    // player.
    h.StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(true));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 1);
    EXPECT_FALSE(h.Auth().HasAccount("gina@example.com"));
    // A marker of -1 stands for no save in the cloud.
    EXPECT_EQ(h.CloudMarker("gina@example.com"), -1);
    // One sign-in for each flow: the deletion does not reuse the credential of the first.
    EXPECT_EQ(h._google->_signIns, 2);
    EXPECT_FALSE(h.Manager().IsAuthenticated());
}

TEST_F(AccountFlowsTest, GoogleFailuresCarryTheGoogleStatusAndUnsupportedGoogleIsNeverAsked) {
    h._google->_failStatus = 12501;
    h.StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(false));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_EQ(h._failures, 1);
    EXPECT_EQ(h._lastFailure->_data->_googleSignInException->_status, 12501);

    h._google->_supported = false;
    const int googleCalls = h._google->_signIns;
    h.StartFlow(std::make_shared<AthenticatorStepSignInGoogle>(false));
    ASSERT_TRUE(h.RunFlow());
    // An unsupported Google still ends the flow with a failure that the owner hears of. The count
    // starts anew with each flow, so it is 1 and not 2.
    EXPECT_EQ(h._failures, 1);
    EXPECT_EQ(h._google->_signIns, googleCalls);
}

TEST_F(AccountFlowsTest, AnAccountWithoutAnEmailIsToldWhyAndNeverAsksTheCloud) {
    struct Case {
        const char* name;
        // A function rather than a finished step, so that each step is made when its flow starts.
        std::function<std::shared_ptr<IAuthenticatorState>()> firstStep;
    };
    h._google->_email = "";
    h._apple._email = "";
    for (const Case& c : {Case{"Google", [] { return std::make_shared<AthenticatorStepSignInGoogle>(false); }},
                          Case{"Apple", [this] { return std::make_shared<AthenticatorStepSignInApple>(&h._apple, false); }}}) {
        SCOPED_TRACE(c.name);
        // Counts requests of every kind and not just uploads, so an attempted download would show
        // as well.
        const int storageRequests = static_cast<int>(h.Storage()._requests.size());
        h.StartFlow(c.firstStep());
        ASSERT_TRUE(h.RunFlow());
        ASSERT_EQ(h._failures, 1);
        ASSERT_TRUE(h._lastFailure->_data);
        EXPECT_EQ(h._lastFailure->_data->_miscError, DataConnectorError::MiscError::NoEmail);
        // Signed out again, on the guest's save, and no request was refused by the storage rules:
        // none was made.
        EXPECT_FALSE(h.Manager().IsAuthenticated());
        EXPECT_EQ(h._persistency.GetFileName(), test::GUEST_FILE);
        EXPECT_EQ(h.CurrentMarker(), 5);
        EXPECT_EQ(static_cast<int>(h.Storage()._requests.size()), storageRequests);
    }
}

TEST_F(AccountFlowsTest, AGoogleIdentityListedOnlyAmongTheLinkedProvidersCounts) {
    // The account's main provider is the password; Google is only in its list of linked providers,
    // which the check has to search too.
    h.Auth().AddAccount("lin@example.com", "secret1", {"password", "google.com"});
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>("lin@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h.Manager().GetCurrentUser()->_providerId, "password");
    EXPECT_TRUE(h.Manager().IsAuthenticatedWithGoogle());
    EXPECT_FALSE(h.Manager().IsAuthenticatedWithApple());

    // Signing out of such a player signs out of Google sign-in too.
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._google->_signOuts, 1);
}

TEST_F(AccountFlowsTest, AppleSignInBindsTheTokenToThisSignInsNonce) {
    h.StartFlow(std::make_shared<AthenticatorStepSignInApple>(&h._apple, false));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 1);
    EXPECT_TRUE(h.Manager().IsAuthenticatedWithApple());
    ASSERT_EQ(h._apple._hashedNonces.size(), 1u);
    const FirebaseCredential& credential = *h.Auth()._lastCredential;
    EXPECT_EQ(credential._providerId, OnlineServices::APPLE_PROVIDER_ID);
    EXPECT_EQ(credential._rawNonce.size(), 32u);
    // Apple is given only the SHA-256 hash, while the credential carries the raw nonce. Hashing
    // the raw value again must give what Apple saw, which ties the token to this one sign-in.
    EXPECT_EQ(Nonce::Sha256Hex(credential._rawNonce), h._apple._hashedNonces[0]);
    // Used once.
    EXPECT_EQ(h._online->GetRandomNonceApple(), "");

    // Deletion re-authenticates with a fresh Apple login and a fresh nonce.
    h.StartFlow(std::make_shared<AthenticatorStepSignInApple>(&h._apple, true));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._successes, 1);
    ASSERT_EQ(h._apple._hashedNonces.size(), 2u);
    EXPECT_NE(h._apple._hashedNonces[0], h._apple._hashedNonces[1]);
    EXPECT_FALSE(h.Auth().HasAccount("ada@example.com"));
}

TEST_F(AccountFlowsTest, AppleErrorsReachTheOwnerAsText) {
    h._apple._error = "The user canceled the authorization attempt";
    h.StartFlow(std::make_shared<AthenticatorStepSignInApple>(&h._apple, false));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_EQ(h._failures, 1);
    EXPECT_EQ(h._lastFailure->_data->_appleSignInError, "The user canceled the authorization attempt");
    // A failed login drops its nonce too, so that a later attempt cannot pick it up.
    EXPECT_EQ(h._online->GetRandomNonceApple(), "");
}

TEST_F(AccountFlowsTest, SavesDuringAFlowAreWrittenButNotUploaded) {
    SignInAnn();
    const int uploads = h.Storage()._uploads;
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    // Saved between the start of the flow and its end, so it is the running flow that holds back
    // the upload.
    h._persistency.Save();
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h.Storage()._uploads, uploads);
    // Signed out, saves never upload.
    h.Sync().AllowUpload();
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, uploads);
}

TEST_F(AccountFlowsTest, ProgressNotYetSavedStaysWithThePlayerBeingLeft) {
    h._persistency.GetData()->_gameSpecificData._hardCurrency._currentAmount = 6;
    // The 6 is only scheduled to be saved when the sign-in starts. The flow has to write it to the
    // guest's file before it switches to Ann's, or it would be lost or end up in her save.
    h._persistency.SaveScheduled();
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    SignInAnn();
    EXPECT_EQ(h.LocalMarker(""), 6);
    EXPECT_EQ(h.CurrentMarker(), 88);
    // Here no save is even asked for: signing out alone has to write the 89 to Ann's file before
    // the guest's 6 is loaded again.
    h._persistency.GetData()->_gameSpecificData._hardCurrency._currentAmount = 89;
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h.LocalMarker("ann@example.com"), 89);
    EXPECT_EQ(h.CurrentMarker(), 6);
}

TEST_F(AccountFlowsTest, PackagesCarryTheSignedInAddress) {
    SignInAnn();
    h._persistency.Save();
    EXPECT_EQ(PackageSaveDataFormatter::ReadBase(test::ReadFile(h._persistency.GetSaveDataFilePath())).email, "ann@example.com");
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    // The path is asked for anew after this save, because signing out moved it from Ann's file to
    // the guest's.
    h._persistency.Save();
    EXPECT_EQ(PackageSaveDataFormatter::ReadBase(test::ReadFile(h._persistency.GetSaveDataFilePath())).email, "no email");
}

TEST_F(AccountFlowsTest, AStepThatThrowsEndsItsFlowWithOneFailure) {
    // The call itself throws instead of reporting an error through its completion, so the flow has
    // to catch it and turn it into a failure.
    h.Auth()._throwOnSignIn = true;
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>("ann@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    EXPECT_EQ(h._failures, 1);
    EXPECT_EQ(h._successes, 0);
    // A flow that ended without clearing this would look as if it were still running.
    EXPECT_FALSE(h.Manager().IsSyncing());
}

TEST_F(AccountFlowsTest, CompletionsArrivingAfterTheOnlineServicesAreGoneDoNothing) {
    h.PutCloudSave("ann@example.com", SaveWith(88, 9000));
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>("ann@example.com", "secret1"));
    // One frame sends the request but leaves its completion in the queue. The check that follows
    // makes sure of that, as without a pending completion the test would show nothing.
    h.Frame();
    ASSERT_GT(h._cloud->_queue.Pending(), 0u);
    h._online.reset();
    // Delivers the late completion to an owner that no longer exists; the second update covers
    // anything the first one queued.
    h._cloud->Update();
    h._cloud->Update();
    // The persistency system's seams fall back to nobody signed in.
    EXPECT_EQ(h._persistency.GetUserEmail(), "no email");
    // Saving still has to work without the online services, and nothing is uploaded.
    h._persistency.Save();
    EXPECT_EQ(h.Storage()._uploads, 0);
}

}  // namespace
}  // namespace bramblewick

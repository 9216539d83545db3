// Purchases as transactions: paid exactly once, saved, uploaded at once for a signed-in player and
// only then finished with the store; answers that come late, twice, or after a restart (a crash
// between payment and save, a payment approved later) are paid when they arrive, never lost and
// never twice.
#include <sys/stat.h>

#include <fstream>

#include "online/iap/StoreFactory.h"
#include "persistence/DeploymentSettings.h"
#include "tests/online/iap/IapFixture.h"

namespace bramblewick::testing {
namespace {

class TransactionTest : public IapFixture {
protected:
    int SuccessAlerts() {
        int count = 0;
        while (Popups() > 0) {
            count += TopAlertText().find("100") != std::string::npos ? 1 : 0;
            CloseTopPopup();
        }
        return count;
    }
    bool LedgerHoldsOnDisk(const std::string& transactionId) const {
        const std::optional<AllGameSaveData> tree = SavedTree();
        return tree && tree->_purchaseLedger.Contains(IAPController::TransactionDigest(transactionId));
    }
};

TEST_F(TransactionTest, ASignedInPlayersPurchaseIsUploadedAtOnceAndFinishedOnlyOnceItIsInTheCloud) {
    SignIn();
    // The sign-in uploaded the save: uploads are held back for the next five minutes.
    ASSERT_EQ(CloudGems(), 0);
    ASSERT_FALSE(Sync().IsAllowUpload());
    const int uploadsBefore = cloud->_storage._uploads;

    cloud->_queue.Hold(true);
    Buy(POUCH);
    ASSERT_EQ(Store().GetUnfinishedTransactions().size(), 1u);
    const std::string transaction = Store().GetUnfinishedTransactions().front()._id;
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(SavedGems(), 100);
    EXPECT_TRUE(LedgerHoldsOnDisk(transaction));
    // The purchase lifted the hold-back: its save went up at once, and until the cloud has it the
    // store is not told.
    EXPECT_TRUE(Sync().IsUploading());
    Frames(10);
    EXPECT_EQ(Store().GetUnfinishedTransactions().size(), 1u);

    cloud->_queue.Hold(false);
    Frames(3);
    EXPECT_EQ(cloud->_storage._uploads, uploadsBefore + 1);
    EXPECT_EQ(CloudGems(), 100);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
    EXPECT_EQ(Gems(), 100);
}

TEST_F(TransactionTest, AFailedUploadKeepsThePurchaseOpenUntilALaterUploadGetsThrough) {
    SignIn();
    cloud->_storage.FailNext(StorageException::ERROR_UNKNOWN, 503);
    Buy(POUCH);
    Frames(3);
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(CloudGems(), 0);
    EXPECT_EQ(Store().GetUnfinishedTransactions().size(), 1u);

    // The next upload waits for the hold-back like any other; then the purchase goes up and is done.
    Wait(OnlineServices::GetGameSettingsDB()._uploadBloquedInSeconds + 1.0);
    Wait(IAPController::UPLOAD_RETRY_SECONDS);
    Frames(3);
    EXPECT_EQ(CloudGems(), 100);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
    EXPECT_EQ(Gems(), 100);
}

TEST_F(TransactionTest, AStoreThatAnswersTwicePaysOnce) {
    Store().SetDuplicateAnswers(true);
    Buy(POUCH);
    Settle();
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(SavedGems(), 100);
    EXPECT_EQ(SuccessAlerts(), 1);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());

    // The same transaction reported once more after it was finished finds it in the save's ledger.
    StorePurchase again;
    again._transactionId = "test-reported-again";
    again._product = *Store().FindProduct(POUCH);
    iap->OnStorePurchaseCompleted(again);
    Settle();
    EXPECT_EQ(Gems(), 200);
    iap->OnStorePurchaseCompleted(again);
    Settle();
    EXPECT_EQ(Gems(), 200);
    EXPECT_EQ(SavedGems(), 200);
}

TEST_F(TransactionTest, APurchasePaidBeforeACrashIsDeliveredAfterTheRestartExactlyOnce) {
    struct Case {
        const char* name;
        // What happened before the game stopped.
        bool answerArrived;  // the store's answer reached the game (paid and saved)
        bool signedIn;       // a player was signed in, and the upload never got through
    };
    for (const Case& c : {Case{"paid in the store, the game stopped before the answer", false, false},
                          Case{"paid and saved, signed in, the upload never went up", true, true},
                          Case{"paid in the store, signed in, the game stopped before the answer", false, true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        cloud->_queue.Hold(false);
        if (c.signedIn) {
            SignIn();
            cloud->_auth.Remember(PLAYER);
        }
        const int32_t before = Gems();
        iap->InitiatePurchase(POUCH);
        Frames(1);
        if (c.signedIn) cloud->_queue.Hold(true);
        Store().Answer(StoreAnswer::Buy);
        if (c.answerArrived) {
            Frames(2);
            EXPECT_EQ(SavedGems(), before + 100);
        }
        ASSERT_EQ(Store().GetUnfinishedTransactions().size(), 1u);

        Restart();
        cloud->_queue.Hold(false);
        Settle();
        EXPECT_EQ(Gems(), before + 100);
        EXPECT_EQ(SavedGems(), before + 100);
        if (c.signedIn) {
            EXPECT_TRUE(Accounts().IsAuthenticated());
            EXPECT_EQ(CloudGems(), before + 100);
        }
        EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());

        // Once more: nothing is left to deliver.
        Restart();
        cloud->_queue.Hold(false);
        Settle();
        EXPECT_EQ(Gems(), before + 100);
        while (Popups() > 0) CloseTopPopup();
        if (c.signedIn) {
            Accounts().AddState<AuthenticationStepSignOut>();
            Accounts().Start();
            Frames(5);
        }
    }
}

TEST_F(TransactionTest, APaymentApprovedLaterIsPaidWhenItGoesThroughEvenInTheNextRun) {
    Buy(POUCH, StoreAnswer::PayLater);
    Settle();
    EXPECT_EQ(TopAlertText(), Localized("IAPStore_pending"));
    EXPECT_EQ(Gems(), 0);
    ASSERT_EQ(Store().GetUnfinishedTransactions().size(), 1u);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().front()._pending);
    CloseTopPopup();

    // Approved within the run.
    Store().ApprovePendingPayments();
    Settle();
    EXPECT_EQ(Gems(), 100);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
    CloseTopPopup();

    // Approved while the game was closed: paid at the next start.
    Buy(POUCH, StoreAnswer::PayLater);
    Settle();
    EXPECT_EQ(Gems(), 100);
    Restart();
    Settle();
    EXPECT_EQ(Gems(), 200);
    EXPECT_EQ(SavedGems(), 200);
    EXPECT_NE(TopAlertText().find("100"), std::string::npos);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
}

TEST_F(TransactionTest, NothingIsPaidWhileAnAccountFlowSwitchesPlayers) {
    cloud->_auth.AddAccount(PLAYER, PASSWORD);
    iap->InitiatePurchase(POUCH);
    Frames(1);
    cloud->_queue.Hold(true);
    Accounts().SetCallbacks(Callback<>([] {}), AuthenticatorManager::OnFailed([](const ResponseResult&) {}));
    Accounts().AddState<AthenticatorStepSignIn>(PLAYER, PASSWORD);
    Accounts().Start();
    Store().Answer(StoreAnswer::Buy);
    Frames(5);
    // The answer waits: the save it would go into is about to be replaced.
    EXPECT_EQ(iap->GetUnfinishedPurchaseCount(), 1u);
    EXPECT_EQ(Gems(), 0);
    cloud->_queue.Hold(false);
    Settle();
    ASSERT_TRUE(Accounts().IsAuthenticated());
    // Paid into the signed-in player's save, uploaded, finished.
    EXPECT_EQ(Gems(), 100);
    EXPECT_EQ(CloudGems(), 100);
    EXPECT_TRUE(Store().GetUnfinishedTransactions().empty());
}

TEST_F(TransactionTest, TheStoresLedgerIsItsOwnAndUnusableFilesAreNeverTrustedOrWaitedOn) {
    Buy(POUCH, StoreAnswer::PayLater);
    struct stat info {};
    ASSERT_EQ(::stat(LedgerFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    };
    for (const Case& c : {Case{"not JSON", [](const std::filesystem::path& p) { std::ofstream(p) << "{{{"; }},
                          Case{"too large", [](const std::filesystem::path& p) {
                                   std::ofstream(p) << std::string(TestStore::MAX_LEDGER_BYTES + 1, ' ');
                               }},
                          Case{"a pipe", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
                          Case{"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }}}) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = folder.Path() / "planted" / "ledger.json";
        std::filesystem::remove_all(file.parent_path());
        std::filesystem::create_directories(file.parent_path());
        c.plant(file);
        const TestStore planted(catalog, file);
        EXPECT_TRUE(planted.GetUnfinishedTransactions().empty());
    }
}

// ---- which store a build has ----

TEST(StoreChoice, OnlyTheDeploymentThatNamesTheTestStoreGetsIt) {
    DeploymentSettings none;
    EXPECT_FALSE(MakeStore(none, {})->IsAvailable());
    DeploymentSettings test;
    test._store = DeploymentSettings::STORE_TEST;
    EXPECT_NE(dynamic_cast<TestStore*>(MakeStore(test, {}).get()), nullptr);

    // The shipped settings name no store: the shipped build sells nothing.
    const DeploymentSettings shipped =
        DeploymentSettings::LoadFromFile(std::string(BRAMBLEWICK_ASSETS_DIR) + "/deployment.json");
    EXPECT_EQ(shipped._store, DeploymentSettings::STORE_NONE);
    EXPECT_EQ(dynamic_cast<TestStore*>(MakeStore(shipped, {}).get()), nullptr);

    EXPECT_THROW(DeploymentSettings::FromJsonText(R"({"store": "googleplay"})", "deployment.json"), std::runtime_error);
    EXPECT_THROW(DeploymentSettings::FromJsonText(R"({"store": 1})", "deployment.json"), std::runtime_error);
}

class NoStoreTest : public IapFixture {};

TEST_F(NoStoreTest, WithoutAStoreTheShopSaysPurchasingIsUnavailableAndNothingIsEverPaid) {
    iap->SetStore(MakeStore(DeploymentSettings{}, {}));
    const int savesBefore = saves;
    IAPStoreWidget& widget = canvas->AddChild("ShopWidget").AddComponent<IAPStoreWidget>();
    widget.OnUiElementClick();
    Settle();
    UIPopup* shop = UIManager::Instance().GetTopPopup();
    ASSERT_NE(shop, nullptr);
    GameObject& root = shop->GetGameObject();
    const std::string unavailable = Localized("IAPStore_failed_unknown") + " error_code: PurchasingUnavailable";
    GameObject* notice = root.FindDescendant("UnavailableNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->ActiveInHierarchy());
    EXPECT_EQ(notice->GetComponent<Text>()->GetText(), unavailable);
    GameObject* row = root.FindDescendant(POUCH);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->ActiveInHierarchy());
    Screenshot("shop_without_store");

    iap->InitiatePurchase(POUCH);
    Settle();
    EXPECT_EQ(TopAlertText(), unavailable);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(saves, savesBefore);
    // Not even a made-up answer pays: only the store's own reports reach the controller.
    EXPECT_EQ(iap->GetUnfinishedPurchaseCount(), 0u);
}

}  // namespace
}  // namespace bramblewick::testing

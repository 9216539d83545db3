/*
 * Runs whole sign-in, save and sign-out flows against a simulated cloud and checks which save wins
 * and when an upload happens. A test first places local saves, accounts and cloud objects, then
 * creates the game, signs in and advances frames or time. Saves carry a marker number, so
 * comparing markers on the device and in the cloud tells where the content came from. Uploads are
 * limited by a hold-back that an upload starts and that a timer, a game event or a new player
 * lifts. The last test measures the largest package against the default size limit.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "tests/online/OnlineHarness.h"
#include "online/AuthenticatorSteps.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/PackageSaveData.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {
namespace {

using test::OnlineHarness;
using test::SaveWith;

// Three distinct markers, so that a wrong choice between guest, local and cloud save shows up as a
// different number.
constexpr int32_t GUEST = 5;
constexpr int32_t LOCAL = 10;
constexpr int32_t CLOUD = 20;
constexpr const char* ANN = "ann@example.com";

// The game started with the guest's save, and Ann has an account.
void Start(OnlineHarness& h) {
    // The empty address stands for the guest. The save and the account are in place before Create,
    // so the first flow already finds them.
    h.WriteLocalSave("", SaveWith(GUEST, 1000));
    h.Auth().AddAccount(ANN, "secret1");
    h.Create();
    ASSERT_TRUE(h.RunFlow());
}

void SignInAnn(OnlineHarness& h) {
    // A failed ASSERT in a helper ends only the helper; the calling test goes on, with the failure
    // recorded.
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>(ANN, "secret1"));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_TRUE(h.Manager().IsAuthenticated());
}

TEST(CloudSyncTest, SigningInReconcilesByPlayTimeAndTiesGoToTheLocalSave) {
    struct Case {
        const char* name;
        std::optional<uint64_t> localPlayTime;
        std::optional<uint64_t> cloudPlayTime;
        int32_t localAfter;
        int32_t cloudAfter;
        int uploads;
    };
    // The longer play time wins, and an upload happens only when the device has something the
    // cloud lacks. At 500 against 500 the local save stays current and the cloud copy is left
    // alone, so the two sides keep different content. At 0 against 0 the local save is uploaded
    // all the same.
    const std::vector<Case> cases = {
        {"no cloud save", 500, std::nullopt, LOCAL, LOCAL, 1},
        {"neither exists: the guest's progress", std::nullopt, std::nullopt, GUEST, GUEST, 1},
        {"no local save", std::nullopt, 500, CLOUD, CLOUD, 0},
        {"cloud ahead by a millisecond", 500, 501, CLOUD, CLOUD, 0},
        {"local ahead", 501, 500, LOCAL, LOCAL, 1},
        {"both never played", 0, 0, LOCAL, LOCAL, 1},
        {"equal play time, other content", 500, 500, LOCAL, CLOUD, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineHarness h;
        // An empty optional writes no save at all, which is a different case from a save with play
        // time 0.
        if (c.localPlayTime) h.WriteLocalSave(ANN, SaveWith(LOCAL, *c.localPlayTime));
        if (c.cloudPlayTime) h.PutCloudSave(ANN, SaveWith(CLOUD, *c.cloudPlayTime));
        Start(h);
        SignInAnn(h);
        EXPECT_EQ(h._successes, 1);
        EXPECT_EQ(h.CurrentMarker(), c.localAfter);
        EXPECT_EQ(h.LocalMarker(ANN), c.localAfter);
        EXPECT_EQ(h.CloudMarker(ANN), c.cloudAfter);
        EXPECT_EQ(h.Storage()._uploads, c.uploads);
        // Signing in leaves the guest's own save as it was, even in the case where its progress is
        // copied to the new player.
        EXPECT_EQ(h.LocalMarker(""), GUEST);
    }
}

TEST(CloudSyncTest, UploadsAreHeldBackAfterAnUploadUntilTheTimerOrAnEvent) {
    OnlineHarness h;
    h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
    Start(h);
    SignInAnn(h);
    ASSERT_EQ(h.Storage()._uploads, 1);  // the local save was ahead

    // Two saves, at 0 and at 10 seconds, both fall within the hold-back started by the sign-in's
    // upload, so the count stays at 1.
    h._persistency.Save();
    h.Frames(3);
    h.AdvanceSeconds(10);
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, 1);

    // The hold-back of the global settings: 300 seconds from the start of the upload.
    h.AdvanceSeconds(290);
    // 10 + 290 seconds reach the 300 of the hold-back. This frame lets the timer act before the
    // next save asks whether it may upload.
    h.Frames(1);
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, 2);

    // A level-up lifts the hold-back for the save that follows it.
    h._persistency.Save();
    h.Frames(3);
    // The second upload has started a new hold-back, so this save stays on the device.
    EXPECT_EQ(h.Storage()._uploads, 2);
    h.Sync().AllowUpload();
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, 3);
    EXPECT_EQ(h.CloudMarker(ANN), LOCAL);
}

TEST(CloudSyncTest, TheServerConfigurationSetsTheHoldBack) {
    OnlineHarness h;
    // Stored before the game is created, so the configuration is there when the game looks for it.
    // With the default of 300 seconds, the save made after 20 seconds would not be uploaded.
    h.Storage()._objects["ServerConfig/server_config.json"] = R"({"uploadBloquedInSeconds": 20})";
    h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
    Start(h);
    SignInAnn(h);
    ASSERT_EQ(h.Storage()._uploads, 1);
    h.AdvanceSeconds(20);
    h.Frames(1);
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, 2);
}

TEST(CloudSyncTest, AnUploadThatCompletesAfterItsHoldBackLeavesUploadsAllowed) {
    OnlineHarness h;
    Start(h);
    SignInAnn(h);
    // The sign-in has already uploaded the guest's progress, as Ann had no save on either side.
    // Later counts are taken relative to this one.
    const int uploads = h.Storage()._uploads;
    // Lifts the hold-back left by the sign-in's upload; otherwise the save below would start no
    // upload.
    h.Sync().AllowUpload();
    // While the queue is held, completions wait, which keeps the upload in flight for as long as
    // the test needs.
    h._cloud->_queue.Hold(true);
    h._persistency.Save();
    EXPECT_TRUE(h.Sync().IsUploading());
    h.AdvanceSeconds(301);
    h.Frames(2);  // the timer fires while the upload is still in flight
    h._cloud->_queue.Hold(false);
    h.Frames(2);
    EXPECT_FALSE(h.Sync().IsUploading());
    // The timer has already fired by the time the upload completes. If the completion blocked
    // uploads again, no timer would be left to release them.
    EXPECT_TRUE(h.Sync().IsAllowUpload());
    EXPECT_EQ(h.Storage()._uploads, uploads + 1);
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, uploads + 2);
}

TEST(CloudSyncTest, AGameEventDuringAnUploadInFlightLetsTheNextSaveGoUpAtOnce) {
    OnlineHarness h;
    Start(h);
    SignInAnn(h);
    const int uploads = h.Storage()._uploads;
    h.Sync().AllowUpload();
    h._cloud->_queue.Hold(true);
    h._persistency.Save();
    ASSERT_TRUE(h.Sync().IsUploading());
    // A purchase (or a level-up) while that upload is in flight: its own save cannot go up now.
    h.Sync().AllowUpload();
    // Written to the device only, since an upload is already running. It is not queued either:
    // after the release the count has risen by just one.
    h._persistency.Save();
    h._cloud->_queue.Hold(false);
    h.Frames(2);
    EXPECT_FALSE(h.Sync().IsUploading());
    EXPECT_EQ(h.Storage()._uploads, uploads + 1);
    // The permission given during the flight survives the completion of that upload. Its content
    // reaches the cloud with the next save.
    EXPECT_TRUE(h.Sync().IsAllowUpload());
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, uploads + 2);
    // That one was no event: the hold-back is back.
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, uploads + 2);
}

TEST(CloudSyncTest, ANewPlayerIsNotHeldBackByTheUploadOfThePreviousOne) {
    OnlineHarness h;
    h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
    h.Auth().AddAccount("bob@example.com", "secret1");
    // Cloud and device hold the same marker and play time for this player, so his sign-in uploads
    // nothing, and a hold-back still in force could only come from Ann's upload.
    h.PutCloudSave("bob@example.com", SaveWith(CLOUD, 500));
    h.WriteLocalSave("bob@example.com", SaveWith(CLOUD, 500));
    Start(h);
    SignInAnn(h);
    ASSERT_EQ(h.Storage()._uploads, 1);
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    h.StartFlow(std::make_shared<AthenticatorStepSignIn>("bob@example.com", "secret1"));
    ASSERT_TRUE(h.RunFlow());
    ASSERT_EQ(h.Storage()._uploads, 1);  // equal play time: nothing to do
    // No time has passed and AllowUpload was not called, so this upload shows that the change of
    // player has ended the hold-back.
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage()._uploads, 2);
}

TEST(CloudSyncTest, ADownloadTakesOverFromAnUploadInFlightWithoutBlockingLaterUploads) {
    OnlineHarness h;
    Start(h);
    SignInAnn(h);
    h.Sync().AllowUpload();
    h._cloud->_queue.Hold(true);
    h.Sync().UploadUserData();
    ASSERT_TRUE(h.Sync().IsUploading());
    int downloads = 0;
    // Started while the upload is in flight: the download becomes the current operation, and
    // IsUploading turns false although the upload's request has already been sent.
    h.Sync().DownloadUserData(Callback<>([&] { ++downloads; }), IDataConnector::OnFailed([](const DataConnectorError&) {}));
    // No upload may take the connector from the download.
    h.Sync().UploadUserData();
    EXPECT_FALSE(h.Sync().IsUploading());
    h._cloud->_queue.Hold(false);
    h.Frames(4);
    EXPECT_EQ(downloads, 1);
    EXPECT_FALSE(h.Sync().IsDownloading());
    // Requests are counted here because the upload that was taken over has already sent its put.
    // One more after the next save shows that it left no busy state behind.
    const int puts = h.Storage().CountRequests("put");
    h.Sync().AllowUpload();
    h._persistency.Save();
    h.Frames(3);
    EXPECT_EQ(h.Storage().CountRequests("put"), puts + 1);
}

TEST(CloudSyncTest, ACloudSaveThisVersionCannotReadIsNeverWrittenOverWithoutAsking) {
    // The outer JSON parses and names Ann, but the game data inside does not decode. So the object
    // exists and is unreadable, which must not be treated like a missing save.
    const std::string unreadable = "{\"email\":\"ann@example.com\",\"encondingType\":7,\"gameData\":\"!!\"}";
    struct Case {
        const char* name;
        bool hasLocalSave;
        std::optional<bool> answer;  // none: the player has not answered yet
        bool signedOutFirst;
        bool replaced;
    };
    // Replacement needs a yes given while the player it concerns is still signed in. A no, no
    // answer, or a yes after signing out leaves the object as it was.
    for (const Case& c : {Case{"the player keeps the cloud save", true, false, false, false},
                          Case{"the player has not answered", true, std::nullopt, false, false},
                          Case{"the player replaces it", true, true, false, true},
                          Case{"a new player on this device replaces it", false, true, false, true},
                          Case{"the answer comes after signing out", true, true, true, false}}) {
        SCOPED_TRACE(c.name);
        OnlineHarness h;
        if (c.hasLocalSave) h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
        h.Storage()._objects["UserData/ann@example.com.json"] = unreadable;
        Start(h);
        SignInAnn(h);
        // The sign-in goes through, on the local save (or the guest's progress for a new player).
        EXPECT_EQ(h._successes, 1);
        EXPECT_TRUE(h.Manager().IsAuthenticated());
        EXPECT_EQ(h.CurrentMarker(), c.hasLocalSave ? LOCAL : GUEST);
        EXPECT_TRUE(h.Sync().IsCloudSaveUnreadable());
        // Kept aside on this device as well, and asked about once.
        int kept = 0;
        // The folder holds the ordinary saves too, so only names with this marker count. The copy
        // must match the cloud object byte for byte.
        for (const auto& entry : std::filesystem::directory_iterator(h._folder.Path())) {
            if (entry.path().filename().string().find(".cloud-unreadable-") == std::string::npos) continue;
            ++kept;
            EXPECT_EQ(test::ReadFile(entry.path()), unreadable);
        }
        EXPECT_EQ(kept, 1);
        ASSERT_EQ(h._notices->_questions.size(), 1u);
        EXPECT_EQ(h.Storage().CountRequests("put"), 0);
        // Saves in the meantime stay on this device, whatever lifts the hold-back.
        h.Sync().AllowUpload();
        h._persistency.Save();
        h.Frames(3);
        EXPECT_EQ(h.Storage().CountRequests("put"), 0);

        if (c.signedOutFirst) {
            h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
            ASSERT_TRUE(h.RunFlow());
        }
        // Calls the callback kept from the question, as the player's tap would. In the unanswered
        // case it is simply not called.
        if (c.answer) h._notices->_questions.front()(*c.answer);
        h.Frames(3);
        // Another permitted save after the answer: a replaced object must now hold readable data,
        // and one that was not replaced must still see no put.
        h.Sync().AllowUpload();
        h._persistency.Save();
        h.Frames(3);
        if (c.replaced) {
            EXPECT_EQ(h.CloudMarker(ANN), c.hasLocalSave ? LOCAL : GUEST);
            EXPECT_FALSE(h.Sync().IsCloudSaveUnreadable());
        } else {
            EXPECT_EQ(h.Storage()._objects["UserData/ann@example.com.json"], unreadable);
            EXPECT_EQ(h.Storage().CountRequests("put"), 0);
        }
    }
}

TEST(CloudSyncTest, AnAnswerAboutAnEarlierCloudSaveDoesNotReplaceALaterOne) {
    OnlineHarness h;
    h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
    h.Storage()._objects["UserData/ann@example.com.json"] = "not a save";
    Start(h);
    SignInAnn(h);
    // Each sign-in that meets the unreadable object asks its own question, so after signing in
    // again there are two, about the same bytes.
    ASSERT_EQ(h._notices->_questions.size(), 1u);
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    SignInAnn(h);
    ASSERT_EQ(h._notices->_questions.size(), 2u);
    // A yes to the first question changes nothing, since that sign-in has ended, though the player
    // and the content are the same. Only the answer to the latest question replaces the object.
    h._notices->_questions.front()(true);
    h.Frames(3);
    EXPECT_EQ(h.Storage()._objects["UserData/ann@example.com.json"], "not a save");
    h._notices->_questions.back()(true);
    h.Frames(3);
    EXPECT_EQ(h.CloudMarker(ANN), LOCAL);
}

TEST(CloudSyncTest, ASaveTooLargeForTheCloudIsNotUploadedAndThePlayerHearsItOnce) {
    OnlineHarness h;
    // Even a small save exceeds 64 bytes once packaged. The limit is set before the game is
    // created.
    h._platform._settings._maxCloudSaveBytes = 64;
    h.WriteLocalSave(ANN, SaveWith(LOCAL, 500));
    Start(h);
    SignInAnn(h);
    EXPECT_TRUE(h.Manager().IsAuthenticated());
    EXPECT_EQ(h.Storage().CountRequests("put"), 0);
    EXPECT_EQ(h._notices->_notSynced, 1);
    // Each round lifts the hold-back, so the size alone prevents the upload. The notice must not
    // be repeated for each save.
    for (int i = 0; i < 3; ++i) {
        h.Sync().AllowUpload();
        h._persistency.Save();
        h.Frames(3);
    }
    EXPECT_EQ(h.Storage().CountRequests("put"), 0);
    EXPECT_EQ(h._notices->_notSynced, 1);
    // A new sign-in tells it again.
    h.StartFlow(std::make_shared<AuthenticationStepSignOut>());
    ASSERT_TRUE(h.RunFlow());
    SignInAnn(h);
    EXPECT_EQ(h._notices->_notSynced, 2);
}

TEST(CloudSyncTest, ALocalSaveThatDoesNotDecodeIsNeverUploaded) {
    OnlineHarness h;
    Start(h);
    SignInAnn(h);
    const int uploads = h.Storage()._uploads;
    {
        // Overwrites the signed-in player's file behind the game's back, while the data in memory
        // stays good.
        std::ofstream damage(h._persistency.GetSaveDataFilePath(), std::ios::binary | std::ios::trunc);
        damage << "{\"email\":\"ann@example.com\",\"encondingType\":7,\"gameData\":\"damaged\"}";
    }
    h.Sync().AllowUpload();
    // Called directly rather than through Save, which would write the good data in memory over the
    // damaged file.
    h.Sync().UploadUserData();
    h.Frames(3);
    // Compares puts with the uploads counted before the damage: no further request was sent, and
    // the cloud keeps the guest's progress from the sign-in.
    EXPECT_EQ(h.Storage().CountRequests("put"), uploads);
    EXPECT_EQ(h.CloudMarker(ANN), GUEST);
}

TEST(CloudSyncTest, TheSizeLimitHoldsForDownloadsAndUploadsAlike) {
    // The size of the package the account creation uploads.
    std::size_t size = 0;
    {
        // A separate run with the default limit finds the exact size, so the test does not depend
        // on a fixed number. The runs below repeat the same steps to get a package of the same
        // length.
        OnlineHarness measure;
        measure.WriteLocalSave("", SaveWith(GUEST, 1000));
        measure.Create();
        ASSERT_TRUE(measure.RunFlow());
        measure.StartFlow(std::make_shared<AthenticatorStepSignUp>("neo@example.com", "secret1"));
        ASSERT_TRUE(measure.RunFlow());
        size = measure.Storage()._objects.at("UserData/neo@example.com.json").size();
    }
    // The limit is inclusive: a package of exactly that size goes up, while one byte over sends no
    // put. The sign-up flow completes in both cases.
    for (const std::size_t limit : {size, size - 1}) {
        SCOPED_TRACE(limit == size ? "exactly the limit" : "one byte over");
        OnlineHarness run;
        run._platform._settings._maxCloudSaveBytes = limit;
        run.WriteLocalSave("", SaveWith(GUEST, 1000));
        run.Create();
        ASSERT_TRUE(run.RunFlow());
        run.StartFlow(std::make_shared<AthenticatorStepSignUp>("neo@example.com", "secret1"));
        ASSERT_TRUE(run.RunFlow());
        EXPECT_EQ(run.Storage()._objects.count("UserData/neo@example.com.json"), limit == size ? 1u : 0u);
        EXPECT_EQ(run.Storage().CountRequests("put"), limit == size ? 1 : 0);

        // The same object downloads at the limit and fails beyond it.
        run.Storage()._objects["UserData/neo@example.com.json"] = std::string(size, ' ');
        // The object is now the same number of spaces. It has the size under test but does not
        // decode, so the outcome depends on the length at the limit and on the content only if the
        // download succeeds.
        run.StartFlow(std::make_shared<AthenticatorStepSignIn>("neo@example.com", "secret1"));
        ASSERT_TRUE(run.RunFlow());
        for (const auto& request : run.Storage()._requests) {
            if (request._operation == "get" && request._objectName == "UserData/neo@example.com.json") {
                EXPECT_EQ(request._maxBytes, limit);
            }
        }
        if (limit == size) {
            EXPECT_EQ(run._successes, 1);  // bytes that do not decode are kept, and the player asked
        } else {
            // ASSERT, because the next line dereferences the stored failure and needs one to
            // exist.
            ASSERT_EQ(run._failures, 1);
            EXPECT_EQ(run._lastFailure->_data->_storageException->ErrorCode(), StorageException::ERROR_DOWNLOAD_SIZE_EXCEEDED);
        }
    }
}

// The largest save the shipped content allows, several times over, in every encoding, fits the
// default limit: a cloud copy can always be downloaded again.
TEST(CloudSaveSizeTest, TheDefaultLimitFitsTheLargestSaveOfTheGame) {
    const std::filesystem::path data = GameDatabaseLoaderBase::GetAssetsRoot() / "Data";
    const nlohmann::json descriptors = nlohmann::json::parse(test::ReadFile(data / "MergeElementDescriptors.json"));
    const nlohmann::json skills = nlohmann::json::parse(test::ReadFile(data / "SkillTreeDB.json"));
    // The most elements a player can own: both default capacities plus the value of every perk
    // whose type mentions Capacity. Reading them from the shipped data makes the bound follow the
    // content.
    int capacity = descriptors["_data"]["_warehouseProperties"]["_defaultCapacity"].get<int>() +
                   descriptors["_data"]["_arenaProperties"]["_defaultCapacity"].get<int>();
    for (const auto& perk : skills["_skillTreeDB"]["_skillTreeDB"]) {
        const std::string type = perk["_type"].get<std::string>();
        if (type.find("Capacity") != std::string::npos) capacity += static_cast<int>(perk["_value"].get<double>());
    }
    const int margin = 4;
    AllGameSaveData largest;
    largest._gameUserData._gameOriginTimeStamp = std::numeric_limits<uint64_t>::max();
    largest._gameUserData._gamePlayTime = std::numeric_limits<uint64_t>::max();
    GameSpecificSaveData& game = largest._gameSpecificData;
    game._nextElementId._nextId = std::numeric_limits<uint64_t>::max();
    game._mergeElementsRuntime._playerLevel = 59;
    // Four times the capacity: 50 places would give 200 elements. The ids count down from
    // 18446744073709551615, so they stay distinct and keep all 20 decimal digits.
    for (int i = 0; i < capacity * margin; ++i) {
        MergeElementRuntimeSaveData element;
        element._type = 2;
        element._id = std::numeric_limits<uint64_t>::max() - static_cast<uint64_t>(i);
        element._descriptorLevel = 59;
        element._currentState = 3;
        game._mergeElementsRuntime._elements.push_back(element);
    }
    // 60 * 4 = 240 counters, each at 2147483647, the longest positive int32_t.
    game._storeSaveData._amountPurchases.assign(60 * margin, std::numeric_limits<int32_t>::max());
    for (std::size_t i = 0; i < skills["_skillTreeDB"]["_skillTreeDB"].size() * margin; ++i) {
        game._skilPoints._unlockedSkillTreeNodes.push_back(std::numeric_limits<int32_t>::max());
    }
    game._skilPoints._currentAmount = std::numeric_limits<int32_t>::max();
    game._hardCurrency._currentAmount = std::numeric_limits<int32_t>::max();
    game._sofCurrency._currentAmount = LInt::MAX();
    game._offlineEarningsSaveData._lastSaveDataTimeStamp = std::numeric_limits<uint64_t>::max();
    // A sign and many decimals make this number long when written as text.
    game._miscUISaveData->_storeScrollerXNormalizedPosition = -0.123456789f;

    // 64 + 1 + 189 + 4 = 258 characters.
    const std::string longestEmail = std::string(64, 'a') + "@" + std::string(189, 'b') + ".com";
    std::size_t biggest = 0;
    // The encodings change the length of the same data, so the largest of the eight packages is
    // the one compared with the limit.
    for (uint32_t encoding = 0; encoding < 8; ++encoding) {
        const std::string package = PackageSaveDataFormatter::SerializeToJson(
            largest, CustomDataEncoderSequence::EncodingTypeToProperties(encoding), longestEmail, DeploymentSettings{});
        biggest = std::max(biggest, package.size());
    }
    EXPECT_LT(biggest, OnlineSettings::DEFAULT_MAX_CLOUD_SAVE_BYTES);
    // Puts the measured size into the test report, where growth towards the limit can be seen; it
    // does not affect the result.
    RecordProperty("largest_package_bytes", static_cast<int>(biggest));
}

}  // namespace
}  // namespace bramblewick

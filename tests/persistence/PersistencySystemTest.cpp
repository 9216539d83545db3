/*
 * Runs the persistency system against a real temporary folder, a fixed clock and a real game core,
 * and checks what reaches the disk, the core and the player. State moves from the core into the
 * current tree and on to a file named after the player, and a load takes the opposite way. A save
 * keeps the file before it as a .bak, which loads fall back on. Time passes only through Tick,
 * which also runs due callbacks. The fixture counts writes through the upload hook and collects
 * reported problems, and systems set up by Configure share both, so a second system can play the
 * part of a restart.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"
#include "persistence/GamePersistencySystem.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "tests/persistence/SaveTestSupport.h"
#include "base/Messenger.h"
#include "data/databases/DataBase.h"

namespace bramblewick {
namespace {

using test::FixedWallClock;
using test::ReadText;
using test::TempDir;
using test::TreeText;
using test::WriteText;

// Wall clock time in milliseconds at which each test starts; it also appears in the names of files
// moved aside.
constexpr double START = 1700000000000.0;

// A core of its own; a reset builds and initialises a new one, as at start-up.
class TestGameSystems final : public IGameSystems {
public:
    // The perk has to be in the skill tree before the reset, because the reset hands the tree to
    // the core's Init.
    TestGameSystems() {
        // An arena perk, so that a larger arena is one the game can reach.
        SkillPerk arena;
        arena._id = 1;
        arena._type = SkillPerk::ArenaCapacity;
        arena._value = 2.0f;
        _skillTree._skillTreeDB.push_back(arena);
        ResetToFreshCore();
    }
    GameCore& GetCoreGameplay() override { return *_core; }
    OfflineEarningsController& GetOfflineEarningsController() override { return _offlineEarnings; }
    void ResetToFreshCore() override {
        // The old core is destroyed first; the assignment alone would build the new one while the
        // old one is still alive. References taken from the old core are dead afterwards, so tests
        // call Core() again after a reset.
        _core.reset();
        _core = std::make_unique<GameCore>();
        _core->Init(Data{}, _skillTree);
        // The constructor's own reset counts too, so tests compare with an earlier value and not
        // with 0.
        ++_resets;
    }

    SkillTree _skillTree;
    std::unique_ptr<GameCore> _core;
    OfflineEarningsController _offlineEarnings;
    int _resets = 0;
};

class PersistencySystemTest : public ::testing::Test {
protected:
    // The database must exist before Switches() can reach into it. With its three switches on,
    // packages are written with encoding 7.
    void SetUp() override {
        Singleton<DelayedCallbackController>::CreateInstance();
        Singleton<DataBase>::CreateInstance();
        Switches() = DataStoreProperties{true, true, true};
        Configure(_system);
    }
    void TearDown() override {
        Singleton<DataBase>::DestroyInstance();
        Singleton<DelayedCallbackController>::DestroyInstance();
        Messenger::Cleanup();
    }

    // Gives a system the shared folder, core and counters. The upload hook runs after a successful
    // save, so _writes counts the saves that reached the disk.
    void Configure(GamePersistencySystem& system) {
        system.SetSaveFolder(_dir.Path());
        system.SetGameSystems(&_systems);
        system.SetUploadAfterSave([this] { ++_writes; });
        system.SetProblemReporter([this](const SaveProblem& problem) { _problems.push_back(problem); });
    }
    static DataStoreProperties& Switches() { return Singleton<DataBase>::Get()->_globalSetings._dataStoreProperties; }
    // The clock moves first, so that the update finds the callbacks due by the new time. Without
    // the update no scheduled save would run.
    void Tick(double ms) {
        _clock.Advance(ms);
        Singleton<DelayedCallbackController>::Get()->Update();
    }
    GameCore& Core() { return _systems.GetCoreGameplay(); }
    std::filesystem::path DefaultFile() const { return _dir / "default_user.json"; }
    // Parsing throws if the file is not JSON, which fails the calling test.
    static nlohmann::json PackageOf(const std::filesystem::path& file) { return nlohmann::json::parse(ReadText(file)); }
    // A board that a fresh core does not have.
    void PlaySomething() {
        Core().GetElementsController().AddGameElement(MergeElementDescriptor::Element, 4);
        // The money has to come before the purchase: element 0 costs 100 in a fresh core.
        Core().GetSoftCurrencyController().AddAmount(LInt(5000));
        Core().PurchaseElementWithSC(0);
        Core().GetHardCurrencyController().AddAmount(7);
        // A fresh core has an arena capacity of 8, so 9 can only come back through a load.
        Core().GetArenaController().SetCapacity(9);
    }
    // Directory order is unspecified, so a caller may rely on an index only when there is a single
    // file.
    std::vector<std::filesystem::path> CorruptFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(_dir.Path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) files.push_back(entry.path());
        }
        return files;
    }

    // Members are built in this order and destroyed in reverse: the clock is fixed before the core
    // is made, and the system goes before the folder and the game systems it was given.
    FixedWallClock _clock{START};
    TempDir _dir;
    TestGameSystems _systems;
    GamePersistencySystem _system;
    int _writes = 0;
    std::vector<SaveProblem> _problems;
};

TEST_F(PersistencySystemTest, ScheduledSavesWriteOnceAfterTheDelayAndImmediateSavesCancelThem) {
    _system.InitialLoad();
    // With no file to load, the initial load writes a new save at once, which is the first write
    // counted.
    ASSERT_EQ(_writes, 1);
    _system.SaveScheduled();
    Tick(10000);
    _system.SaveScheduled();
    // The second request came at 10000 and must not restart the delay: this tick reaches 29999,
    // and one more millisecond completes the 30000 of the first request.
    Tick(19999);
    EXPECT_EQ(_writes, 1);
    Tick(1);
    EXPECT_EQ(_writes, 2);

    _system.SaveScheduled();
    _system.Save();
    EXPECT_EQ(_writes, 3);
    EXPECT_EQ(_system._delayedCallId, DelayedCallbackController::INVALID_DELAYED_CALL_ID);
    // The cancelled call would have been due by now; a second write here would mean it was still
    // alive.
    Tick(30000);
    EXPECT_EQ(_writes, 3);
    _system.SaveScheduled();
    Tick(30000);
    EXPECT_EQ(_writes, 4);
}

TEST_F(PersistencySystemTest, DisabledOrWithoutATreeNothingIsWrittenAndThePendingSaveStays) {
    // No tree yet: an immediate save writes nothing and leaves the delayed one scheduled.
    _system.SaveScheduled();
    const uint64_t pending = _system._delayedCallId;
    _system.Save();
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
    EXPECT_EQ(_system._delayedCallId, pending);
    // Once a tree is present, the save scheduled before it existed does the writing.
    _system.SetData(AllGameSaveData());
    Tick(30000);
    EXPECT_EQ(_writes, 1);
    EXPECT_TRUE(std::filesystem::exists(DefaultFile()));

    // Disabled: the delayed save runs into nothing and stays marked, so new requests are ignored.
    _system._isEnabled = false;
    _system.SaveScheduled();
    Tick(30000);
    _system.SaveScheduled();
    EXPECT_EQ(_writes, 1);
    EXPECT_NE(_system._delayedCallId, DelayedCallbackController::INVALID_DELAYED_CALL_ID);
    _system.SetEnabled(true);
    // A save that goes through clears the mark left by the delayed call, which lets later requests
    // be scheduled again.
    _system.Save();
    EXPECT_EQ(_writes, 2);
    EXPECT_EQ(_system._delayedCallId, DelayedCallbackController::INVALID_DELAYED_CALL_ID);
}

TEST_F(PersistencySystemTest, FilesAreNamedAfterThePlayerAndEncodedAsTheSettingsSay) {
    // Unlike InitialLoad, Load does not make up a tree when there is no file.
    EXPECT_FALSE(_system.Load());
    EXPECT_EQ(_system.GetData(), nullptr);
    _system.InitialLoad();
    EXPECT_EQ(_system.GetFileName(), "default_user.json");
    EXPECT_EQ(_system.GetSaveDataFilePath(), DefaultFile().string());
    nlohmann::json package = PackageOf(DefaultFile());
    EXPECT_EQ(package["email"], "no email");
    EXPECT_EQ(package["encondingType"], 7);

    // A downloaded server configuration takes over; its unknown bits are ignored.
    std::optional<uint32_t> serverEncoding = 12;
    // 12 is 8 plus 4, and only the 4 is known and ends up in the package. The value is captured by
    // reference, so the reset further down reaches the source as well.
    _system.SetServerEncodingTypeSource([&serverEncoding] { return serverEncoding; });
    _system.SetUserEmailSource([] { return std::string("player@example.com"); });
    _system.SetFileName("player@example.com");
    // A new name points to another file, and this player has none yet.
    EXPECT_FALSE(_system.Load());
    _system.SetData(AllGameSaveData());
    _system.Save();
    package = PackageOf(_dir / "player@example.com.json");
    EXPECT_EQ(package["email"], "player@example.com");
    EXPECT_EQ(package["encondingType"], 4);

    // Reading follows the package, not the switches in force.
    serverEncoding.reset();
    Switches() = DataStoreProperties{};
    EXPECT_TRUE(_system.Load());
    // An empty name leads back to default_user.json. That file was written with encoding 7 and the
    // other with 4, and both load under the changed switches.
    _system.SetFileName("");
    EXPECT_TRUE(_system.Load());
}

TEST_F(PersistencySystemTest, TheShippedSettingsWriteEncodingSevenWithTheShippedKey) {
    // This replaces the switches set in SetUp. It has to happen before the initial load, which
    // already writes a package.
    Singleton<DataBase>::Get()->_globalSetings = GameDatabaseLoader<GlobalSettingsDB>::Load();
    _system.SetDeploymentSettings(DeploymentSettings::LoadFromFile(DeploymentSettings::GetDefaultPath()));
    EXPECT_EQ(_system.GetDeploymentSettings()._saveEncryptionKey, DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY);
    EXPECT_FALSE(_system.GetDeploymentSettings().IsOnline());
    _system.InitialLoad();
    EXPECT_EQ(PackageOf(DefaultFile())["encondingType"], 7);
}

TEST_F(PersistencySystemTest, PlayTimeCountsOnlyTheMillisecondsPlayed) {
    _system.InitialLoad();
    EXPECT_EQ(_system.GetData()->_gameUserData._gamePlayTime, 0u);
    Tick(5000);
    _system.Save();  // focus lost
    Tick(3600000);   // in the background
    // Moving the reference to now drops the hour in the background; the save after it adds
    // nothing.
    _system.ResetPlayTimeReference();
    _system.Save();  // resumed
    Tick(1000);
    _system.Save();
    // 5000 before the pause and 1000 after it.
    EXPECT_EQ(_system.GetData()->_gameUserData._gamePlayTime, 6000u);
    _clock.Set(START);  // the clock was set back
    // The time since the last save is negative here and must not be taken off, nor wrap in the
    // unsigned field. The save also makes the earlier time the new reference.
    _system.Save();
    EXPECT_EQ(_system.GetData()->_gameUserData._gamePlayTime, 6000u);

    // A tree that becomes current starts counting from then.
    Tick(10000);
    // The file holds 6000. The 10000 before this load belong to no tree and are lost, so the next
    // save gives 6000 plus 250.
    ASSERT_TRUE(_system.Load());
    Tick(250);
    _system.Save();
    EXPECT_EQ(_system.GetData()->_gameUserData._gamePlayTime, 6250u);
}

TEST_F(PersistencySystemTest, TheGameStateSurvivesASaveAndALoad) {
    _system.InitialLoad();
    PlaySomething();
    MiscUISaveData* misc = _system.GetData()->_gameSpecificData._miscUISaveData.get();
    misc->_hasFinishedTutorial = true;
    _system.Save();
    // A save updates the current tree in place, so pointers into it stay valid, and the tutorial
    // flag set directly in the tree is kept.
    EXPECT_EQ(_system.GetData()->_gameSpecificData._miscUISaveData.get(), misc);
    const std::string saved = TreeText(*_system.GetData());

    // With a new core, what is found below can only have come from the file.
    _systems.ResetToFreshCore();
    ASSERT_TRUE(_system.Load());
    // The tree is filled again from the core. Without this step the comparison would see just the
    // tree as read, not whether the load passed it on to the game. The clock stands still, so the
    // play time does not differ.
    _system.SystemsToData();
    EXPECT_EQ(TreeText(*_system.GetData()), saved);
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 7);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 9);
}

TEST_F(PersistencySystemTest, CopyWithoutADefaultSaveGivesTheStateOfAFreshCore) {
    _system.SetFileName("player@example.com");
    _system.SetData(AllGameSaveData());
    PlaySomething();
    const int resetsBefore = _systems._resets;

    _system.CopyDataFromDefaultUser();
    EXPECT_EQ(_systems._resets, resetsBefore + 1);
    const MergeElementsController& warehouse = Core().GetElementsController();
    EXPECT_EQ(warehouse.GetCapacity(), 9);
    EXPECT_EQ(warehouse.GetEmptySlot(), 0);
    EXPECT_EQ(warehouse.GetElementsCount(), 0);
    EXPECT_EQ(warehouse.GetPlayerLevel(), -1);
    EXPECT_EQ(Core().GetArenaController().GetCapacity(), 8);
    EXPECT_EQ(Core().GetNextElementId()._nextId, 0u);
    EXPECT_EQ(Core().GetStore().GetMergeElementCost(0), LInt(100));
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 0);
    // A tree made by its constructor has level 0, so the -1 shows that the tree was filled from
    // the fresh core.
    EXPECT_EQ(_system.GetData()->_gameSpecificData._mergeElementsRuntime._playerLevel, -1);
    EXPECT_TRUE(std::filesystem::exists(_dir / "player@example.com.json"));
    // The missing default save is not created along the way.
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

TEST_F(PersistencySystemTest, CopyTakesTheDefaultSaveAndWritesItUnderThePlayersName) {
    _system.InitialLoad();
    Core().GetHardCurrencyController().AddAmount(42);
    _system.Save();
    _systems.ResetToFreshCore();

    _system.SetFileName("player@example.com");
    _system.CopyDataFromDefaultUser();
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 42);
    // A second system has to read the file from disk, which shows that the state was written and
    // not merely kept in memory.
    GamePersistencySystem other;
    Configure(other);
    other.SetFileName("player@example.com");
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.GetData()->_gameSpecificData._hardCurrency._currentAmount, 42);
}

TEST_F(PersistencySystemTest, AnUndecodableFileIsMovedAsideAndTheBackupUsed) {
    _system.InitialLoad();
    Core().GetHardCurrencyController().AddAmount(5);
    _system.Save();  // the backup now holds this state
    Core().GetHardCurrencyController().AddAmount(1);
    // This save puts 6 into the file and leaves 5, the state before it, in the backup.
    _system.Save();
    // The package itself parses and names its encoding, so the failure comes at the decryption
    // step, which the reported detail must mention.
    WriteText(DefaultFile(), "{\"email\":\"no email\",\"encondingType\":7,\"gameData\":\"AAAA\"}");

    _systems.ResetToFreshCore();
    GamePersistencySystem restarted;
    Configure(restarted);
    restarted.InitialLoad();
    ASSERT_EQ(_problems.size(), 1u);
    EXPECT_EQ(_problems[0]._kind, SaveProblem::Kind::FileMovedAside);
    EXPECT_TRUE(_problems[0]._restoredFromBackup);
    EXPECT_NE(_problems[0]._detail.find("decryption"), std::string::npos) << _problems[0]._detail;
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 5);
    const auto corrupt = CorruptFiles();
    ASSERT_EQ(corrupt.size(), 1u);
    // The suffix is the clock's time in milliseconds, and the clock has not moved since the start.
    EXPECT_EQ(corrupt[0], _dir / ("default_user.json.corrupt-" + std::to_string(static_cast<uint64_t>(START))));
    EXPECT_EQ(ReadText(corrupt[0]).substr(0, 9), "{\"email\":");
}

TEST_F(PersistencySystemTest, AStartAfterARestoreThatWasNotSavedYetComesBackToTheBackup) {
    _system.InitialLoad();
    Core().GetHardCurrencyController().AddAmount(5);
    _system.Save();
    Core().GetHardCurrencyController().AddAmount(1);
    _system.Save();
    WriteText(DefaultFile(), "garbage");
    {
        // Restored from the backup, then stopped before any save wrote the file again.
        GamePersistencySystem restored;
        Configure(restored);
        restored.InitialLoad();
        ASSERT_EQ(_problems.size(), 1u);
        // Restoring does not write the file again, so the backup is the one copy left until the
        // next save.
        ASSERT_FALSE(std::filesystem::exists(DefaultFile()));
    }
    _systems.ResetToFreshCore();
    GamePersistencySystem restarted;
    Configure(restarted);
    restarted.InitialLoad();
    // A missing file with a good backup is a normal start: the count is still the one from the
    // first restore.
    EXPECT_EQ(_problems.size(), 1u);
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 5);
    // The first save writes the missing file and the second saves over an existing one; neither
    // may lose the restored amount.
    restarted.Save();
    restarted.Save();
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(Core().GetHardCurrencyController().GetAmount(), 5);
}

TEST_F(PersistencySystemTest, ABackupAloneThatDoesNotDecodeIsMovedAsideAndANewSaveStarts) {
    // There is no save beside it, so the backup is read as the player's save and treated as one
    // when it fails.
    WriteText(_dir / "default_user.json.bak", "broken");
    _system.InitialLoad();
    ASSERT_EQ(_problems.size(), 1u);
    EXPECT_EQ(_problems[0]._kind, SaveProblem::Kind::FileMovedAside);
    EXPECT_FALSE(_problems[0]._restoredFromBackup);
    EXPECT_EQ(Core().GetElementsController().GetPlayerLevel(), -1);
    EXPECT_EQ(CorruptFiles().size(), 1u);
    EXPECT_EQ(PackageOf(DefaultFile())["encondingType"], 7);
}

TEST_F(PersistencySystemTest, WithoutAUsableBackupANewSaveStartsAndNothingIsDeleted) {
    // An empty file, text that is not JSON, and a package whose data is much too short: each fails
    // in another way but must end alike.
    for (const std::string& damaged :
         {std::string(), std::string("not json"), std::string("{\"encondingType\":1,\"gameData\":\"1|1\"}")}) {
        WriteText(DefaultFile(), damaged);
        WriteText(_dir / "default_user.json.bak", "also broken");
        _problems.clear();
        GamePersistencySystem restarted;
        Configure(restarted);
        restarted.InitialLoad();
        ASSERT_NE(restarted.GetData(), nullptr);
        // Two files are moved aside in each round, but they are told as one problem.
        ASSERT_EQ(_problems.size(), 1u);
        EXPECT_FALSE(_problems[0]._restoredFromBackup);
        EXPECT_NE(_problems[0]._detail.find("the backup cannot be used either"), std::string::npos);
        EXPECT_EQ(PackageOf(DefaultFile())["encondingType"], 7);
        // The names of files moved aside carry the time, so each round needs its own millisecond
        // to keep its files apart from the last.
        _clock.Advance(1);
    }
    // Three rounds with a save and a backup each.
    EXPECT_EQ(CorruptFiles().size(), 6u);
}

TEST_F(PersistencySystemTest, CopyOfADamagedDefaultSaveMovesItAsideAndStartsFresh) {
    WriteText(DefaultFile(), "garbage");
    _system.SetFileName("player@example.com");
    _system.CopyDataFromDefaultUser();
    EXPECT_EQ(_problems.size(), 1u);
    EXPECT_EQ(CorruptFiles().size(), 1u);
    EXPECT_EQ(Core().GetElementsController().GetPlayerLevel(), -1);
    // The fresh state still goes to the player's file, even though the default save gave nothing.
    EXPECT_TRUE(std::filesystem::exists(_dir / "player@example.com.json"));
}

TEST_F(PersistencySystemTest, AFailedWriteIsReportedOnceKeepsTheFileAndIsRetried) {
    _system.InitialLoad();
    const std::string good = ReadText(DefaultFile());
    const std::filesystem::path blocker = DefaultFile().string() + ".tmp";
    // A save first writes to this .tmp name. A directory standing there makes that fail for any
    // user, where file permissions would not stop root.
    std::filesystem::create_directory(blocker);
    Core().GetHardCurrencyController().AddAmount(3);
    EXPECT_NO_THROW(_system.Save());
    EXPECT_NO_THROW(_system.Save());
    ASSERT_EQ(_problems.size(), 1u);
    EXPECT_EQ(_problems[0]._kind, SaveProblem::Kind::WriteFailed);
    // The failure comes before the real file is touched, so the last good save survives.
    EXPECT_EQ(ReadText(DefaultFile()), good);
    EXPECT_EQ(_writes, 1);  // nothing is uploaded after a failed write

    std::filesystem::remove(blocker);
    _system.Save();
    EXPECT_EQ(_writes, 2);
    GamePersistencySystem reader;
    Configure(reader);
    ASSERT_TRUE(reader.Load());
    // The 3 was added while writing failed; the core kept it, and the first save that worked
    // stored it.
    EXPECT_EQ(reader.GetData()->_gameSpecificData._hardCurrency._currentAmount, 3);

    std::filesystem::create_directory(blocker);
    _system.Save();
    EXPECT_EQ(_problems.size(), 2u);  // a new run of failures is reported again
}

// What stands at the player's file name, or its backup's, that even root cannot open.
struct UnreadableCase {
    const char* name;
    bool current;  // the file itself cannot be opened (else its backup)
    const char* currentText;  // what the file holds when only its backup is unreadable (none: no file)
};

void MakeUnopenable(const std::filesystem::path& path) {
    // A link to itself: opening it fails for everyone, root included.
    std::filesystem::create_symlink(path.filename(), path);
}

// Both calls look at the link itself, where exists() would follow it into its loop. Comparing the
// target also catches a link that was replaced by another.
bool IsUnopenable(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(path, ec) && std::filesystem::read_symlink(path, ec) == path.filename();
}

TEST_F(PersistencySystemTest, AFileThatCannotBeOpenedIsLeftAsItIsAndNeverWrittenOver) {
    const UnreadableCase cases[] = {
        {"the save", true, nullptr},
        {"the backup of a missing save", false, nullptr},
        {"the backup of a damaged save", false, "garbage"},
    };
    for (const UnreadableCase& c : cases) {
        // Each case gets its own folder, so links and files of one do not reach the next.
        TempDir dir;
        _problems.clear();
        const std::filesystem::path file = dir / "default_user.json";
        const std::filesystem::path backup = dir / "default_user.json.bak";
        if (c.current) {
            MakeUnopenable(file);
            // This backup must not be used either: the newer save is still there and may become
            // readable again.
            WriteText(backup, "an older save");
        } else {
            MakeUnopenable(backup);
            // In the third case the save is damaged and would normally be moved aside, but it has
            // to stay while its backup cannot be read.
            if (c.currentText != nullptr) WriteText(file, c.currentText);
        }

        GamePersistencySystem system;
        Configure(system);
        // Configure has set the shared folder, so the folder of this case must be set after it.
        system.SetSaveFolder(dir.Path());
        const int writesBefore = _writes;
        system.InitialLoad();
        ASSERT_EQ(_problems.size(), 1u) << c.name;
        EXPECT_EQ(_problems[0]._kind, SaveProblem::Kind::FileUnreadable) << c.name;
        EXPECT_EQ(_problems[0]._filePath, (c.current ? file : backup).string()) << c.name;
        // The detail carries the system's own text for a loop of links, so the cause can be told
        // from other failures to open.
        EXPECT_NE(_problems[0]._detail.find(std::strerror(ELOOP)), std::string::npos)
            << _problems[0]._detail;
        // The game goes on with a tree in memory, but no save reaches the disk.
        ASSERT_NE(system.GetData(), nullptr) << c.name;
        EXPECT_TRUE(system.IsSaveFileUnreadable()) << c.name;
        PlaySomething();
        system.Save();
        system.SaveScheduled();
        // Lets the scheduled save come due, so that both kinds of save are seen to be refused.
        Tick(30000);
        EXPECT_EQ(_writes, writesBefore) << c.name;
        ASSERT_TRUE(system.GetLastSaveError().has_value()) << c.name;
        // The notice said so already: no alert for each refused save.
        EXPECT_EQ(_problems.size(), 1u) << c.name;

        // Nothing was moved, renamed or replaced.
        EXPECT_TRUE(IsUnopenable(c.current ? file : backup)) << c.name;
        if (c.current) {
            EXPECT_EQ(ReadText(backup), "an older save") << c.name;
        } else if (c.currentText != nullptr) {
            EXPECT_EQ(ReadText(file), c.currentText) << c.name;
        } else {
            EXPECT_FALSE(std::filesystem::exists(file)) << c.name;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << c.name;
        }

        // Put right, the file loads again and saves reach it.
        std::filesystem::remove(file);
        std::filesystem::remove(backup);
        // There is nothing left to load, but the attempt finds no unreadable file any more and
        // lifts the ban on writing.
        EXPECT_FALSE(system.Load()) << c.name;
        EXPECT_FALSE(system.IsSaveFileUnreadable()) << c.name;
        system.SetData(AllGameSaveData());
        system.Save();
        EXPECT_EQ(_writes, writesBefore + 1) << c.name;
        EXPECT_FALSE(system.GetLastSaveError().has_value()) << c.name;
    }
}

TEST_F(PersistencySystemTest, ASignInToAPlayerWhoseFileCannotBeOpenedCopiesNothingOverIt) {
    _system.InitialLoad();
    const std::filesystem::path playerFile = _dir / "player@example.com.json";
    MakeUnopenable(playerFile);
    _system.SetFileName("player@example.com");
    // As the account flow does: no save loaded, so the default save is taken over.
    EXPECT_FALSE(_system.Load());
    _system.CopyDataFromDefaultUser();
    // The load and the copy met the same file, but the player is told once.
    ASSERT_EQ(_problems.size(), 1u);
    EXPECT_EQ(_problems[0]._kind, SaveProblem::Kind::FileUnreadable);
    EXPECT_TRUE(IsUnopenable(playerFile));
    // The link was not turned into a backup to make room for a new file.
    EXPECT_FALSE(std::filesystem::exists(playerFile.string() + ".bak"));

    // Another player's file is written as ever.
    _system.SetFileName("");
    const int writes = _writes;
    _system.Save();
    EXPECT_EQ(_writes, writes + 1);
}

TEST_F(PersistencySystemTest, ALoneBackupIsThePlayersSaveToLoadAndToDelete) {
    _system.InitialLoad();
    Core().GetHardCurrencyController().AddAmount(5);
    _system.Save();
    // The second save moves the state with 5 into the backup; after one save the backup would
    // still hold the first, empty state.
    _system.Save();
    std::filesystem::remove(DefaultFile());  // as a damaged save moved aside leaves it
    ASSERT_TRUE(std::filesystem::exists(DefaultFile().string() + ".bak"));

    GamePersistencySystem other;
    Configure(other);
    ASSERT_TRUE(other.Load());
    EXPECT_EQ(other.GetData()->_gameSpecificData._hardCurrency._currentAmount, 5);
    // Deleting counts the backup as a save: it returns true for it alone, and false once nothing
    // is left.
    EXPECT_TRUE(other.Delete());
    EXPECT_FALSE(std::filesystem::exists(DefaultFile().string() + ".bak"));
    EXPECT_FALSE(other.Load());
    EXPECT_FALSE(other.Delete());
}

TEST_F(PersistencySystemTest, TheSaveAsTheGameClosesToldItsFailureAsFinal) {
    _system.InitialLoad();
    EXPECT_FALSE(_system.GetLastSaveError().has_value());
    const std::filesystem::path blocker = DefaultFile().string() + ".tmp";
    std::filesystem::create_directory(blocker);
    _system.Save();
    // The second failure belongs to the same run and is not reported again.
    _system.Save();
    ASSERT_EQ(_problems.size(), 1u);
    EXPECT_TRUE(_problems[0]._willRetry);
    ASSERT_TRUE(_system.GetLastSaveError().has_value());
    // The error names the temporary file, which is the one that could not be written.
    EXPECT_NE(_system.GetLastSaveError()->find(blocker.string()), std::string::npos) << *_system.GetLastSaveError();

    // Already told during play, the last failure is told again: no save comes after it.
    _system.SaveBeforeClosing();
    ASSERT_EQ(_problems.size(), 2u);
    EXPECT_EQ(_problems[1]._kind, SaveProblem::Kind::WriteFailed);
    EXPECT_FALSE(_problems[1]._willRetry);
    EXPECT_TRUE(_system.GetLastSaveError().has_value());

    // A write that works ends the failure.
    std::filesystem::remove(blocker);
    // A successful last save reports nothing, so the number of problems stays at two.
    _system.SaveBeforeClosing();
    EXPECT_FALSE(_system.GetLastSaveError().has_value());
    EXPECT_EQ(_problems.size(), 2u);
}

TEST_F(PersistencySystemTest, DeleteAndDownloadedBuffersLeaveTheCurrentTreeAlone) {
    EXPECT_FALSE(_system.Delete());
    _system.InitialLoad();
    // The second save creates the backup, so that deleting has both files to remove.
    _system.Save();
    // The text is taken before the file is deleted and later serves as a downloaded package.
    const std::string package = ReadText(DefaultFile());
    AllGameSaveData* current = _system.GetData();
    EXPECT_TRUE(_system.Delete());
    EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
    EXPECT_FALSE(std::filesystem::exists(DefaultFile().string() + ".bak"));
    EXPECT_EQ(_system.GetData(), current);

    AllGameSaveData downloaded = _system.GetDataFromBuffer(package);
    // The buffer gives a tree of its own: the 99 set here must not show up in the current one,
    // which still has 0.
    downloaded._gameSpecificData._hardCurrency._currentAmount = 99;
    EXPECT_EQ(_system.GetData(), current);
    EXPECT_EQ(current->_gameSpecificData._hardCurrency._currentAmount, 0);
    // A bad buffer throws to the caller; there is no file to move aside and no backup to fall back
    // on.
    EXPECT_THROW(_system.GetDataFromBuffer("{\"encondingType\":7,\"gameData\":\"@\"}"), SaveDataDecodeError);
}

}  // namespace
}  // namespace bramblewick

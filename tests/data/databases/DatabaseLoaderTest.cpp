/*
 * Checks how the game's JSON databases are read from an assets folder into records. Each record
 * type names its path below that folder; loading resolves the path, reads the file and fills in
 * the members it finds, leaving defaults for the others. Problems surface as a DatabaseLoadError
 * whose text names the file and, for a bad value, the exact member. The assets root is shared by
 * the whole process, so the fixture points it at a temporary folder for each test and puts the
 * earlier root back afterwards.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/HostPlatform.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "data/databases/DataBase.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// Each test gets its own assets folder and writes the files it needs into it.
class DatabaseLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = GameDatabaseLoaderBase::GetAssetsRoot();
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep test runs at the same time out of each other's
        // folders.
        _dir = fs::temp_directory_path() /
               ("bw_databases_" + std::to_string(::getpid()) + "_" + test->name());
        // Clears what an interrupted run with the same process id may have left behind.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "assets" / "Data");
        GameDatabaseLoaderBase::SetAssetsRoot(_dir / "assets");
    }
    void TearDown() override {
        // The root is put back before the folder is deleted, so it does not keep pointing at a
        // folder that is gone.
        GameDatabaseLoaderBase::SetAssetsRoot(_previousRoot);
        fs::remove_all(_dir);
    }
    // Paths start at the test's folder, not at the assets folder, so a test can also place a file
    // outside the assets.
    void Write(const fs::path& relative, const std::string& text) {
        fs::create_directories((_dir / relative).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the next load. Writing the same name again replaces the old contents.
        std::ofstream(_dir / relative) << text;
    }
    // Takes the name without its extension, the way the records give their own paths.
    void WriteData(const std::string& name, const std::string& text) {
        Write(fs::path("assets/Data") / (name + ".json"), text);
    }

    // Returns the message of a failed load. A load that succeeds gives "(loaded)", which matches
    // none of the expected messages, so it shows up as a readable mismatch. Exceptions of other
    // types are not caught and fail the test.
    template <class T>
    std::string LoadError() {
        try {
            GameDatabaseLoader<T>::Load();
        } catch (const DatabaseLoadError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    // The root in force before the test, kept for TearDown.
    fs::path _previousRoot;
    fs::path _dir;
};

TEST(DatabaseRecordsTest, NewRecordsHaveTheirDefaults) {
    const GameSettingsDB game;
    EXPECT_EQ(game._maxFps, 60);
    EXPECT_FLOAT_EQ(game._delayedSaveTime, 30.0f);
    EXPECT_DOUBLE_EQ(game._uploadBloquedInSeconds, 300.0);
    EXPECT_FLOAT_EQ(game._downloadServerConfigRetrySeconds, 60.0f);

    const DataStoreProperties store;
    // One true flag is enough to fail this.
    EXPECT_FALSE(store._isPacked || store._isCompressed || store._isEnchrypted);

    const LevelUpPointsRewardDB row;
    EXPECT_FLOAT_EQ(row._percentageMaxLevelElementReward, 0.0f);
    EXPECT_EQ(row._rewarMaxLevelBackwards, 3);
    EXPECT_EQ(row._elementLevelBackwards, 10);
    EXPECT_EQ(row._amountElmentRewars, 1);
    EXPECT_EQ(row._HC, 1);

    const LevelsDB levels;
    EXPECT_TRUE(levels._levelUpRewardDB.empty());
    EXPECT_FLOAT_EQ(levels._levelResourcesScale._scaleS, 0.9f);
    EXPECT_FLOAT_EQ(levels._levelResourcesScale._scaleM, 0.85f);
    EXPECT_FLOAT_EQ(levels._levelResourcesScale._scaleL, 0.8f);
    EXPECT_FLOAT_EQ(levels._storePointsRewardPercent, 80.0f);
    EXPECT_FLOAT_EQ(levels._storePointsRewardPercentVariation, 1.0f);

    // The paths have no extension; the loader adds ".json" to them.
    EXPECT_EQ(GlobalSettingsDB::GetDatabasePath(), "Data/GlobalSettingsDB");
    EXPECT_EQ(MergeElementsDescriptorsDB::GetDatabasePath(), "Data/MergeElementDescriptors");
    EXPECT_EQ(LevelsDB::GetDatabasePath(), "Data/LevelsDB");
    EXPECT_EQ(LevelsResourcesDB::GetDatabasePath(), "Data/LevelsResourcesDB");
    EXPECT_EQ(SkillTreeDB::GetDatabasePath(), "Data/SkillTreeDB");
    EXPECT_EQ(MiscGameplayDB::GetDatabasePath(), "Data/MiscGameplayDB");
}

TEST(LevelsResourcesDBTest, ParseDataGivesThreeLevelsPerEntryAndCanBeRepeated) {
    LevelsResourcesDB db;
    // Some sprites and offsets are left unset on purpose, to see that they come out empty instead
    // of being taken from a neighbour.
    for (int entry = 0; entry < 2; ++entry) {
        LevelResourceDB authored;
        const std::string n = std::to_string(entry);
        authored._prefab0 = "p" + n + "0";
        authored._sprite0 = "s" + n + "0";
        authored._offset0 = {1.0f, 2.0f};
        authored._prefab1 = "p" + n + "1";
        authored._prefab2 = "p" + n + "2";
        authored._offset2 = {0.0f, -3.0f};
        db._levelsResourcesEditor.push_back(authored);
    }
    db.ParseData();
    // Two entries of three levels each. A level's index is entry * 3 + place, so index 4 is entry
    // 1, place 1: "p11".
    ASSERT_EQ(db._levelsResources.size(), 6u);
    EXPECT_EQ(db._levelsResources[0], (LevelResourceElementDB{"p00", "s00", {1.0f, 2.0f}}));
    EXPECT_EQ(db._levelsResources[4], (LevelResourceElementDB{"p11", "", {}}));
    EXPECT_EQ(db._levelsResources[5], (LevelResourceElementDB{"p12", "", {0.0f, -3.0f}}));

    const auto first = db._levelsResources;
    // Parsing again has to rebuild the list; appending would leave 12 levels.
    db.ParseData();
    EXPECT_EQ(db._levelsResources, first);

    DataBase dataBase;
    dataBase._levelsResourcesDB = db;
    // The copy still holds six parsed levels while one authored entry remains, so the reload must
    // drop the stale three.
    dataBase._levelsResourcesDB._levelsResourcesEditor.pop_back();
    dataBase.ReloadLevelResources();
    EXPECT_EQ(dataBase._levelsResourcesDB._levelsResources.size(), 3u);
}

TEST_F(DatabaseLoaderTest, AbsentMembersKeepTheirDefaultsAndUnknownOnesAreIgnored) {
    WriteData("GlobalSettingsDB", R"({"_game": {"_maxFps": 30, "_futureSetting": [1, 2]},
                                      "_dataStoreProperties": {"_isCompressed": true}})");
    const GlobalSettingsDB settings = GlobalSettingsDB::Load();
    EXPECT_EQ(settings._game._maxFps, 30);
    EXPECT_FLOAT_EQ(settings._game._delayedSaveTime, 30.0f);
    EXPECT_DOUBLE_EQ(settings._game._uploadBloquedInSeconds, 300.0);
    EXPECT_FALSE(settings._dataStoreProperties._isPacked);
    EXPECT_TRUE(settings._dataStoreProperties._isCompressed);

    // An empty object is a valid row made of defaults, and the second row differs from it in one
    // member.
    WriteData("LevelsDB", R"({"_storePointsRewardPercent": 65.5, "_levelUpRewardDB": [{}, {"_HC": 4}]})");
    const LevelsDB levels = LevelsDB::Load();
    EXPECT_FLOAT_EQ(levels._storePointsRewardPercent, 65.5f);
    EXPECT_FLOAT_EQ(levels._storePointsRewardPercentVariation, 1.0f);
    ASSERT_EQ(levels._levelUpRewardDB.size(), 2u);
    EXPECT_EQ(levels._levelUpRewardDB[0]._HC, 1);
    EXPECT_EQ(levels._levelUpRewardDB[1]._HC, 4);
    EXPECT_EQ(levels._levelUpRewardDB[1]._elementLevelBackwards, 10);

    // Standard JSON has no comments, but the loader accepts them in these files.
    WriteData("MergeElementDescriptors", "// tuning under test\n{}");
    const Data data = MergeElementsDescriptorsDB::Load()._data;
    EXPECT_EQ(data._generalProperties._initLevel1Cost, LInt(1500, 0));
    // A list missing from the file keeps its three default entries rather than becoming empty.
    EXPECT_EQ(data._factoryFreeMergeElementsData._elementTypesProbability.size(), 3u);
}

TEST_F(DatabaseLoaderTest, ReadsNumbersNamesAndEmptyPlacesOfTheDesignersForms) {
    WriteData("MergeElementDescriptors", R"({"_data": {
        "_generalProperties": {"_initLevel0Cost": {"_value": 250}, "_initLevel1Cost": "2500;1"},
        "_factoryFreeMergeElementsData": {
            "_elementTypesProbability": [{"_type": 0, "_probability": 80}, null,
                                         {"_type": "Points", "_probability": 20}]},
        "_boosters": {"_boosters": [{"_boosterType": 1,
                                     "_booster": [{"_level": 0, "_value": 10.5, "_timeInSeconds": 30}]}]}
    }})");
    const Data data = MergeElementsDescriptorsDB::Load()._data;
    // Large numbers may be written in two forms: an object, where the missing level counts as 0,
    // or packed text such as "2500;1" for value 2500 at level 1.
    EXPECT_EQ(data._generalProperties._initLevel0Cost, LInt(250, 0));
    EXPECT_EQ(data._generalProperties._initLevel1Cost, LInt(2500, 1));
    EXPECT_FLOAT_EQ(data._generalProperties._initSpeed, 6.0f);

    const auto& kinds = data._factoryFreeMergeElementsData._elementTypesProbability;
    // The null entry keeps its place as a default one, so the entry after it is still at index 2.
    // In the skill tree list a null is an error instead.
    ASSERT_EQ(kinds.size(), 3u);
    // Kinds can be given by number or by name: 0 here, "Points" in the third entry.
    EXPECT_EQ(kinds[0]._type, MergeElementDescriptor::Element);
    EXPECT_EQ(kinds[1]._type, MergeElementDescriptor::None);
    EXPECT_FLOAT_EQ(kinds[1]._probability, 0.0f);
    EXPECT_EQ(kinds[2]._type, MergeElementDescriptor::Points);

    ASSERT_EQ(data._boosters._boosters.size(), 1u);
    EXPECT_EQ(data._boosters._boosters[0]._boosterType, BoostersType::Points);
    EXPECT_FLOAT_EQ(data._boosters._boosters[0]._booster[0]._value, 10.5f);

    WriteData("SkillTreeDB", R"({"_skillTreeDB": {"_skillTreeDB": [
        {"_id": 4, "_type": "LevelUp", "_value": 2, "_unlockDependenciesIds": [1, 2],
         "_descriptionKey": "SkillTree_LevelUp_2"},
        {"_id": 5, "_type": 5}]}})");
    // The list sits inside an object of the same name, which is why the name appears twice in the
    // file and in the access below.
    const SkillTreeDB tree = SkillTreeDB::Load();
    ASSERT_EQ(tree._skillTreeDB._skillTreeDB.size(), 2u);
    const SkillPerk* perk = tree.GetSkillTreeById(4);
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->_type, SkillPerk::LevelUp);
    EXPECT_EQ(perk->_unlockDependenciesIds, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(perk->_descriptionKey, "SkillTree_LevelUp_2");
    EXPECT_EQ(tree._skillTreeDB._skillTreeDB[1]._type, SkillPerk::OfflineProductivity);
    // An id that is not in the tree gives nullptr, so callers have to check the result.
    EXPECT_EQ(tree.GetSkillTreeById(6), nullptr);
}

TEST_F(DatabaseLoaderTest, AMemberOfTheWrongKindNamesTheFileAndTheMember) {
    // Messages give the path to the member, with array positions counted from 0: three empty perks
    // come first so that the fault sits at [3]. Values are not converted to fit: 1.5 is not
    // rounded, the text "3" is not read as a number, and 3000000000 is over the 32-bit limit. The
    // kind number 7 is one past the last, LevelUp (6). In the dependency list -2 is accepted, so
    // the error points at index 2.
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"_skillTreeDB": {"_skillTreeDB": [{}, {}, {}, {"_value": "high"}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[3]._value: expected a number"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_id": 1.5}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._id: expected a whole number"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_skillPointsCost": 3000000000}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._skillPointsCost: expected a whole number "
         "from -2147483648 to 2147483647"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_type": "Luck"}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._type: expected one of WarehouseCapacity (0), "
         "ArenaCapacity (1), StoreDiscount (2), Productivity (3), FactorySpecialElementChance (4), "
         "OfflineProductivity (5), LevelUp (6)"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_type": 7}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._type: expected one of WarehouseCapacity (0), "
         "ArenaCapacity (1), StoreDiscount (2), Productivity (3), FactorySpecialElementChance (4), "
         "OfflineProductivity (5), LevelUp (6)"},
        {R"({"_skillTreeDB": {"_skillTreeDB": {"_id": 1}}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB: expected an array"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [null]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]: expected an object"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_descriptionKey": 12}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._descriptionKey: expected a text"},
        {R"({"_skillTreeDB": {"_skillTreeDB": [{"_unlockDependenciesIds": [1, -2, "3"]}]}})",
         "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB[0]._unlockDependenciesIds[2]: expected a whole "
         "number"},
        {R"([1, 2])", "Data/SkillTreeDB.json: expected an object at the top level"},
    };
    for (const auto& c : cases) {
        WriteData("SkillTreeDB", c.json);
        EXPECT_EQ(LoadError<SkillTreeDB>(), c.message) << c.json;
    }

    // A number does not stand in for a boolean, not even 1.
    WriteData("GlobalSettingsDB", R"({"_dataStoreProperties": {"_isPacked": 1}})");
    EXPECT_EQ(LoadError<GlobalSettingsDB>(),
              "Data/GlobalSettingsDB.json: member _dataStoreProperties._isPacked: expected true or false");
    // Large numbers cannot be negative, and the message reaches down to the inner "_value".
    WriteData("MergeElementDescriptors", R"({"_data": {"_generalProperties": {"_initProduction": {"_value": -5}}}})");
    EXPECT_EQ(LoadError<MergeElementsDescriptorsDB>(),
              "Data/MergeElementDescriptors.json: member _data._generalProperties._initProduction._value: expected "
              "a whole number of 0 or more");
    // Resource paths written inside a database are checked while it loads, before anything tries
    // to open them.
    WriteData("LevelsResourcesDB", R"({"_levelsResourcesEditor": [{"_prefab0": "Prefabs/../../../etc/passwd"}]})");
    EXPECT_EQ(LoadError<LevelsResourcesDB>(),
              "Data/LevelsResourcesDB.json: member _levelsResourcesEditor[0]._prefab0: expected a resource path "
              "inside the assets folder");
}

TEST_F(DatabaseLoaderTest, AFileThatIsMalformedMissingOrNoPlainFileNamesTheFileAndWhy) {
    WriteData("MiscGameplayDB", R"({"_offlineEarningsDB": [{"_offlineSeconds": 300,}]})");
    // The trailing comma makes the JSON invalid. The parser's own wording follows the prefix, so
    // only the start is compared: rfind with position 0 can match nowhere else.
    EXPECT_EQ(LoadError<MiscGameplayDB>().rfind("Data/MiscGameplayDB.json: malformed JSON: ", 0), 0u)
        << LoadError<MiscGameplayDB>();

    // Each comes back at once: a pipe would block an ordinary read for as long as nobody writes,
    // a device such as /dev/zero never ends.
    const fs::path file = _dir / "assets/Data/MiscGameplayDB.json";
    const struct {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers and get the path
        // as an argument.
        void (*make)(const fs::path&);
        const char* why;
    } cases[] = {
        {"missing", [](const fs::path& f) { fs::remove(f); }, "not found"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file (a named pipe)"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file (a character device)"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "not a regular file (a folder)"},
        {"too large",
         [](const fs::path& f) {
             // The JSON is valid and is followed by as many spaces as the limit allows in total,
             // so the file is over the limit and size is the one reason to refuse it.
             std::ofstream(f) << "{\"_offlineEarningsDB\": []}" << std::string(GameDatabaseLoaderBase::MAX_DATABASE_FILE_BYTES, ' ');
         },
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Named pipes are the host's own; WebAssembly under Node does not see them.
        if (!testing_support::kHostHasSpecialFiles && std::string_view(c.what) == "a pipe") continue;
        // Removes what the previous case left. For the link to /dev/zero this deletes the link,
        // not the device. Without it the next case would write into a pipe or link, or find its
        // name taken.
        fs::remove_all(file);
        c.make(file);
        // The message holds the database name, the full path on disk and the reason.
        EXPECT_EQ(LoadError<MiscGameplayDB>(),
                  "Data/MiscGameplayDB.json: cannot be read: " + file.string() + ": " + c.why);
    }

    // DataBase::Load stops at the first database that fails.
    DataBase dataBase;
    // The folder holds no other database, and the one present is too large, so loading fails
    // whichever is read first.
    EXPECT_THROW(dataBase.Load(), DatabaseLoadError);
}

// A record whose own path leads out of the assets folder.
struct OutsideRecord : GameDatabaseLoader<OutsideRecord> {
    static std::string GetDatabasePath() { return "../outside"; }
    bool _read = false;
};
// The contents do not matter here, so reading just marks that it took place.
void ReadDatabaseRecord(const nlohmann::json&, OutsideRecord& record) { record._read = true; }

TEST_F(DatabaseLoaderTest, AResourcePathCannotLeaveTheAssetsFolder) {
    Write("outside.json", "{}");  // exists, right next to the assets folder
    // The file is there and is valid JSON, so the path itself is what must make the load fail.
    EXPECT_THROW(OutsideRecord::Load(), DatabaseLoadError);

    // Some of these would stay inside the folder, such as "Data/./x" or "Data//x", and are still
    // refused: empty and dot segments are not allowed at all. Drive letters and backslashes are
    // refused too, whatever the platform.
    for (const char* path : {"", "/etc/passwd", "..", "../x", "Data/../../x", "Data/./x", "Data//x", "Data/",
                             "C:/x", "Data\\x"}) {
        EXPECT_FALSE(GameDatabaseLoaderBase::IsSafeResourcePath(path)) << path;
    }
    // Two dots inside a longer name are fine; ".." is refused where it is a whole segment.
    for (const char* path : {"Data/LevelsDB", "Images/Gameplay_store/store_00", "a..b/c"}) {
        EXPECT_TRUE(GameDatabaseLoaderBase::IsSafeResourcePath(path)) << path;
    }
    // The extension is passed separately and added after the path has been joined to the root.
    EXPECT_EQ(GameDatabaseLoaderBase::ResolveResourcePath("Data/LevelsDB", ".json"),
              _dir / "assets" / "Data" / "LevelsDB.json");
}

}  // namespace
}  // namespace bramblewick

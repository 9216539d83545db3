// Tuning values outside their range are refused when the databases load, naming the file, the
// member and what is allowed. Each case changes one value of the shipped content.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/databases/DataBase.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Gives a test its own assets root in the temp folder, so that a damaged database never touches
// the shipped files. Ship fills that root with copies, LoadError loads them through the redirected
// root and turns the outcome into a text, and the test compares that text.
class DatabaseRangesTest : public ::testing::Test {
protected:
    // The shipped root has to be read before SetAssetsRoot replaces it, because Ship copies from
    // it and TearDown puts it back. The new root starts with an empty Data folder, so a test calls
    // Ship before LoadError.
    void SetUp() override {
        _shipped = GameDatabaseLoaderBase::GetAssetsRoot();
        // The process id keeps parallel test processes apart and the test name keeps the tests of
        // one process apart. In a shared folder one test could load the value another has just
        // changed.
        _dir = fs::temp_directory_path() /
               ("bw_ranges_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown can leave a folder whose process id has come round
        // again. remove_all clears it and accepts a path that does not exist.
        fs::remove_all(_dir);
        fs::create_directories(_dir / "Data");
        GameDatabaseLoaderBase::SetAssetsRoot(_dir);
    }
    // The assets root is static and outlives the fixture. Without the restore, later tests in this
    // process would look for databases in a folder that has been deleted.
    void TearDown() override {
        GameDatabaseLoaderBase::SetAssetsRoot(_shipped);
        fs::remove_all(_dir);
    }

    // The shipped six, with one member of one file set to a value ("/…" is a JSON pointer).
    void Ship(const std::string& changedFile = "", const std::string& pointer = "", const Json& value = {}) {
        // All six files are written on each call, including those that stay as shipped. This
        // undoes the change of the call before, so a loop can call Ship repeatedly and still have
        // one changed value at a time.
        for (const char* name : {"GlobalSettingsDB", "MergeElementDescriptors", "LevelsDB", "LevelsResourcesDB",
                                 "SkillTreeDB", "MiscGameplayDB"}) {
            std::ifstream in(_shipped / "Data" / (std::string(name) + ".json"));
            // A file that cannot be opened yields no text, and parsing no text throws, so a
            // missing shipped file ends the test here and not with a puzzling load message.
            Json document = Json::parse(in);
            // With the default arguments no name matches and the six go out unchanged. On a
            // document that is not const this operator creates what the pointer does not find: a
            // misspelt member would be added beside the real one, which keeps its shipped value.
            if (name == changedFile) document[Json::json_pointer(pointer)] = value;
            // The stream is a temporary that closes at the end of the statement, so the text is
            // written out before a load opens the file.
            std::ofstream(_dir / "Data" / (std::string(name) + ".json")) << document.dump(2);
        }
    }

    // Turns success and refusal into strings so that one comparison covers both. Only
    // DatabaseLoadError is caught; an exception of an unrelated type leaves the function and fails
    // the test, so it cannot pass for a proper refusal.
    static std::string LoadError() {
        try {
            // A new DataBase for each call, so no value of an earlier case survives into this
            // load.
            DataBase().Load();
        } catch (const DatabaseLoadError& e) {
            return e.what();
        }
        return "(loaded)";
    }

    fs::path _shipped;
    fs::path _dir;
};

// The baseline for the cases below: a message can be put down to the one changed value only while
// the untouched content loads.
TEST_F(DatabaseRangesTest, TheShippedContentIsWithinEveryRange) {
    Ship();
    EXPECT_EQ(LoadError(), "(loaded)");
}

// The complete message is compared, so wording, path and bounds are all fixed here. Some bounds
// come from other shipped values: _freeGiftLevel 14 is refused against the 13 of
// _backwardsLevelFreeGift, and 600 seconds in offline tier 3 against 1801, one more than the tier
// before. Changing such a shipped value means changing the expected text too.
TEST_F(DatabaseRangesTest, AValueOutsideItsRangeNamesTheFileTheMemberAndTheRange) {
    const std::string descriptors = "Data/MergeElementDescriptors.json: member _data.";
    const std::string capacity = "_warehouseProperties._defaultCapacity: ";
    const std::string board = " is outside the allowed range: expected a whole number from 1 to 36 (the board has 36 tiles)";
    // The same place in two notations: slashes for the JSON pointer that sets the value, dots and
    // brackets for the message. "/_skillFreeGiftsLevel/1/_freeGiftLevel" is reported as
    // "_skillFreeGiftsLevel[1]._freeGiftLevel".
    const std::string gifts = "/_data/_factoryFreeMergeElementsData";
    const std::string gift = descriptors + "_factoryFreeMergeElementsData.";
    // The perk list sits in an object of the same name, hence the repeated name in both paths. The
    // message prefix ends without a dot because an index such as [1] follows directly.
    const std::string perks = "/_skillTreeDB/_skillTreeDB";
    const std::string perk = "Data/SkillTreeDB.json: member _skillTreeDB._skillTreeDB";
    // The warehouse rows separate a perk's own range from the running total. A value of 30 lies
    // within 1 to 36, but 9 + 30 = 39 slots exceeds the 36 tiles. When perk 0 becomes a warehouse
    // perk, the message names perk 20, where the total first passes the limit: 34 + 6 = 40.
    const struct {
        const char* file;
        std::string pointer;
        // Held as JSON so that numbers, strings, objects and empty arrays fit the same column.
        Json value;
        // Where a value breaks two rules, the row also fixes which one is told. A probability of
        // -15 spoils the sum of 100 as well, yet the entry's own range is expected; 60 is a valid
        // probability, so there the sum of 90 is reported.
        std::string message;
    } cases[] = {
        // Capacities: a huge warehouse runs out of memory, none at all plays on without a creature.
        {"MergeElementDescriptors", "/_data/_warehouseProperties/_defaultCapacity", 2147483647,
         descriptors + capacity + "2147483647" + board},
        {"MergeElementDescriptors", "/_data/_warehouseProperties/_defaultCapacity", 0, descriptors + capacity + "0" + board},
        {"MergeElementDescriptors", "/_data/_warehouseProperties/_defaultCapacity", -1, descriptors + capacity + "-1" + board},
        {"MergeElementDescriptors", "/_data/_arenaProperties/_defaultCapacity", 0,
         descriptors + "_arenaProperties._defaultCapacity: 0 is outside the allowed range: expected a whole number "
                       "from 1 to 36"},
        // Distances and levels.
        {"MergeElementDescriptors", gifts + "/_backwardsLevelFreeGift", -5,
         gift + "_backwardsLevelFreeGift: -5 is outside the allowed range: expected a whole number from 0 to 59"},
        {"MergeElementDescriptors", gifts + "/_skillFreeGiftsLevel/1/_freeGiftLevel", 14,
         gift + "_skillFreeGiftsLevel[1]._freeGiftLevel: 14 is outside the allowed range: expected a whole number "
                "from 0 to 13 (at most _backwardsLevelFreeGift)"},
        {"MergeElementDescriptors", "/_data/_storeProperties/_maxLockedElements", 60,
         descriptors + "_storeProperties._maxLockedElements: 60 is outside the allowed range: expected a whole "
                       "number from 0 to 59"},
        // Probabilities.
        {"MergeElementDescriptors", gifts + "/_elementTypesProbability", Json::array(),
         gift + "_elementTypesProbability: the probabilities add up to 0: expected 100, so that every draw finds a "
                "kind of gift"},
        {"MergeElementDescriptors", gifts + "/_elementTypesProbability/0/_probability", 60,
         gift + "_elementTypesProbability: the probabilities add up to 90: expected 100, so that every draw finds "
                "a kind of gift"},
        {"MergeElementDescriptors", gifts + "/_elementTypesProbability/1/_probability", -15,
         gift + "_elementTypesProbability[1]._probability: -15 is outside the allowed range: expected a number "
                "from 0 to 100"},
        {"MergeElementDescriptors", gifts + "/_skillFreeGiftsLevel/2/_chance", 20,
         gift + "_skillFreeGiftsLevel[2]._chance: 20 is outside the allowed range: expected a number from 25 to "
                "100 (no lower than the chance of the entry before)"},
        // Times.
        {"MergeElementDescriptors", gifts + "/_minTimeForNextGift", 0,
         gift + "_minTimeForNextGift: 0 is outside the allowed range: expected a number from 1000 to 86400000"},
        {"MergeElementDescriptors", gifts + "/_maxTimeForNextGift", 30000,
         gift + "_maxTimeForNextGift: 30000 is outside the allowed range: expected a number from 40000 to 86400000 "
                "(from _minTimeForNextGift)"},
        {"MergeElementDescriptors", "/_data/_generalProperties/_initSpeed", 0,
         descriptors + "_generalProperties._initSpeed: 0 is outside the allowed range: expected a number from 0.01 "
                       "to 86400"},
        {"MergeElementDescriptors", "/_data/_boosters/_boosters/1/_booster/0/_timeInSeconds", -30,
         descriptors + "_boosters._boosters[1]._booster[0]._timeInSeconds: -30 is outside the allowed range: "
                       "expected a number from 1 to 86400"},
        // Factors and amounts.
        {"MergeElementDescriptors", "/_data/_generalProperties/_levelCostIncreaseFactor", 0.5,
         descriptors + "_generalProperties._levelCostIncreaseFactor: 0.5 is outside the allowed range: expected a "
                       "number from 1 to 100"},
        {"MergeElementDescriptors", "/_data/_generalProperties/_initProduction", Json{{"_value", 0}, {"_level", 0}},
         descriptors + "_generalProperties._initProduction: 0;0 is outside the allowed range: expected an amount of "
                       "at least 1 with a _level from 0 to 677"},
        // Booster tables: activation climbs level by level and a speed of 100 % takes no time.
        {"MergeElementDescriptors", "/_data/_boosters/_boosters/0/_booster/0/_value", 100,
         descriptors + "_boosters._boosters[0]._booster[0]._value: 100 is outside the allowed range: expected a "
                       "number from 0 to 99"},
        {"MergeElementDescriptors", "/_data/_boosters/_boosters/0/_booster/2/_level", 7,
         descriptors + "_boosters._boosters[0]._booster[2]._level: 7 is outside the allowed range: expected a whole "
                       "number from 0 to 4 (the levels of a table run from 0 without a gap)"},
        {"MergeElementDescriptors", "/_data/_boosters/_boosters/1/_boosterType", "Speed",
         descriptors + "_boosters._boosters[1]._boosterType: this booster type has a table already"},
        {"MergeElementDescriptors", "/_data/_boosters/_boosters/1/_booster", Json::array(),
         descriptors + "_boosters._boosters[1]._booster: expected at least the record of level 0"},
        // Global settings.
        {"GlobalSettingsDB", "/_game/_maxFps", 0,
         "Data/GlobalSettingsDB.json: member _game._maxFps: 0 is outside the allowed range: expected a whole number "
         "from 1 to 1000"},
        {"GlobalSettingsDB", "/_game/_downloadServerConfigRetrySeconds", 0,
         "Data/GlobalSettingsDB.json: member _game._downloadServerConfigRetrySeconds: 0 is outside the allowed "
         "range: expected a number from 1 to 86400"},
        // Levels and their visuals.
        {"LevelsDB", "/_levelUpRewardDB", Json::array(), "Data/LevelsDB.json: member _levelUpRewardDB: expected at least one row"},
        {"LevelsDB", "/_levelUpRewardDB/2/_amountElmentRewars", -1,
         "Data/LevelsDB.json: member _levelUpRewardDB[2]._amountElmentRewars: -1 is outside the allowed range: "
         "expected a whole number from 0 to 36"},
        {"LevelsDB", "/_storePointsRewardPercentVariation", 90,
         "Data/LevelsDB.json: member _storePointsRewardPercentVariation: 90 is outside the allowed range: expected "
         "a number from 0 to 80 (at most _storePointsRewardPercent)"},
        {"LevelsResourcesDB", "/_levelsResourcesEditor/3/_offset1/y", 5000,
         "Data/LevelsResourcesDB.json: member _levelsResourcesEditor[3]._offset1.y: 5000 is outside the allowed "
         "range: expected a number from -1080 to 1080"},
        // Skill tree: perk values, the capacities they add up to, indices and ids.
        {"SkillTreeDB", perks + "/1/_value", 1000000,
         perk + "[1]._value: 1000000 is outside the allowed range: expected a number from 1 to 36"},
        {"SkillTreeDB", perks + "/1/_value", 30,
         perk + "[1]._value: with the default capacity and the warehouse perks before it, 30 raises the warehouse "
                "to 39 slots: expected at most 36 slots, the tiles of the board"},
        {"SkillTreeDB", perks + "/0/_type", "WarehouseCapacity",
         perk + "[20]._value: with the default capacity and the warehouse perks before it, 6 raises the warehouse "
                "to 40 slots: expected at most 36 slots, the tiles of the board"},
        {"SkillTreeDB", perks + "/7/_value", 9,
         perk + "[7]._value: 9 is outside the allowed range: expected a number from 0 to 3 (a row of "
                "_levelUpRewardDB in Data/LevelsDB.json)"},
        {"SkillTreeDB", perks + "/3/_value", 150,
         perk + "[3]._value: 150 is outside the allowed range: expected a number from 0 to 100"},
        {"SkillTreeDB", perks + "/4/_id", 1, perk + "[4]._id: id 1 is used by another perk already"},
        {"SkillTreeDB", perks + "/2/_unlockDependenciesIds/0", 99,
         perk + "[2]._unlockDependenciesIds[0]: 99 names no other perk of the tree"},
        // Offline tiers: ascending times, percentages that pay something and never fall.
        {"MiscGameplayDB", "/_offlineEarningsDB/3/_offlineSeconds", 600,
         "Data/MiscGameplayDB.json: member _offlineEarningsDB[3]._offlineSeconds: 600 is outside the allowed range: "
         "expected a whole number from 1801 to 31536000 (later tiers need longer absences and pay no less)"},
        {"MiscGameplayDB", "/_offlineEarningsDB/0/_percentageMaxLevelElementReward", 0,
         "Data/MiscGameplayDB.json: member _offlineEarningsDB[0]._percentageMaxLevelElementReward: 0 is outside the "
         "allowed range: expected a number from 0.01 to 10000"},
    };
    for (const auto& c : cases) {
        // The rows share one expectation below, so a failure needs the file, pointer and value to
        // tell which row it belongs to. EXPECT_EQ does not stop the loop, and the remaining rows
        // still run.
        SCOPED_TRACE(std::string(c.file) + c.pointer + " = " + c.value.dump());
        Ship(c.file, c.pointer, c.value);
        EXPECT_EQ(LoadError(), c.message);
    }
}

// Free gifts bring boosters of the kinds their table names, so those kinds need a booster table.
TEST_F(DatabaseRangesTest, EveryBoosterKindThatGiftsBringHasATable) {
    // Replaces the whole list by a single valid Speed table. Its values are within their ranges,
    // which leaves the lack of a Points table as the only thing to refuse.
    Ship("MergeElementDescriptors", "/_data/_boosters/_boosters", Json::array({Json::parse(R"(
        {"_boosterType": "Speed", "_booster": [{"_level": 0, "_value": 20, "_timeInSeconds": 30}]})")}));
    EXPECT_EQ(LoadError(), "Data/MergeElementDescriptors.json: member _data._boosters._boosters: expected a table for "
                           "Points: free gifts bring such boosters "
                           "(_data._factoryFreeMergeElementsData._elementTypesProbability[2])");

    // Without points boosters among the gifts the table may go.
    std::ifstream in(_shipped / "Data/MergeElementDescriptors.json");
    // Starts again from the shipped file, because the copy in the test folder has lost its
    // original tables to the call of Ship above.
    Json document = Json::parse(in);
    document["_data"]["_boosters"]["_boosters"].erase(1);
    // 85 + 15 keeps the sum at 100 without a Points entry. The null entry is expected to be
    // accepted and to add nothing to that sum. Speed is still among the gifts, so only the table
    // at index 1 may be erased.
    document["_data"]["_factoryFreeMergeElementsData"]["_elementTypesProbability"] = Json::parse(R"(
        [{"_type": "Element", "_probability": 85}, {"_type": "Speed", "_probability": 15}, null])");
    // Only this file is rewritten; the other five are still in place from the call of Ship at the
    // start.
    std::ofstream(_dir / "Data/MergeElementDescriptors.json") << document.dump();
    EXPECT_EQ(LoadError(), "(loaded)");
}

}  // namespace
}  // namespace bramblewick

// The databases shipped in assets/Data load and hold what the game's code relies on.
#include <cstdio>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/MergeElementDescriptor.h"
#include "data/databases/DataBase.h"

namespace bramblewick {
namespace {

// Loads the shipped databases once for the whole suite. The tests only read them, so they can
// share one instance and run in any order.
class ShippedDatabasesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        _db = new DataBase();
        _db->Load();
    }
    static void TearDownTestSuite() {
        // The suite owns the database through this raw pointer. References and perk addresses
        // obtained from Perks() are valid only until here.
        delete _db;
        _db = nullptr;
    }
    // Returns the list itself and not a copy, so the address of a perk can be compared with what a
    // lookup returns.
    static const std::vector<SkillPerk>& Perks() { return _db->_skillTree._skillTreeDB._skillTreeDB; }
    // Cuts each value to a whole number before adding it: two perks of 1.5 give 2, not 3. Without
    // a perk of the type the sum is 0.
    static int32_t WholeSum(SkillPerk::SkillType type) {
        int32_t sum = 0;
        for (const SkillPerk& perk : Perks()) {
            if (perk._type == type) sum += static_cast<int32_t>(perk._value);
        }
        return sum;
    }

    static DataBase* _db;
};
DataBase* ShippedDatabasesTest::_db = nullptr;

TEST_F(ShippedDatabasesTest, SkillTreeIsAConnectedDagOfUniqueIdsWithEveryPerkType) {
    ASSERT_GE(Perks().size(), 20u);
    std::map<int32_t, const SkillPerk*> byId;
    std::set<SkillPerk::SkillType> types;
    for (const SkillPerk& perk : Perks()) {
        // emplace leaves the map alone and returns false when the id is present, so the second of
        // two perks with the same id is the one reported.
        EXPECT_TRUE(byId.emplace(perk._id, &perk).second) << "duplicate id " << perk._id;
        types.insert(perk._type);
        EXPECT_GT(perk._skillPointsCost, 0) << perk._id;
        EXPECT_FALSE(perk._descriptionKey.empty()) << perk._id;
        // Compares addresses: the lookup has to return the element of the loaded list, not an
        // equal copy or another perk with the same id.
        EXPECT_EQ(_db->_skillTree.GetSkillTreeById(perk._id), &perk);
    }
    // The set holds each type once, so its size reaches MAX only when no perk type is left without
    // a perk.
    EXPECT_EQ(types.size(), static_cast<std::size_t>(SkillPerk::MAX));

    // Every dependency exists and costs no more than its dependant; walking from the roots reaches
    // every perk, which also proves there is no cycle.
    std::set<int32_t> unlocked;
    std::size_t roots = 0;
    for (const SkillPerk& perk : Perks()) {
        if (perk._unlockDependenciesIds.empty()) ++roots;
        for (int32_t dependency : perk._unlockDependenciesIds) {
            // Has to stop the test: for a missing id, byId[dependency] on the next line would
            // insert a null pointer and then read through it.
            ASSERT_TRUE(byId.contains(dependency)) << perk._id << " needs missing " << dependency;
            EXPECT_LE(byId[dependency]->_skillPointsCost, perk._skillPointsCost) << perk._id;
        }
    }
    EXPECT_GE(roots, 1u);
    EXPECT_LE(roots, 2u);
    // Repeats passes over the list until one unlocks nothing. A pass that continues the loop has
    // added at least one perk, so it ends. If A needs B and B needs A, neither is ever added and
    // the count below falls short.
    for (bool progress = true; progress;) {
        progress = false;
        for (const SkillPerk& perk : Perks()) {
            // Without this skip an unlocked perk would report progress in each pass and the loop
            // would not end.
            if (unlocked.contains(perk._id)) continue;
            // all_of is true for an empty list, which is how the roots get in during the first
            // pass. A perk with several dependencies waits until all of them are unlocked.
            if (std::all_of(perk._unlockDependenciesIds.begin(), perk._unlockDependenciesIds.end(),
                            [&](int32_t id) { return unlocked.contains(id); })) {
                unlocked.insert(perk._id);
                progress = true;
            }
        }
    }
    EXPECT_EQ(unlocked.size(), Perks().size());
}

TEST_F(ShippedDatabasesTest, CapacitiesStayWithinWhatTheBoardShows) {
    const Data& data = _db->_mergeElementsDescriptorsDB._data;
    EXPECT_EQ(data._warehouseProperties._defaultCapacity, 9);
    EXPECT_EQ(data._arenaProperties._defaultCapacity, 8);
    // With 9 slots to begin with, the warehouse perks may add at most 27 together. The arena
    // starts at 8 and may gain 8 more.
    EXPECT_LE(data._warehouseProperties._defaultCapacity + WholeSum(SkillPerk::WarehouseCapacity), 36);
    EXPECT_LE(data._arenaProperties._defaultCapacity + WholeSum(SkillPerk::ArenaCapacity), 16);
    for (const SkillPerk& perk : Perks()) {
        if (perk._type == SkillPerk::WarehouseCapacity || perk._type == SkillPerk::ArenaCapacity) {
            // A value below 1 would vanish in WholeSum: 0.5 is cut to 0 and the perk would add no
            // slot.
            EXPECT_GE(perk._value, 1.0f) << perk._id;
        }
    }
}

TEST_F(ShippedDatabasesTest, LevelUpTableHasARowForEveryReachableLevelUpValue) {
    const auto& rows = _db->_levelsDB._levelUpRewardDB;
    ASSERT_FALSE(rows.empty());  // row 0: no perk
    for (const SkillPerk& perk : Perks()) {
        if (perk._type != SkillPerk::LevelUp) continue;
        // The perk's value serves as a row index after its fraction is cut off. Row 0 stands for
        // having no perk, so a perk has to point at row 1 or later and stay inside the table.
        const auto row = static_cast<int32_t>(perk._value);
        EXPECT_GE(row, 1) << perk._id;
        EXPECT_LT(static_cast<std::size_t>(row), rows.size()) << perk._id;
    }
    // Starts at 1 because each row is compared with the one before. Row 0 takes part too, so even
    // the first perk has to pay more than none.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_GT(rows[i]._percentageMaxLevelElementReward, rows[i - 1]._percentageMaxLevelElementReward);
    }
}

TEST_F(ShippedDatabasesTest, EveryElementLevelHasItsVisuals) {
    const auto& levels = _db->_levelsResourcesDB._levelsResources;
    // The index is the level, so the count has to match exactly. Stopping here also avoids a flood
    // of failures from shifted rows.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(CoreConstants::MAX_LEVELS));
    for (std::size_t level = 0; level < levels.size(); ++level) {
        char number[24];
        // Pads to two digits, so level 7 gives "07" and level 12 gives "12". The buffer has room
        // for the 20 digits of the largest 64-bit number and the terminator.
        std::snprintf(number, sizeof number, "%02zu", level);
        EXPECT_EQ(levels[level]._prefab, std::string("Prefabs/Monsters/Monster_") + number);
        EXPECT_EQ(levels[level]._sprite, std::string("Images/Gameplay_store/store_") + number);
    }
}

TEST_F(ShippedDatabasesTest, OfflineTiersAscend) {
    const auto& tiers = _db->_miscGameplayDB._offlineEarningsDB;
    // front() and back() below are undefined on an empty list, so the test has to stop here.
    ASSERT_FALSE(tiers.empty());
    EXPECT_GT(tiers.front()._offlineSeconds, 0);
    EXPECT_GE(tiers.back()._offlineSeconds, 86400);
    for (std::size_t i = 1; i < tiers.size(); ++i) {
        // Times rise strictly so that no two tiers share a threshold, while neighbouring tiers may
        // pay the same percentage. The last tier reaches at least one day, 86400 seconds.
        EXPECT_GT(tiers[i]._offlineSeconds, tiers[i - 1]._offlineSeconds);
        EXPECT_GE(tiers[i]._percentageMaxLevelElementReward, tiers[i - 1]._percentageMaxLevelElementReward);
    }
}

TEST_F(ShippedDatabasesTest, BoostersAndFreeGiftsAreConsistent) {
    const Data& data = _db->_mergeElementsDescriptorsDB._data;
    // Activation can reach every level from 0 to the highest, and speed must stay below 100 %.
    for (auto type : {BoostersType::Speed, BoostersType::Points}) {
        const auto table = std::find_if(data._boosters._boosters.begin(), data._boosters._boosters.end(),
                                        [type](const auto& boosters) { return boosters._boosterType == type; });
        // Stops the test when no table of the type exists, since the loop below would otherwise
        // read through the end iterator.
        ASSERT_NE(table, data._boosters._boosters.end());
        for (std::size_t level = 0; level < table->_booster.size(); ++level) {
            const Booster& booster = table->_booster[level];
            // The position in the table is the level: the record at index 2 has to be that of
            // level 2, with no gap or repeat before it.
            EXPECT_EQ(booster._level, static_cast<int32_t>(level));
            EXPECT_GT(booster._value, 0.0f);
            EXPECT_GT(booster._timeInSeconds, 0.0f);
            if (type == BoostersType::Speed) {
                EXPECT_LT(booster._value, 100.0f);
            }
        }
    }

    const FactoryFreeMergeElementsData& gifts = data._factoryFreeMergeElementsData;
    float total = 0.0f;
    for (const ElementsTypeProbability& entry : gifts._elementTypesProbability) total += entry._probability;
    // The entries are added as floats, so the comparison allows the few last-place steps that
    // rounding can cost.
    EXPECT_FLOAT_EQ(total, 100.0f);
    EXPECT_LT(gifts._minTimeForNextGift, gifts._maxTimeForNextGift);

    // The bonus table ascends, never lifts a gift to the player's level, and every factory perk
    // finds a row for its shorter wait.
    const auto& bonus = gifts._skillFreeGiftsLevel;
    ASSERT_FALSE(bonus.empty());
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        // Strictly below, so at least one level of distance remains: 13 levels back with a bonus
        // of 12 leaves 1, whereas a bonus of 13 would leave none.
        EXPECT_LT(bonus[i]._freeGiftLevel, gifts._backwardsLevelFreeGift);
        if (i > 0) {
            EXPECT_GT(bonus[i]._chance, bonus[i - 1]._chance);
        }
    }
    for (const SkillPerk& perk : Perks()) {
        if (perk._type == SkillPerk::FactorySpecialElementChance) {
            // The chances ascend, so the last entry holds the highest one and comparing with it is
            // enough. The check on an empty table above makes back() valid.
            EXPECT_LE(perk._value, bonus.back()._chance);
        }
    }
}

TEST_F(ShippedDatabasesTest, GlobalSettings) {
    const GlobalSettingsDB& settings = _db->_globalSetings;
    // These are exact values and not ranges, so a deliberate change to the shipped settings has to
    // be repeated here.
    EXPECT_EQ(settings._game._maxFps, 60);
    EXPECT_FLOAT_EQ(settings._game._delayedSaveTime, 30.0f);
    EXPECT_DOUBLE_EQ(settings._game._uploadBloquedInSeconds, 300.0);
    EXPECT_FLOAT_EQ(settings._game._downloadServerConfigRetrySeconds, 60.0f);
    EXPECT_TRUE(settings._dataStoreProperties._isPacked);
    EXPECT_TRUE(settings._dataStoreProperties._isCompressed);
    EXPECT_TRUE(settings._dataStoreProperties._isEnchrypted);
}

}  // namespace
}  // namespace bramblewick

/*
 * Checks the loaded game content for mistakes that would break play or display, and returns them
 * as readable sentences; an empty list means every check passed. CheckGameContent hands one list
 * to the skill tree, booster and offline tier checks in turn. Each only reads the database and
 * appends what it finds, so a problem in one table does not hide those in another.
 */
#include "tools/sim/SimContentCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "platform/math/FloatToInteger.h"

namespace bramblewick {

namespace {

// The HUD's capacity strip has this many places.
constexpr int32_t MAX_SHOWN_ARENA_CAPACITY = 16;
constexpr size_t MIN_PERKS = 20;
constexpr int32_t ONE_DAY_SECONDS = 24 * 3600;

void CheckSkillTree(const DataBase& database, std::vector<std::string>& problems) {
    const std::vector<SkillPerk>& perks = database._skillTree._skillTreeDB._skillTreeDB;
    if (perks.size() < MIN_PERKS) {
        problems.push_back("the skill tree has " + std::to_string(perks.size()) + " perks, fewer than " +
                           std::to_string(MIN_PERKS));
    }
    std::set<int32_t> ids;
    std::array<bool, SkillPerk::MAX> typeSeen{};
    bool anyDependency = false;
    // Adds up the default and every capacity perk, as if the whole tree were bought: a default of
    // 8 and two perks of 5 give 18, over the 16 places. The sum is 64 bits wide because saturated
    // 32-bit values could overflow a narrower one.
    int64_t arenaCapacity = database._mergeElementsDescriptorsDB._data._arenaProperties._defaultCapacity;
    int32_t highestLevelUp = 0;
    for (const SkillPerk& perk : perks) {
        if (!ids.insert(perk._id).second) problems.push_back("perk id " + std::to_string(perk._id) + " is used twice");
        // The range test keeps an unknown type from indexing outside the array.
        if (perk._type >= 0 && perk._type < SkillPerk::MAX) typeSeen[static_cast<size_t>(perk._type)] = true;
        if (perk._skillPointsCost <= 0) problems.push_back("perk " + std::to_string(perk._id) + " costs nothing");
        anyDependency = anyDependency || !perk._unlockDependenciesIds.empty();
        // Perk values are floats from the data file; any of them converts without overflow.
        if (perk._type == SkillPerk::ArenaCapacity) arenaCapacity += SaturatingCast<int32_t>(perk._value);
        // The highest value counts here, not the sum, because it is compared with a row number
        // below.
        if (perk._type == SkillPerk::LevelUp) highestLevelUp = std::max(highestLevelUp, SaturatingCast<int32_t>(perk._value));
    }
    // Needs a second pass: a perk may depend on one listed after it, so all ids must be known
    // first.
    for (const SkillPerk& perk : perks) {
        for (const int32_t dependency : perk._unlockDependenciesIds) {
            if (ids.count(dependency) == 0 || dependency == perk._id) {
                problems.push_back("perk " + std::to_string(perk._id) + " depends on perk " +
                                   std::to_string(dependency) + ", which cannot be bought before it");
            }
        }
    }
    for (size_t type = 0; type < typeSeen.size(); ++type) {
        if (!typeSeen[type]) problems.push_back("the skill tree has no perk of type " + std::to_string(type));
    }
    if (!anyDependency) problems.push_back("no perk of the skill tree depends on another");
    if (arenaCapacity > MAX_SHOWN_ARENA_CAPACITY) {
        problems.push_back("the whole tree raises the arena capacity to " + std::to_string(arenaCapacity) +
                           ", more than the " + std::to_string(MAX_SHOWN_ARENA_CAPACITY) + " places shown");
    }
    const size_t rows = database._levelsDB._levelUpRewardDB.size();
    // Rows count from 0, so a table of 10 rows reaches row 9 and a perk value of 10 is reported.
    // The highest value starts at 0, which keeps the cast from seeing a negative number and means
    // an empty table is always reported.
    if (static_cast<size_t>(highestLevelUp) >= rows) {
        problems.push_back("the level-up perk reaches row " + std::to_string(highestLevelUp) +
                           " but the level-up table has " + std::to_string(rows) + " rows");
    }
}

void CheckBoosters(const Data& data, std::vector<std::string>& problems) {
    for (const BoostersType::BoosterType type : {BoostersType::Speed, BoostersType::Points}) {
        const char* name = type == BoostersType::Speed ? "speed" : "points";
        const int32_t highest = data._boosters.GetBoosterMaxLevel(type);
        // Both ends are included, so level 0 must exist as well as the highest, and a gap between
        // them is reported by its number.
        for (int32_t level = 0; level <= highest; ++level) {
            const Booster* booster = data._boosters.GetBoosterByLevel(type, level);
            if (booster == nullptr) {
                problems.push_back(std::string("the ") + name + " booster table has no level " + std::to_string(level));
            } else if (type == BoostersType::Speed && booster->_value >= 100.0f) {
                problems.push_back("a speed booster of 100 % or more stops the production timer's display");
            }
        }
    }
    float sum = 0.0f;
    for (const ElementsTypeProbability& entry : data._factoryFreeMergeElementsData._elementTypesProbability) {
        sum += entry._probability;
    }
    // The tolerance absorbs float rounding in the sum: 99.995 passes, 99.9 is reported. An empty
    // table adds up to 0 and is reported too.
    if (std::fabs(sum - 100.0f) > 0.01f) {
        problems.push_back("the free-gift kind probabilities add up to " + std::to_string(sum) + ", not 100");
    }
}

void CheckOfflineTiers(const DataBase& database, std::vector<std::string>& problems) {
    const std::vector<OffLineEarningDB>& tiers = database._miscGameplayDB._offlineEarningsDB;
    if (tiers.empty()) {
        problems.push_back("there are no offline earnings tiers");
        // Without tiers there is nothing to compare, and back() below must not be called on an
        // empty vector.
        return;
    }
    // Compares each tier with the one before it. The seconds must strictly rise, while the reward
    // may stay equal but not fall: two tiers of 3600 seconds are reported, two equal rewards are
    // not.
    for (size_t i = 1; i < tiers.size(); ++i) {
        if (tiers[i]._offlineSeconds <= tiers[i - 1]._offlineSeconds ||
            tiers[i]._percentageMaxLevelElementReward < tiers[i - 1]._percentageMaxLevelElementReward) {
            problems.push_back("offline tier " + std::to_string(i) + " is out of order");
        }
    }
    // Takes the last tier as the longest, which holds when the order checked above is kept.
    // Exactly 86400 seconds is enough.
    if (tiers.back()._offlineSeconds < ONE_DAY_SECONDS) {
        problems.push_back("the longest offline tier is shorter than a day");
    }
}

}  // namespace

std::vector<std::string> CheckGameContent(const DataBase& database) {
    std::vector<std::string> problems;
    CheckSkillTree(database, problems);
    CheckBoosters(database._mergeElementsDescriptorsDB._data, problems);
    CheckOfflineTiers(database, problems);
    return problems;
}

}  // namespace bramblewick

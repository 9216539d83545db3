/*
 * Refuses loaded game data whose numbers the game could not work with. Each database has a check
 * function that builds a Checker for its file and passes it the members along with their paths;
 * the first bad value throws a DatabaseLoadError naming file and member. Values are only read,
 * never corrected or clamped. Several limits come from other members, so a member is tested before
 * it serves as a limit, and the skill tree, which is measured against the descriptors and the
 * level-up rows, is checked after both.
 */
#include "data/databases/DatabaseRanges.h"

#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include "data/databases/DataBase.h"
#include "data/databases/DatabaseJsonReader.h"

namespace bramblewick {

namespace {

using database_json::ElementPath;
using database_json::MemberPath;
using database_ranges::MAX_ARENA_CAPACITY;
using database_ranges::MAX_WAREHOUSE_CAPACITY;

// Levels count from 0, so the last one is one below their number.
constexpr int32_t HIGHEST_LEVEL = CoreConstants::MAX_LEVELS - 1;
constexpr double ONE_DAY_SECONDS = 86400.0;
// The waiting times of free gifts are checked in milliseconds, the other times in seconds.
constexpr double ONE_DAY_MS = ONE_DAY_SECONDS * 1000.0;
// Percentages of bonuses and rewards: a hundred times the base is far beyond any tuning.
constexpr float MAX_PERCENT = 10000.0f;

// An int32_t or a size_t converts equally well to all three parameter types, so a call with one
// would be ambiguous. That is why callers turn such values into int64_t first.
std::string Text(int64_t value) { return std::to_string(value); }
// Seven significant digits hide the rounding of single precision: 0.01f prints as "0.01" and not
// as 0.00999999977.
std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}
// Fifteen digits do for double what seven do for float, and they print the milliseconds of a whole
// day as 86400000 rather than with an exponent.
std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The checks of one database file; every failure names the file and the member.
class Checker {
public:
    // GetDatabasePath gives the path without its extension, so the extension is added here for the
    // messages.
    explicit Checker(const std::string& resourcePath) : _file(resourcePath + ".json") {}

    // Throwing at once means that one load reports one bad member; the next one shows up only
    // after the first has been corrected. Callers rely on this never returning, since they go on
    // to use the value they tested.
    [[noreturn]] void Fail(const std::string& member, const std::string& problem) const {
        throw DatabaseLoadError(_file + ": member " + member + ": " + problem);
    }

    // Both ends are allowed. The int64_t parameters take int32_t members and the running totals
    // without narrowing. A _maxFps of 0 is reported as "0 is outside the allowed range: expected a
    // whole number from 1 to 1000".
    void Whole(const std::string& member, int64_t value, int64_t min, int64_t max, const std::string& why = "") const {
        if (value < min || value > max) {
            Fail(member, Text(value) + " is outside the allowed range: expected a whole number from " + Text(min) +
                             " to " + Text(max) + Why(why));
        }
    }

    // Value and limits share one type F, so a float member needs float limits. Comparing in mixed
    // precision would refuse a value that sits exactly on its limit: 0.01f is about 0.00999999977
    // and thus lies below the double 0.01.
    template <class F>
    void Number(const std::string& member, F value, F min, F max, const std::string& why = "") const {
        // NaN fails both comparisons, so it is refused too.
        if (!(value >= min && value <= max)) {
            Fail(member, Text(value) + " is outside the allowed range: expected a number from " + Text(min) + " to " +
                             Text(max) + Why(why));
        }
    }

    // An amount of points: a price or a production. Zero would make it free, or earn nothing.
    void Amount(const std::string& member, const LInt& value) const {
        // A default LInt is zero, so the last test refuses an amount of zero. The message shows
        // the amount in its packed "value;level" form, which the JSON accepts as well.
        if (value._level < 0 || value._level > LInt::MAX_LEVEL || value == LInt()) {
            Fail(member, value.ToPackedString() + " is outside the allowed range: expected an amount of at least 1 "
                                                  "with a _level from 0 to " + Text(int64_t{LInt::MAX_LEVEL}));
        }
    }

private:
    // Wraps the reason in brackets with a space before it; without a reason nothing is added, so
    // the message ends cleanly after the range.
    static std::string Why(const std::string& why) { return why.empty() ? "" : " (" + why + ")"; }

    std::string _file;
};

void CheckGlobalSettings(const GlobalSettingsDB& db) {
    const Checker check(GlobalSettingsDB::GetDatabasePath());
    const GameSettingsDB& game = db._game;
    check.Whole("_game._maxFps", game._maxFps, 1, 1000);
    check.Number("_game._delayedSaveTime", game._delayedSaveTime, 0.0f, 3600.0f);
    check.Number("_game._uploadBloquedInSeconds", game._uploadBloquedInSeconds, 0.0, ONE_DAY_SECONDS);
    // A retry every frame would hammer the server.
    check.Number("_game._downloadServerConfigRetrySeconds", game._downloadServerConfigRetrySeconds, 1.0f,
                 static_cast<float>(ONE_DAY_SECONDS));
}

void CheckGeneral(const Checker& check, const MergeElementDescriptorGeneral& general, const std::string& path) {
    // Production times are interpolated between these two and must stay above zero at every level:
    // the points per second divide by them.
    const float maxSeconds = static_cast<float>(ONE_DAY_SECONDS);
    // The two times are bounded separately and may come in either order. With both at 0.01 or
    // more, everything on the straight line between them is at least 0.01 too.
    check.Number(MemberPath(path, "_initSpeed"), general._initSpeed, 0.01f, maxSeconds);
    check.Number(MemberPath(path, "_endSpeed"), general._endSpeed, 0.01f, maxSeconds);
    check.Amount(MemberPath(path, "_initLevel0Cost"), general._initLevel0Cost);
    check.Amount(MemberPath(path, "_initLevel1Cost"), general._initLevel1Cost);
    check.Number(MemberPath(path, "_levelCostIncreaseFactor"), general._levelCostIncreaseFactor, 1.0f, 100.0f);
    check.Amount(MemberPath(path, "_initProduction"), general._initProduction);
    check.Number(MemberPath(path, "_productionIncreaseFactor"), general._productionIncreaseFactor, 1.0f, 100.0f);
    check.Number(MemberPath(path, "_purchaseCostIncreaseFactor"), general._purchaseCostIncreaseFactor, 0.0f, 1000.0f);
    check.Number(MemberPath(path, "_purchaseHCCostIncreaseFactor"), general._purchaseHCCostIncreaseFactor, 0.0f,
                 1000.0f);
}

void CheckFreeGifts(const Checker& check, const FactoryFreeMergeElementsData& gifts, const std::string& path) {
    // This distance and _minTimeForNextGift are tested before the values below that use them as
    // their upper or lower limits.
    check.Whole(MemberPath(path, "_backwardsLevelFreeGift"), gifts._backwardsLevelFreeGift, 0, HIGHEST_LEVEL);
    check.Number(MemberPath(path, "_minTimeForNextGift"), gifts._minTimeForNextGift, 1000.0, ONE_DAY_MS);
    // Equal times are allowed and give a fixed wait. With a minimum of 60000 the maximum may lie
    // from 60000 to 86400000.
    check.Number(MemberPath(path, "_maxTimeForNextGift"), gifts._maxTimeForNextGift, gifts._minTimeForNextGift,
                 ONE_DAY_MS, "from _minTimeForNextGift");

    const std::string bonusPath = MemberPath(path, "_skillFreeGiftsLevel");
    // Starting at 0 gives the first entry the plain range from 0 to 100. After that each chance is
    // the lower limit of the next: 10, 30, 30 passes, while 10, 30, 20 fails at the third entry,
    // where 30 to 100 is expected.
    float previousChance = 0.0f;
    for (std::size_t i = 0; i < gifts._skillFreeGiftsLevel.size(); ++i) {
        const SkillFreeGiftLevel& bonus = gifts._skillFreeGiftsLevel[i];
        const std::string entry = ElementPath(bonusPath, i);
        // The first entry whose chance reaches a draw is taken, so the chances ascend.
        check.Number(MemberPath(entry, "_chance"), bonus._chance, previousChance, 100.0f,
                     i == 0 ? "" : "no lower than the chance of the entry before");
        previousChance = bonus._chance;
        // Extra levels beyond the distance would lift a gift above the player, or past the last level.
        check.Whole(MemberPath(entry, "_freeGiftLevel"), bonus._freeGiftLevel, 0, gifts._backwardsLevelFreeGift,
                    "at most _backwardsLevelFreeGift");
        check.Number(MemberPath(entry, "_timeImprovement"), bonus._timeImprovement, 0.0f,
                     static_cast<float>(gifts._minTimeForNextGift), "at most _minTimeForNextGift");
    }

    const std::string kindsPath = MemberPath(path, "_elementTypesProbability");
    float sum = 0.0f;
    for (std::size_t i = 0; i < gifts._elementTypesProbability.size(); ++i) {
        const ElementsTypeProbability& kind = gifts._elementTypesProbability[i];
        const std::string member = MemberPath(ElementPath(kindsPath, i), "_probability");
        // Limits of 0 and 0 let nothing but zero through, so a None entry may stay in the list
        // without taking a share of the draws.
        if (kind._type == MergeElementDescriptor::None) {
            check.Number(member, kind._probability, 0.0f, 0.0f, "an empty place has no chance");
        } else {
            check.Number(member, kind._probability, 0.0f, 100.0f);
        }
        // Summed as the factory sums them when it draws.
        sum += kind._probability;
    }
    // The tolerance absorbs the rounding of float sums: 33.3, 33.3 and 33.4 pass, while three
    // times 33.3 gives 99.9 and fails. An empty list adds up to 0 and is refused here as well.
    if (std::fabs(sum - 100.0f) > 0.01f) {
        check.Fail(kindsPath, "the probabilities add up to " + Text(sum) +
                                  ": expected 100, so that every draw finds a kind of gift");
    }
}

void CheckBoosters(const Checker& check, const Data& data, const std::string& path) {
    const std::string tablesPath = MemberPath(MemberPath(path, "_boosters"), "_boosters");
    // Collects the types that have a table. The loop uses it to find a second table of the same
    // type, and the last part of the function to find a missing one.
    std::set<BoostersType::BoosterType> listed;
    for (std::size_t i = 0; i < data._boosters._boosters.size(); ++i) {
        const BoostersType& table = data._boosters._boosters[i];
        const std::string tablePath = ElementPath(tablesPath, i);
        if (!listed.insert(table._boosterType).second) {
            check.Fail(MemberPath(tablePath, "_boosterType"), "this booster type has a table already");
        }
        const bool speed = table._boosterType == BoostersType::Speed;
        const std::string levelsPath = MemberPath(tablePath, "_booster");
        // Needs its own test, because the loop over the records below would not run for an empty
        // table and so would find nothing wrong.
        if (table._booster.empty()) check.Fail(levelsPath, "expected at least the record of level 0");
        // Activation raises a level by steps up to the highest, so every level below it must exist.
        const auto highest = static_cast<int64_t>(table._booster.size()) - 1;
        // With n records, levels limited to 0 through n - 1 and none listed twice, each level must
        // occur exactly once, in whatever order. Levels 0, 2, 1 pass; 0, 1, 3 fail because 3 is
        // above the highest index 2.
        std::set<int32_t> levels;
        for (std::size_t j = 0; j < table._booster.size(); ++j) {
            const Booster& booster = table._booster[j];
            const std::string entry = ElementPath(levelsPath, j);
            check.Whole(MemberPath(entry, "_level"), booster._level, 0, highest,
                        "the levels of a table run from 0 without a gap");
            if (!levels.insert(booster._level).second) {
                check.Fail(MemberPath(entry, "_level"), "level " + Text(int64_t{booster._level}) + " is listed twice");
            }
            // A speed of 100 % or more would make a production cycle take no time at all.
            check.Number(MemberPath(entry, "_value"), booster._value, 0.0f, speed ? 99.0f : MAX_PERCENT);
            check.Number(MemberPath(entry, "_timeInSeconds"), booster._timeInSeconds, 1.0f,
                         static_cast<float>(ONE_DAY_SECONDS));
        }
    }
    // Every kind of booster that a gift can bring needs its table.
    const auto& kinds = data._factoryFreeMergeElementsData._elementTypesProbability;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const bool speed = kinds[i]._type == MergeElementDescriptor::Speed;
        // Only the kinds Speed and Points need a booster table, and only when they can be drawn at
        // all. A kind with a probability of 0 may stay listed without one.
        if ((!speed && kinds[i]._type != MergeElementDescriptor::Points) || kinds[i]._probability <= 0.0f) continue;
        if (!listed.contains(speed ? BoostersType::Speed : BoostersType::Points)) {
            check.Fail(tablesPath, std::string("expected a table for ") + (speed ? "Speed" : "Points") +
                                       ": free gifts bring such boosters (" +
                                       ElementPath(MemberPath(path, "_factoryFreeMergeElementsData._elementTypesProbability"), i) +
                                       ")");
        }
    }
}

void CheckDescriptors(const MergeElementsDescriptorsDB& db) {
    const Checker check(MergeElementsDescriptorsDB::GetDatabasePath());
    const Data& data = db._data;
    CheckGeneral(check, data._generalProperties, "_data._generalProperties");
    const StoreProperties& store = data._storeProperties;
    check.Whole("_data._storeProperties._minLevelPurchasableWithHC", store._minLevelPurchasableWithHC, 0, HIGHEST_LEVEL);
    check.Whole("_data._storeProperties._maxPurchasableWithHC", store._maxPurchasableWithHC, 0, HIGHEST_LEVEL);
    check.Whole("_data._storeProperties._maxLockedElements", store._maxLockedElements, 0, HIGHEST_LEVEL);
    // The default has to fit on the board by itself; CheckSkillTree later adds the warehouse perks
    // to it and compares the total with the same limit.
    check.Whole("_data._warehouseProperties._defaultCapacity", data._warehouseProperties._defaultCapacity, 1,
                MAX_WAREHOUSE_CAPACITY, "the board has " + Text(int64_t{MAX_WAREHOUSE_CAPACITY}) + " tiles");
    check.Whole("_data._arenaProperties._defaultCapacity", data._arenaProperties._defaultCapacity, 1,
                MAX_ARENA_CAPACITY);
    // Runs before CheckBoosters, which reads the same probabilities: by then each is known to lie
    // from 0 to 100, and the listed kinds to add up to 100.
    CheckFreeGifts(check, data._factoryFreeMergeElementsData, "_data._factoryFreeMergeElementsData");
    CheckBoosters(check, data, "_data");
}

void CheckLevels(const LevelsDB& db) {
    const Checker check(LevelsDB::GetDatabasePath());
    // Row 0 is the reward of a player without the level-up perk.
    if (db._levelUpRewardDB.empty()) check.Fail("_levelUpRewardDB", "expected at least one row");
    for (std::size_t i = 0; i < db._levelUpRewardDB.size(); ++i) {
        const LevelUpPointsRewardDB& row = db._levelUpRewardDB[i];
        const std::string entry = ElementPath("_levelUpRewardDB", i);
        check.Number(MemberPath(entry, "_percentageMaxLevelElementReward"), row._percentageMaxLevelElementReward, 0.0f,
                     MAX_PERCENT);
        check.Whole(MemberPath(entry, "_rewarMaxLevelBackwards"), row._rewarMaxLevelBackwards, 0, HIGHEST_LEVEL);
        check.Whole(MemberPath(entry, "_elementLevelBackwards"), row._elementLevelBackwards, 0, HIGHEST_LEVEL);
        // Uses the limit of the warehouse, the number of tiles on the board, for the amount of
        // rewarded elements too.
        check.Whole(MemberPath(entry, "_amountElmentRewars"), row._amountElmentRewars, 0, MAX_WAREHOUSE_CAPACITY);
        check.Whole(MemberPath(entry, "_HC"), row._HC, 0, 1000000);
    }
    check.Number("_levelResourcesScale._scaleS", db._levelResourcesScale._scaleS, 0.01f, 10.0f);
    check.Number("_levelResourcesScale._scaleM", db._levelResourcesScale._scaleM, 0.01f, 10.0f);
    check.Number("_levelResourcesScale._scaleL", db._levelResourcesScale._scaleL, 0.01f, 10.0f);
    check.Number("_storePointsRewardPercent", db._storePointsRewardPercent, 0.0f, MAX_PERCENT);
    // A spread wider than the percentage could make the offer negative.
    check.Number("_storePointsRewardPercentVariation", db._storePointsRewardPercentVariation, 0.0f,
                 db._storePointsRewardPercent, "at most _storePointsRewardPercent");
}

void CheckLevelResources(const LevelsResourcesDB& db) {
    const Checker check(LevelsResourcesDB::GetDatabasePath());
    // Each entry serves three levels, one for each of its offsets, so 30 levels would need 10
    // entries. More entries than needed are accepted, and the loop below checks those too.
    constexpr std::size_t entriesNeeded = CoreConstants::MAX_LEVELS / 3;
    if (db._levelsResourcesEditor.size() < entriesNeeded) {
        check.Fail("_levelsResourcesEditor", "has " + Text(static_cast<int64_t>(db._levelsResourcesEditor.size())) +
                                                 " entries: expected at least " + Text(int64_t{entriesNeeded}) +
                                                 ", three levels each for the " +
                                                 Text(int64_t{CoreConstants::MAX_LEVELS}) + " levels");
    }
    // Offsets move a picture in the store; a screen is 1080 units wide.
    for (std::size_t i = 0; i < db._levelsResourcesEditor.size(); ++i) {
        const LevelResourceDB& entry = db._levelsResourcesEditor[i];
        const std::string path = ElementPath("_levelsResourcesEditor", i);
        // Keeping each member name beside a pointer to its value lets one loop check all three
        // offsets and still name the right one, for example
        // "_levelsResourcesEditor[2]._offset1.x".
        const std::pair<const char*, const Vector2*> offsets[] = {
            {"_offset0", &entry._offset0}, {"_offset1", &entry._offset1}, {"_offset2", &entry._offset2}};
        for (const auto& [name, offset] : offsets) {
            check.Number(MemberPath(MemberPath(path, name), "x"), offset->x, -1080.0f, 1080.0f);
            check.Number(MemberPath(MemberPath(path, name), "y"), offset->y, -1080.0f, 1080.0f);
        }
    }
}

// Takes the whole database besides the tree, because the capacities that perks add to and the
// number of level-up rows are stored in other databases.
void CheckSkillTree(const SkillTreeDB& db, const DataBase& database) {
    const Checker check(SkillTreeDB::GetDatabasePath());
    const std::vector<SkillPerk>& perks = db._skillTreeDB._skillTreeDB;
    const std::string path = "_skillTreeDB._skillTreeDB";
    const Data& data = database._mergeElementsDescriptorsDB._data;
    const auto levelUpRows = static_cast<int64_t>(database._levelsDB._levelUpRewardDB.size());
    // Both totals start at the default capacity and grow with each matching perk in list order, as
    // if every perk were unlocked. With a default of 10, perks of 5 and 5 and a limit of 18, the
    // second perk is the one refused, at 20.
    int64_t warehouse = data._warehouseProperties._defaultCapacity;
    int64_t arena = data._arenaProperties._defaultCapacity;

    std::set<int32_t> ids;
    // Gathered before the main loop so that a dependency may name a perk that stands later in the
    // list. A set silently drops repeated ids, so duplicates are found with the second set, which
    // grows along with the loop.
    for (const SkillPerk& perk : perks) ids.insert(perk._id);
    std::set<int32_t> seen;
    for (std::size_t i = 0; i < perks.size(); ++i) {
        const SkillPerk& perk = perks[i];
        const std::string entry = ElementPath(path, i);
        check.Whole(MemberPath(entry, "_id"), perk._id, 0, INT32_MAX);
        // Saves keep the ids of the unlocked perks.
        if (!seen.insert(perk._id).second) {
            check.Fail(MemberPath(entry, "_id"), "id " + Text(int64_t{perk._id}) + " is used by another perk already");
        }
        check.Whole(MemberPath(entry, "_skillPointsCost"), perk._skillPointsCost, 0, 1000000);

        const std::string value = MemberPath(entry, "_value");
        // Capacities and the level-up tier use the whole part of the value.
        const auto whole = static_cast<int64_t>(std::trunc(static_cast<double>(perk._value)));
        switch (perk._type) {
            case SkillPerk::WarehouseCapacity:
                // The lower limit of 1 makes sure that a capacity perk adds something: 0.9 would
                // be cut to 0 places. This tests the single perk; the total is tested after adding
                // it.
                check.Number(value, perk._value, 1.0f, static_cast<float>(MAX_WAREHOUSE_CAPACITY));
                warehouse += whole;
                if (warehouse > MAX_WAREHOUSE_CAPACITY) {
                    check.Fail(value, "with the default capacity and the warehouse perks before it, " +
                                          Text(perk._value) + " raises the warehouse to " + Text(warehouse) +
                                          " slots: expected at most " + Text(int64_t{MAX_WAREHOUSE_CAPACITY}) +
                                          " slots, the tiles of the board");
                }
                break;
            case SkillPerk::ArenaCapacity:
                check.Number(value, perk._value, 1.0f, static_cast<float>(MAX_ARENA_CAPACITY));
                arena += whole;
                if (arena > MAX_ARENA_CAPACITY) {
                    check.Fail(value, "with the default capacity and the arena perks before it, " + Text(perk._value) +
                                          " raises the arena to " + Text(arena) + " places: expected at most " +
                                          Text(int64_t{MAX_ARENA_CAPACITY}) + " places");
                }
                break;
            case SkillPerk::StoreDiscount:
            case SkillPerk::FactorySpecialElementChance:
                // Both are percentages of a whole, so they stop at 100; a larger discount would
                // push a price below zero. Productivity bonuses may exceed 100 and get the wider
                // limit below.
                check.Number(value, perk._value, 0.0f, 100.0f);
                break;
            case SkillPerk::Productivity:
            case SkillPerk::OfflineProductivity:
                check.Number(value, perk._value, 0.0f, MAX_PERCENT);
                break;
            case SkillPerk::LevelUp:
                // The value picks a row by index, so the highest is one below the number of rows:
                // four rows allow 0 to 3. CheckLevels has already refused an empty table, which
                // keeps this limit from falling below 0.
                check.Number(value, perk._value, 0.0f, static_cast<float>(levelUpRows - 1),
                             "a row of _levelUpRewardDB in " + LevelsDB::GetDatabasePath() + ".json");
                break;
            case SkillPerk::MAX:
                break;
        }
        for (std::size_t j = 0; j < perk._unlockDependenciesIds.size(); ++j) {
            const int32_t dependency = perk._unlockDependenciesIds[j];
            // A perk's own id is in the set as well, so looking it up would not reveal a perk that
            // depends on itself; that case needs the separate comparison.
            if (dependency == perk._id || !ids.contains(dependency)) {
                check.Fail(ElementPath(MemberPath(entry, "_unlockDependenciesIds"), j),
                           Text(int64_t{dependency}) + " names no other perk of the tree");
            }
        }
    }
}

void CheckOfflineEarnings(const MiscGameplayDB& db) {
    const Checker check(MiscGameplayDB::GetDatabasePath());
    // The tier is the last whose time the absence exceeds, and it pays the increments between
    // tiers divided by its own percentage: the times ascend and the percentages do not fall.
    int64_t previousSeconds = 0;
    // Starts above zero because the percentage is used as a divisor, and since later tiers may not
    // pay less, this keeps all of them above zero.
    float previousPercentage = 0.01f;
    for (std::size_t i = 0; i < db._offlineEarningsDB.size(); ++i) {
        const OffLineEarningDB& tier = db._offlineEarningsDB[i];
        const std::string entry = ElementPath("_offlineEarningsDB", i);
        const char* order = i == 0 ? "" : "later tiers need longer absences and pay no less";
        // The added 1 makes the times strictly ascending, while equal percentages are allowed.
        // After a tier of 3600 seconds the next needs at least 3601, and the first tier at least
        // 1. The upper limit is 365 days.
        check.Whole(MemberPath(entry, "_offlineSeconds"), tier._offlineSeconds, previousSeconds + 1,
                    static_cast<int64_t>(ONE_DAY_SECONDS) * 365, order);
        check.Number(MemberPath(entry, "_percentageMaxLevelElementReward"), tier._percentageMaxLevelElementReward,
                     previousPercentage, MAX_PERCENT, order);
        previousSeconds = tier._offlineSeconds;
        previousPercentage = tier._percentageMaxLevelElementReward;
    }
}

}  // namespace

void CheckDatabaseRanges(const DataBase& database) {
    CheckGlobalSettings(database._globalSetings);
    CheckDescriptors(database._mergeElementsDescriptorsDB);
    CheckLevels(database._levelsDB);
    CheckLevelResources(database._levelsResourcesDB);
    // Needs the descriptors and levels checked first. A bad default capacity or an empty reward
    // table is then reported under its own file and member, not as a fault of some perk.
    CheckSkillTree(database._skillTree, database);
    CheckOfflineEarnings(database._miscGameplayDB);
}

}  // namespace bramblewick

/*
 * Defines the records that hold the game's balance values, with defaults that apply until a
 * database overwrites them. Data groups the general settings and booster tables, while the skill
 * tree and reward records stand apart. The lookup methods return pointers into the vectors, or
 * null when nothing matches.
 */
#pragma once
// The tuning records: plain data loaded from the databases, never changed after loading.
#include <cstdint>
#include <string>
#include <vector>

#include "core/LInt.h"
#include "core/MergeElementDescriptor.h"

namespace bramblewick {

struct MergeElementDescriptorGeneral {
    float _initSpeed = 6.0f;
    float _endSpeed = 1.0f;
    LInt _initLevel0Cost{100, 0};
    LInt _initLevel1Cost{1500, 0};
    float _levelCostIncreaseFactor = 3.1f;
    LInt _initProduction{25, 0};
    float _productionIncreaseFactor = 2.03f;
    float _purchaseCostIncreaseFactor = 17.5f;
    float _purchaseHCCostIncreaseFactor = 0.7f;
};

struct StoreProperties {
    int32_t _minLevelPurchasableWithHC = 3;
    int32_t _maxPurchasableWithHC = 2;
    int32_t _maxLockedElements = 2;
};

struct WarehouseProperties {
    int32_t _defaultCapacity = 9;
};

struct ArenaProperties {
    // Also the lower bound for a capacity read from a save.
    int32_t _defaultCapacity = 8;
};

// An entry whose kind is None is an empty place in the table and is skipped.
struct ElementsTypeProbability {
    MergeElementDescriptor::Type _type = MergeElementDescriptor::None;
    float _probability = 0.0f;
};

struct SkillFreeGiftLevel {
    float _chance = 0.0f;
    int32_t _freeGiftLevel = 0;
    float _timeImprovement = 1000.0f;
};

struct FactoryFreeMergeElementsData {
    int32_t _backwardsLevelFreeGift = 10;
    double _minTimeForNextGift = 30000.0;
    double _maxTimeForNextGift = 50000.0;
    std::vector<SkillFreeGiftLevel> _skillFreeGiftsLevel;
    // Braces with a single number create three default entries here, not one entry with the value
    // 3. Their kind is None, so they count as empty places.
    std::vector<ElementsTypeProbability> _elementTypesProbability{3};
};

struct Booster {
    // Levels may have gaps and stand in any order, as lookups compare the value and not the
    // position.
    int32_t _level = 0;
    float _value = 0.0f;
    // ActiveBooster multiplies this by 1000 for its countdown.
    float _timeInSeconds = 0.0f;
};

class BoostersType {
public:
    // The values index the slot array in ActiveBoosters and MAX gives its size, so types must stay
    // consecutive from 0 with MAX last.
    enum BoosterType : int32_t { Speed = 0, Points = 1, MAX = 2 };

    const Booster* GetBoosterByLevel(int32_t level) const;
    int32_t GetBoosterMaxLevel() const;

    BoosterType _boosterType = Speed;
    // Running boosters keep plain pointers to these records, so the vector must not grow or be
    // replaced while one is active.
    std::vector<Booster> _booster;
};

class Boosters {
public:
    const Booster* GetBoosterByLevel(BoostersType::BoosterType type, int32_t level) const;
    int32_t GetBoosterMaxLevel(BoostersType::BoosterType type) const;

    std::vector<BoostersType> _boosters;
};

struct Data {
    MergeElementDescriptorGeneral _generalProperties;
    StoreProperties _storeProperties;
    WarehouseProperties _warehouseProperties;
    ArenaProperties _arenaProperties;
    FactoryFreeMergeElementsData _factoryFreeMergeElementsData;
    Boosters _boosters;
};

class SkillPerk {
public:
    enum SkillType : int32_t {
        WarehouseCapacity = 0,
        ArenaCapacity = 1,
        StoreDiscount = 2,
        Productivity = 3,
        FactorySpecialElementChance = 4,
        OfflineProductivity = 5,
        LevelUp = 6,
        MAX = 7
    };

    std::string _descriptionKey;
    int32_t _id = 0;
    int32_t _skillPointsCost = 0;
    SkillType _type = WarehouseCapacity;
    // The meaning depends on _type. For ArenaCapacity it is a number of extra places, of which the
    // whole part counts and values below 1 add nothing.
    float _value = 0.0f;
    std::vector<int32_t> _unlockDependenciesIds;
};

class SkillTree {
public:
    const SkillPerk* GetSkillById(int32_t id) const;

    std::vector<SkillPerk> _skillTreeDB;
};

struct LevelUpPointsRewardDB {
    float _percentageMaxLevelElementReward = 0.0f;
    int32_t _rewarMaxLevelBackwards = 3;
    int32_t _elementLevelBackwards = 10;
    int32_t _amountElmentRewars = 1;
    int32_t _HC = 1;
};

struct OffLineEarningDB {
    int32_t _offlineSeconds = 0;
    float _percentageMaxLevelElementReward = 0.0f;
};

}  // namespace bramblewick

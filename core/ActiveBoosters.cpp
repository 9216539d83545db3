/*
 * Starts, upgrades and ends the boosters of one element, with one slot for each type. Activation
 * picks a record from the tuning table and puts it in the slot; Update counts the slots down and
 * empties those that have run out. A slot only points to its record, so the table must outlive it.
 */
#include "core/ActiveBoosters.h"

#include <algorithm>

#include "core/GameCore.h"
#include "base/Singleton.h"

namespace bramblewick {

void ActiveBoosters::ActivateBooster(BoostersType::BoosterType boosterType, int32_t level) {
    ActivateBooster(WeakSingleton<GameCore>::Get()->GetData()._boosters, boosterType, level);
}

void ActiveBoosters::ActivateBooster(const Boosters& table, BoostersType::BoosterType boosterType, int32_t level) {
    if (!IsValidType(boosterType)) return;
    std::optional<ActiveBooster>& slot = _activeBooster[boosterType];
    // A running level 2 and a new level 0 ask for 0 + 2 + 1 = 3, cut to the type's highest level.
    if (slot.has_value()) {
        // The same type again upgrades the running booster instead of stacking a second one.
        level = std::min(level + slot->_booster->_level + 1, table.GetBoosterMaxLevel(boosterType));
    }
    const Booster* record = FindBoosterRecord(table, boosterType, level);
    if (record == nullptr) return;
    // The new record starts with its full time; what was left of the old one is dropped.
    slot.emplace(boosterType, record);
}

// The step is in milliseconds, like the remaining time it is taken from.
void ActiveBoosters::Update(float dt) {
    for (std::optional<ActiveBooster>& slot : _activeBooster) {
        if (!slot.has_value()) continue;
        slot->Update(dt);
        if (slot->IsExpired()) slot.reset();
    }
}

const Booster* ActiveBoosters::FindBoosterRecord(const Boosters& table, BoostersType::BoosterType boosterType,
                                                 int32_t level) {
    if (const Booster* exact = table.GetBoosterByLevel(boosterType, level)) return exact;
    const BoostersType* records = nullptr;
    for (const BoostersType& entry : table._boosters) {
        if (entry._boosterType == boosterType) {
            records = &entry;
            break;
        }
    }
    if (records == nullptr) return nullptr;
    const Booster* below = nullptr;
    const Booster* lowest = nullptr;
    // With levels 1, 3 and 6, a request for 5 gives 3 and a request for 0 gives 1.
    for (const Booster& booster : records->_booster) {
        if (booster._level < level && (below == nullptr || booster._level > below->_level)) below = &booster;
        if (lowest == nullptr || booster._level < lowest->_level) lowest = &booster;
    }
    return below != nullptr ? below : lowest;
}

}  // namespace bramblewick

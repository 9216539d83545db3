#include "core/ArenaController.h"

#include <algorithm>
#include <iostream>

#include "core/GameCore.h"
#include "core/MergeElementsController.h"
#include "platform/math/FloatToInteger.h"
#include "shell/base/Singleton.h"

namespace bramblewick {

void ArenaController::Init() { SetCapacity(WeakSingleton<GameCore>::Get()->GetData()._arenaProperties._defaultCapacity); }

void ArenaController::SetCapacity(int32_t capacity) {
    if (capacity < _currentCapacity) {
        std::cerr << "New capacity " << capacity << " is smaller than the current capacity " << _currentCapacity
                  << std::endl;
    }
    _currentCapacity = capacity;
}

std::vector<std::shared_ptr<MergeElementRuntime>> ArenaController::GetActiveElements() const {
    std::vector<std::shared_ptr<MergeElementRuntime>> active;
    for (const auto& slot : _mergeElementsController->GetPool()) {
        if (!slot->IsEmpty() && slot->_element->GetState() == MergeElementRuntime::Producing) active.push_back(slot->_element);
    }
    return active;
}

int32_t ArenaController::GetAmountArenaElements() const {
    int32_t count = 0;
    for (const auto& slot : _mergeElementsController->GetPool()) {
        if (!slot->IsEmpty() && slot->_element->GetState() == MergeElementRuntime::Producing) ++count;
    }
    return count;
}

void ArenaController::LoadFromSaveData(const ArenaControllerSaveData& record) {
    // Kept between the default (a record made before any save holds 0, which would let nothing
    // produce) and the default plus every arena perk of the tree, the most the game can reach.
    const GameCore& core = *WeakSingleton<GameCore>::Get();
    const int32_t minCapacity = core.GetData()._arenaProperties._defaultCapacity;
    int64_t maxCapacity = minCapacity;
    for (const SkillPerk& perk : core.GetSkillPointsController().GetSkillTree()._skillTreeDB) {
        if (perk._type == SkillPerk::ArenaCapacity && perk._value >= 1.0f) maxCapacity += SaturatingCast<int32_t>(perk._value);
    }
    maxCapacity = std::min<int64_t>(maxCapacity, INT32_MAX);
    int32_t capacity = std::max(record._currentCapacity, minCapacity);
    if (capacity > maxCapacity) {
        std::cerr << "Saved arena capacity " << capacity << " loaded as " << maxCapacity << std::endl;
        capacity = static_cast<int32_t>(maxCapacity);
    }
    SetCapacity(capacity);
}

}  // namespace bramblewick

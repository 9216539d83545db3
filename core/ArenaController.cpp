/*
 * Keeps the arena's capacity and answers which elements are producing. It holds no elements
 * itself: both queries walk the pool of the merge controller, which must be set before they are
 * called.
 */
#include "core/ArenaController.h"
#include "base/Diagnostics.h"

#include <algorithm>

#include "core/GameCore.h"
#include "core/MergeElementsController.h"
#include "base/Singleton.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

static_assert(ArenaController::MAX_CAPACITY == MergeElementsController::MAX_CAPACITY,
              "the arena never needs more producers than the warehouse has slots");

void ArenaController::Init() { SetCapacity(WeakSingleton<GameCore>::Get()->GetData()._arenaProperties._defaultCapacity); }

void ArenaController::SetCapacity(int32_t capacity) {
    // A smaller capacity is reported but still applied.
    if (capacity < _currentCapacity) {
        Diagnostics::Report("New capacity ", capacity, " is smaller than the current capacity ", _currentCapacity);
    }
    _currentCapacity = capacity;
}

std::vector<std::shared_ptr<MergeElementRuntime>> ArenaController::GetActiveElements() const {
    std::vector<std::shared_ptr<MergeElementRuntime>> active;
    for (const auto& slot : _mergeElementsController->GetPool()) {
        // The empty check comes first because an empty slot has no element to ask for its state.
        if (!slot->IsEmpty() && slot->_element->GetState() == MergeElementRuntime::Producing) active.push_back(slot->_element);
    }
    return active;
}

int32_t ArenaController::GetAmountArenaElements() const {
    int32_t count = 0;
    // Uses the same condition as GetActiveElements, without building a list; change both together
    // or the count and the list will disagree.
    for (const auto& slot : _mergeElementsController->GetPool()) {
        if (!slot->IsEmpty() && slot->_element->GetState() == MergeElementRuntime::Producing) ++count;
    }
    return count;
}

void ArenaController::LoadFromSaveData(const ArenaControllerSaveData& record) {
    // The saved capacity is kept whatever the current tuning's perks add up to. It is raised to the
    // default (a record made before any save holds 0, which would let nothing produce) and bounded
    // only against damage.
    const int32_t minCapacity =
        std::min(WeakSingleton<GameCore>::Get()->GetData()._arenaProperties._defaultCapacity, MAX_CAPACITY);
    // With a default of 5, a saved 0 loads as 5 and a saved 8 stays 8. The default was itself cut
    // to MAX_CAPACITY above, so the lower bound can't exceed the upper one.
    int32_t capacity = std::max(record._currentCapacity, minCapacity);
    if (capacity > MAX_CAPACITY) {
        Diagnostics::Report("Saved arena capacity ", capacity, " loaded as ", MAX_CAPACITY);
        capacity = MAX_CAPACITY;
    }
    SetCapacity(capacity);
}

}  // namespace bramblewick

/*
 * Times the free gifts, draws their type and level, and empties the queue of rewards. Update
 * places queued rewards first, even while gifts are disabled, so they take free slots ahead of a
 * gift. When the wait runs out, a gift draws its next wait, its type and its level from one random
 * engine, so a seed fixes the results only while the order of draws stays the same.
 */
#include "core/FactoryFreeMergeElements.h"

#include <algorithm>

#include "core/GameCore.h"
#include "core/MergeElementsController.h"
#include "base/DebugUtils.h"
#include "base/Singleton.h"

namespace bramblewick {

FactoryFreeMergeElements::FactoryFreeMergeElements(MergeElementsController& elementsController)
    : _elementsController(&elementsController), _random(std::random_device{}()) {}

void FactoryFreeMergeElements::Init() {
    _data = WeakSingleton<GameCore>::Get()->GetData()._factoryFreeMergeElementsData;
    ResetTimerToNextGift();
    _isEnabled = true;
}

static float FactoryPerkValue() {
    return WeakSingleton<GameCore>::Get()->GetSkillPointsController().GetSkillValue(SkillPerk::FactorySpecialElementChance);
}

// The first entry at or above the chance wins, so the table must rise by chance. The pointer leads
// into _data and dangles if that table is replaced.
const SkillFreeGiftLevel* FactoryFreeMergeElements::GetDBBonusByChance(float chance) const {
    for (const SkillFreeGiftLevel& entry : _data._skillFreeGiftsLevel) {
        if (entry._chance >= chance) return &entry;
    }
    return nullptr;
}

double FactoryFreeMergeElements::GetCurrentTimeBonus() const {
    const float value = FactoryPerkValue();
    if (value <= 0.0f) return 0.0;
    // The 0.1 gives slack for float rounding: a perk of 5 looks up 4.9 and still finds the entry
    // for 5.
    const SkillFreeGiftLevel* entry = GetDBBonusByChance(value - 0.1f);
    return entry != nullptr ? static_cast<double>(entry->_timeImprovement) : 0.0;
}

void FactoryFreeMergeElements::ResetTimerToNextGift() {
    const double r = NextUniform();
    // Milliseconds, as Update subtracts them: limits of 60000 and 120000 with r = 0.5 give 90000.
    // A bonus larger than the wait leaves it expired, so the next Update tries to drop a gift.
    _currentTimeToNextGift = _data._minTimeForNextGift + (_data._maxTimeForNextGift - _data._minTimeForNextGift) * r;
    _currentTimeToNextGift -= GetCurrentTimeBonus();
}

// Weights are percentages added up in table order: with 70 and 30, a draw of 80 passes the first
// and stops at the second, where the sum is 100.
MergeElementDescriptor::Type FactoryFreeMergeElements::GetProbabilityRewardType() {
    const float x = static_cast<float>(NextUniform()) * 100.0f;
    float sum = 0.0f;
    for (const ElementsTypeProbability& entry : _data._elementTypesProbability) {
        // Empty places of the table (and kinds that are not elements) are skipped.
        if (entry._type < MergeElementDescriptor::Element || entry._type > MergeElementDescriptor::Points) continue;
        sum += entry._probability;
        if (x <= sum) return entry._type;
    }
    DebugUtils::Assert(false, "Invalid operation, data is not consistent!");
    return MergeElementDescriptor::Element;
}

int32_t FactoryFreeMergeElements::GetPerkGiftLevelBonus() {
    const float value = FactoryPerkValue();
    if (value <= 0.0f) return 0;
    // One draw decides both whether there is a bonus and which: with a perk of 10 and entries at 5
    // and 10, 3 takes the first, 7 the second and 40 none.
    const float x = static_cast<float>(NextUniform()) * 100.0f;
    if (x > value) return 0;
    const SkillFreeGiftLevel* entry = GetDBBonusByChance(x);
    return entry != nullptr ? entry->_freeGiftLevel : 0;
}

void FactoryFreeMergeElements::PlacePendingRewards() {
    while (!_pendingRewardElements.empty() && _elementsController->HasEmptySlot()) {
        const int32_t level = _pendingRewardElements.front();
        _pendingRewardElements.pop_front();
        _elementsController->AddGameElementAt(MergeElementDescriptor::Element, level, _elementsController->GetEmptySlot());
    }
}

void FactoryFreeMergeElements::DropGift() {
    const int32_t slot = _elementsController->GetEmptySlot();
    if (slot < 0) return;
    ResetTimerToNextGift();
    const MergeElementDescriptor::Type type = GetProbabilityRewardType();
    int32_t level = 0;
    if (type == MergeElementDescriptor::Element) {
        // Player level 12, 4 levels back and a bonus of 2 give 10; the bonus is added after the
        // floor at 0.
        level = std::max(_elementsController->GetPlayerLevel() - _data._backwardsLevelFreeGift, 0) + GetPerkGiftLevelBonus();
        // A large perk bonus near the last level must still name a creature that exists.
        level = std::min(level, CoreConstants::MAX_LEVELS - 1);
    }
    std::shared_ptr<MergeElementRuntime> gift = _elementsController->AddGameElementAt(type, level, slot);
    if (gift != nullptr) gift->SetState(MergeElementRuntime::Gift);
}

}  // namespace bramblewick

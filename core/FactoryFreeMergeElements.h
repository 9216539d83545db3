#pragma once
#include <cstdint>
#include <deque>
#include <random>

#include "core/Data.h"
#include "core/MergeElementDescriptor.h"

namespace bramblewick {

class MergeElementsController;

// Drops a wrapped gift into the warehouse every so often and places queued creature rewards as
// soon as slots free up. Nothing of it is saved.
class FactoryFreeMergeElements {
public:
    explicit FactoryFreeMergeElements(MergeElementsController& elementsController);

    void Init();
    void SetEnabled(bool enabled) { _isEnabled = enabled; }
    bool IsEnabled() const { return _isEnabled; }
    // Makes the draws repeatable (tests, the balancing simulator).
    void SetRandomSeed(uint64_t seed) { _random.seed(seed); }

    void ResetTimerToNextGift();
    MergeElementDescriptor::Type GetProbabilityRewardType();
    int32_t GetPerkGiftLevelBonus();
    double GetCurrentTimeBonus() const;
    const SkillFreeGiftLevel* GetDBBonusByChance(float chance) const;

    // dt in milliseconds.
    void Update(double dt) {
        if (!_pendingRewardElements.empty()) PlacePendingRewards();
        if (!_isEnabled) return;
        _currentTimeToNextGift -= dt;
        if (_currentTimeToNextGift > 0.0) return;
        DropGift();
    }
    bool IsExpired() const { return _currentTimeToNextGift <= 0.0; }
    double GetCurrentTimeToNextGift() const { return _currentTimeToNextGift; }
    void AddRewardElementLevel(int32_t level) { _pendingRewardElements.push_back(level); }
    const std::deque<int32_t>& GetPendingRewardElements() const { return _pendingRewardElements; }

    MergeElementsController* _elementsController;
    double _currentTimeToNextGift = 0.0;
    bool _isEnabled = false;
    FactoryFreeMergeElementsData _data;
    std::deque<int32_t> _pendingRewardElements;
    std::mt19937_64 _random;

private:
    // 53 random bits scaled into [0, 1): never 1, and the same sequence on every platform.
    double NextUniform() { return static_cast<double>(_random() >> 11) * 0x1.0p-53; }
    void PlacePendingRewards();
    // Waits for a free slot; an expired wait stays expired until then.
    void DropGift();
};

}  // namespace bramblewick

#pragma once
#include <cstdint>
#include <utility>

#include "core/ActiveBoosters.h"
#include "core/MergeElementDescriptor.h"
#include "core/SaveData.h"
#include "base/Callback.h"

namespace bramblewick {

// One live element in a warehouse slot: a creature or a booster.
class MergeElementRuntime {
public:
    // The number is also the saved value.
    enum State : int32_t {
        Gift = 0,
        OpeningGiftClosed = 1,
        OpeningGiftIdle = 2,
        Closed = 3,
        Opening = 4,
        Idle = 5,
        Producing = 6
    };
    static constexpr int32_t STATE_COUNT = 7;

    MergeElementRuntime(uint64_t id, const MergeElementDescriptor* descriptor);
    // The record's descriptor must have been resolved (LoadDescriptor).
    explicit MergeElementRuntime(const MergeElementRuntimeSaveData& record);

    void LoadFromSaveData(const MergeElementRuntimeSaveData& record);
    MergeElementRuntimeSaveData GetSaveData() const;

    State GetState() const { return _currentState; }
    void SetState(State state) { _currentState = state; }
    // Creatures of every third level come out of an egg; the others and boosters hatched.
    void SetInitialState();
    void OpenGift();

    bool IsNewElement() const { return _isNewElement; }
    void MarkAsOld() { _isNewElement = false; }
    bool IsElementFromMerge() const { return _isElementFromMerge; }
    void SetElementFromMerge(bool value) { _isElementFromMerge = value; }

    // Production timer and booster countdown; both stand still unless the element produces.
    void Update(float dt) {
        if (_currentState != Producing) return;
        const float speed = _activeBoosters.GetBoosterValue(BoostersType::Speed);
        _runtimeProductionScTime += (speed * dt) / 100.0f + dt;
        _activeBoosters.Update(dt);
    }
    // The cycle completes at the unboosted length: a speed booster makes the timer run faster.
    bool IsExpired() const { return _runtimeProductionScTime >= _descriptor->_productionScTimeMs; }
    void Reset() { _runtimeProductionScTime = 0.0f; }
    float GetCurrentProductionTime() const { return _runtimeProductionScTime; }
    float GetProductionTime() const { return _descriptor->_productionScTimeMs; }

    void SetPointsGainedCallback(Callback<> callback) { _onPointsGained = std::move(callback); }
    void SetBoosterAddedCallback(Callback<const ActiveBooster&> callback) { _onBoosterAdded = std::move(callback); }
    void Notify() const { _onPointsGained(); }

    const MergeElementDescriptor* GetDescriptor() const { return _descriptor; }
    const ActiveBoosters& GetActiveBoosters() const { return _activeBoosters; }
    ActiveBoosters& GetActiveBoosters() { return _activeBoosters; }

    void ActivateBooster(BoostersType::BoosterType boosterType, int32_t level);
    // Announces the last applied booster once.
    void TriggerBoosterAddedCallback();
    bool IsBooster() const {
        return _descriptor->_type == MergeElementDescriptor::Speed || _descriptor->_type == MergeElementDescriptor::Points;
    }

    const MergeElementDescriptor* _descriptor = nullptr;
    float _runtimeProductionScTime = 0.0f;
    uint64_t _id = 0;
    State _currentState = Idle;
    Callback<> _onPointsGained;
    Callback<const ActiveBooster&> _onBoosterAdded;
    ActiveBoosters _activeBoosters;
    bool _isNewElement = true;
    bool _isElementFromMerge = false;
    BoostersType::BoosterType _lastBoosterAdded = BoostersType::MAX;
};

}  // namespace bramblewick

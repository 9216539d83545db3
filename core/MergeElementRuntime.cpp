/*
 * Keeps the state of one live element: it starts from a descriptor or a save record, and its kind
 * and level choose the starting and gift-opening states. Saving, opening and the initial state all
 * read the descriptor, so it must not be null.
 */
#include "core/MergeElementRuntime.h"

namespace bramblewick {

MergeElementRuntime::MergeElementRuntime(uint64_t id, const MergeElementDescriptor* descriptor)
    : _descriptor(descriptor), _id(id) {
    SetInitialState();
}

MergeElementRuntime::MergeElementRuntime(const MergeElementRuntimeSaveData& record) { LoadFromSaveData(record); }

void MergeElementRuntime::LoadFromSaveData(const MergeElementRuntimeSaveData& record) {
    _id = record._id;
    _currentState = static_cast<State>(record._currentState);
    _descriptor = record.GetDescriptor();
    // A restored element doesn't count as new. The production timer and boosters aren't in the
    // record and stay as they were, at their defaults when constructing.
    _isNewElement = false;
}

MergeElementRuntimeSaveData MergeElementRuntime::GetSaveData() const {
    MergeElementRuntimeSaveData record;
    record._id = _id;
    record._type = _descriptor->_type;
    record._descriptorLevel = _descriptor->_level;
    record._currentState = _currentState;
    return record;
}

void MergeElementRuntime::SetInitialState() {
    if (_descriptor->_type != MergeElementDescriptor::Element) {
        _currentState = Idle;
        return;
    }
    // Levels 0, 3 and 6 start Closed; 1, 2, 4 and 5 start Idle.
    _currentState = _descriptor->_level % 3 == 0 ? Closed : Idle;
}

void MergeElementRuntime::OpenGift() {
    if (_descriptor->_type != MergeElementDescriptor::Element) {
        _currentState = OpeningGiftIdle;
        return;
    }
    _currentState = _descriptor->_level % 3 == 0 ? OpeningGiftClosed : OpeningGiftIdle;
}

void MergeElementRuntime::ActivateBooster(BoostersType::BoosterType boosterType, int32_t level) {
    _lastBoosterAdded = boosterType;
    _activeBoosters.ActivateBooster(boosterType, level);
}

void MergeElementRuntime::TriggerBoosterAddedCallback() {
    if (_lastBoosterAdded == BoostersType::MAX) return;
    const ActiveBooster* booster = _activeBoosters.GetActiveBooster(_lastBoosterAdded);
    // Cleared before the callback runs, so a booster activated inside it stays pending for the
    // next call.
    _lastBoosterAdded = BoostersType::MAX;
    // Nothing to announce when the table had no record for the type.
    if (booster != nullptr) _onBoosterAdded(*booster);
}

}  // namespace bramblewick

#pragma once
#include "core/LInt.h"
#include "core/SaveData.h"

namespace bramblewick {

// Points, the soft currency.
class SoftCurrencyController {
public:
    const LInt& GetAmount() const { return _currentAmount; }
    void AddAmount(const LInt& value) { _currentAmount = _currentAmount + value; }
    // Refuses to spend more than there is.
    void SpendAmount(const LInt& value);

    SoftCurrencyControllerSaveData GetSaveData() const { return SoftCurrencyControllerSaveData{_currentAmount}; }
    void LoadFromSaveData(const SoftCurrencyControllerSaveData& record) { _currentAmount = record._currentAmount; }

    LInt _currentAmount;
};

}  // namespace bramblewick

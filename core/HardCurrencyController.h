#pragma once
#include <cstdint>

#include "core/SaveData.h"

namespace bramblewick {

// The hard currency, bought with real money: a plain integer.
class HardCurrencyController {
public:
    int32_t GetAmount() const { return _currentAmount; }
    // Saturates at the 32-bit limits instead of wrapping round.
    void AddAmount(int32_t hc);
    // Refuses to go below zero.
    void SpendAmount(int32_t hc);

    HardCurrencySaveData GetSaveData() const { return HardCurrencySaveData{_currentAmount}; }
    void LoadFromSaveData(const HardCurrencySaveData& record);

    int32_t _currentAmount = 0;
};

}  // namespace bramblewick

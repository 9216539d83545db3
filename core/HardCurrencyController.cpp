#include "core/HardCurrencyController.h"
#include "base/Diagnostics.h"

#include <algorithm>

namespace bramblewick {

void HardCurrencyController::AddAmount(int32_t hc) {
    const int64_t sum = static_cast<int64_t>(_currentAmount) + hc;
    _currentAmount = static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void HardCurrencyController::SpendAmount(int32_t hc) {
    if (static_cast<int64_t>(_currentAmount) - hc < 0) {
        Diagnostics::Report("Invalid operation with HC!");
        return;
    }
    _currentAmount = static_cast<int32_t>(static_cast<int64_t>(_currentAmount) - hc);
}

void HardCurrencyController::LoadFromSaveData(const HardCurrencySaveData& record) {
    // A negative balance cannot be reached by play; a damaged record starts from zero.
    _currentAmount = std::max(record._currentAmount, 0);
}

}  // namespace bramblewick

/*
 * Subtracts a cost from the points balance, or reports and changes nothing when the cost is
 * larger.
 */
#include "core/SoftCurrencyController.h"
#include "base/Diagnostics.h"


namespace bramblewick {

void SoftCurrencyController::SpendAmount(const LInt& value) {
    if (value > _currentAmount) {
        Diagnostics::Report("Invalid operation with SC!");
        return;
    }
    _currentAmount = _currentAmount - value;
}

}  // namespace bramblewick

/*
 * Takes points from the balance when it covers the value; otherwise logs and leaves it unchanged.
 */
#include "core/SoftCurrencyController.h"

#include <iostream>

namespace bramblewick {

void SoftCurrencyController::SpendAmount(const LInt& value) {
    if (value > _currentAmount) {
        std::cerr << "Invalid operation with SC!" << std::endl;
        return;
    }
    _currentAmount = _currentAmount - value;
}

}  // namespace bramblewick

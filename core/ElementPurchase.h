#pragma once
#include <cstdint>

#include "core/LInt.h"

namespace bramblewick {

// The purchase count and current price of one creature level.
class ElementPurchase {
public:
    // The price charged: the current price less the player's store discount.
    LInt GetCurrentCost() const;

    int32_t _amountPurchased = 0;
    LInt _currentCost;  // before discount
};

}  // namespace bramblewick

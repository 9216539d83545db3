/*
 * Holds the base figures of one element kind and level, and derives the cycle time, yield and
 * per-second rate from them under the given boosters, leaving the stored figures untouched.
 */
#pragma once
#include <cstdint>

#include "core/LInt.h"

namespace bramblewick {

class ActiveBoosters;

namespace CoreConstants {
inline constexpr int32_t MAX_LEVELS = 60;
inline constexpr int32_t MIN_LEVEL = 0;
}  // namespace CoreConstants

// The static description of one kind and level of element. Immutable after generation.
class MergeElementDescriptor {
public:
    enum Type : int32_t { None = -1, Element = 0, Speed = 1, Points = 2, Max = 3 };

    MergeElementDescriptor() = default;
    MergeElementDescriptor(Type type, int32_t level, LInt productionSc, float productionScTimeMs, LInt initCost,
                           int32_t hardCurrecyCost)
        : _type(type), _level(level), _productionSc(productionSc), _productionScTimeMs(productionScTimeMs),
          _initCost(initCost), _hardCurrecyCost(hardCurrecyCost) {}

    // A 10000 ms base with a speed value of 25 gives 10000 - 2500 = 7500 ms.
    float GetProductionScTimeMs(const ActiveBoosters& activeBoosters) const;
    // Both bonuses are taken from the base, so they add up: 100 with a 10 % perk and a 50 %
    // booster gives 160, not 165.
    LInt GetProductionSc(const ActiveBoosters& activeBoosters) const;
    LInt GetProductionPerSecondRatio(const ActiveBoosters& activeBoosters) const;

    Type _type = None;
    int32_t _level = -1;
    LInt _productionSc;
    float _productionScTimeMs = 0.0f;
    LInt _initCost;
    int32_t _hardCurrecyCost = 0;
};

}  // namespace bramblewick

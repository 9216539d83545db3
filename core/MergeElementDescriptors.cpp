/*
 * Builds the element table in one pass from the general tuning and answers lookups by kind and
 * level. Cost and production are running values, each creature level multiplying the one before
 * it, so the levels must be generated in ascending order. Boosters follow with no production time
 * and a hard currency cost of 0. Lookups return pointers into the table, so pointers taken before
 * a further Init must not be used after it.
 */
#include "core/MergeElementDescriptors.h"

#include <cmath>
#include <limits>

#include "core/DescriptorLevelProductionTime.h"
#include "core/GameCore.h"
#include "base/Singleton.h"

namespace bramblewick {

void MergeElementDescriptors::Init() { Init(WeakSingleton<GameCore>::Get()->GetData()._generalProperties); }

void MergeElementDescriptors::Init(const MergeElementDescriptorGeneral& general) {
    // These are static, shared values. They are set first because the level loop below asks the
    // same class for its times.
    DescriptorLevelProductionTime::INIT_PRODUCTION_TIME = general._initSpeed;
    DescriptorLevelProductionTime::END_PRODUCTION_TIME = general._endSpeed;

    _elementDescriptors.clear();
    // Reserves the exact final count, so the vector does not reallocate while it is filled.
    _elementDescriptors.reserve(CoreConstants::MAX_LEVELS + 2 * BOOSTER_LEVELS);

    LInt cost;
    LInt production;
    for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        const float timeMs = DescriptorLevelProductionTime::GetProductionTimeInSecondsByLevel(level) * 1000.0f;
        if (level == 0) {
            cost = LInt::Copy(general._initLevel0Cost);
            production = LInt::Copy(general._initProduction);
        } else {
            // Level 1 starts its own cost chain, so the level 0 cost affects no other level. With
            // a level 1 cost of 100 and a factor of 2, level 2 costs 200 and level 3 costs 400.
            // Production has a single chain from level 0.
            cost = level == 1 ? LInt::Copy(general._initLevel1Cost) : cost * general._levelCostIncreaseFactor;
            production = production * general._productionIncreaseFactor;
        }
        int32_t hardCurrencyCost = 1;
        if (level > 0) {
            // The factor comes from a data file: a price beyond the int range is capped, and a negative
            // or not-a-number product is free rather than a negative price.
            const float product = general._purchaseHCCostIncreaseFactor * static_cast<float>(level);
            // Halves go to the even neighbour in the default rounding mode: a factor of 0.5 gives
            // 2 at level 3 (1.5) and also 2 at level 5 (2.5).
            const double rounded = std::nearbyint(static_cast<double>(product));
            // The comparison is made in double because float cannot hold the largest int32_t
            // exactly. Not-a-number fails both comparisons and ends at 0.
            hardCurrencyCost = rounded >= static_cast<double>(std::numeric_limits<int32_t>::max())
                                   ? std::numeric_limits<int32_t>::max()
                               : rounded > 0.0 ? static_cast<int32_t>(rounded)
                                               : 0;
        }
        _elementDescriptors.emplace_back(MergeElementDescriptor::Element, level, production, timeMs, cost,
                                         hardCurrencyCost);
    }
    for (MergeElementDescriptor::Type type : {MergeElementDescriptor::Speed, MergeElementDescriptor::Points}) {
        for (int32_t level = 0; level < BOOSTER_LEVELS; ++level) {
            _elementDescriptors.emplace_back(type, level, LInt(), 0.0f, LInt(), 0);
        }
    }
}

// A linear search by kind and level. A level outside the kind's range, such as booster level 5,
// gives null, which callers must handle.
const MergeElementDescriptor* MergeElementDescriptors::GetDescriptorByLevel(MergeElementDescriptor::Type type,
                                                                            int32_t level) const {
    for (const MergeElementDescriptor& descriptor : _elementDescriptors) {
        if (descriptor._type == type && descriptor._level == level) return &descriptor;
    }
    return nullptr;
}

}  // namespace bramblewick

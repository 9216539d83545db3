#pragma once
#include <cstdint>

namespace bramblewick {

// The level-to-cycle-length curve: a straight line from INIT_PRODUCTION_TIME at the lowest level to
// END_PRODUCTION_TIME at MAX_LEVELS. Both ends are written from the general tuning before use.
class DescriptorLevelProductionTime {
public:
    static inline float INIT_PRODUCTION_TIME = 6.0f;  // seconds
    static inline float END_PRODUCTION_TIME = 1.0f;   // seconds

    static float GetProductionTimeInSecondsByLevel(int32_t level);
};

}  // namespace bramblewick

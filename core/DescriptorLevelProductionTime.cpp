#include "core/DescriptorLevelProductionTime.h"

#include "core/MergeElementDescriptor.h"

namespace bramblewick {

float DescriptorLevelProductionTime::GetProductionTimeInSecondsByLevel(int32_t level) {
    // Kept in this order of operations: the cycle lengths shown in the game depend on the rounding.
    const float levels = static_cast<float>(CoreConstants::MAX_LEVELS - CoreConstants::MIN_LEVEL);
    const float step = (END_PRODUCTION_TIME - INIT_PRODUCTION_TIME) / levels;
    return INIT_PRODUCTION_TIME + static_cast<float>(level - CoreConstants::MIN_LEVEL) * step;
}

}  // namespace bramblewick

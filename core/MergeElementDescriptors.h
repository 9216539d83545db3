#pragma once
#include <vector>

#include "core/Data.h"
#include "core/MergeElementDescriptor.h"

namespace bramblewick {

// The table of every element kind and level, generated once from the general tuning.
// Order: the 60 creatures by level, then 5 speed boosters, then 5 points boosters. Other code relies
// on it (the store takes the first match in table order). Entries are never moved after Init, so
// elements may keep pointers to them.
class MergeElementDescriptors {
public:
    static constexpr int32_t BOOSTER_LEVELS = 5;

    // Generates from the core's data.
    void Init();
    void Init(const MergeElementDescriptorGeneral& general);

    const MergeElementDescriptor* GetDescriptorByLevel(MergeElementDescriptor::Type type, int32_t level) const;
    const std::vector<MergeElementDescriptor>& GetDescriptors() const { return _elementDescriptors; }

    std::vector<MergeElementDescriptor> _elementDescriptors;
};

}  // namespace bramblewick

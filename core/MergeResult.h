#pragma once
#include <cstdint>
#include <memory>

#include "core/MergeElementRuntime.h"

namespace bramblewick {

// What a merge produced. Both levels stay 0 for a booster merge or a failed merge.
struct MergeResult {
    bool IsSuccessMerge() const { return _element != nullptr; }
    bool IsLevelUp() const { return _preLevel < _postLevel; }

    std::shared_ptr<MergeElementRuntime> _element;
    bool _isLevelUp = false;  // never set; IsLevelUp compares the levels
    int32_t _preLevel = 0;
    int32_t _postLevel = 0;
};

}  // namespace bramblewick

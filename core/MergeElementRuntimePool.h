#pragma once
#include <memory>

#include "core/MergeElementRuntime.h"

namespace bramblewick {

// One warehouse slot. Slots keep their identity while the capacity stays; the board holds them.
struct MergeElementRuntimePool {
    bool IsEmpty() const { return _element == nullptr; }

    std::shared_ptr<MergeElementRuntime> _element;
};

}  // namespace bramblewick

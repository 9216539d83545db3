#pragma once
// A list of scene objects set by a layout (the level-up screen keeps one per reward layout).
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

struct ObjectList {
    std::vector<Ref<GameObject>> list;
};

}  // namespace bramblewick

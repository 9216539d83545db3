#pragma once
// A marker that only layouts need to see (where the tutorial points, where something appears):
// it hides its object as soon as the object is live.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace bramblewick {

class EditorPivot : public Component {
protected:
    void Awake() override { GetGameObject().SetActive(false); }
};

}  // namespace bramblewick

#pragma once
// One tile of the board. Tile i shows warehouse slot i: unlocked and bound to its slot, or locked
// while the warehouse is smaller. While an element is dragged over it, it shows whether the drop
// would be accepted.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class ArenaDisplayer;
class ArenaElementBase;
struct MergeElementRuntimePool;

class ArenaTile : public Component {
public:
    enum class State : int32_t { Inactive = 0, Unlockable = 1, Active = 2 };

    static void SetArenaDisplayer(ArenaDisplayer* arena) { _arena = arena; }
    static ArenaDisplayer* GetArenaDisplayer() { return _arena; }

    void SetState(State state);
    State GetState() const { return _state; }

    void InitElementPool(MergeElementRuntimePool* element) { _element = element; }
    MergeElementRuntimePool* GetElementPool() const { return _element; }
    bool IsInitialized() const { return _element != nullptr; }

    void AttachElement(ArenaElementBase* elementBase);
    ArenaElementBase* DeattachAndGetElement();
    ArenaElementBase* GetElement() const;

    bool IsFree() const { return GetElement() == nullptr; }
    GameObject& GetObject() { return GetGameObject(); }
    Vector3 GetPivotPosition() const;
    GameObject* GetPivotObject() const { return _contentPivot.Get(); }

    // Layout, set by the board's layout.
    int32_t _variationIndex = 0;
    Ref<GameObject> _activeGO;
    Ref<GameObject> _activeVariation2GO;
    Ref<GameObject> _unlockableGO;
    Ref<GameObject> _unlockableVariation2GO;
    Ref<GameObject> _freeGO;
    Ref<GameObject> _occupiedGO;
    Ref<GameObject> _contentPivot;

    MergeElementRuntimePool* _element = nullptr;
    State _state = State::Inactive;
    Ref<ArenaElementBase> _elementBase;

protected:
    // After the frame's input, so the highlight follows the finger without a frame of delay.
    void LateUpdate() override;

private:
    static void Show(const Ref<GameObject>& object, bool shown);
    static inline ArenaDisplayer* _arena = nullptr;
};

}  // namespace bramblewick

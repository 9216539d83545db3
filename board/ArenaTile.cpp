/*
 * Swaps a tile's art by state, holds the element placed on it, and lights a highlight under a
 * drag. SetState applies the art only when called, while LateUpdate works out the highlight afresh
 * each frame from the arena pointer that every tile shares. Attaching links tile and element both
 * ways.
 */
#include "board/ArenaTile.h"

#include "board/ArenaDisplayer.h"
#include "board/ArenaElementBase.h"
#include "board/GameplayController.h"

namespace bramblewick {

void ArenaTile::Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void ArenaTile::SetState(State state) {
    _state = state;
    GetGameObject().SetActive(state != State::Inactive);
    // At most one of the four is shown: variation 1 with Unlockable shows only
    // _unlockableVariation2GO, and Inactive hides them all.
    Show(_activeGO, _variationIndex == 0 && state == State::Active);
    Show(_activeVariation2GO, _variationIndex == 1 && state == State::Active);
    Show(_unlockableGO, _variationIndex == 0 && state == State::Unlockable);
    Show(_unlockableVariation2GO, _variationIndex == 1 && state == State::Unlockable);
}

ArenaElementBase* ArenaTile::GetElement() const { return _elementBase.Get(); }

void ArenaTile::AttachElement(ArenaElementBase* elementBase) {
    _elementBase = elementBase;
    if (elementBase == nullptr) return;
    GameObject& view = elementBase->GetGameObject();
    GameObject* pivot = _contentPivot.Get() != nullptr ? _contentPivot.Get() : &GetGameObject();
    view.SetParent(pivot, true);
    // Set outright after reparenting, so the element lands on the pivot wherever it was before.
    view.SetPosition(pivot->GetPosition());
    view.SetLocalScale(Vector3::One());
    elementBase->_tile = this;
    elementBase->_parent = pivot;
}

ArenaElementBase* ArenaTile::DeattachAndGetElement() {
    ArenaElementBase* view = _elementBase.Get();
    // A destroyed view is not touched, but the reference is dropped either way, so the tile reads
    // as free afterwards.
    if (view != nullptr && !view->GetGameObject().IsDestroyed()) view->GetGameObject().SetParent(nullptr, true);
    _elementBase.Reset();
    return view;
}

Vector3 ArenaTile::GetPivotPosition() const {
    const GameObject* pivot = _contentPivot.Get();
    return pivot != nullptr ? pivot->GetPosition() : GetGameObject().GetPosition();
}

void ArenaTile::LateUpdate() {
    bool accepting = false;
    bool refusing = false;
    ArenaDisplayer* arena = _arena;
    if (arena != nullptr && arena->GetCurrentDragFocusTile() == this && _state != State::Unlockable) {
        ArenaTile* source = arena->GetCurrentSourceTile();
        // The source tile accepts its own element back even when it is not free.
        if (source == this || IsFree()) {
            accepting = true;
        } else if (GameplayController* controller = arena->GetGameplayController();
                   controller != nullptr && controller->IsMergeCandidate(source, this)) {
            accepting = true;
        } else {
            refusing = true;
        }
    }
    Show(_freeGO, accepting);
    Show(_occupiedGO, refusing);
}

}  // namespace bramblewick

/*
 * Turns the drag callbacks of an element view into a move, a merge or booster attempt, a deletion
 * or a return to its tile. While the drag moves, the view refreshes its delete icon and tells the
 * displayer the source and focus tiles; on release, the collider under the finger decides the
 * outcome. A true answer tells the drag handler that the collider was dealt with, false that it
 * should try its next hit. Deletion goes through one or two confirmation popups, whose callbacks
 * run later and first check that the view still exists.
 */
#include "board/ArenaElementBase.h"

#include <memory>

#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "board/BoardServices.h"
#include "board/ClickableColliderHandler.h"
#include "board/DragableColliderHandler.h"
#include "core/GameCore.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "data/DataMap.h"
#include "services/sound/SoundComponent.h"

namespace bramblewick {

ArenaDisplayer* ArenaElementBase::Arena() { return ArenaTile::GetArenaDisplayer(); }

// Null covers no collider, an object without a parent and a parent that is not a tile, so callers
// have one case to test.
ArenaTile* ArenaElementBase::TileOf(const GameObject* targetCollider) {
    if (targetCollider == nullptr || targetCollider->GetParent() == nullptr) return nullptr;
    return targetCollider->GetParent()->GetComponent<ArenaTile>();
}

bool ArenaElementBase::IsElementView(const GameObject* targetCollider) {
    return targetCollider != nullptr && targetCollider->GetComponent<ArenaElementBase>() != nullptr;
}

ClickableColliderHandler* ArenaElementBase::GetClickHandler() const {
    return GetGameObject().GetComponent<ClickableColliderHandler>();
}

DragableColliderHandler* ArenaElementBase::GetDragHandler() const {
    return GetGameObject().GetComponent<DragableColliderHandler>();
}

// The slot's pool keeps ownership of the element; the pointer is only borrowed. An unbound tile
// and an empty slot both give null.
MergeElementRuntime* ArenaElementBase::GetTileElement() const {
    const ArenaTile* tile = _tile.Get();
    if (tile == nullptr || !tile->IsInitialized()) return nullptr;
    return tile->GetElementPool()->_element.get();
}

void ArenaElementBase::Start() {
    if (GameObject* icon = _deleteIcon.Get()) icon->SetActive(false);
    if (_hasDrag) {
        if (DragableColliderHandler* drag = GetDragHandler()) drag->SetDragObject(&GetGameObject(), this);
    }
    if (_hasClick) {
        if (ClickableColliderHandler* click = GetClickHandler()) click->SetClickableObject(&GetGameObject(), this);
    }
    DoStart();
}

void ArenaElementBase::SetClickable(bool isClickable) {
    _hasClick = isClickable;
    if (ClickableColliderHandler* click = GetClickHandler()) click->SetEnabled(isClickable);
}

void ArenaElementBase::SetDraggable(bool isDraggable) {
    _hasDrag = isDraggable;
    if (DragableColliderHandler* drag = GetDragHandler()) drag->SetEnabled(isDraggable);
}

// Tile and pivot change together, because a refused drop puts the view back at `_parent` while the
// board logic works from `_tile`. The view itself is not moved here.
void ArenaElementBase::SetParentTile(ArenaTile* tile) {
    _tile = tile;
    _parent = tile != nullptr ? tile->GetPivotObject() : nullptr;
}

void ArenaElementBase::PlaySound(const AudioClipPtr& clip) {
    if (SoundComponent* sound = GetGameObject().GetComponent<SoundComponent>()) sound->PlaySoundAudioClip(clip);
}

void ArenaElementBase::OnStartDrag(Vector3 /*screenTouchPosition*/) {
    // The dragged element passes over the other tiles: its tile draws last.
    if (ArenaTile* tile = _tile.Get()) tile->GetGameObject().SetAsLastSibling();
}

void ArenaElementBase::OnClickMovingDrag(GameObject& /*gameObject*/) {}

void ArenaElementBase::OnClickUp(GameObject& /*gameObject*/) {}

bool ArenaElementBase::OnMovingDrag(GameObject* targetCollider, Vector3 /*screenTouchPosition*/) {
    // Another view may lie over the tile. Answering false makes the drag handler go on through its
    // hits, so it can still reach the tile's own collider.
    if (IsElementView(targetCollider)) return false;
    RefreshDeleteIconVisuals(targetCollider);
    // A press that has become a drag must not also count as a tap on release.
    if (ClickableColliderHandler* click = GetClickHandler()) click->ResetClick();
    if (ArenaDisplayer* arena = Arena()) {
        if (ArenaTile* target = TileOf(targetCollider)) {
            arena->SetSourceDrag(_tile.Get());
            arena->SetCurrentDragFocusTile(target);
        } else {
            // Away from the tiles only the focus is dropped; the source tile stays set until a
            // drop or a reset clears it.
            arena->SetCurrentDragFocusTile(nullptr);
        }
    }
    return true;
}

// Null stands for a release off the board. A tile in state Unlockable counts as well, but a
// collider that belongs to no tile does not.
bool ArenaElementBase::IsDeleteTarget(const GameObject* targetCollider) const {
    if (targetCollider == nullptr) return true;
    const ArenaTile* tile = TileOf(targetCollider);
    return tile != nullptr && tile->GetState() == ArenaTile::State::Unlockable;
}

// The icon and the release share this test, so the icon announces what letting go at that spot
// would do. The element must be idle and of type Element, and the tutorial finished.
bool ArenaElementBase::CanDelete(const GameObject* targetCollider) const {
    const MergeElementRuntime* element = GetTileElement();
    return element != nullptr && element->GetState() == MergeElementRuntime::Idle &&
           element->GetDescriptor()->_type == MergeElementDescriptor::Element && IsDeleteTarget(targetCollider) &&
           board_services::HasFinishedTutorial();
}

void ArenaElementBase::RefreshDeleteIconVisuals(const GameObject* targetCollider) {
    if (GameObject* icon = _deleteIcon.Get()) icon->SetActive(CanDelete(targetCollider));
}

// Delete targets are checked first, then a free tile, then an occupied one; a drop that none of
// them accepts falls through to the reset at the end. For example, a free tile with no slot bound
// passes IsFree but fails IsInitialized, so the view goes back with the refusal sound.
bool ArenaElementBase::OnStopDrag(GameObject* targetCollider, Vector3 /*screenTouchPosition*/) {
    if (IsElementView(targetCollider)) return false;
    RefreshDeleteIconVisuals(targetCollider);
    if (IsDeleteTarget(targetCollider)) {
        if (CanDelete(targetCollider)) {
            DisplayDeleteConfirmPopup();
        } else {
            ResetToOriginalPosition(false);
        }
        return true;
    }
    ArenaTile* sourceTile = _tile.Get();
    ArenaTile* targetTile = TileOf(targetCollider);
    // Letting go over the view's own tile is not a refusal: it snaps back without the sound.
    const bool remainedOnCurrentTile = targetTile != nullptr && targetTile == sourceTile;
    ArenaDisplayer* arena = Arena();
    if (targetTile != nullptr && !remainedOnCurrentTile && sourceTile != nullptr && arena != nullptr) {
        if (targetTile->IsFree()) {
            if (targetTile->IsInitialized()) {
                arena->MoveTileContent(*sourceTile, *targetTile);
                // The view now stands on the target's pivot; the drag is over.
                if (GameObject* icon = _deleteIcon.Get()) icon->SetActive(false);
                arena->SetSourceDrag(nullptr);
                arena->SetCurrentDragFocusTile(nullptr);
                return true;
            }
        } else if (arena->TryAction(*sourceTile, *targetTile)) {
            // This view may be gone now (a merge destroys both views): only the board is touched.
            arena->SetSourceDrag(nullptr);
            arena->SetCurrentDragFocusTile(nullptr);
            return true;
        }
    }
    ResetToOriginalPosition(remainedOnCurrentTile);
    return true;
}

// The drag handler calls this overload when nothing but the dragged object lies under the finger.
// An opened popup leaves the view where it was released until the player answers.
void ArenaElementBase::OnStopDrag(Vector3 /*screenTouchPosition*/) {
    if (CanDelete(nullptr)) {
        DisplayDeleteConfirmPopup();
    } else {
        ResetToOriginalPosition(false);
    }
}

// Returns true whether or not the popup opened, since the release is dealt with either way.
bool ArenaElementBase::DisplayDeleteConfirmPopup() {
    // The popup may outlive the view, so its callbacks hold a Ref and do nothing once that is
    // empty.
    const Ref<ArenaElementBase> self(this);
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", board_services::Localize(DELETE_TEXT));
    dataMap->SetCallback("OnAccept", Callback<>([self] {
                             if (self) self->OnDeleteElementConfirm();
                         }));
    dataMap->SetCallback("OnCancel", Callback<>([self] {
                             if (self) self->OnDeleteElementCancel();
                         }));
    // Without the confirmation screen nothing is deleted.
    if (board_services::DisplayOnTop(CONFIRM_PREFAB, dataMap) == nullptr) ResetToOriginalPosition(true);
    return true;
}

// Looks the element up again, because the slot may have changed while the popup was open.
void ArenaElementBase::OnDeleteElementConfirm() {
    const GameCore* core = board_services::Core();
    const MergeElementRuntime* element = GetTileElement();
    if (core == nullptr || element == nullptr) {
        ResetToOriginalPosition(true);
        return;
    }
    // Elements close to the current maximum level need a second confirmation. With a maximum of 10
    // the limit is 9: level 8 is deleted at once, levels 9 and 10 ask again.
    if (element->GetDescriptor()->_level < core->GetElementsController().GetCurrentMaxElementLevel() - 1) {
        DoDeleteElement();
        return;
    }
    const Ref<ArenaElementBase> self(this);
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", board_services::Localize(DELETE_HIGH_TEXT));
    dataMap->SetCallback("OnAccept", Callback<>([self] {
                             if (self) self->DoDeleteElement();
                         }));
    dataMap->SetCallback("OnCancel", Callback<>([self] {
                             if (self) self->OnDeleteElementCancel();
                         }));
    if (board_services::DisplayOnTop(CONFIRM_PREFAB, dataMap) == nullptr) ResetToOriginalPosition(true);
}

void ArenaElementBase::DoDeleteElement() {
    ArenaDisplayer* arena = Arena();
    ArenaTile* tile = _tile.Get();
    GameCore* core = board_services::Core();
    if (arena == nullptr || tile == nullptr || core == nullptr) return;
    // Destroys this view: nothing of it is used afterwards.
    arena->RemoveElement(*tile);
    // Counted after the removal, so deleting the last element brings in a new one instead of
    // leaving the board empty.
    if (core->GetElementsController().GetElementsCount() == 0) core->SpawnCheapestElement();
}

void ArenaElementBase::OnDeleteElementCancel() { ResetToOriginalPosition(true); }

// True means a silent return: callers also pass it after a cancel or when a popup could not open.
// Without a pivot the view keeps its position, but the icon and the drag state are still cleared.
void ArenaElementBase::ResetToOriginalPosition(bool remainedOnCurrentTile) {
    if (!remainedOnCurrentTile) PlaySound(_mergeNotAllowed);
    if (GameObject* parent = _parent.Get()) GetGameObject().SetPosition(parent->GetPosition());
    if (GameObject* icon = _deleteIcon.Get()) icon->SetActive(false);
    ResetArenaTile();
}

void ArenaElementBase::ResetArenaTile() {
    if (ArenaDisplayer* arena = Arena()) {
        arena->SetSourceDrag(nullptr);
        arena->SetCurrentDragFocusTile(nullptr);
    }
}

}  // namespace bramblewick

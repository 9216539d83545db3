#pragma once
// The drag-and-drop and delete logic of an element view on the board: where a dragged element
// may be dropped (a free tile, a merge or booster partner, off the board to delete it) and how it
// goes back when the drop is refused.
#include "board/IClickableColliderListener.h"
#include "board/IDragableColliderListener.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class ArenaDisplayer;
class ArenaTile;
class ClickableColliderHandler;
class DragableColliderHandler;
class MergeElementRuntime;

class ArenaElementBase : public Component, public IDragableColliderListener, public IClickableColliderListener {
public:
    static constexpr const char* CONFIRM_PREFAB = "Prefabs/UI/UIConfirm";
    static constexpr const char* DELETE_TEXT = "Alert_delete_element";
    static constexpr const char* DELETE_HIGH_TEXT = "Alert_delete_high_element";

    void SetClickable(bool isClickable);
    void SetDraggable(bool isDraggable);
    void SetParentTile(ArenaTile* tile);
    ArenaTile* GetTile() const { return _tile.Get(); }
    // The element in the slot of the tile the view stands on; none off a tile.
    MergeElementRuntime* GetTileElement() const;

    // Drag listener.
    void OnStopDrag(Vector3 screenTouchPosition) override;
    bool OnStopDrag(GameObject* targetCollider, Vector3 screenTouchPosition) override;
    bool OnMovingDrag(GameObject* targetCollider, Vector3 screenTouchPosition) override;
    void OnStartDrag(Vector3 screenTouchPosition) override;
    // Click listener.
    void OnClickMovingDrag(GameObject& gameObject) override;
    void OnClickUp(GameObject& gameObject) override;

    bool IsDeleteTarget(const GameObject* targetCollider) const;
    bool CanDelete(const GameObject* targetCollider) const;
    bool DisplayDeleteConfirmPopup();
    void RefreshDeleteIconVisuals(const GameObject* targetCollider);
    void OnDeleteElementConfirm();
    void DoDeleteElement();
    void OnDeleteElementCancel();
    void ResetToOriginalPosition(bool remainedOnCurrentTile);
    void ResetArenaTile();

    ClickableColliderHandler* GetClickHandler() const;
    DragableColliderHandler* GetDragHandler() const;

    // Layout, set by the template.
    bool _hasDrag = true;
    bool _hasClick = true;
    AudioClipPtr _mergeNotAllowed;
    Ref<GameObject> _animatedGO;
    Ref<GameObject> _deleteIcon;
    Ref<GameObject> _parent;
    Ref<ArenaTile> _tile;

protected:
    virtual void DoAwake() {}
    virtual void DoStart() {}
    virtual void DoUpdate() {}
    virtual void DoDestroy() {}

    void Awake() override { DoAwake(); }
    void Start() override;
    void Update() override { DoUpdate(); }
    void OnDestroy() override { DoDestroy(); }

    void PlaySound(const AudioClipPtr& clip);
    static ArenaDisplayer* Arena();
    // The tile under a collider: the collider object's parent carries it.
    static ArenaTile* TileOf(const GameObject* targetCollider);
    static bool IsElementView(const GameObject* targetCollider);
};

}  // namespace bramblewick

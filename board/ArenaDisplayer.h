#pragma once
// The board's display of the warehouse: binds the tiles to the warehouse slots, creates and
// destroys the element views as the warehouse changes, and carries out the drop of a view onto
// another tile (a move, a merge or a booster).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class ArenaElementBase;
class ArenaTile;
class GameplayController;
class MergeElementsController;
struct MergeElementRuntimePool;

class ArenaDisplayer : public Component {
public:
    static constexpr const char* ELEMENT_PREFAB = "Prefabs/Gameplay/NewArenaElement";

    void SetSourceDrag(ArenaTile* tile) { _currentDragSourceTile = tile; }
    void SetCurrentDragFocusTile(ArenaTile* tile) { _currentDragFocusTile = tile; }
    ArenaTile* GetCurrentDragFocusTile() const { return _currentDragFocusTile.Get(); }
    ArenaTile* GetCurrentSourceTile() const { return _currentDragSourceTile.Get(); }
    GameplayController* GetGameplayController() const { return _gameplayController.Get(); }

    // Message handlers.
    void OnWarehouseCapacityInitialized();
    void OnWarehouseCapacityIncreased();
    void OnElementAddedToArena(MergeElementRuntimePool* elementPool);

    // Called by the element views.
    void MoveTileContent(ArenaTile& sourceTile, ArenaTile& targetTile);
    bool TryAction(ArenaTile& sourceTile, ArenaTile& targetTile);
    void DestroyElement(ArenaTile& tile);
    void RemoveElement(ArenaTile& tile);

    const std::vector<Ref<ArenaTile>>& GetTiles() const { return _tiles; }

    // Layout, set by the board's layout.
    std::vector<Ref<ArenaTile>> _tiles;
    Ref<GameplayController> _gameplayController;
    Ref<ArenaTile> _currentDragFocusTile;
    Ref<ArenaTile> _currentDragSourceTile;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static MergeElementsController* Warehouse();
    // A new view from the element template on the tile; none (with a message) when the template
    // is missing.
    void SpawnElementView(ArenaTile& tile);
    bool _subscribed = false;
};

}  // namespace bramblewick

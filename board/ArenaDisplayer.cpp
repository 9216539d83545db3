/*
 * Keeps the board's tiles in step with the warehouse's pool, where tile i stands for pool entry i
 * and tiles beyond the pool's end are unlockable. Awake makes this object reachable from the tiles
 * and subscribes to three messages, Start does a first full pass, and the message handlers then
 * bind tiles or add views. The pool holds the elements while the tiles hold their views, so
 * moving, merging and removing must change both sides. OnDestroy undoes what Awake set up.
 */
#include "board/ArenaDisplayer.h"
#include "base/MessageNames.h"

#include <iostream>

#include "board/ArenaElementBase.h"
#include "board/ArenaTile.h"
#include "board/GameplayController.h"
#include "core/GameCore.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateRegistry.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/utils/Utils.h"

namespace bramblewick {
// Looked up on each call rather than stored, so no pointer outlives the core. Null without a core,
// in which case the callers leave the board as it is.
MergeElementsController* ArenaDisplayer::Warehouse() {
    GameCore* core = WeakSingleton<GameCore>::Get();
    return core != nullptr ? &core->GetElementsController() : nullptr;
}

void ArenaDisplayer::Awake() {
    ArenaTile::SetArenaDisplayer(this);
    Messenger::AddListener(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED, Callback<>::Make<&ArenaDisplayer::OnWarehouseCapacityInitialized>(this));
    Messenger::AddListener(Messages::ON_WAREHOUSE_CAPACITY_INCREASED, Callback<>::Make<&ArenaDisplayer::OnWarehouseCapacityIncreased>(this));
    Messenger::AddListener<MergeElementRuntimePool*>(
        Messages::ON_ELEMENT_ADDED_TO_ARENA, Callback<MergeElementRuntimePool*>::Make<&ArenaDisplayer::OnElementAddedToArena>(this));
    // Tells OnDestroy that there are listeners to remove; without Awake there are none.
    _subscribed = true;
}

// Fills the board even if the warehouse announced its capacity before Awake subscribed. Running
// the handler twice does no harm, as it replaces the views it finds.
void ArenaDisplayer::Start() { OnWarehouseCapacityInitialized(); }

void ArenaDisplayer::OnDestroy() {
    // A board left behind must not be reached through the tiles of the next one.
    if (ArenaTile::GetArenaDisplayer() == this) ArenaTile::SetArenaDisplayer(nullptr);
    if (!_subscribed) return;
    // Cleared before the removal, so a second call would not try it again.
    _subscribed = false;
    // The bus may have been cleared since (a scene reset); there is nothing left to remove then.
    try {
        if (Messenger::HasEntry(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED)) {
            Messenger::RemoveListener(Messages::ON_WAREHOUSE_CAPACITY_INITIALIZED,
                                      Callback<>::Make<&ArenaDisplayer::OnWarehouseCapacityInitialized>(this));
        }
        if (Messenger::HasEntry(Messages::ON_WAREHOUSE_CAPACITY_INCREASED)) {
            Messenger::RemoveListener(Messages::ON_WAREHOUSE_CAPACITY_INCREASED,
                                      Callback<>::Make<&ArenaDisplayer::OnWarehouseCapacityIncreased>(this));
        }
        if (Messenger::HasEntry(Messages::ON_ELEMENT_ADDED_TO_ARENA)) {
            Messenger::RemoveListener<MergeElementRuntimePool*>(
                Messages::ON_ELEMENT_ADDED_TO_ARENA, Callback<MergeElementRuntimePool*>::Make<&ArenaDisplayer::OnElementAddedToArena>(this));
        }
    } catch (const Messenger::ListenerException&) {
    }
}

// Creates a view and hands it to the tile. On either failure the tile is left without a new view
// and the element stays in the pool.
void ArenaDisplayer::SpawnElementView(ArenaTile& tile) {
    if (!Engine::Current().GetTemplates().Has(ELEMENT_PREFAB)) {
        std::cerr << "bramblewick: no template at resource path '" << ELEMENT_PREFAB
                  << "'; the board shows no element views\n";
        return;
    }
    GameObject& view = Utils::SpawnInRoot(ELEMENT_PREFAB);
    ArenaElementBase* element = view.GetComponent<ArenaElementBase>();
    if (element == nullptr) {
        std::cerr << "bramblewick: template '" << ELEMENT_PREFAB << "' has no element view on its root\n";
        // The spawned object can't serve as a view and would otherwise stay in the scene.
        GetEngine().DestroyImmediate(view);
        return;
    }
    tile.AttachElement(element);
}

// Full pass over the tiles. With three tiles and a pool of two, tiles 0 and 1 are bound and
// active, and tile 2 becomes unlockable.
void ArenaDisplayer::OnWarehouseCapacityInitialized() {
    MergeElementsController* warehouse = Warehouse();
    if (warehouse == nullptr) return;
    const auto& pool = warehouse->GetPool();
    for (std::size_t i = 0; i < _tiles.size(); ++i) {
        ArenaTile* tile = _tiles[i].Get();
        if (tile == nullptr) continue;
        ArenaTile::State state = ArenaTile::State::Unlockable;
        if (i < pool.size()) {
            // The old view goes before the tile is bound to its new entry, so it can't end up
            // showing another entry's element.
            if (!tile->IsFree()) DestroyElement(*tile);
            // The tile gets a plain pointer; the pool keeps ownership, so the entry must outlive
            // the binding.
            tile->InitElementPool(pool[i].get());
            if (!pool[i]->IsEmpty()) SpawnElementView(*tile);
            state = ArenaTile::State::Active;
        }
        tile->SetState(state);
    }
}

// Unlike the full pass, this leaves existing views alone and spawns none. If the pool grows from 4
// to 5 with six tiles, tiles 0 to 4 are bound and active, and tile 5 is untouched.
void ArenaDisplayer::OnWarehouseCapacityIncreased() {
    MergeElementsController* warehouse = Warehouse();
    if (warehouse == nullptr) return;
    const auto& pool = warehouse->GetPool();
    for (std::size_t i = 0; i < _tiles.size() && i < pool.size(); ++i) {
        ArenaTile* tile = _tiles[i].Get();
        if (tile == nullptr) continue;
        tile->InitElementPool(pool[i].get());
        tile->SetState(ArenaTile::State::Active);
    }
}

void ArenaDisplayer::OnElementAddedToArena(MergeElementRuntimePool* elementPool) {
    if (elementPool == nullptr) return;
    for (const Ref<ArenaTile>& ref : _tiles) {
        ArenaTile* tile = ref.Get();
        // Matches by address, so a tile must already be bound to this entry to receive the view.
        if (tile != nullptr && tile->GetElementPool() == elementPool) SpawnElementView(*tile);
    }
}

void ArenaDisplayer::MoveTileContent(ArenaTile& sourceTile, ArenaTile& targetTile) {
    MergeElementsController* warehouse = Warehouse();
    if (warehouse == nullptr || !sourceTile.IsInitialized() || !targetTile.IsInitialized()) return;
    // The element moves in the pool first, so the view is attached to a tile whose entry has
    // already been updated.
    warehouse->MoveElement(*sourceTile.GetElementPool(), *targetTile.GetElementPool());
    targetTile.AttachElement(sourceTile.DeattachAndGetElement());
}

// False means the pair is no merge candidate and nothing was changed. True means the attempt was
// made, even if the warehouse then refused the merge.
bool ArenaDisplayer::TryAction(ArenaTile& sourceTile, ArenaTile& targetTile) {
    GameplayController* controller = GetGameplayController();
    if (!sourceTile.IsInitialized() || !targetTile.IsInitialized() || controller == nullptr ||
        !controller->IsMergeCandidate(&sourceTile, &targetTile)) {
        return false;
    }
    MergeElementRuntimePool& source = *sourceTile.GetElementPool();
    MergeElementRuntimePool& target = *targetTile.GetElementPool();
    // Read before the merge, which may change what the two entries hold.
    const bool sourceIsBooster = source._element->IsBooster();
    const bool targetIsBooster = target._element->IsBooster();
    // True when exactly one of the two is a booster. Then just the booster's view goes and the
    // other element lives on; otherwise both views go.
    const bool single = sourceIsBooster != targetIsBooster;
    if (single) {
        DestroyElement(sourceIsBooster ? sourceTile : targetTile);
    } else {
        DestroyElement(sourceTile);
        DestroyElement(targetTile);
    }
    const MergeResult result = controller->MergeElements(source, target);
    if (!result.IsSuccessMerge()) {
        // The warehouse kept both elements: give them their views back rather than hide them.
        for (ArenaTile* tile : {&sourceTile, &targetTile}) {
            // After a booster attempt one tile still has its view; the check for a free tile keeps
            // it from getting a second.
            if (tile->IsFree() && !tile->GetElementPool()->IsEmpty()) SpawnElementView(*tile);
        }
        return true;
    }
    // With a booster on the target, the survivor still sits in the source entry. The shared
    // pointer is taken now because the move below takes it out of there.
    const std::shared_ptr<MergeElementRuntime> survivor = targetIsBooster ? source._element : target._element;
    // Brings the survivor to the target tile. When the booster was the source, it is there
    // already.
    if (single && targetIsBooster) MoveTileContent(sourceTile, targetTile);
    // Comes after the move, so the callback runs with the survivor in its final place.
    if (single && survivor != nullptr) survivor->TriggerBoosterAddedCallback();
    return true;
}

// Removes the view alone; the pool entry is not touched. Detaching first means the tile no longer
// refers to the view when it is destroyed.
void ArenaDisplayer::DestroyElement(ArenaTile& tile) {
    ArenaElementBase* view = tile.DeattachAndGetElement();
    if (view != nullptr && !view->GetGameObject().IsDestroyed()) GetEngine().DestroyImmediate(view->GetGameObject());
}

// Removes the element from the pool and then its view. The view goes even when there is no
// controller or the tile was never bound.
void ArenaDisplayer::RemoveElement(ArenaTile& tile) {
    if (GameplayController* controller = GetGameplayController(); controller != nullptr && tile.IsInitialized()) {
        controller->RemoveElement(*tile.GetElementPool());
    }
    DestroyElement(tile);
}

}  // namespace bramblewick

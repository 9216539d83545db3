/*
 * Polls the arena controller on each update and redraws a fixed row of slots and a count text from
 * its two numbers, keeping no counts of its own. The controller is looked up once, in Start; while
 * the pointer is null a refresh leaves everything as it was.
 */
#include "board/UIArenaCapacity.h"
#include "base/MessageNames.h"

#include <string>

#include "board/ArenaCapacityElement.h"
#include "core/GameCore.h"
#include "base/Messenger.h"
#include "base/Singleton.h"

namespace bramblewick {

void UIArenaCapacity::Start() {
    if (WeakSingleton<GameCore>::IsValid()) _arenaController = &WeakSingleton<GameCore>::Get()->GetArenaController();
    RefreshVisuals();
}

void UIArenaCapacity::Update() { RefreshVisuals(); }

void UIArenaCapacity::RefreshVisuals() {
    if (_arenaController == nullptr) return;
    const int32_t inArena = _arenaController->GetAmountArenaElements();
    const int32_t capacity = _arenaController->GetCapacity();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        ArenaCapacityElement* slot = _arenaCapacityElements[static_cast<std::size_t>(i)];
        if (slot == nullptr) continue;
        // With a capacity of 5 and a count of 3, slots 0 to 4 are enabled, 0 to 2 are active and
        // the text reads 3/5.
        slot->SetEnabled(i < capacity);
        slot->SetActive(i < inArena);
    }
    // The strip's own text, when it has one: creatures producing against the capacity.
    SetValue(std::to_string(inArena) + "/" + std::to_string(capacity));
}

void UIArenaCapacity::PlayCapacityReachedAnimation() {
    Messenger::Broadcast(Messages::ON_CAPACITY_REACHED_PLAY_SOUND);
    for (ArenaCapacityElement* slot : _arenaCapacityElements) {
        if (slot != nullptr) slot->PlayCapacityReachedAnimation();
    }
}

}  // namespace bramblewick

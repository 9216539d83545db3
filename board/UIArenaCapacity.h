#pragma once
// The HUD strip under the values: one slot per creature allowed to produce at once, lit for each
// creature producing now. Always walks exactly 16 slots.
#include <array>

#include "board/HudElement.h"

namespace bramblewick {

class ArenaCapacityElement;
class ArenaController;

class UIArenaCapacity : public HudElement {
public:
    static constexpr int SLOT_COUNT = 16;

    void RefreshVisuals();
    void PlayCapacityReachedAnimation();

    std::array<ArenaCapacityElement*, SLOT_COUNT> _arenaCapacityElements{};
    ArenaController* _arenaController = nullptr;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bramblewick

#pragma once
#include <array>
#include <optional>

#include "core/ActiveBooster.h"
#include "core/Data.h"

namespace bramblewick {

// The boosters running on one element: at most one per type, indexed by the type. Ticked for every
// producing element each frame, so it holds no heap memory.
class ActiveBoosters {
public:
    // Activates from the core's booster table.
    void ActivateBooster(BoostersType::BoosterType boosterType, int32_t level);
    void ActivateBooster(const Boosters& table, BoostersType::BoosterType boosterType, int32_t level);
    void Update(float dt);

    bool IsBoosterActive(BoostersType::BoosterType boosterType) const {
        return IsValidType(boosterType) && _activeBooster[boosterType].has_value();
    }
    // Percentage of the running booster of that type, 0 when none runs.
    float GetBoosterValue(BoostersType::BoosterType boosterType) const {
        return IsBoosterActive(boosterType) ? _activeBooster[boosterType]->_booster->_value : 0.0f;
    }
    const ActiveBooster* GetActiveBooster(BoostersType::BoosterType boosterType) const {
        return IsBoosterActive(boosterType) ? &*_activeBooster[boosterType] : nullptr;
    }

    // The record activated for a level: the level itself when the table has it; otherwise the
    // highest defined level below it, or the lowest defined one when none is below; none when the
    // type has no records. A gap in the tuning must never stop the game.
    static const Booster* FindBoosterRecord(const Boosters& table, BoostersType::BoosterType boosterType,
                                            int32_t level);

    std::array<std::optional<ActiveBooster>, BoostersType::MAX> _activeBooster;

private:
    static bool IsValidType(BoostersType::BoosterType type) { return type >= 0 && type < BoostersType::MAX; }
};

}  // namespace bramblewick

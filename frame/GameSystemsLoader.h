#pragma once
// Placed in every scene: makes the game systems the first time a scene opens, and tells the
// application each time a scene's systems have started.
#include "platform/engine/Component.h"

namespace bramblewick {

class GameSystemsLoader : public Component {
public:
    static constexpr const char* GAME_SYSTEMS_PREFAB = "Prefabs/GameSystems";

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace bramblewick

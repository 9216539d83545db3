#pragma once
// The scene's main drawing surface: the layers the board draws its overlays and flying points
// into, the HUD, and the tutorial's anchor points. Bound per scene, never kept across scenes.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "services/GameTutorialPivots.h"
#include "services/utils/Prefab.h"

namespace bramblewick {

// Parts of the board; the layout of the game scene sets them once the board exists.
class HudController;
class UISCAnimationController;

class GameCanvas : public Component {
public:
    Ref<GameObject> _UIGameplay;      // parent of the per-element overlays
    Ref<GameObject> _UISCIndicators;  // parent of the flying points indicators
    HudController* _HUD = nullptr;
    UISCAnimationController* _scAnimationController = nullptr;
    GameTutorialPivots _tutorialPivots;
    Prefab _cheatControlsPrefab;

protected:
    void Awake() override;
};

}  // namespace bramblewick

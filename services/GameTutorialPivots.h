#pragma once
// Where the tutorial points: three marker objects of the game scene's layout.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

struct GameTutorialPivots {
    Ref<GameObject> _gameplayCenterPivot;  // centre of the board
    Ref<GameObject> _hudSkillPointPivot;   // the HUD's skill point counter
    Ref<GameObject> _storeLeftPivot;       // left end of the element store
};

}  // namespace bramblewick

#pragma once
// The small stars that fly from a producing creature to the HUD's points counter. Stars are
// made on demand on the canvas's indicators layer and reused once they have landed.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class UISCAnimationController : public Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Gameplay/SCReward";
    static constexpr const char* GO_TO_SC_TARGET = "GoToSCTarget";

    // startWorldPos is a canvas (screen) position, as the overlays stand.
    void StartAnimation(Vector3 startWorldPos);
    GameObject* AddSCElement();
    GameObject* GetAvilableElement();
    void OnTweenFinished(const std::string& action, GameObject& go);

    float _starRotationSpeed = 1.0f;
    std::vector<Ref<GameObject>> _scPool;

protected:
    void Update() override;
};

}  // namespace bramblewick

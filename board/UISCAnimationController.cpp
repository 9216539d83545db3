/*
 * Flies pooled stars to a pivot on the HUD. StartAnimation takes an inactive star or adds a new
 * one, aims its first tween at the pivot and runs it; the finish callback deactivates the star,
 * which is all it takes to return it to the pool. The pool grows to the largest number of stars in
 * flight at once.
 */
#include "board/UISCAnimationController.h"

#include "board/HudController.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"
#include "services/utils/Utils.h"
#include "ui/popups/TweenComponent.h"

namespace bramblewick {

namespace {
GameCanvas* FindCanvas(const GameObject& self) {
    // A canvas on the controller's own object wins over the shared one; callers must still expect
    // null.
    if (auto* canvas = self.GetComponent<GameCanvas>()) return canvas;
    return ComponentSingleton<GameCanvas>::Get();
}
}  // namespace

GameObject* UISCAnimationController::GetAvilableElement() {
    for (const Ref<GameObject>& star : _scPool) {
        if (GameObject* go = star.Get(); go != nullptr && !go->ActiveSelf()) return go;
    }
    return nullptr;
}

GameObject* UISCAnimationController::AddSCElement() {
    GameCanvas* canvas = FindCanvas(GetGameObject());
    GameObject* layer = canvas != nullptr ? canvas->_UISCIndicators.Get() : nullptr;
    GameObject& star = Utils::SpawnInObject(PREFAB_PATH, layer != nullptr ? *layer : GetGameObject());
    if (auto* tweens = star.GetComponent<TweenComponent>()) {
        // The callback outlives this call, so it holds a Ref and checks it before use instead of
        // capturing a bare this.
        Ref<UISCAnimationController> self(this);
        tweens->SetOnTweenFinishedCallback([self](const std::string& action, GameObject& go) {
            if (UISCAnimationController* controller = self.Get()) controller->OnTweenFinished(action, go);
        });
    }
    // Inactive means free in this pool, so a new star starts out available until StartAnimation
    // activates it.
    star.SetActive(false);
    _scPool.emplace_back(star);
    return &star;
}

void UISCAnimationController::StartAnimation(Vector3 startWorldPos) {
    GameObject* star = GetAvilableElement();
    if (star == nullptr) star = AddSCElement();
    star->SetActive(true);
    star->SetPosition(startWorldPos);
    auto* tweens = star->GetComponent<TweenComponent>();
    if (tweens == nullptr || tweens->_tweenerList.empty()) {
        // A star without its flight would stay on screen for good.
        star->SetActive(false);
        return;
    }
    // Without a canvas, HUD or pivot the target stays at the start. Otherwise x and y come from
    // the pivot and z from the start: from (100, 200, 0) to a pivot at (540, 900, 5) the target is
    // (540, 900, 0).
    Vector3 target = startWorldPos;
    GameCanvas* canvas = FindCanvas(GetGameObject());
    if (canvas != nullptr && canvas->_HUD != nullptr) {
        if (const GameObject* pivot = canvas->_HUD->GetWorldPosSCTargetPivot()) {
            const Vector3 at = pivot->GetPosition();
            target = {at.x, at.y, startWorldPos.z};
        }
    }
    // Only the first tweener is aimed, so the flight must be first in the star's list, and the
    // target must be set before the tween is executed.
    tweens->_tweenerList.front()->_positionProps._targetPos = target;
    tweens->ExecuteTween(GO_TO_SC_TARGET);
}

void UISCAnimationController::OnTweenFinished(const std::string& /*action*/, GameObject& go) { go.SetActive(false); }

void UISCAnimationController::Update() {
    for (const Ref<GameObject>& star : _scPool) {
        if (GameObject* go = star.Get(); go != nullptr && go->ActiveSelf()) {
            // The speed is the rotation added per Update call, not per second.
            go->SetLocalRotation(go->GetLocalRotation() + _starRotationSpeed);
        }
    }
}

}  // namespace bramblewick

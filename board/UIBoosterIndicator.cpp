/*
 * Pops up a percentage with one of two icons over a world position, then switches its whole object
 * off when the pop-up reports that its show has completed. Init has to come before DisplayBooster,
 * because it installs the callback that ends the display.
 */
#include "board/UIBoosterIndicator.h"

#include <string>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "services/sound/SoundComponent.h"
#include "ui/popups/UIElement.h"

namespace bramblewick {

void UIBoosterIndicator::Init(const std::shared_ptr<MergeElementRuntime>& elementRuntime) {
    _elementRuntime = elementRuntime;
    if (UIElement* popup = _boosterAwardedContent.Get()) {
        popup->SetShowCompleteCallback([this] { OnBoosterAnimationFinished(); });
        popup->Hide();
    }
}

void UIBoosterIndicator::Start() {
    if (UIElement* popup = _boosterAwardedContent.Get()) popup->Hide();
}

void UIBoosterIndicator::DisplayBooster(BoostersType::BoosterType type, int value) {
    // The object is activated first, since the last display ended by deactivating it with the
    // pop-up inside.
    Show();
    if (Text* text = _boosterText.Get()) text->SetText("+" + std::to_string(value) + "%");
    if (UIElement* popup = _boosterAwardedContent.Get()) popup->ShowWithAnimation();
    // Both icons are set each time, so the one from an earlier booster cannot linger: Points with
    // 50 gives "+50%", points icon on, speed icon off.
    if (GameObject* points = _boosterPointsIndicator.Get()) points->SetActive(type == BoostersType::Points);
    if (GameObject* speed = _boosterSpeedIndicator.Get()) speed->SetActive(type == BoostersType::Speed);
    // The moment a booster lands on a creature.
    if (auto* sound = GetGameObject().GetComponent<SoundComponent>()) sound->PlaySound();
}

void UIBoosterIndicator::OnBoosterAnimationFinished() {
    if (UIElement* popup = _boosterAwardedContent.Get()) popup->Hide();
    Hide();
}

void UIBoosterIndicator::UpdatePosition(Vector3 worldPosition) {
    if (const Camera* camera = GetEngine().GetMainCamera()) {
        const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
        GetGameObject().SetPosition({screen.x, screen.y, 0.0f});
    }
}

void UIBoosterIndicator::Show() { GetGameObject().SetActive(true); }

void UIBoosterIndicator::Hide() { GetGameObject().SetActive(false); }

}  // namespace bramblewick

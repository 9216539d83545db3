/*
 * Ties a production bar and a points pop-up to one element, which is held weakly throughout. The
 * bar pulls its time through a function handed over in Init, while each Update pushes the booster
 * state into it. DisplayPoints runs the pop-up on demand, and its completion callback from Init
 * puts it away again.
 */
#include "board/UIPointsProgressBar.h"

#include "board/UIProgressBar.h"
#include "core/MergeElementRuntime.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "services/sound/SoundComponent.h"
#include "ui/popups/UIElement.h"

namespace bramblewick {

namespace {
bool HasBooster(const std::weak_ptr<MergeElementRuntime>& element, BoostersType::BoosterType type) {
    // The lock keeps the element alive for the length of the query; an expired or never set
    // pointer counts as no booster.
    const std::shared_ptr<MergeElementRuntime> alive = element.lock();
    return alive != nullptr && alive->GetActiveBoosters().IsBoosterActive(type);
}
}  // namespace

void UIPointsProgressBar::Init(const std::shared_ptr<MergeElementRuntime>& elementRuntime) {
    _elementRuntime = elementRuntime;
    if (UIProgressBar* bar = _progressBar.Get(); bar != nullptr && elementRuntime != nullptr) {
        // The ring's length is the production time now; a later change (a skill) shows from the
        // next overlay on.
        bar->Init(
            [element = std::weak_ptr<MergeElementRuntime>(elementRuntime)] {
                // The bar stores this function, so it captures a weak pointer: a shared one would
                // keep the element alive as long as the bar.
                const std::shared_ptr<MergeElementRuntime> alive = element.lock();
                return alive != nullptr ? alive->GetCurrentProductionTime() : 0.0f;
            },
            elementRuntime->GetProductionTime());
    }
    if (UIElement* popup = _pointsAwardedContent.Get()) {
        popup->SetShowCompleteCallback([this] { OnPointsAnimationFinished(); });
    }
    // Init leaves the overlay hidden, even for a null element, so it appears only after a call to
    // Show.
    Hide();
}

void UIPointsProgressBar::Start() {
    if (UIElement* popup = _pointsAwardedContent.Get()) popup->Hide();
}

void UIPointsProgressBar::Update() { RefreshVisuals(); }

void UIPointsProgressBar::RefreshVisuals() {
    UIProgressBar* bar = _progressBar.Get();
    if (bar == nullptr) return;
    bar->SetHasSpeedBooster(HasBooster(_elementRuntime, BoostersType::Speed));
    bar->SetHasPointsBooster(HasBooster(_elementRuntime, BoostersType::Points));
}

void UIPointsProgressBar::DisplayPoints(const std::string& value) {
    // The booster is read once per call, so the colour chosen here stays for this pop-up even if
    // the booster ends meanwhile. Both texts get the value, but only one is active: with a points
    // booster running, the red one.
    const bool boosted = HasBooster(_elementRuntime, BoostersType::Points);
    if (Text* normal = _pointsText.Get()) {
        normal->SetText(value);
        normal->GetGameObject().SetActive(!boosted);
    }
    if (Text* red = _pointsRedText.Get()) {
        red->SetText(value);
        red->GetGameObject().SetActive(boosted);
    }
    if (UIElement* popup = _pointsAwardedContent.Get()) popup->ShowWithAnimation();
    if (auto* sound = GetGameObject().GetComponent<SoundComponent>()) sound->PlaySound();
}

void UIPointsProgressBar::OnPointsAnimationFinished() {
    // Only the pop-up goes; the overlay itself stays active, so the production bar remains visible
    // between payouts.
    if (UIElement* popup = _pointsAwardedContent.Get()) popup->Hide();
}

void UIPointsProgressBar::UpdatePosition(Vector3 worldPosition) {
    if (const Camera* camera = GetEngine().GetMainCamera()) {
        const Vector3 screen = camera->WorldToScreenPoint(worldPosition);
        GetGameObject().SetPosition({screen.x, screen.y, 0.0f});
    }
}

void UIPointsProgressBar::Show() { GetGameObject().SetActive(true); }

void UIPointsProgressBar::Hide() { GetGameObject().SetActive(false); }

}  // namespace bramblewick

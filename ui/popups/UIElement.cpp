/*
 * Runs a panel's "Show" and "Hide" tweens with the panel as listener, and settles its final state
 * when OnTweenFinished hears the action's name. The panel turns inactive only after the "Hide"
 * tween has ended, so it stays visible while leaving.
 */
#include "ui/popups/UIElement.h"

#include "ui/popups/TweenComponent.h"
#include "ui/popups/UIManager.h"

namespace bramblewick {

void UIElement::Start() {
    UIManager::Instance().RegisterUiElement(this);
    ShowWithAnimation();
}

void UIElement::ShowWithAnimation() {
    GetGameObject().SetActive(true);
    if (auto* tweens = GetGameObject().GetComponent<TweenComponent>()) tweens->ExecuteTween("Show", this);
}

void UIElement::HideWithAnimation() {
    if (auto* tweens = GetGameObject().GetComponent<TweenComponent>()) tweens->ExecuteTween("Hide", this);
}

void UIElement::Show() {
    GetGameObject().SetActive(true);
    // Snaps to the exact resting place before the callback runs, wherever the tween ended.
    if (_pivot) GetGameObject().SetPosition(_pivot->GetPosition());
    if (_onShowCompleteDelegate) _onShowCompleteDelegate();
}

void UIElement::Hide() {
    GetGameObject().SetActive(false);
    if (_pivotOutside) GetGameObject().SetPosition(_pivotOutside->GetPosition());
}

void UIElement::OnTweenFinished(const std::string& action) {
    if (action == "Show") Show();
    if (action == "Hide") Hide();
}

void UIElement::OnUiElementClick() { HideWithAnimation(); }

}  // namespace bramblewick

#pragma once
// A non-modal panel (the HUD, the store widget) that slides or fades in and out with its own
// "Show" and "Hide" tweens. It registers itself with the popup manager when it first appears.
#include <functional>
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "ui/popups/IUiElement.h"
#include "ui/popups/Tweener.h"

namespace bramblewick {

class UIElement : public IUiElement, public ITweenerListener {
public:
    void SetShowCompleteCallback(std::function<void()> callback) { _onShowCompleteDelegate = std::move(callback); }
    void ShowWithAnimation() override;
    void HideWithAnimation() override;
    void Show() override;
    void Hide() override;
    void OnTweenFinished(const std::string& action) override;
    virtual void OnUiElementClick();

    Ref<GameObject> _pivot;
    Ref<GameObject> _pivotOutside;
    std::function<void()> _onShowCompleteDelegate;

protected:
    void Start() override;
};

}  // namespace bramblewick

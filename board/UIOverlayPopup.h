#pragma once
// The small pop-up inside an element overlay (the points earned, the booster percentage). It is a
// UIElement for its "Show"/"Hide" tweens, but it lives and dies with one board element, so it is
// never registered with the popup manager (a manager-wide ShowAll must not pop every overlay).
#include "ui/popups/UIElement.h"

namespace bramblewick {

class UIOverlayPopup : public UIElement {
public:
    // A new pop-up while the last one still runs starts over: the earlier tween must not end the
    // new one early.
    void ShowWithAnimation() override;

protected:
    void Start() override {}
};

}  // namespace bramblewick

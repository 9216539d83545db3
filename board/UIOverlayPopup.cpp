/*
 * Cancels the tweens running on the object, if a tween system exists, before the base class shows
 * it.
 */
#include "board/UIOverlayPopup.h"

#include "platform/tween/TweenSystem.h"

namespace bramblewick {

void UIOverlayPopup::ShowWithAnimation() {
    if (TweenSystem* tweens = TweenSystem::TryCurrent()) tweens->CancelAll(GetGameObject());
    UIElement::ShowWithAnimation();
}

}  // namespace bramblewick

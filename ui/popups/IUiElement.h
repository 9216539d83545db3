#pragma once
// The base of every screen part: popups, their contents and non-modal panels.
#include "platform/engine/Component.h"

namespace bramblewick {

class IUiElement : public Component {
public:
    virtual void OnCloseParentClick() {}
    virtual void ShowWithAnimation() {}
    virtual void HideWithAnimation() {}
    virtual void Show() {}
    virtual void Hide() {}
};

}  // namespace bramblewick

#pragma once
// The base of every popup content (a screen). It reads its parameters from its popup's data map.
#include "platform/engine/Ref.h"
#include "ui/popups/IUiElement.h"

namespace bramblewick {

class DataMap;
class UIPopup;

class IUiPopupContainer : public IUiElement {
public:
    void SetParent(UIPopup* parent);
    UIPopup* GetParent() const;
    // Content close buttons and accept/cancel actions end here.
    void OnCloseButtonClick();

protected:
    // The popup's data map, or nullptr when it was opened without one (or has no popup).
    DataMap* GetDataMapOrNull() const;

    Ref<UIPopup> _parent;
};

}  // namespace bramblewick

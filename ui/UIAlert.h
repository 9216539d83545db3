#pragma once
// A message with one accept button.
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/IUiPopupContainer.h"

namespace bramblewick {

class UIAlert : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIAlert";

    void OnAcceptButtonClick();

    Ref<Text> _message;

protected:
    void Start() override;
};

// A question with accept and cancel; a tap beside it counts as cancel. It may carry an extra
// block loaded by resource path and one of several creature pictures.
class UIConfirm : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIConfirm";

    void OnAcceptButtonClick();
    void OnClose();
    void OnCloseParentClick() override;

    Ref<Text> _message;
    Ref<GameObject> _dynamicContent;
    std::vector<Ref<GameObject>> _zumiVariations;

protected:
    void Start() override;
};

}  // namespace bramblewick

#pragma once
// A message with one accept button. A tap beside it acknowledges it too: an alert has no other
// answer, and what waits for the acknowledgement (the offline rewards) must not be left waiting.
#include <vector>
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"

namespace bramblewick {

class UIAlert : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIAlert";

    // The buttons answer only while the popup is fully shown, so a second tap during the closing
    // transition (or a tap during the opening one, which cannot close it) never runs an action twice.
    void OnAcceptButtonClick();
    void OnCloseParentClick() override;

    Ref<Text> _message;

protected:
    void Start() override;
};

// A question with accept and cancel; a tap beside it counts as cancel. It may carry an extra
// block loaded by resource path and one of several creature pictures.
class UIConfirm : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/UIConfirm";

    // Accept and cancel answer only while the popup is fully shown (see UIAlert).
    void OnAcceptButtonClick();
    void OnClose();
    void OnCloseParentClick() override;

    Ref<Text> _message;
    Ref<GameObject> _dynamicContent;
    std::vector<Ref<GameObject>> _zumiVariations;

protected:
    void Start() override;

private:
    void Cancel();
};

}  // namespace bramblewick

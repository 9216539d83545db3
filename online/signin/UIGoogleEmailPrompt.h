#pragma once
// Against the cloud emulators, Google sign-in has no Google page: the player types the address of
// the stand-in account in this small popup. Confirming answers with the address, closing without
// it answers with none, which the sign-in takes as a login the player abandoned.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/popups/IUiPopupContainer.h"
#include "platform/engine/Text.h"

namespace bramblewick {

class UITextField;

class UIGoogleEmailPrompt : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/MainMenu/UIGoogleEmail";
    using Answer = std::function<void(std::optional<std::string> email)>;

    // Opens the popup over everything (the loading popup of the running flow included).
    static void Ask(Answer answer);

    void SetAnswer(Answer answer) { _answer = std::move(answer); }
    void OnConfirmButtonClick();
    void OnCancelButtonClick();

    Ref<UITextField> _emailInputText;
    // Says why an address is refused (one longer than an address can be); hidden otherwise.
    Ref<Text> _errorText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Reply(std::optional<std::string> email);
    void ShowRefusal();
    Answer _answer;
};

}  // namespace bramblewick

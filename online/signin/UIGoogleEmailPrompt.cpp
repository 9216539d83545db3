/*
 * Asks the player for one address and hands it to a callback at most once. Ask opens the popup and
 * gives the callback to its content; confirming, cancelling and destruction all end in Reply, so
 * whichever comes first decides the answer.
 */
#include "online/signin/UIGoogleEmailPrompt.h"

#include <utility>

#include "online/signin/SignInController.h"
#include "online/signin/UITextField.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {

void UIGoogleEmailPrompt::Ask(Answer answer) {
    UIPopup& popup = UIManager::Instance().DisplayOnTop(PREFAB_PATH);
    auto* prompt = dynamic_cast<UIGoogleEmailPrompt*>(popup.GetContent());
    // With no prompt in the popup nobody could ever answer, so the caller hears at once that there
    // is no address.
    if (prompt == nullptr) {
        answer(std::nullopt);
        return;
    }
    prompt->SetAnswer(std::move(answer));
    if (prompt->_emailInputText) prompt->_emailInputText->Focus();
}

void UIGoogleEmailPrompt::Awake() {
    if (!_emailInputText) return;
    _emailInputText->_maxLength = SignInController::MAX_EMAIL_LENGTH;
    Ref<UIGoogleEmailPrompt> self(*this);
    _emailInputText->_onOverLimit = [self] {
        if (self) self->ShowRefusal();
    };
}

void UIGoogleEmailPrompt::ShowRefusal() {
    if (!_errorText) return;
    _errorText->SetText(SignInController::OverLimitText({_emailInputText.Get()}));
    _errorText->GetGameObject().SetActive(true);
}

void UIGoogleEmailPrompt::OnConfirmButtonClick() {
    const std::string email = _emailInputText ? _emailInputText->GetText() : std::string();
    // An unset field also reads as empty, so the field is used below only when it exists.
    if (email.empty()) return;
    if (_emailInputText->IsOverLimit()) {
        ShowRefusal();
        return;
    }
    Reply(email);
    OnCloseButtonClick();
}

void UIGoogleEmailPrompt::OnCancelButtonClick() {
    Reply(std::nullopt);
    OnCloseButtonClick();
}

// Closed by its close button or with the scene: the sign-in still gets exactly one answer.
void UIGoogleEmailPrompt::OnDestroy() { Reply(std::nullopt); }

void UIGoogleEmailPrompt::Reply(std::optional<std::string> email) {
    if (!_answer) return;
    // Taken out before the call: closing the popup leads to OnDestroy, whose own Reply must find
    // nothing left.
    Answer answer = std::move(_answer);
    _answer = nullptr;
    answer(std::move(email));
}

}  // namespace bramblewick

/*
 * Connects the account popup's buttons to flows of the AuthenticatorManager. A handler that starts
 * a flow first checks what was typed, if its step takes any, then gets the manager, shows the
 * loading popup, sets the callbacks, adds a step and calls Start, in that order. The callbacks
 * reach the screen through a Ref, take the loading popup down and either change the page with
 * GoToState or turn the error into a localized text. Input cut at a field's limit never goes into
 * a flow, as OverLimitText is asked before the step is built.
 */
#include "online/signin/SignInController.h"

#include <iostream>
#include <memory>
#include <utility>

#include "online/AuthenticatorManager.h"
#include "online/AuthenticatorSteps.h"
#include "online/OnlineServices.h"
#include "online/signin/UITextField.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "ui/popups/UiUtils.h"
#include "data/DataMap.h"

namespace bramblewick {
namespace {

// A field that is not set reads as empty text, so a step gets an empty string and its flow can
// still answer.
std::string FieldText(const Ref<UITextField>& field) { return field ? field->GetText() : std::string(); }

void SetPanel(const Ref<GameObject>& panel, bool active) {
    if (panel) panel->SetActive(active);
}

// A flow's callbacks outlive nothing: a screen closed while its flow ran is simply not told.
template <auto Method>
Callback<> SuccessOf(SignInController& screen) {
    // The method is a template argument, so the lambda holds nothing but the Ref, which it tests
    // before the call.
    Ref<SignInController> weak(screen);
    return Callback<>([weak] {
        if (weak) (weak.Get()->*Method)();
    });
}

template <auto Method>
AuthenticatorManager::OnFailed FailureOf(SignInController& screen) {
    // The same guard as in SuccessOf, with the result passed on to the handler.
    Ref<SignInController> weak(screen);
    return AuthenticatorManager::OnFailed([weak](const ResponseResult& result) {
        if (weak) (weak.Get()->*Method)(result);
    });
}

// Details the player gets no text for still help whoever debugs a failed sign-in. Never the
// typed password: only the provider's own message.
void LogProviderDetails(const DataConnectorError& error) {
    if (error._googleSignInException)
        std::clog << "[SignIn] Google sign-in failed: " << error._googleSignInException->_message << '\n';
    if (!error._appleSignInError.empty()) std::clog << "[SignIn] Apple sign-in failed: " << error._appleSignInError << '\n';
}

}  // namespace

void SignInController::Awake() {
    // This platform has no Sign in with Apple button; only the layout with Google stays.
    if (_signInLayoutApple) {
        GetEngine().DestroyImmediate(*_signInLayoutApple);
        _signInLayoutApple = nullptr;
    }
    // The refusal appears while the player types, so each field reports to the line of its own
    // page.
    LimitField(_singInLoginInputText, MAX_EMAIL_LENGTH, _singInSignInErrorText);
    LimitField(_singInPasswordInputText, MAX_PASSWORD_LENGTH, _singInSignInErrorText);
    LimitField(_registerLoginInputText, MAX_EMAIL_LENGTH, _registerErrorText);
    LimitField(_registerPasswordInputText, MAX_PASSWORD_LENGTH, _registerErrorText);
    LimitField(_registerPasswordConfirmationInputText, MAX_PASSWORD_LENGTH, _registerErrorText);
    // The confirmation panel covers the page's line; its refusal comes when the player confirms.
    LimitField(_deleteLoginInputText, MAX_EMAIL_LENGTH, nullptr);
    LimitField(_deletePasswordInputText, MAX_PASSWORD_LENGTH, nullptr);
    ShowGoogleButtonIfSupported();
}

// The limit is set before the line is looked at, so a field without a line is limited too. Such a
// field gives no sign while the player types, and its button handler has to ask OverLimitText, as
// OnConfirmDeleteButtonClick does.
void SignInController::LimitField(const Ref<UITextField>& field, std::size_t maxLength, const Ref<Text>& line) {
    if (!field) return;
    field->_maxLength = maxLength;
    if (!line) return;
    Ref<UITextField> weakField = field;
    Ref<Text> weakLine = line;
    // Stored in the field and run later, so it keeps its own Refs and tests both. The field calls
    // it once per overrun: a backspace or SetText must clear the refusal before it can fire again.
    field->_onOverLimit = [weakField, weakLine] {
        if (!weakField || !weakLine) return;
        SetLine(weakLine, OverLimitText({weakField.Get()}));
        ShowLine(weakLine, true);
    };
}

// Goes through the fields in the order given and stops at the first refused one, so when address
// and password are both too long the handlers name the address. An unset field is skipped.
std::string SignInController::OverLimitText(std::initializer_list<const UITextField*> fields) {
    for (const UITextField* field : fields) {
        if (field == nullptr || !field->IsOverLimit()) continue;
        DataMap values;
        // The text states the limit itself, for example 254 for an address.
        values.Set("value", static_cast<int32_t>(field->_maxLength));
        const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
        const char* key = field->_isPassword ? "Error_PasswordTooLong" : "Error_EmailTooLong";
        // Without the localization the bare key is returned. It must not be empty, because callers
        // take an empty string to mean that nothing was refused.
        return localization != nullptr ? localization->GetLocalization(key, values) : key;
    }
    return "";
}

void SignInController::ShowGoogleButtonIfSupported() {
    // A button that can only ever end in an error is no button: without Google sign-in (no client
    // id in the deployment settings, or no cloud at all) it is not shown.
    const OnlineServices* online = OnlineServices::Get();
    const bool supported = online != nullptr && online->GetPlatform()._googleSignIn->IsSupported();
    SetPanel(_signInLayoutAndroid, supported);
}

// Null when there are no online services. Handlers test this before they show the loading popup,
// because without a flow no callback would take it down again.
AuthenticatorManager* SignInController::Authenticator() const {
    OnlineServices* online = OnlineServices::Get();
    return online != nullptr ? &online->GetAuthenticatorManager() : nullptr;
}

std::string SignInController::Localized(const std::string& key) {
    const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    return localization != nullptr ? localization->GetLocalization(key) : key;
}

void SignInController::ShowLine(const Ref<Text>& line, bool show) {
    if (line) line->GetGameObject().SetActive(show);
}

void SignInController::SetLine(const Ref<Text>& line, const std::string& text) {
    if (line) line->SetText(text);
}

void SignInController::PlaySound(const AudioClipPtr& clip) {
    if (!_audioSource || !clip) return;
    _audioSource->SetClip(clip);
    _audioSource->Play();
}

void SignInController::ShowWithAnimation() {
    // Awake has asked this already; asking again picks up any change in support before the popup
    // is seen.
    ShowGoogleButtonIfSupported();
    const AuthenticatorManager* authenticator = Authenticator();
    // Without online services the player counts as signed out and gets the sign-in page.
    GoToState(authenticator != nullptr && authenticator->IsAuthenticated() ? State::SignOut : State::SingIn);
}

// Activates the one panel that matches the state and hides the other two. Error lines and the
// delete panel are reset too, so a message from an earlier attempt does not show up on the new
// page. Typed text stays in the fields.
void SignInController::GoToState(State state) {
    _state = state;
    SetPanel(_mainScreen, state == State::SingIn);
    SetPanel(_registerScreen, state == State::Register);
    SetPanel(_signOutScreen, state == State::SignOut);
    ShowLine(_singInSignInErrorText, false);
    ShowLine(_registerErrorText, false);
    ShowLine(_deleteErrorText, false);
    SetPanel(_deletePopup, false);
}

void SignInController::OnMainScreenRegisterButtonClick() { GoToState(State::Register); }

void SignInController::OnSignInButtonClick() {
    // Checked before anything is sent: after 300 typed characters the address field holds only the
    // first 254, and signing in with those would try another address than the player meant.
    if (const std::string refused = OverLimitText({_singInLoginInputText.Get(), _singInPasswordInputText.Get()});
        !refused.empty()) {
        SetLine(_singInSignInErrorText, refused);
        ShowLine(_singInSignInErrorText, true);
        return;
    }
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    UiUtils::ShowLoading();
    ShowLine(_singInSignInErrorText, false);
    // The callbacks are in place before Start, so even a flow that finished inside Start would
    // reach the screen and take the loading popup down.
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnSignInSuccess>(*this),
                                FailureOf<&SignInController::OnSignInFailed>(*this));
    authenticator->AddState<AthenticatorStepSignIn>(FieldText(_singInLoginInputText),
                                                    FieldText(_singInPasswordInputText));
    authenticator->Start();
}

// No typed text goes into this flow, so there is no length to check.
void SignInController::OnSignInGoogleButtonClick() {
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    UiUtils::ShowLoading();
    ShowLine(_singInSignInErrorText, false);
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnSignInSuccess>(*this),
                                FailureOf<&SignInController::OnSignInFailed>(*this));
    // A plain sign-in passes false; OnDeleteButtonClick passes true to the same step.
    authenticator->AddState<AthenticatorStepSignInGoogle>(false);
    authenticator->Start();
}

void SignInController::OnSignInAppleButtonClick() {
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    UiUtils::ShowLoading();
    ShowLine(_singInSignInErrorText, false);
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnSignInSuccess>(*this),
                                FailureOf<&SignInController::OnSignInFailed>(*this));
    authenticator->AddState<AthenticatorStepSignInApple>(_signInWithApple, false);
    authenticator->Start();
}

void SignInController::OnSignUpButtonClick() {
    // The confirmation is checked as well, and before the comparison below: two different
    // passwords that share their first 4096 characters would both be cut there and compare equal.
    if (const std::string refused =
            OverLimitText({_registerLoginInputText.Get(), _registerPasswordInputText.Get(),
                           _registerPasswordConfirmationInputText.Get()});
        !refused.empty()) {
        SetLine(_registerErrorText, refused);
        ShowLine(_registerErrorText, true);
        return;
    }
    if (FieldText(_registerPasswordInputText) != FieldText(_registerPasswordConfirmationInputText)) {
        SetLine(_registerErrorText, Localized("Register_DifferentPasswords"));
        ShowLine(_registerErrorText, true);
        return;
    }
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    UiUtils::ShowLoading();
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnSignUpSuccess>(*this),
                                FailureOf<&SignInController::OnSignUpFailed>(*this));
    // The two password fields have just compared equal, so either could be passed.
    authenticator->AddState<AthenticatorStepSignUp>(FieldText(_registerLoginInputText),
                                                    FieldText(_registerPasswordConfirmationInputText));
    authenticator->Start();
}

void SignInController::OnSignOutButtonClick() {
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    UiUtils::ShowLoading();
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnSignOutCallbackSuccess>(*this),
                                FailureOf<&SignInController::OnSignOutCallbackFailed>(*this));
    authenticator->AddState<AuthenticationStepSignOut>();
    authenticator->Start();
}

// The provider decides how deletion begins. Google and Apple accounts start a flow at once, while
// an account with e-mail and password only opens the panel here and goes on in
// OnConfirmDeleteButtonClick. The provider tests come first because IsAuthenticated alone does not
// tell which login is needed. If nobody is signed in, nothing happens.
void SignInController::OnDeleteButtonClick() {
    SetPanel(_deletePopup, false);
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    // Runs only inside this call, so capturing the local pointer by reference is enough. The login
    // step reports to the delete callbacks, not the sign-in ones, so its end is handled as the end
    // of a deletion.
    const auto startDeletion = [&](std::shared_ptr<IAuthenticatorState> firstStep) {
        UiUtils::ShowLoading();
        authenticator->SetCallbacks(SuccessOf<&SignInController::OnDeleteSuccess>(*this),
                                    FailureOf<&SignInController::OnDeleteFailed>(*this));
        authenticator->AddState(std::move(firstStep));
        authenticator->Start();
    };
    if (authenticator->IsAuthenticatedWithGoogle()) {
        // The Google login gives the credential that deletion needs fresh.
        startDeletion(std::make_shared<AthenticatorStepSignInGoogle>(true));
    } else if (authenticator->IsAuthenticatedWithApple()) {
        startDeletion(std::make_shared<AthenticatorStepSignInApple>(_signInWithApple, true));
    } else if (authenticator->IsAuthenticated()) {
        // SetText also clears a refusal the field may still carry from an earlier attempt.
        if (_deleteLoginInputText) _deleteLoginInputText->SetText(authenticator->GetUserEmail());
        SetPanel(_deletePopup, true);
        // The address is filled in; what is left to type is the password.
        if (_deletePasswordInputText) _deletePasswordInputText->Focus();
    }
}

void SignInController::OnConfirmDeleteButtonClick() {
    if (const std::string refused = OverLimitText({_deleteLoginInputText.Get(), _deletePasswordInputText.Get()});
        !refused.empty()) {
        // As a refused deletion: the panel closes and the page's line says why.
        SetPanel(_deletePopup, false);
        SetLine(_deleteErrorText, refused);
        ShowLine(_deleteErrorText, true);
        return;
    }
    AuthenticatorManager* authenticator = Authenticator();
    if (authenticator == nullptr) return;
    // The panel stays open while the flow runs. Both outcomes close it, OnDeleteFailed directly
    // and OnDeleteSuccess through GoToState.
    UiUtils::ShowLoading();
    authenticator->SetCallbacks(SuccessOf<&SignInController::OnDeleteSuccess>(*this),
                                FailureOf<&SignInController::OnDeleteFailed>(*this));
    authenticator->AddState<AthenticatorDeleteStepSignIn>(FieldText(_deleteLoginInputText),
                                                          FieldText(_deletePasswordInputText));
    authenticator->Start();
}

void SignInController::OnDeleteAccountBackgroundButtonClick() { SetPanel(_deletePopup, false); }

void SignInController::OnSignInSuccess() {
    UiUtils::HideLoading();
    PlaySound(_successSound);
    GoToState(State::SignOut);
}

void SignInController::OnSignUpSuccess() {
    UiUtils::HideLoading();
    PlaySound(_successSound);
    GoToState(State::SignOut);
}

void SignInController::OnSignOutCallbackSuccess() {
    UiUtils::HideLoading();
    PlaySound(_successSound);
    GoToState(State::SingIn);
}

void SignInController::OnDeleteSuccess() {
    UiUtils::HideLoading();
    GoToState(State::SingIn);
}

// The page does not change on a failure, so what was typed is still there for another try.
void SignInController::OnSignInFailed(const ResponseResult& result) {
    UiUtils::HideLoading();
    ShowLine(_singInSignInErrorText, true);
    if (result._data) SetLine(_singInSignInErrorText, GetSignInError(*result._data));
    PlaySound(_errorSound);
}

void SignInController::OnSignUpFailed(const ResponseResult& result) {
    UiUtils::HideLoading();
    ShowLine(_registerErrorText, true);
    if (result._data) SetLine(_registerErrorText, GetRegisterError(*result._data));
    PlaySound(_errorSound);
}

void SignInController::OnDeleteFailed(const ResponseResult& result) {
    UiUtils::HideLoading();
    // The panel covers the error line, so it has to go for the message to be seen.
    SetPanel(_deletePopup, false);
    ShowLine(_deleteErrorText, true);
    if (result._data) SetLine(_deleteErrorText, GetRegisterError(*result._data));
    PlaySound(_errorSound);
}

void SignInController::OnSignOutCallbackFailed(const ResponseResult& result) {
    UiUtils::HideLoading();
    // Sign-out has no line of its own and shares the one for deletion, along with the lookup in
    // GetRegisterError.
    ShowLine(_deleteErrorText, true);
    if (result._data) SetLine(_deleteErrorText, GetRegisterError(*result._data));
    PlaySound(_errorSound);
}

namespace {

// The general text for errors that have none of their own; a fixed constant stands in when there
// are no online services to ask.
std::string OnlineErrorText() {
    const OnlineServices* online = OnlineServices::Get();
    return online != nullptr ? online->GetErrorText() : std::string(OnlineServices::ERROR_TEXT_UNKNOWN);
}

}  // namespace

// With a Firebase exception its code alone picks the text, and _miscError is not looked at;
// without one, _miscError is the only hint to the cause. For example, code 12 gives the
// wrong-password text, while code 8, an address already in use, has no case here and gets the
// general text.
std::string SignInController::GetSignInError(const DataConnectorError& error) const {
    LogProviderDetails(error);
    if (!error._fireBaseException) {
        if (error._miscError == DataConnectorError::MiscError::NoEmail) return Localized(NO_EMAIL_TEXT);
        return OnlineErrorText();
    }
    switch (error._fireBaseException->ErrorCode()) {
        case INVALID_EMAIL: return Localized("Error_InvalidEmail");
        case WRONG_PASSWORD: return Localized("SignInError_WrongPassword");
        case USER_NOT_FOUND: return Localized("SignInError_UserNotFound");
        case MISSING_EMAIL: return Localized("Error_MissingEmail");
        case MISSING_PASSWORD: return Localized("Error_MissingPassword");
        default: return OnlineErrorText();
    }
}

// Used for failed registration, deletion and sign-out. It works like GetSignInError but knows
// other codes: 8 and 23 have texts here and fall to the general one there.
std::string SignInController::GetRegisterError(const DataConnectorError& error) const {
    LogProviderDetails(error);
    if (!error._fireBaseException) {
        // This mismatch comes without a Firebase exception, yet shows the same text as code 11
        // below.
        if (error._miscError == DataConnectorError::MiscError::WrongEmail) return Localized("Error_InvalidEmail");
        if (error._miscError == DataConnectorError::MiscError::NoEmail) return Localized(NO_EMAIL_TEXT);
        return OnlineErrorText();
    }
    switch (error._fireBaseException->ErrorCode()) {
        case EMAIL_ALREADY_IN_USE: return Localized("RegisterError_EmailAlreadyInUse");
        case INVALID_EMAIL: return Localized("Error_InvalidEmail");
        case WEAK_PASSWORD: return Localized("RegisterError_WeakPassword");
        case MISSING_EMAIL: return Localized("Error_MissingEmail");
        case MISSING_PASSWORD: return Localized("Error_MissingPassword");
        default: return OnlineErrorText();
    }
}

}  // namespace bramblewick

#pragma once
// The account popup: sign in with e-mail and password or with Google, create an account, sign out
// and delete the account. Each button starts one account flow; the loading popup covers the screen
// until the flow's callback, which plays a sound and turns the page or shows the error line.
#include <cstddef>
#include <initializer_list>
#include <string>

#include "online/DataConnectorError.h"
#include "online/ResponseResult.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "ui/popups/IUiPopupContainer.h"

namespace bramblewick {

class AudioSource;
class AuthenticatorManager;
class ISignInWithApple;
class UITextField;

class SignInController : public IUiPopupContainer {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/MainMenu/UISignIn";
    // An account without an e-mail address, which cannot keep its progress in the cloud.
    static constexpr const char* NO_EMAIL_TEXT = "SignInError_NoEmail";

    // Firebase Authentication's error codes that have texts of their own.
    enum AuthError : int {
        EMAIL_ALREADY_IN_USE = 8,
        INVALID_EMAIL = 11,
        WRONG_PASSWORD = 12,
        USER_NOT_FOUND = 14,
        WEAK_PASSWORD = 23,
        MISSING_EMAIL = 37,
        MISSING_PASSWORD = 38,
    };

    enum class State { SingIn = 0, Register = 1, SignOut = 2 };

    // The longest e-mail address that mail can reach (RFC 5321: a 256-octet path less its angle
    // brackets); a longer one is refused with a message, never cut to fit.
    static constexpr std::size_t MAX_EMAIL_LENGTH = 254;
    // The longest password the account service lets a project require; longer ones are refused.
    static constexpr std::size_t MAX_PASSWORD_LENGTH = 4096;

    void ShowWithAnimation() override;
    void GoToState(State state);
    State GetState() const { return _state; }

    void OnMainScreenRegisterButtonClick();
    void OnSignInButtonClick();
    void OnSignInGoogleButtonClick();
    void OnSignInAppleButtonClick();
    void OnSignUpButtonClick();
    void OnSignOutButtonClick();
    void OnDeleteButtonClick();
    void OnConfirmDeleteButtonClick();
    void OnDeleteAccountBackgroundButtonClick();

    void OnSignInSuccess();
    void OnSignInFailed(const ResponseResult& result);
    void OnSignUpSuccess();
    void OnSignUpFailed(const ResponseResult& result);
    void OnDeleteSuccess();
    void OnDeleteFailed(const ResponseResult& result);
    void OnSignOutCallbackSuccess();
    void OnSignOutCallbackFailed(const ResponseResult& result);

    // The refusal of the first field given that holds less than was typed, for an error line;
    // empty when every one holds what was typed.
    static std::string OverLimitText(std::initializer_list<const UITextField*> fields);

    std::string GetSignInError(const DataConnectorError& error) const;
    std::string GetRegisterError(const DataConnectorError& error) const;

    // Where Sign in with Apple runs from; none on a platform without it.
    void SetSignInWithApple(ISignInWithApple* component) { _signInWithApple = component; }

    Ref<GameObject> _mainScreen;
    Ref<GameObject> _registerScreen;
    Ref<GameObject> _signOutScreen;
    Ref<GameObject> _deletePopup;
    Ref<UITextField> _singInLoginInputText;
    Ref<UITextField> _singInPasswordInputText;
    Ref<Text> _singInSignInErrorText;
    Ref<UITextField> _registerLoginInputText;
    Ref<UITextField> _registerPasswordInputText;
    Ref<UITextField> _registerPasswordConfirmationInputText;
    Ref<Text> _registerErrorText;
    Ref<UITextField> _deleteLoginInputText;
    Ref<UITextField> _deletePasswordInputText;
    Ref<Text> _deleteErrorText;
    AudioClipPtr _successSound;
    AudioClipPtr _errorSound;
    Ref<AudioSource> _audioSource;
    Ref<GameObject> _signInLayoutAndroid;
    Ref<GameObject> _signInLayoutApple;

protected:
    void Awake() override;

private:
    AuthenticatorManager* Authenticator() const;
    void ShowGoogleButtonIfSupported();
    void PlaySound(const AudioClipPtr& clip);
    static void ShowLine(const Ref<Text>& line, bool show);
    static void SetLine(const Ref<Text>& line, const std::string& text);
    static std::string Localized(const std::string& key);
    void LimitField(const Ref<UITextField>& field, std::size_t maxLength, const Ref<Text>& line);

    State _state = State::SingIn;
    ISignInWithApple* _signInWithApple = nullptr;
};

}  // namespace bramblewick

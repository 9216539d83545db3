// The account popup driven as a player would: taps on its buttons and fields, typed text, and the
// account flows running on the scripted cloud until their callbacks turn the page or show a line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "content/templates/ui/UiTemplates.h"
#include "tests/online/OnlineHarness.h"
#include "online/OnlineServices.h"
#include "online/signin/SignInController.h"
#include "content/templates/online/SignInTemplates.h"
#include "online/signin/UITextField.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextInput.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"
#include "ui/popups/UiUtils.h"
#include "data/DataMap.h"

namespace bramblewick {
namespace {

using test::OnlineHarness;
using test::SaveWith;

// Runs the account popup in a headless engine against scripted sign-in services and checks both
// what the player sees and what the account manager holds. A test prepares accounts, calls
// StartOnline to build the services and finish the start-up flow, then OpenScreen to get the
// popup's controller. Taps and typed text are only queued until Frame runs; RunUntilIdle then
// steps until the flow and the cloud queue are done and the page has settled. Services, texts and
// the popup manager are singletons, so the fixture's destructor has to take them down for the next
// test.
constexpr float STEP = 1.0f / 60.0f;

// The fixed step equals the one Frame passes, so the 40 frames the tests allow for a transition
// are always two thirds of a second of game time, however fast the machine is.
EngineConfig HeadlessConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.fixedTimeStep = STEP;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
    return config;
}

class SignInScreenTest : public ::testing::Test {
protected:
    // UiServices is reset before the canvas getter goes in, and the static text queue is emptied,
    // so that nothing set or typed in an earlier test reaches this one.
    SignInScreenTest() : engine(HeadlessConfig()), tweens(engine) {
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        RegisterUiTemplates(engine.GetTemplates());
        RegisterSignInTemplates(engine.GetTemplates());
        UiServices::Reset();
        UiServices::Get().getGameCanvas = [this] { return canvas; };
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        TextInput::Clear();
    }
    // The engine goes first, while the popup manager, the services and the texts still exist.
    // Clearing the provider drops the copy of the platform its lambda holds, so no later test can
    // build its services on this test's fakes.
    ~SignInScreenTest() override {
        engine.Shutdown();
        Singleton<UIManager>::DestroyInstance();
        OnlineServices::DestroyInstance();
        OnlineServices::SetPlatformProvider(nullptr);
        Singleton<LocalizationDB>::DestroyInstance();
        Singleton<GameSettings>::DestroyInstance();
        UiServices::Reset();
        TextInput::Clear();
    }

    // The game's way: the online services built on the platform provider, then the guest's save,
    // then the start-up flow to its end.
    void StartOnline(bool withCloud = true) {
        // The save has to be written before InitialLoad below, which is what reads it.
        h.WriteLocalSave("", SaveWith(5, 1000));
        // Only the platform's own pointers are cleared. The fixture's separate _cloud and _google
        // pointers stay valid, so RunUntilIdle can still ask the cloud queue, and a test can put
        // the pointers back later.
        if (!withCloud) {
            h._platform._firebase = nullptr;
            h._platform._googleSignIn = nullptr;
        }
        // The provider captures this copy, taken after the pointers above were settled; later
        // changes to _platform do not reach it. It must be set before CreateInstance, which builds
        // the services on it.
        OnlinePlatform platform = h._platform;
        OnlineServices::SetPlatformProvider([platform] { return platform; });
        OnlineServices::CreateInstance();
        Online().ConnectPersistence(h._persistency);
        h._persistency.InitialLoad();
        ASSERT_TRUE(RunUntilIdle());
    }
    OnlineServices& Online() { return *OnlineServices::Get(); }
    AuthenticatorManager& Accounts() { return Online().GetAuthenticatorManager(); }

    // The services and the delayed callbacks run before the engine, so a page change made by a
    // cloud answer is already there when the engine steps in the same frame. Needs StartOnline
    // first, since Online() dereferences the instance.
    void Frame() {
        Online().Update();
        Singleton<DelayedCallbackController>::Get()->Update();
        engine.StepFrame(STEP, false);
    }
    // Frames until no flow runs and the cloud has answered everything; false if that never comes.
    bool RunUntilIdle(int maxFrames = 120) {
        // Both conditions must hold after the same frame: a flow can wait with nothing queued, and
        // the queue can still hold an answer when no flow runs. The limit of 120 frames turns a
        // flow that hangs into a failed assertion instead of an endless test.
        for (int i = 0; i < maxFrames; ++i) {
            Frame();
            if (!Accounts().IsSyncing() && h._cloud->_queue.Pending() == 0) {
                for (int j = 0; j < 40; ++j) Frame();  // the loading popup's hide, the page change
                return true;
            }
        }
        return false;
    }

    // StartOnline must have run, because the frames stepped here update the online services. The
    // controller belongs to the popup, so the reference is good only until the popup is closed.
    SignInController& OpenScreen() {
        UIPopup& popup = UIManager::Instance().DisplayUIPopup(SignInController::PREFAB_PATH);
        for (int i = 0; i < 40; ++i) Frame();
        auto* screen = dynamic_cast<SignInController*>(popup.GetContent());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // Press and release are both queued before a single frame, so the caller can look at the state
    // right after the click, such as the loading popup, before the flow has ended. Whatever takes
    // longer needs RunUntilIdle.
    void Tap(const GameObject& object) {
        const Vector3 p = object.GetPosition();
        engine.GetInput().InjectMouseDown({p.x, p.y});
        engine.GetInput().InjectMouseUp({p.x, p.y});
        Frame();
    }
    GameObject& Find(SignInController& screen, std::string_view name) {
        GameObject* found = screen.GetGameObject().FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Searches below one object only, as for the ConfirmButton that is meant to be the deletion
    // panel's own.
    GameObject& Child(GameObject& parent, std::string_view name) {
        GameObject* found = parent.FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    // Taps the field and types into it, as the window would deliver the keys.
    void Type(UITextField& field, const std::string& text) {
        // The tap gives the field the focus, without which the text would go elsewhere. Typing
        // adds to what the field already holds, so tests empty it with SetText first when they
        // need an exact value.
        Tap(field.GetGameObject());
        TextInput::Push(text);
        Frame();
    }
    static std::string Text(const char* key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }
    // Asks for the whole hierarchy, so a line that is switched on but sits on a hidden page does
    // not count as shown.
    static bool Shown(const Ref<bramblewick::Text>& line) { return line->GetGameObject().ActiveInHierarchy(); }
    static bool LoadingShown() {
        const UIPopup* top = UIManager::Instance().GetTopPopup();
        return top != nullptr && top->GetPrefabContentName() == UiUtils::LOADING_PREFAB;
    }

    // Declared before the tween system, which takes the engine in its constructor.
    Engine engine;
    TweenSystem tweens;
    GameObject* canvas = nullptr;
    OnlineHarness h;
};

TEST_F(SignInScreenTest, TypedTextEditsOnlyTheFocusedFieldAndPasswordsShowDots) {
    StartOnline();
    SignInController& screen = OpenScreen();
    UITextField& email = *screen._singInLoginInputText;
    UITextField& password = *screen._singInPasswordInputText;
    Type(email, "ann@exampel");
    TextInput::PushBackspace();
    TextInput::PushBackspace();
    TextInput::Push("le.com\n");
    Frame();
    // The accented letter is two bytes in UTF-8. The literal is split after it because the "c"
    // that follows would otherwise be read as another hex digit of the escape.
    Type(password, "s\xC3\xA9" "cret");
    TextInput::PushBackspace();  // erases the whole last character, not a byte of it
    Frame();
    EXPECT_EQ(email.GetText(), "ann@example.com");
    EXPECT_EQ(password.GetText(), "s\xC3\xA9" "cre");
    // Five dots for the five characters left, although they take six bytes, and then the caret.
    // Counting bytes would show one dot too many.
    EXPECT_EQ(password._textView->GetText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2|");
    // Only the focused field shows the caret; neither shows its placeholder any more.
    EXPECT_EQ(email._textView->GetText(), "ann@example.com");
    EXPECT_FALSE(password._placeholder->GetGameObject().ActiveSelf());
    EXPECT_FALSE(email._placeholder->GetGameObject().ActiveSelf());
}

// An address of `length` characters: `stem` repeated, then "@example.com".
std::string LongAddress(std::size_t length, const std::string& stem) {
    const std::string domain = "@example.com";
    std::string local;
    while (local.size() + domain.size() < length) local += stem;
    // The domain takes 12 characters, so a length of 54 leaves 42 for the repeated stem, with any
    // surplus cut off. The length must be at least 12, or the subtraction wraps around.
    local.resize(length - domain.size());
    return local + domain;
}

TEST_F(SignInScreenTest, LongAddressesSharingAStartAreTwoAccountsAndNeverCut) {
    StartOnline();
    SignInController& screen = OpenScreen();
    // Far past the old 128-character cut, and the same for their first 200 characters.
    const std::string shared(200, 'a');
    // Both addresses have exactly the greatest length allowed and differ only after character 200,
    // so any cut before that point would make them the same account.
    const std::string first = shared + LongAddress(SignInController::MAX_EMAIL_LENGTH - 200, "x");
    const std::string second = shared + LongAddress(SignInController::MAX_EMAIL_LENGTH - 200, "y");
    ASSERT_EQ(first.size(), SignInController::MAX_EMAIL_LENGTH);
    const std::string longPassword(300, 'p');
    for (const std::string& email : {first, second}) {
        SCOPED_TRACE(email.substr(200));
        Tap(Find(screen, "RegisterButton"));
        // Typing adds to the old text, so whatever the previous round left in the fields is
        // cleared first.
        for (UITextField* field : {screen._registerLoginInputText.Get(), screen._registerPasswordInputText.Get(),
                                   screen._registerPasswordConfirmationInputText.Get()}) {
            field->SetText("");
        }
        Type(*screen._registerLoginInputText, email);
        Type(*screen._registerPasswordInputText, longPassword);
        Type(*screen._registerPasswordConfirmationInputText, longPassword);
        EXPECT_EQ(screen._registerLoginInputText->GetText(), email);
        Tap(Find(screen, "SignUpButton"));
        ASSERT_TRUE(RunUntilIdle());
        // The SignOut state is the account page, the one with the sign-out button, so reaching it
        // means the player is signed in. On failure the screen's own error line is printed.
        ASSERT_EQ(screen.GetState(), SignInController::State::SignOut) << screen._registerErrorText->GetText();
        EXPECT_EQ(Accounts().GetUserEmail(), email);
        Tap(Find(screen, "SignOutButton"));
        ASSERT_TRUE(RunUntilIdle());
    }
    // Each signs in to its own account with its whole password.
    screen._singInLoginInputText->SetText("");
    Type(*screen._singInLoginInputText, first);
    Type(*screen._singInPasswordInputText, longPassword);
    Tap(Find(screen, "SignInButton"));
    ASSERT_TRUE(RunUntilIdle());
    // The second address was the last one signed in, so finding the first here cannot be a
    // leftover of the loop.
    EXPECT_EQ(Accounts().GetUserEmail(), first);
}

TEST_F(SignInScreenTest, TextLongerThanAFieldTakesIsRefusedWithAMessageAndStartsNothing) {
    h.Auth().AddAccount("ann@example.com", "secret1");
    StartOnline();
    SignInController& screen = OpenScreen();
    // Builds the expected message from the field's own limit and kind, so the checks below follow
    // the field if its limit changes.
    const auto tooLong = [](const UITextField& field) {
        DataMap values;
        values.Set("value", static_cast<int32_t>(field._maxLength));
        return Singleton<LocalizationDB>::Get()->GetLocalization(
            field._isPassword ? "Error_PasswordTooLong" : "Error_EmailTooLong", values);
    };
    // One character over the limit in each case, the smallest excess that has to be refused.
    const std::string address = LongAddress(SignInController::MAX_EMAIL_LENGTH + 1, "z");
    const std::string password(SignInController::MAX_PASSWORD_LENGTH + 1, 'p');
    ASSERT_NE(tooLong(*screen._singInLoginInputText).find("254"), std::string::npos);

    struct Case {
        const char* name;
        UITextField* field;
        std::string text;
        const char* button;
        Ref<bramblewick::Text> line;
    };
    Tap(Find(screen, "RegisterButton"));
    const Case registerCases[] = {
        {"register e-mail", screen._registerLoginInputText.Get(), address, "SignUpButton", screen._registerErrorText},
        {"register password", screen._registerPasswordInputText.Get(), password, "SignUpButton", screen._registerErrorText},
        {"repeated password", screen._registerPasswordConfirmationInputText.Get(), password, "SignUpButton",
         screen._registerErrorText},
    };
    for (const Case& c : registerCases) {
        SCOPED_TRACE(c.name);
        // Every round starts from three entries that would pass together, so the field under test
        // is the only reason for a refusal.
        for (UITextField* field : {screen._registerLoginInputText.Get(), screen._registerPasswordInputText.Get(),
                                   screen._registerPasswordConfirmationInputText.Get()}) {
            field->SetText(field->_isPassword ? "secret2" : "neo@example.com");
        }
        c.field->SetText("");
        Type(*c.field, c.text);
        // Said at once, while typing; the field keeps what it could take.
        EXPECT_TRUE(Shown(c.line));
        EXPECT_EQ(c.line->GetText(), tooLong(*c.field));
        EXPECT_TRUE(c.field->IsOverLimit());
        EXPECT_EQ(c.field->GetText().size(), c.field->_maxLength);
        // Hidden again so that the check after the tap proves the button brings the message back,
        // not that it was still there from the typing.
        c.line->GetGameObject().SetActive(false);
        // Comparing the count of authentication calls before and after the tap shows that the
        // refusal happens on the screen, before anything is asked of the service.
        const int calls = h.Auth()._calls;
        Tap(Find(screen, c.button));
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(Accounts().IsSyncing());
        EXPECT_TRUE(Shown(c.line));
        EXPECT_EQ(c.line->GetText(), tooLong(*c.field));
        EXPECT_EQ(h.Auth()._calls, calls);
    }
    // Erasing a character makes the text the player's again: what the field shows is what is sent.
    Tap(screen._registerPasswordConfirmationInputText->GetGameObject());
    // The last case above left the repeated password over its limit, which is why this field is
    // used: one erased character has to lift the mark.
    TextInput::PushBackspace();
    Frame();
    EXPECT_FALSE(screen._registerPasswordConfirmationInputText->IsOverLimit());

    Tap(Find(screen, "BackButton"));
    // Both fields first get the details of the account added at the top, so without the overlong
    // text this sign-in would go through.
    for (const auto& [field, text] : {std::pair{screen._singInLoginInputText.Get(), address},
                                      std::pair{screen._singInPasswordInputText.Get(), password}}) {
        screen._singInLoginInputText->SetText("ann@example.com");
        screen._singInPasswordInputText->SetText("secret1");
        field->SetText("");
        Type(*field, text);
        Tap(Find(screen, "SignInButton"));
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(Accounts().IsAuthenticated());
        EXPECT_EQ(screen._singInSignInErrorText->GetText(), tooLong(*field));
    }

    // More typing in one frame than the queue holds: the field is full but not over its length,
    // yet what it holds is not what was typed, so it is refused too.
    UITextField& passwordField = *screen._singInPasswordInputText;
    passwordField.SetText("");
    Tap(passwordField.GetGameObject());
    // The loop runs one time more than the queue has places, one letter each time, so exactly one
    // letter is lost and the field ends up with MAX_PENDING_EDITS of them.
    for (std::size_t i = 0; i <= TextInput::MAX_PENDING_EDITS; ++i) TextInput::Push("q");
    Frame();
    EXPECT_EQ(passwordField.GetText().size(), TextInput::MAX_PENDING_EDITS);
    EXPECT_TRUE(passwordField.IsOverLimit());

    // The deletion panel covers the page's line: confirming closes it and the line says why.
    screen._singInLoginInputText->SetText("ann@example.com");
    // The field was over its limit a moment ago; setting its text from code has to end that too,
    // or the sign-in below would be refused.
    screen._singInPasswordInputText->SetText("secret1");
    Tap(Find(screen, "SignInButton"));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(screen.GetState(), SignInController::State::SignOut);
    Tap(Find(screen, "DeleteButton"));
    Type(*screen._deletePasswordInputText, password);
    Tap(Child(*screen._deletePopup, "ConfirmButton"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(screen._deletePopup->ActiveSelf());
    EXPECT_TRUE(Shown(screen._deleteErrorText));
    EXPECT_EQ(screen._deleteErrorText->GetText(), tooLong(*screen._deletePasswordInputText));
    EXPECT_TRUE(Accounts().IsAuthenticated());
}

TEST_F(SignInScreenTest, TheAppleLayoutIsGoneAndTheSignInPageOpensForAGuest) {
    StartOnline();
    SignInController& screen = OpenScreen();
    // FindDescendant returns hidden objects as well, as the last test relies on, so a null result
    // means the layout is not in the popup at all.
    EXPECT_EQ(screen.GetGameObject().FindDescendant("SignInLayoutApple"), nullptr);
    ASSERT_NE(screen.GetGameObject().FindDescendant("GoogleButton"), nullptr);
    EXPECT_TRUE(screen.GetGameObject().FindDescendant("GoogleButton")->ActiveInHierarchy());
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
    EXPECT_TRUE(screen._mainScreen->ActiveSelf());
    EXPECT_FALSE(screen._registerScreen->ActiveSelf());
    EXPECT_FALSE(screen._signOutScreen->ActiveSelf());
}

TEST_F(SignInScreenTest, SigningInTurnsToTheAccountPageAndSigningOutBack) {
    h.Auth().AddAccount("ann@example.com", "secret1");
    StartOnline();
    SignInController& screen = OpenScreen();
    Type(*screen._singInLoginInputText, "ann@example.com");
    Type(*screen._singInPasswordInputText, "secret1");
    Tap(Find(screen, "SignInButton"));
    // Tap ran just one frame, so this sees the popup while the flow is still waiting for its
    // answers.
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Accounts().GetUserEmail(), "ann@example.com");
    EXPECT_EQ(screen.GetState(), SignInController::State::SignOut);
    // The clip left on the audio source tells which of its sounds the screen chose last.
    EXPECT_EQ(screen._audioSource->GetClip(), screen._successSound);

    Tap(Find(screen, "SignOutButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
}

TEST_F(SignInScreenTest, SignInErrorsShowTheirTexts) {
    struct Case {
        const char* email;
        const char* password;
        const char* key;
    };
    // Only ann's account exists, so the rows are a wrong password, an unknown address and the two
    // missing entries. They run on one screen, so each error has to replace the text of the one
    // before.
    const Case cases[] = {
        {"ann@example.com", "wrong11", "SignInError_WrongPassword"},
        {"bob@example.com", "secret1", "SignInError_UserNotFound"},
        {"", "secret1", "Error_MissingEmail"},
        {"ann@example.com", "", "Error_MissingPassword"},
    };
    h.Auth().AddAccount("ann@example.com", "secret1");
    StartOnline();
    SignInController& screen = OpenScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        screen._singInLoginInputText->SetText(c.email);
        screen._singInPasswordInputText->SetText(c.password);
        Tap(Find(screen, "SignInButton"));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(Shown(screen._singInSignInErrorText));
        EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(c.key));
        EXPECT_EQ(screen._audioSource->GetClip(), screen._errorSound);
        EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
    }
}

TEST_F(SignInScreenTest, SignUpErrorsShowTheirTextsAndDifferentPasswordsStartNothing) {
    h.Auth().AddAccount("ann@example.com", "secret1");
    StartOnline();
    SignInController& screen = OpenScreen();
    Tap(Find(screen, "RegisterButton"));
    ASSERT_EQ(screen.GetState(), SignInController::State::Register);

    screen._registerLoginInputText->SetText("neo@example.com");
    screen._registerPasswordInputText->SetText("abcdef");
    // Differs from the password in the last letter only, and both are long enough, so the mismatch
    // alone is what stops the registration.
    screen._registerPasswordConfirmationInputText->SetText("abcdeg");
    Tap(Find(screen, "SignUpButton"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Accounts().IsSyncing());
    EXPECT_EQ(screen._registerErrorText->GetText(), Text("Register_DifferentPasswords"));
    // No flow started, so neither the success nor the error sound was chosen; the error line
    // appears without one.
    EXPECT_EQ(screen._audioSource->GetClip(), nullptr);

    struct Case {
        const char* email;
        const char* password;
        const char* key;
    };
    // The rows are an address already taken, a password too short, and an address without an @
    // sign. The passwords match in each, so all three get past the check above and fail in the
    // flow.
    const Case cases[] = {
        {"ann@example.com", "secret1", "RegisterError_EmailAlreadyInUse"},
        {"neo@example.com", "abc", "RegisterError_WeakPassword"},
        {"neo.example.com", "secret1", "Error_InvalidEmail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        screen._registerLoginInputText->SetText(c.email);
        screen._registerPasswordInputText->SetText(c.password);
        screen._registerPasswordConfirmationInputText->SetText(c.password);
        Tap(Find(screen, "SignUpButton"));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(Shown(screen._registerErrorText));
        EXPECT_EQ(screen._registerErrorText->GetText(), Text(c.key));
    }

    // The same address was refused twice above. Registering it now succeeds, which shows that the
    // failed attempts left no account behind.
    screen._registerLoginInputText->SetText("neo@example.com");
    screen._registerPasswordInputText->SetText("secret1");
    screen._registerPasswordConfirmationInputText->SetText("secret1");
    Tap(Find(screen, "SignUpButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Accounts().GetUserEmail(), "neo@example.com");
    EXPECT_EQ(screen.GetState(), SignInController::State::SignOut);
}

TEST_F(SignInScreenTest, DeletingWithAnotherEmailTypedIsRefusedAndWithTheRightOneDeletes) {
    h.Auth().AddAccount("ann@example.com", "secret1");
    StartOnline();
    SignInController& screen = OpenScreen();
    screen._singInLoginInputText->SetText("ann@example.com");
    screen._singInPasswordInputText->SetText("secret1");
    Tap(Find(screen, "SignInButton"));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_EQ(screen.GetState(), SignInController::State::SignOut);

    Tap(Find(screen, "DeleteButton"));
    ASSERT_TRUE(screen._deletePopup->ActiveInHierarchy());
    // The panel opens with the signed-in address already filled in, so the player normally types
    // only the password.
    EXPECT_EQ(screen._deleteLoginInputText->GetText(), "ann@example.com");
    UITextField& email = *screen._deleteLoginInputText;
    Tap(email.GetGameObject());
    for (int i = 0; i < 3; ++i) TextInput::PushBackspace();
    TextInput::Push("org");
    Frame();
    Type(*screen._deletePasswordInputText, "secret1");
    Tap(Child(*screen._deletePopup, "ConfirmButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(screen._deletePopup->ActiveSelf());
    EXPECT_TRUE(Shown(screen._deleteErrorText));
    EXPECT_EQ(screen._deleteErrorText->GetText(), Text("Error_InvalidEmail"));
    EXPECT_TRUE(h.Auth().HasAccount("ann@example.com"));

    // Only the password is entered this time. The deletion works, so opening the panel again must
    // have put the account's own address back in place of the edited one.
    Tap(Find(screen, "DeleteButton"));
    screen._deletePasswordInputText->SetText("secret1");
    Tap(Child(*screen._deletePopup, "ConfirmButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(h.Auth().HasAccount("ann@example.com"));
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
}

TEST_F(SignInScreenTest, AGoogleAccountIsDeletedWithoutThePanelThroughAFreshGoogleLogin) {
    StartOnline();
    SignInController& screen = OpenScreen();
    h._google->_email = "gia@example.com";
    Tap(Find(screen, "GoogleButton"));
    ASSERT_TRUE(RunUntilIdle());
    ASSERT_TRUE(Accounts().IsAuthenticatedWithGoogle());
    // Counted after the first login, so the check below sees only the logins the deletion asks
    // for: exactly one.
    const int loginsBefore = h._google->_signIns;

    Tap(Find(screen, "DeleteButton"));
    EXPECT_FALSE(screen._deletePopup->ActiveSelf());
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(h._google->_signIns, loginsBefore + 1);
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
}

TEST_F(SignInScreenTest, OfflineTheFlowsEndWithTheOfflineText) {
    StartOnline(false);
    // The connection goes only after start-up has finished, so it is the sign-in flow that meets
    // the missing network. No account is added, since the flow must end before one matters.
    h._net->_reachable = false;
    SignInController& screen = OpenScreen();
    screen._singInLoginInputText->SetText("ann@example.com");
    screen._singInPasswordInputText->SetText("secret1");
    Tap(Find(screen, "SignInButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(OnlineServices::ERROR_TEXT_OFFLINE));
}

TEST_F(SignInScreenTest, AGoogleLoginThePlayerBacksOutOfEndsTheFlowWithTheGenericLine) {
    // The status the Google sign-in reports for a login the player abandoned.
    h._google->_failStatus = 12501;
    StartOnline();
    SignInController& screen = OpenScreen();
    Tap(Find(screen, "GoogleButton"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Shown(screen._singInSignInErrorText));
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(OnlineServices::ERROR_TEXT_UNKNOWN));
    // Backing out is handled like any other failed login, error sound included.
    EXPECT_EQ(screen._audioSource->GetClip(), screen._errorSound);
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
}

TEST_F(SignInScreenTest, AnAccountWithoutAnEmailIsToldSoAndStaysSignedOut) {
    h._google->_email = "";
    StartOnline();
    SignInController& screen = OpenScreen();
    Tap(Find(screen, "GoogleButton"));
    ASSERT_TRUE(RunUntilIdle());
    // The Google login itself went through; the missing address is what must keep the player
    // signed out.
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_TRUE(Shown(screen._singInSignInErrorText));
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(SignInController::NO_EMAIL_TEXT));
    // Proves the text was translated: a key that came back unchanged would pass the comparison
    // above.
    EXPECT_NE(Text(SignInController::NO_EMAIL_TEXT), SignInController::NO_EMAIL_TEXT);
    EXPECT_EQ(screen.GetState(), SignInController::State::SingIn);
}

TEST_F(SignInScreenTest, WithoutGoogleSignInTheGoogleButtonIsNotShown) {
    struct Case {
        const char* name;
        bool cloud;
        bool googleSupported;
        bool buttonShown;
    };
    // The button needs both a cloud and a supported Google sign-in. The last row keeps Google
    // supported and takes only the cloud away, so a check of Google support alone would fail it.
    for (const Case& c : {Case{"Google sign-in set up", true, true, true},
                          Case{"a cloud project without a Google client id", true, false, false},
                          Case{"no cloud at all", false, true, false}}) {
        SCOPED_TRACE(c.name);
        h._google->_supported = c.googleSupported;
        StartOnline(c.cloud);
        SignInController& screen = OpenScreen();
        GameObject* button = screen.GetGameObject().FindDescendant("GoogleButton");
        // The button is found even when hidden, so its absence would be a fault in the layout and
        // not the result being tested.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->ActiveInHierarchy(), c.buttonShown);
        EXPECT_TRUE(Find(screen, "SignInButton").ActiveInHierarchy());
        // The popup is closed and given its frames while the services still exist, because Frame
        // updates them; only then are they destroyed so that the next round can build its own.
        screen.GetParent()->OnCloseButtonClick();
        for (int i = 0; i < 40; ++i) Frame();
        OnlineServices::DestroyInstance();
        // Puts back the pointers that StartOnline(false) clears, so every round starts from the
        // same platform whatever the order of the rows.
        h._platform._firebase = h._cloud;
        h._platform._googleSignIn = h._google;
    }
}

}  // namespace
}  // namespace bramblewick

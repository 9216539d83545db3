// The account popup driven as a player would, against the Authentication and Storage emulators:
// taps on its buttons and fields, typed text, frame after frame, until each flow's callback turns
// the page or shows the error line. What the screen shows and what the emulators hold are checked
// after every step. Google's login is the desktop sign-in: the browser (a stand-in that visits the
// address it is given) on a stand-in of Google's endpoints, back to the game's loopback listener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "content/templates/ui/UiTemplates.h"
#include "services/LoadingController.h"
#include "online/signin/SignInController.h"
#include "content/templates/online/SignInTemplates.h"
#include "online/signin/UITextField.h"
#include "tests/online/e2e/E2eSupport.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TextInput.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"
#include "ui/popups/UiUtils.h"

namespace bramblewick::e2e {
namespace {

using namespace std::chrono_literals;
using State = SignInController::State;

constexpr float STEP = 1.0f / 60.0f;
constexpr int32_t GUEST = 5;
// Enough frames for any flow against local emulators many times over; a flow that needs more hangs.
constexpr int FRAME_LIMIT = 20000;
// Frames for a popup to open or close (their tweens run in engine time).
constexpr int SETTLE_FRAMES = 40;

EngineConfig HeadlessConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.fixedTimeStep = STEP;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
    return config;
}

class SignInScreenE2eTest : public ::testing::Test {
protected:
    SignInScreenE2eTest() : _engine(HeadlessConfig()), _tweens(_engine) {
        auto now = _nowMs;
        GameTime::SetWallClockOverride([now] { return *now; });
        _canvas = &_engine.CreateObject("GameCanvas");
        _canvas->AddComponent<Canvas>();
        RegisterUiTemplates(_engine.GetTemplates());
        RegisterSignInTemplates(_engine.GetTemplates());
        UiServices::Reset();
        UiServices::Get().getGameCanvas = [this] { return _canvas; };
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        Singleton<DelayedCallbackController>::CreateInstance();
        Singleton<LoadingController>::CreateInstance();
        TextInput::Clear();
    }
    ~SignInScreenE2eTest() override {
        _engine.Shutdown();
        Singleton<UIManager>::DestroyInstance();
        OnlineServices::DestroyInstance();
        OnlineServices::SetPlatformProvider(nullptr);
        Singleton<LoadingController>::DestroyInstance();
        Singleton<DelayedCallbackController>::DestroyInstance();
        Singleton<LocalizationDB>::DestroyInstance();
        Singleton<GameSettings>::DestroyInstance();
        UiServices::Reset();
        TextInput::Clear();
        Messenger::Cleanup();
        GameTime::SetWallClockOverride(nullptr);
    }

    void SetUp() override {
        _hosts = SharedEmulators();
        ASSERT_NE(_hosts, nullptr);
        _device = std::make_unique<SecondDevice>(*_hosts);
        _persistency.SetSaveFolder(_folder.Path());
        _persistency.SetGameSystems(&_systems);
        GamePersistencySystem writer;
        writer.SetSaveFolder(_folder.Path());
        writer.SetFileName("");
        writer.SetData(SaveWith(GUEST, 1000));
        writer.Save();
        StartGame();
    }

    // As the application starts: the online services the game builds against the emulators (with
    // the e-mail prompt as Google's login), then the guest's save, then the start-up flow.
    void StartGame() {
        LoadingController& loading = *Singleton<LoadingController>::Get();
        loading.Reset();
        loading.AddLoadingStep();
        loading.AddLoadingStep();
        loading.NotifyLoadingStepCompleted();  // the application's own step
        const DeploymentSettings deployment =
            _withGoogle ? WithGoogle(EmulatorDeployment(*_hosts), _google) : EmulatorDeployment(*_hosts);
        const std::filesystem::path session = _folder.Path() / "session" / "auth_session.json";
        OnlineServices::SetPlatformProvider([this, deployment, session] {
            OnlinePlatformOptions options;
            options._sessionFile = session;
            options._openBrowser = OpenerOf(_browser);
            return MakeOnlinePlatform(deployment, OnlineSettings::FromDeployment(deployment), std::move(options));
        });
        OnlineServices::CreateInstance();
        OnlineServices::Get()->ConnectPersistence(_persistency);
        _persistency.InitialLoad();
        ASSERT_TRUE(RunUntilIdle());
        ASSERT_TRUE(Singleton<LoadingController>::Get()->IsLoaded());
    }

    AuthenticatorManager& Accounts() { return OnlineServices::Get()->GetAuthenticatorManager(); }
    DataStorageStateMachine& Sync() { return OnlineServices::Get()->GetDataStorageStateMachine(); }

    void Frame(bool draw = false) {
        OnlineServices::Get()->Update();
        Singleton<DelayedCallbackController>::Get()->Update();
        _engine.StepFrame(STEP, draw);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Frames until done() holds, resting a moment between them while the emulators answer on
    // worker threads; false when the frame limit ran out first.
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < FRAME_LIMIT; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    static bool LoadingShown() {
        const UIPopup* top = UIManager::Instance().GetTopPopup();
        return top != nullptr && top->GetPrefabContentName() == UiUtils::LOADING_PREFAB;
    }
    // Frames until no flow runs, no save moves and the loading popup has gone.
    bool RunUntilIdle() {
        const bool idle = FramesUntil([this] {
            return !Accounts().IsSyncing() && !Sync().IsUploading() && !Sync().IsDownloading() && !LoadingShown();
        });
        Frames(SETTLE_FRAMES);
        return idle;
    }

    SignInController& OpenScreen() {
        UIPopup& popup = UIManager::Instance().DisplayUIPopup(SignInController::PREFAB_PATH);
        Frames(SETTLE_FRAMES);
        auto* screen = dynamic_cast<SignInController*>(popup.GetContent());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    // A finger on the object's centre and off again, a frame each.
    void Tap(const GameObject& object) {
        const Vector3 p = object.GetPosition();
        _engine.GetInput().InjectTouchDown(1, {p.x, p.y});
        Frame();
        _engine.GetInput().InjectTouchUp(1, {p.x, p.y});
        Frame();
    }
    static GameObject& Find(GameObject& root, std::string_view name) {
        GameObject* found = root.FindDescendant(name);
        if (found == nullptr) throw std::runtime_error("no " + std::string(name) + " on the screen");
        return *found;
    }
    // Taps the field, erases what it holds with the erase key and types the text, as the window
    // delivers keys.
    void Type(UITextField& field, const std::string& text) {
        Tap(field.GetGameObject());
        EXPECT_TRUE(field.IsFocused());
        for (std::size_t i = field.GetText().size(); i > 0; --i) TextInput::PushBackspace();
        TextInput::Push(text);
        Frame();
        EXPECT_EQ(field.GetText(), text);
        // One line that stays inside the box, however long the entry.
        const bramblewick::Text& view = *field._textView;
        EXPECT_FALSE(view.GetWrap());
        EXPECT_LE(view.GetPreferredSize().x, view.GetRectTransform()->GetWidth()) << view.GetText();
    }
    // The Google login: the browser opens on Google's page, where the player signs in with this
    // account; then back to the game.
    void SignInWithGoogleInTheBrowser(const std::string& email, const GameObject& button) {
        _google.PickAccount(email);
        const std::size_t opened = _browser.OpenedUrls().size();
        Tap(button);
        EXPECT_TRUE(LoadingShown());
        ASSERT_TRUE(FramesUntil([&] { return _browser.OpenedUrls().size() > opened; }));
        // The browser got the authorization address, and only that.
        const std::string url = _browser.OpenedUrls().back();
        EXPECT_EQ(url.rfind(_google.AuthorizationEndpoint() + "?", 0), 0u) << url;
    }

    static std::string Text(const char* key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }
    static bool Shown(const Ref<bramblewick::Text>& line) { return line->GetGameObject().ActiveInHierarchy(); }
    // The page the screen is on, and that exactly its panel is open.
    static void ExpectPage(const SignInController& screen, State state) {
        EXPECT_EQ(screen.GetState(), state);
        EXPECT_EQ(screen._mainScreen->ActiveInHierarchy(), state == State::SingIn);
        EXPECT_EQ(screen._registerScreen->ActiveInHierarchy(), state == State::Register);
        EXPECT_EQ(screen._signOutScreen->ActiveInHierarchy(), state == State::SignOut);
    }
    int32_t CurrentMarker() { return _systems.GetCoreGameplay().GetHardCurrencyController().GetAmount(); }
    // The address's e-mail account, unless it is gone; then a new one under it finds no save.
    bool CloudSaveLeftUnder(const std::string& email) {
        EXPECT_TRUE(_device->SignUp(email).IsNone());
        StorageError error;
        const bool found = _device->Get(CloudSaveName(email), &error).has_value();
        EXPECT_TRUE(found || error._code == StorageErrorCode::ObjectNotFound);
        _device->SignOut();
        return found;
    }
    AuthCredential GoogleIdentity(const std::string& email) const {
        return AuthCredential::OAuth("google.com", EmulatorIdentityToken("google.com", email), {});
    }

    // With BRAMBLEWICK_SHOTS_DIR set, the screen as it is now goes there as a PNG.
    void Shot(const char* name) {
        const char* folder = std::getenv("BRAMBLEWICK_SHOTS_DIR");
        if (folder == nullptr) return;
        Frame(true);
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(_engine.SaveFrame(std::filesystem::path(folder) / (std::string("signin_e2e_") + name + ".png")));
    }

    Engine _engine;
    TweenSystem _tweens;
    FakeGoogleOAuth _google{GOOGLE_CLIENT_ID, GOOGLE_CLIENT_SECRET};
    FakeBrowser _browser;
    bool _withGoogle = true;
    GameObject* _canvas = nullptr;
    std::shared_ptr<double> _nowMs = std::make_shared<double>(1700000000000.0);
    const EmulatorHosts* _hosts = nullptr;
    TempFolder _folder;
    std::unique_ptr<SecondDevice> _device;
    E2eGameSystems _systems;
    GamePersistencySystem _persistency;
};

TEST_F(SignInScreenE2eTest, EmailAccountSignUpSignOutWrongPasswordSignInAndDeletionFromTheScreen) {
    const std::string email = UniqueEmail("screen");
    SignInController& screen = OpenScreen();
    ExpectPage(screen, State::SingIn);

    // A new account: the guest's progress goes with it into the cloud.
    Tap(Find(screen.GetGameObject(), "RegisterButton"));
    ExpectPage(screen, State::Register);
    Type(*screen._registerLoginInputText, email);
    Type(*screen._registerPasswordInputText, PASSWORD);
    Type(*screen._registerPasswordConfirmationInputText, PASSWORD);
    EXPECT_EQ(screen._registerPasswordConfirmationInputText->_textView->GetText().find(PASSWORD), std::string::npos);
    Tap(Find(*screen._registerScreen, "SignUpButton"));
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SignOut);
    EXPECT_FALSE(Shown(screen._registerErrorText));
    EXPECT_EQ(screen._audioSource->GetClip(), screen._successSound);
    EXPECT_EQ(Accounts().GetUserEmail(), email);
    EXPECT_EQ(CurrentMarker(), GUEST);
    EXPECT_EQ(_device->CloudMarker(email), GUEST);

    Tap(Find(*screen._signOutScreen, "SignOutButton"));
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Accounts().IsAuthenticated());

    // The emulator's answer to a wrong password has a text of its own.
    Type(*screen._singInLoginInputText, email);
    Type(*screen._singInPasswordInputText, "not-the-password");
    Tap(Find(*screen._mainScreen, "SignInButton"));
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_TRUE(Shown(screen._singInSignInErrorText));
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text("SignInError_WrongPassword"));
    EXPECT_EQ(screen._audioSource->GetClip(), screen._errorSound);
    Shot("wrong_password");

    Type(*screen._singInPasswordInputText, PASSWORD);
    Tap(Find(*screen._mainScreen, "SignInButton"));
    EXPECT_FALSE(Shown(screen._singInSignInErrorText));
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SignOut);
    EXPECT_EQ(Accounts().GetUserEmail(), email);
    EXPECT_EQ(CurrentMarker(), GUEST);
    EXPECT_TRUE(_device->AccountExists(AuthCredential::EmailPassword(email, PASSWORD)));

    // Deletion: the panel comes with the address filled in and waits for the password.
    Tap(Find(*screen._signOutScreen, "DeleteButton"));
    ASSERT_TRUE(screen._deletePopup->ActiveInHierarchy());
    EXPECT_EQ(screen._deleteLoginInputText->GetText(), email);
    EXPECT_TRUE(screen._deletePasswordInputText->IsFocused());
    Type(*screen._deletePasswordInputText, PASSWORD);
    Shot("delete_panel");
    Tap(Find(*screen._deletePopup, "ConfirmButton"));
    EXPECT_TRUE(LoadingShown());
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(screen._deletePopup->ActiveInHierarchy());
    EXPECT_FALSE(Shown(screen._deleteErrorText));
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_EQ(CurrentMarker(), GUEST);
    EXPECT_FALSE(_device->AccountExists(AuthCredential::EmailPassword(email, PASSWORD)));
    EXPECT_FALSE(CloudSaveLeftUnder(email));
}

TEST_F(SignInScreenE2eTest, TheLongestAddressesSharingAStartAreAccountsOfTheirOwn) {
    // Two addresses of the longest length the screen takes, equal but for their last letter
    // before the '@'; the emulator takes them whole.
    const std::string unique = UniqueEmail("long");
    const std::string domain = unique.substr(unique.find('@'));
    const auto address = [&](char last) {
        std::string local = unique.substr(0, unique.find('@'));
        local.resize(SignInController::MAX_EMAIL_LENGTH - domain.size() - 1, 'a');
        return local + last + domain;
    };
    const std::string first = address('b');
    const std::string second = address('c');
    ASSERT_EQ(first.size(), SignInController::MAX_EMAIL_LENGTH);
    SignInController& screen = OpenScreen();
    for (const std::string& email : {first, second}) {
        SCOPED_TRACE(email.back());
        Tap(Find(screen.GetGameObject(), "RegisterButton"));
        Type(*screen._registerLoginInputText, email);
        Type(*screen._registerPasswordInputText, PASSWORD);
        Type(*screen._registerPasswordConfirmationInputText, PASSWORD);
        Tap(Find(*screen._registerScreen, "SignUpButton"));
        ASSERT_TRUE(RunUntilIdle());
        ExpectPage(screen, State::SignOut);
        EXPECT_EQ(Accounts().GetUserEmail(), email);
        EXPECT_EQ(_device->CloudMarker(email), GUEST);
        Tap(Find(*screen._signOutScreen, "SignOutButton"));
        ASSERT_TRUE(RunUntilIdle());
    }
    EXPECT_TRUE(_device->AccountExists(AuthCredential::EmailPassword(first, PASSWORD)));
    EXPECT_TRUE(_device->AccountExists(AuthCredential::EmailPassword(second, PASSWORD)));

    // One character more is refused on the screen, before anything is sent.
    Tap(Find(screen.GetGameObject(), "RegisterButton"));
    Type(*screen._registerLoginInputText, first);
    TextInput::Push("x");
    Frame();
    EXPECT_EQ(screen._registerLoginInputText->GetText(), first);
    Tap(Find(*screen._registerScreen, "SignUpButton"));
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(Shown(screen._registerErrorText));
    EXPECT_EQ(screen._registerErrorText->GetText(), SignInController::OverLimitText({screen._registerLoginInputText.Get()}));
    EXPECT_FALSE(Accounts().IsAuthenticated());
}

TEST_F(SignInScreenE2eTest, ARememberedPlayerFindsTheSignedInPageAtTheNextStart) {
    const std::string email = UniqueEmail("again");
    _device->CreateAccountWithCloudSave(email, SaveWith(88, 9000));
    {
        SignInController& screen = OpenScreen();
        Type(*screen._singInLoginInputText, email);
        Type(*screen._singInPasswordInputText, PASSWORD);
        Tap(Find(*screen._mainScreen, "SignInButton"));
        ASSERT_TRUE(RunUntilIdle());
        ExpectPage(screen, State::SignOut);
        // The cloud save is adopted: the player plays on with its progress.
        EXPECT_EQ(CurrentMarker(), 88);
        screen.GetParent()->OnCloseButtonClick();
        Frames(SETTLE_FRAMES);
    }
    OnlineServices::DestroyInstance();
    StartGame();
    ASSERT_TRUE(Accounts().IsAuthenticated());
    SignInController& screen = OpenScreen();
    ExpectPage(screen, State::SignOut);
    EXPECT_EQ(CurrentMarker(), 88);
}

TEST_F(SignInScreenE2eTest, GoogleSignInThroughTheBrowserThenDeletionWithAFreshGoogleLogin) {
    const std::string email = UniqueEmail("gina");
    SignInController& screen = OpenScreen();
    ASSERT_TRUE(Find(*screen._mainScreen, "GoogleButton").ActiveInHierarchy());
    SignInWithGoogleInTheBrowser(email, Find(*screen._mainScreen, "GoogleButton"));
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SignOut);
    EXPECT_EQ(screen._audioSource->GetClip(), screen._successSound);
    ASSERT_TRUE(Accounts().IsAuthenticatedWithGoogle());
    EXPECT_EQ(Accounts().GetUserEmail(), email);
    // The browser came back to the game's page, and the code went to the token endpoint once.
    _browser.WaitForVisits();
    EXPECT_EQ(_browser.LastStatus(), 200);
    EXPECT_NE(_browser.LastPage().find(Text("GoogleSignIn_return_to_game")), std::string::npos) << _browser.LastPage();
    EXPECT_EQ(_google.TokensIssued(), 1);
    // A new Google player starts from the guest's progress, which goes up to the cloud.
    EXPECT_EQ(_device->CloudMarker(GoogleIdentity(email)), GUEST);
    Shot("google_signed_in");

    // No panel: the Google login runs again at once for the credential deletion needs.
    SignInWithGoogleInTheBrowser(email, Find(*screen._signOutScreen, "DeleteButton"));
    EXPECT_FALSE(screen._deletePopup->ActiveInHierarchy());
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Shown(screen._deleteErrorText));
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_EQ(CurrentMarker(), GUEST);
    EXPECT_EQ(_google.TokensIssued(), 2);
    // Signing in with the same identity now makes a new account, and it has no cloud save.
    ASSERT_TRUE(_device->SignIn(GoogleIdentity(email)).IsNone());
    ASSERT_NE(_device->User(), nullptr);
    EXPECT_TRUE(_device->User()->_isNewUser);
    _device->SignOut();
    EXPECT_EQ(_device->CloudMarker(GoogleIdentity(email)), -1);
}

TEST_F(SignInScreenE2eTest, AGoogleSignInThePlayerCancelsInTheBrowserShowsTheGenericLine) {
    SignInController& screen = OpenScreen();
    _google.PickAccount(std::nullopt);
    const std::size_t opened = _browser.OpenedUrls().size();
    Tap(Find(*screen._mainScreen, "GoogleButton"));
    ASSERT_TRUE(FramesUntil([&] { return _browser.OpenedUrls().size() > opened; }));
    ASSERT_TRUE(RunUntilIdle());
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_TRUE(Shown(screen._singInSignInErrorText));
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(OnlineServices::ERROR_TEXT_UNKNOWN));
    EXPECT_EQ(screen._audioSource->GetClip(), screen._errorSound);
    EXPECT_EQ(_google.TokensIssued(), 0);
    EXPECT_EQ(CurrentMarker(), GUEST);
}

TEST_F(SignInScreenE2eTest, AGoogleAccountWithoutAnEmailIsToldItCannotKeepItsProgressInTheCloud) {
    SignInController& screen = OpenScreen();
    _google.PickAccountWithoutEmail("google.com:" + UniqueEmail("nomail"));
    const std::size_t opened = _browser.OpenedUrls().size();
    Tap(Find(*screen._mainScreen, "GoogleButton"));
    ASSERT_TRUE(FramesUntil([&] { return _browser.OpenedUrls().size() > opened; }));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(_google.TokensIssued(), 1);
    // Signed out again before any save of the account was asked for (the storage rules would
    // have refused it), and told why.
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Accounts().IsAuthenticated());
    EXPECT_TRUE(Shown(screen._singInSignInErrorText));
    EXPECT_EQ(screen._singInSignInErrorText->GetText(), Text(SignInController::NO_EMAIL_TEXT));
    EXPECT_EQ(CurrentMarker(), GUEST);
    Shot("google_without_email");
}

TEST_F(SignInScreenE2eTest, WithoutAGoogleClientIdTheGoogleButtonIsNotShown) {
    OnlineServices::DestroyInstance();
    _withGoogle = false;
    StartGame();
    SignInController& screen = OpenScreen();
    ExpectPage(screen, State::SingIn);
    EXPECT_FALSE(Find(*screen._mainScreen, "GoogleButton").ActiveInHierarchy());
    EXPECT_TRUE(Find(*screen._mainScreen, "SignInButton").ActiveInHierarchy());
    EXPECT_TRUE(_browser.OpenedUrls().empty());
}

}  // namespace
}  // namespace bramblewick::e2e

/*
 * Builds the account popup: one panel holding three pages, for signing in, registering and signing
 * out, with a delete confirmation nested in the last. Each page builder creates its widgets and
 * stores the ones the controller needs in the controller's fields, while button clicks go back to
 * the controller through guarded callbacks. The pages share the panel's area, so the controller's
 * state is chosen only after all of them exist. The two feedback sounds are synthesized while the
 * popup is being built.
 */
#include "content/templates/online/SignInTemplates.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "content/templates/ui/UiLayout.h"
#include "online/signin/SignInController.h"
#include "online/signin/UITextField.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/TemplateRegistry.h"
#include "ui/popups/UIPopup.h"

namespace bramblewick {
namespace {

using namespace ui_layout;

// Calls a member of the screen once clicked, unless the screen is gone by then.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    // The callback copies the Ref and the member pointer and never the plain reference, which
    // could dangle. It calls the member without arguments, so a method that takes one needs its
    // own lambda.
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

// Positions on the pages count from the panel's centre, so the room runs from -450 to 450 across
// and from -660 to 660 upwards. Page texts derive their width from this size, but button widths
// and all heights are fixed numbers and must be checked by hand if it changes.
constexpr Vector2 PANEL_SIZE{900.0f, 1320.0f};
constexpr Vector2 FIELD_SIZE{700.0f, 110.0f};
constexpr Color PLACEHOLDER{0.30f, 0.18f, 0.09f, 0.45f};
constexpr Color ERROR_RED{0.70f, 0.12f, 0.08f, 1.0f};

// A short chime: rising notes for success, a falling pair for an error. Made here so the screen
// needs no sound files of its own.
AudioClipPtr Chime(const char* name, const std::vector<float>& notes) {
    // Length of each note: three notes last about 0.27 seconds, two about 0.18.
    constexpr float NOTE_SECONDS = 0.09f;
    const auto perNote = static_cast<std::size_t>(NOTE_SECONDS * static_cast<float>(AudioClip::SAMPLE_RATE));
    std::vector<float> samples;
    samples.reserve(perNote * notes.size() * AudioClip::CHANNELS);
    for (const float frequency : notes) {
        for (std::size_t i = 0; i < perNote; ++i) {
            // Time restarts at zero for each note, so its sine wave starts from silence.
            const float t = static_cast<float>(i) / static_cast<float>(AudioClip::SAMPLE_RATE);
            // Falls in a straight line from 1 to almost 0 over the note. Together with the restart
            // above, this avoids a jump, heard as a click, where two notes meet.
            const float fade = 1.0f - static_cast<float>(i) / static_cast<float>(perNote);
            const float value = 0.25f * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequency * t);
            // Samples are interleaved: the same value is written once per channel before the next
            // moment in time, which gives the same sound on every channel.
            for (int c = 0; c < AudioClip::CHANNELS; ++c) samples.push_back(value);
        }
    }
    return AudioClip::FromSamples(name, samples, AudioClip::CHANNELS, AudioClip::SAMPLE_RATE);
}

// Makes one input box and returns its component, which the caller must store in the matching
// controller field. The outline image and the text field sit on the same object; the well and both
// labels are its children.
UITextField& Field(GameObject& parent, const std::string& name, Vector2 position, const std::string& placeholderKey,
                   bool password) {
    GameObject& object = Node(parent, name, CENTER, position, FIELD_SIZE);
    // A cream box with the art's dark outline, as the other screens draw their wells.
    object.AddComponent<Image>().SetColor(OUTLINE);
    // Twelve units smaller in each direction, so a 6 unit rim of the outline colour shows on every
    // side.
    GameObject& well = Node(object, "Well", CENTER, {0.0f, 0.0f}, {FIELD_SIZE.x - 12.0f, FIELD_SIZE.y - 12.0f});
    auto& wellImage = well.AddComponent<Image>();
    wellImage.SetColor(Color{1.0f, 0.99f, 0.95f, 1.0f});
    // Taps pass through the well to the object behind it, which carries the text field.
    wellImage.SetRaycastTarget(false);
    auto& field = object.AddComponent<UITextField>();
    field._isPassword = password;
    field._textView = Label(object, "Text", "", {0.0f, 2.0f}, {FIELD_SIZE.x - 70.0f, FIELD_SIZE.y}, 46.0f, INK,
                            Text::Anchor::MiddleLeft);
    // Has the same box, size and anchor as the typed text, so the hint stands exactly where the
    // input will appear.
    field._placeholder = Label(object, "Placeholder", placeholderKey, {0.0f, 2.0f},
                               {FIELD_SIZE.x - 70.0f, FIELD_SIZE.y}, 46.0f, PLACEHOLDER, Text::Anchor::MiddleLeft);
    return field;
}

// Starts hidden and empty; the caller keeps the returned label so that the controller can reach it
// later.
Text& ErrorLine(GameObject& parent, Vector2 position) {
    Text& line = Label(parent, "ErrorText", "", position, {PANEL_SIZE.x - 160.0f, 110.0f}, 38.0f, ERROR_RED);
    line.GetGameObject().SetActive(false);
    return line;
}

ButtonStyle Style(const char* sprite, const char* key, const char* icon = "") {
    ButtonStyle style;
    style.sprite = sprite;
    style.labelKey = key;
    style.icon = icon;
    style.fontSize = 48.0f;
    return style;
}

void BuildMainScreen(GameObject& panel, SignInController& screen) {
    GameObject& page = Fill(panel, "MainScreen");
    screen._mainScreen = page;
    Label(page, "Title", "UISignIn_title", {0.0f, 500.0f}, {PANEL_SIZE.x - 160.0f, 80.0f}, 52.0f, INK);
    Label(page, "Description", "UISignIn_description", {0.0f, 410.0f}, {PANEL_SIZE.x - 160.0f, 120.0f}, 38.0f, INK);
    screen._singInLoginInputText = Field(page, "Email", {0.0f, 290.0f}, "UISignIn_email", false);
    screen._singInPasswordInputText = Field(page, "Password", {0.0f, 160.0f}, "UISignIn_password", true);
    screen._singInSignInErrorText = ErrorLine(page, {0.0f, 55.0f});
    MakeButton(page, "SignInButton", CENTER, {0.0f, -45.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_green", "UISignIn_sign_in"), Bind(screen, &SignInController::OnSignInButtonClick));

    // Two layouts of the provider buttons; the screen keeps the one this platform has.
    GameObject& android = Node(page, "SignInLayoutAndroid", CENTER, {0.0f, -185.0f}, {700.0f, 130.0f});
    screen._signInLayoutAndroid = android;
    MakeButton(android, "GoogleButton", CENTER, {0.0f, 0.0f}, {620.0f, 120.0f},
               Style("Images/UI/button_blue", "UISignIn_google"),
               Bind(screen, &SignInController::OnSignInGoogleButtonClick));
    // Placed exactly where the other layout is, so the two would overlap if both stayed active.
    GameObject& apple = Node(page, "SignInLayoutApple", CENTER, {0.0f, -185.0f}, {700.0f, 130.0f});
    screen._signInLayoutApple = apple;
    MakeButton(apple, "AppleButton", CENTER, {0.0f, 0.0f}, {620.0f, 120.0f},
               Style("Images/UI/button_grey", "UISignIn_apple"),
               Bind(screen, &SignInController::OnSignInAppleButtonClick));

    GameObject& divider = Node(page, "Divider", CENTER, {0.0f, -300.0f}, {PANEL_SIZE.x - 180.0f, 24.0f});
    Picture(divider, "Images/SkillTree/link_bought_0", 16.0f).SetRaycastTarget(false);
    Label(page, "NoAccount", "UISignIn_no_account", {0.0f, -370.0f}, {PANEL_SIZE.x - 160.0f, 80.0f}, 42.0f, INK);
    MakeButton(page, "RegisterButton", CENTER, {0.0f, -480.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_gold", "UISignIn_register"),
               Bind(screen, &SignInController::OnMainScreenRegisterButtonClick));
}

// Differs from the sign-in page in its third field, which repeats the password. Fields are 110
// high and 130 apart, leaving 20 between them.
void BuildRegisterScreen(GameObject& panel, SignInController& screen) {
    GameObject& page = Fill(panel, "RegisterScreen");
    screen._registerScreen = page;
    Label(page, "Title", "UIRegister_title", {0.0f, 450.0f}, {PANEL_SIZE.x - 160.0f, 100.0f}, 56.0f, INK);
    screen._registerLoginInputText = Field(page, "Email", {0.0f, 310.0f}, "UISignIn_email", false);
    screen._registerPasswordInputText = Field(page, "Password", {0.0f, 180.0f}, "UISignIn_password", true);
    screen._registerPasswordConfirmationInputText =
        Field(page, "PasswordConfirmation", {0.0f, 50.0f}, "UIRegister_repeat_password", true);
    screen._registerErrorText = ErrorLine(page, {0.0f, -60.0f});
    MakeButton(page, "SignUpButton", CENTER, {0.0f, -180.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_green", "UIRegister_sign_up"),
               Bind(screen, &SignInController::OnSignUpButtonClick));
    MakeButton(page, "BackButton", CENTER, {0.0f, -330.0f}, {420.0f, 110.0f},
               Style("Images/UI/button_grey", "UIRegister_back"),
               [ref = Ref<SignInController>(screen)] {
                   // The target state is an argument, which Bind cannot pass on, so the same check
                   // for a vanished screen is written out here.
                   if (SignInController* c = ref.Get()) c->GoToState(SignInController::State::SingIn);
               });
}

// The popup is a child of the sign-out page but measures 1080 by 1920, so its shade reaches well
// past the 900 by 1320 panel around it.
void BuildDeletePopup(GameObject& page, SignInController& screen) {
    GameObject& popup = Node(page, "DeletePopup", CENTER, {0.0f, 0.0f}, {1080.0f, 1920.0f});
    screen._deletePopup = popup;
    // A tap beside the panel closes it.
    auto& shade = popup.AddComponent<Image>();
    shade.SetColor(Color{0.0f, 0.0f, 0.0f, 0.45f});
    popup.AddComponent<Button>().OnClick().AddListener(
        Bind(screen, &SignInController::OnDeleteAccountBackgroundButtonClick));

    const Vector2 size{820.0f, 820.0f};
    GameObject& panel = Panel(popup, {0.0f, 0.0f}, size, "UIDelete_title");
    // The panel itself swallows taps, so only the shade around it closes.
    panel.AddComponent<Button>();
    Label(panel, "Description", "UIDelete_description", {0.0f, 210.0f}, {size.x - 140.0f, 200.0f}, 40.0f, INK);
    screen._deleteLoginInputText = Field(panel, "Email", {0.0f, 40.0f}, "UISignIn_email", false);
    screen._deletePasswordInputText = Field(panel, "Password", {0.0f, -90.0f}, "UISignIn_password", true);
    MakeButton(panel, "ConfirmButton", CENTER, {0.0f, -250.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_red", "UIDelete_confirm"),
               Bind(screen, &SignInController::OnConfirmDeleteButtonClick));
}

void BuildSignOutScreen(GameObject& panel, SignInController& screen) {
    GameObject& page = Fill(panel, "SignOutScreen");
    screen._signOutScreen = page;
    GameObject& guide = Node(page, "Guide", CENTER, {0.0f, 330.0f}, {300.0f, 300.0f});
    Picture(guide, "Images/UI/guide_1").SetRaycastTarget(false);
    Label(page, "Description", "UISignOut_description", {0.0f, 110.0f}, {PANEL_SIZE.x - 160.0f, 160.0f}, 44.0f, INK);
    // The error line for deletion belongs to the page, not to the popup with the fields.
    screen._deleteErrorText = ErrorLine(page, {0.0f, -10.0f});
    MakeButton(page, "SignOutButton", CENTER, {0.0f, -130.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_blue", "UISignOut_sign_out"),
               Bind(screen, &SignInController::OnSignOutButtonClick));
    MakeButton(page, "DeleteButton", CENTER, {0.0f, -280.0f}, {560.0f, 120.0f},
               Style("Images/UI/button_red", "UISignOut_delete"), Bind(screen, &SignInController::OnDeleteButtonClick));
    BuildDeletePopup(page, screen);
}

void BuildSignIn(GameObject& root) {
    FillRoot(root);
    auto& screen = root.AddComponent<SignInController>();
    screen._audioSource = root.AddComponent<AudioSource>();
    // The clips are made once per popup instance and kept in its fields, ready before any button
    // can be pressed.
    screen._successSound = Chime("SignInSuccess", {660.0f, 880.0f, 1320.0f});
    screen._errorSound = Chime("SignInError", {330.0f, 220.0f});
    GameObject& panel = Panel(root, {0.0f, 0.0f}, PANEL_SIZE, "UISignOut_title");
    Node(panel, UIPopup::CLOSE_PIVOT_NAME, CENTER, {PANEL_SIZE.x / 2.0f - 30.0f, PANEL_SIZE.y / 2.0f - 30.0f},
         {10.0f, 10.0f});
    BuildMainScreen(panel, screen);
    BuildRegisterScreen(panel, screen);
    BuildSignOutScreen(panel, screen);
    // Must stay last: by now the page, field and error references are assigned, so the controller
    // can switch pages without meeting an unset one.
    screen.GoToState(SignInController::State::SingIn);
}

}  // namespace

// Only stores the builder under the path; nothing is laid out until the registry calls it with a
// root.
void RegisterSignInTemplates(TemplateRegistry& registry) {
    registry.Register(SignInController::PREFAB_PATH, BuildSignIn);
}

}  // namespace bramblewick

/*
 * Builds the popup frame, the message popups and the menu screens as trees of game objects, and
 * registers one builder for each resource path. A builder gives the root its rectangle and its
 * main component first, then adds the children, and stores the parts that component works with in
 * its fields. The component has to exist before the buttons, because Bind ties their clicks to it.
 * The close button belongs to the popup frame alone; panels that want it in their corner only add
 * a named marker node.
 */
#include "content/templates/ui/UiTemplates.h"

#include "content/templates/ui/UiLayout.h"
#include "platform/engine/RectMask.h"
#include "data/localization/LocalizationDB.h"
#include "ui/popups/LocalizationComponent.h"
#include "ui/popups/TweenComponent.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/menus/UILoading.h"
#include "ui/screens/menus/UIOptions.h"
#include "ui/screens/menus/UIOst.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UISwitcher.h"
#include "ui/screens/menus/UiMainMenu.h"
#include "ui/popups/UiScrollView.h"
#include "ui/popups/UiUtils.h"

namespace bramblewick {

using namespace ui_layout;

namespace {

// The alpha here is also the end of the "Show" fade and the start of the "Hide" fade in
// BuildBasicPopup, so changing it keeps all three in step.
constexpr Color SHADE{0.10f, 0.07f, 0.04f, 0.62f};
constexpr const char* CONTACT_ADDRESS = "hello@bramblewick.game";

// Calls a member of a component made in the same template once it is clicked.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    // The handler keeps a Ref instead of a plain pointer and asks it again at each click; when it
    // yields null the click does nothing.
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

void BuildBasicPopup(GameObject& root) {
    FillRoot(root);
    auto& popup = root.AddComponent<UIPopup>();

    GameObject& background = Fill(root, "Background");
    auto& shade = background.AddComponent<Image>();
    shade.SetColor(SHADE);
    auto& backgroundTweens = background.AddComponent<TweenComponent>();
    Tweener& showShade = backgroundTweens.AddTweener("Show");
    // The shade fades from 0 to SHADE.a in 0.22 and back in the shorter 0.18. These initialisers
    // are positional, so their order must follow the members of the props type.
    showShade._alphaProps = {true, false, Ease::OutQuad, 0.22f, true, 0.0f, SHADE.a};
    Tweener& hideShade = backgroundTweens.AddTweener("Hide");
    hideShade._alphaProps = {true, false, Ease::InQuad, 0.18f, false, SHADE.a, 0.0f};
    // The background fills the root, so a click that reaches the shade is passed to the popup as a
    // background click.
    background.AddComponent<Button>().OnClick().AddListener(Bind(popup, &UIPopup::OnFullBackgroundClick));

    GameObject& container = Fill(root, "ContentContainer");
    auto& containerTweens = container.AddComponent<TweenComponent>();
    Tweener& showContent = containerTweens.AddTweener("Show");
    // The content grows from 0.7 to full size and overshoots a little because of the OutBack ease.
    // On hiding it shrinks only to 0.8, in a shorter time.
    showContent._scaleProps = {true, Ease::OutBack, 0.28f, true, 0.7f, 1.0f};
    Tweener& hideContent = containerTweens.AddTweener("Hide");
    hideContent._scaleProps = {true, Ease::InBack, 0.16f, false, 1.0f, 0.8f};

    ButtonStyle closeStyle;
    closeStyle.sprite = "Images/UI/button_round_red";
    closeStyle.slice = 0.0f;
    closeStyle.icon = "Images/Icons/icon_close";
    // The button starts at the middle of the container, since the frame doesn't know the size of
    // the panel it will hold. The style has an icon and no label, so MakeButton centres the cross.
    Button& close = MakeButton(container, "CloseButton", CENTER, {0.0f, 0.0f}, {112.0f, 112.0f}, closeStyle,
                               Bind(popup, &UIPopup::OnCloseButtonClick));

    popup._background = background;
    popup._contentContainer = container;
    popup._closeButton = close.GetGameObject();
}

// Marks a point 30 units inside the panel's top right corner: a 900 by 1120 panel gives (420,
// 530). The node must carry the name constant of UIPopup, and the size must be the one given to
// Panel, or the point misses the corner.
void AddClosePivot(GameObject& panel, Vector2 panelSize) {
    Node(panel, UIPopup::CLOSE_PIVOT_NAME, CENTER, {panelSize.x / 2.0f - 30.0f, panelSize.y / 2.0f - 30.0f},
         {10.0f, 10.0f});
}

void BuildAlert(GameObject& root) {
    FillRoot(root);
    auto& alert = root.AddComponent<UIAlert>();
    // Tovra stands inside the panel, beside the message: an alert opened over another screen
    // (the time-away alert over the offline earnings) must not cover that screen's title.
    const Vector2 size{880.0f, 660.0f};
    // An empty title key leaves out the ribbon, which frees the upper part of the panel for the
    // message.
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "");
    // The picture spans x from -407 to -177 and the message from -175 to 385, so they stand side
    // by side with 2 units between them. Widening or moving either one means moving the other.
    GameObject& owl = Node(panel, "Guide", CENTER, {-292.0f, 70.0f}, {230.0f, 230.0f});
    Picture(owl, "Images/UI/guide_0").SetRaycastTarget(false);
    // The key is empty because the text differs with each alert; it is filled in through this
    // field.
    alert._message = Label(panel, "Message", "", {105.0f, 75.0f}, {560.0f, 380.0f}, 46.0f, INK);
    ButtonStyle accept;
    accept.icon = "Images/Icons/icon_check";
    accept.labelKey = "UIAlert_accept";
    MakeButton(panel, "AcceptButton", CENTER, {0.0f, -225.0f}, {420.0f, 130.0f}, accept,
               Bind(alert, &UIAlert::OnAcceptButtonClick));
}

void BuildConfirm(GameObject& root) {
    FillRoot(root);
    auto& confirm = root.AddComponent<UIConfirm>();
    const Vector2 size{880.0f, 820.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIConfirm_title");
    // Both pictures take the same place, and their position in the list matches the number in the
    // sprite name: entry 0 is guide_0 and entry 1 is guide_1.
    for (int i = 0; i < 2; ++i) {
        GameObject& picture = Node(panel, "Guide" + std::to_string(i), CENTER, {0.0f, 150.0f}, {260.0f, 260.0f});
        Picture(picture, "Images/UI/guide_" + std::to_string(i)).SetRaycastTarget(false);
        confirm._zumiVariations.emplace_back(picture);
    }
    confirm._message = Label(panel, "Message", "", {0.0f, -60.0f}, {size.x - 160.0f, 170.0f}, 48.0f, INK);
    // An empty holder, handed to the component so that content can be added under the message at
    // run time.
    confirm._dynamicContent = Node(panel, "DynamicContent", CENTER, {0.0f, -150.0f}, {size.x - 160.0f, 120.0f});
    ButtonStyle cancel;
    cancel.sprite = "Images/UI/button_red";
    cancel.icon = "Images/Icons/icon_close";
    cancel.labelKey = "UIConfirm_cancel";
    // Cancel goes to OnClose and accept to OnAcceptButtonClick. With centres at -190 and 190 and a
    // width of 340, the two buttons leave a gap of 40 in the middle.
    MakeButton(panel, "CancelButton", CENTER, {-190.0f, -300.0f}, {340.0f, 130.0f}, cancel,
               Bind(confirm, &UIConfirm::OnClose));
    ButtonStyle accept;
    accept.icon = "Images/Icons/icon_check";
    accept.labelKey = "UIConfirm_accept";
    MakeButton(panel, "AcceptButton", CENTER, {190.0f, -300.0f}, {340.0f, 130.0f}, accept,
               Bind(confirm, &UIConfirm::OnAcceptButtonClick));
}

// A switch with an "on" and an "off" face.
UISwitcher& OnOffSwitch(GameObject& parent, const std::string& name, Vector2 position) {
    const Vector2 size{240.0f, 104.0f};
    GameObject& object = Node(parent, name, CENTER, position, size);
    // Both faces ignore pointer hits, so this clear image is what catches them for the Button on
    // the same object. Without it the switch would have nothing to click.
    auto& hit = object.AddComponent<Image>();
    hit.SetColor(Color::Clear());
    object.AddComponent<Button>();
    auto& switcher = object.AddComponent<UISwitcher>();
    GameObject& on = Fill(object, "On");
    Picture(on, "Images/UI/button_green", 48.0f).SetRaycastTarget(false);
    Label(on, "Label", "UIOptions_on", {0.0f, 4.0f}, {200.0f, 90.0f}, 46.0f, CREAM, Text::Anchor::MiddleCenter, 3.0f);
    GameObject& off = Fill(object, "Off");
    Picture(off, "Images/UI/button_grey", 48.0f).SetRaycastTarget(false);
    Label(off, "Label", "UIOptions_off", {0.0f, 4.0f}, {200.0f, 90.0f}, 46.0f, CREAM, Text::Anchor::MiddleCenter, 3.0f);
    // The two faces fill the same rectangle, and the switcher tells them apart only by these two
    // fields.
    switcher._enabledVisual = on;
    switcher._disabledVisual = off;
    return switcher;
}

// The key serves twice: as the localization key of the label and as the name of the node in the
// grid.
struct LanguageChoice {
    int32_t language;
    const char* key;
};

// The order here is the order in the grid, row by row with three to a row. Some key endings differ
// from the usual language codes (gr, sp, pr), so a key can't be derived from a code.
constexpr LanguageChoice LANGUAGES[] = {
    {SystemLanguage::ENGLISH, "Language_en"}, {SystemLanguage::FRENCH, "Language_fr"},
    {SystemLanguage::GERMAN, "Language_gr"},  {SystemLanguage::ITALIAN, "Language_it"},
    {SystemLanguage::SPANISH, "Language_sp"}, {SystemLanguage::PORTUGUESE, "Language_pr"},
};

void BuildOptions(GameObject& root) {
    FillRoot(root);
    auto& options = root.AddComponent<UIOptions>();
    const Vector2 size{900.0f, 1120.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIOptions_title");
    AddClosePivot(panel, size);

    const float left = -size.x / 2.0f + 110.0f;
    // Builds one settings line and returns its switch for the caller to store. With left at -340
    // the icon ends at -292, the label runs from -270 to 90 and the switch from 140 to 380, so the
    // parts don't touch. The lambda captures locals by reference and must not outlive this
    // function.
    const auto row = [&](const char* name, const char* icon, const char* key, float y) -> UISwitcher& {
        GameObject& picture = Node(panel, std::string(name) + "Icon", CENTER, {left, y}, {96.0f, 96.0f});
        Picture(picture, icon).SetRaycastTarget(false);
        Label(panel, std::string(name) + "Label", key, {left + 250.0f, y}, {360.0f, 100.0f}, 52.0f, INK,
              Text::Anchor::MiddleLeft);
        return OnOffSwitch(panel, std::string(name) + "Switcher", {size.x / 2.0f - 190.0f, y});
    };
    options._musicSwitcher = row("Music", "Images/Icons/icon_music", "UIOptions_music", 320.0f);
    options._soundSwitcher = row("Sound", "Images/Icons/icon_sound", "UIOptions_sound", 180.0f);

    GameObject& divider = Node(panel, "Divider", CENTER, {0.0f, 90.0f}, {size.x - 180.0f, 24.0f});
    Picture(divider, "Images/SkillTree/link_bought_0", 16.0f).SetRaycastTarget(false);

    Label(panel, "LanguageLabel", "UIOptions_language", {0.0f, 20.0f}, {size.x - 160.0f, 90.0f}, 52.0f, INK);
    GameObject& grid = Node(panel, "Languages", CENTER, {0.0f, -170.0f}, {size.x - 120.0f, 260.0f});
    auto& group = grid.AddComponent<UISwitcherGroup>();
    const Vector2 cell{240.0f, 100.0f};
    for (std::size_t i = 0; i < std::size(LANGUAGES); ++i) {
        // The column index becomes -1, 0 or 1 steps of 262, which leaves 22 units between cells
        // 240 wide. Entry 4 lands at (0, -62), the middle of the lower row. There are only two
        // rows: a seventh entry would get the same place as entry 3, so a longer list needs a new
        // formula for y and a taller grid.
        const float x = (static_cast<float>(i % 3) - 1.0f) * 262.0f;
        const float y = i < 3 ? 62.0f : -62.0f;
        GameObject& object = Node(grid, LANGUAGES[i].key, CENTER, {x, y}, cell);
        auto& hit = object.AddComponent<Image>();
        hit.SetColor(Color::Clear());
        object.AddComponent<Button>();
        auto& switcher = object.AddComponent<UISwitcher>();
        // The language value sits on the same object as its switcher, so the choice can be read
        // from the switcher that was picked.
        object.AddComponent<UISwitcherLanguage>()._language = LANGUAGES[i].language;
        GameObject& on = Fill(object, "On");
        Picture(on, "Images/UI/button_gold", 48.0f).SetRaycastTarget(false);
        Label(on, "Label", LANGUAGES[i].key, {0.0f, 4.0f}, {220.0f, 90.0f}, 40.0f, CREAM, Text::Anchor::MiddleCenter,
              3.0f);
        GameObject& off = Fill(object, "Off");
        Picture(off, "Images/UI/button_grey", 48.0f).SetRaycastTarget(false);
        Label(off, "Label", LANGUAGES[i].key, {0.0f, 4.0f}, {220.0f, 90.0f}, 40.0f, CREAM, Text::Anchor::MiddleCenter,
              3.0f);
        switcher._enabledVisual = on;
        switcher._disabledVisual = off;
        // Listing the switchers in one group is what joins them into a single choice; one left out
        // would stand on its own.
        group._switcherGroup.emplace_back(switcher);
    }
    options._languageSwitcher = group;

    ButtonStyle ost;
    ost.sprite = "Images/UI/button_blue";
    ost.icon = "Images/Icons/icon_playlist";
    ost.labelKey = "UIOptions_soundtrack";
    MakeButton(panel, "SoundtrackButton", CENTER, {0.0f, -395.0f}, {560.0f, 130.0f}, ost,
               Bind(options, &UIOptions::OnOstButtonPress));
}

void BuildPlaylistTrack(GameObject& root) {
    const Vector2 size{740.0f, 100.0f};
    // A row doesn't fill its parent as the screens do. It hangs from the parent's top edge, and
    // because its pivot is its centre it is moved down by half its height, 50, to bring its own
    // top level with that edge.
    root.AddComponent<RectTransform>().Set(TOP, CENTER, {0.0f, -size.y / 2.0f}, size);
    auto& hit = root.AddComponent<Image>();
    hit.SetColor(Color::Clear());
    root.AddComponent<Button>();
    auto& switcher = root.AddComponent<UISwitcher>();
    auto& track = root.AddComponent<UIOstTrack>();

    // Builds one of the row's two looks and returns its text, since the track needs both texts to
    // write the same name into whichever look is shown.
    const auto face = [&](const char* name, const char* sprite, const char* icon, Color textColor) -> Text& {
        GameObject& visual = Fill(root, name);
        Picture(visual, sprite, 48.0f).SetRaycastTarget(false);
        // The icon ends at x = -284 and the label runs from -276 to 340, which keeps 8 units
        // between them and 30 to the row's right end at 370.
        GameObject& picture = Node(visual, "Icon", CENTER, {-size.x / 2.0f + 56.0f, 2.0f}, {60.0f, 60.0f});
        Picture(picture, icon).SetRaycastTarget(false);
        // From the icon to the row's right end: a long name and author are drawn smaller, never cut.
        Text& label = Label(visual, "Name", "", {32.0f, 4.0f}, {size.x - 124.0f, size.y * 0.8f}, 38.0f, textColor,
                            Text::Anchor::MiddleLeft, 3.0f);
        label.SetWrap(false);
        return label;
    };
    track._musicNameDisabledText = face("Disabled", "Images/UI/button_grey", "Images/Icons/icon_play", CREAM);
    track._musicNameEnabledText = face("Enabled", "Images/UI/button_green", "Images/Icons/icon_music", CREAM);
    // Label makes its object a direct child of the visual, so the parent of the text is the whole
    // face. Another node between them would make the switcher toggle only a part of it.
    switcher._disabledVisual = track._musicNameDisabledText->GetGameObject().GetParent();
    switcher._enabledVisual = track._musicNameEnabledText->GetGameObject().GetParent();
    track._switcherButton = switcher;
}

void BuildOst(GameObject& root) {
    FillRoot(root);
    auto& ost = root.AddComponent<UIOst>();
    const Vector2 size{900.0f, 1240.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIOst_title");
    AddClosePivot(panel, size);
    Label(panel, "Description", "UIOst_description", {0.0f, 420.0f}, {size.x - 160.0f, 100.0f}, 44.0f, INK);

    GameObject& viewport = Node(panel, "Viewport", CENTER, {0.0f, -90.0f}, {780.0f, 860.0f});
    // This faint image fills the viewport and still takes pointer hits, so a drag can also begin
    // in the gaps between rows.
    auto& catcher = viewport.AddComponent<Image>();
    catcher.SetColor({0.55f, 0.36f, 0.18f, 0.08f});
    // The mask clips rows that are scrolled beyond the viewport, so they don't show over the title
    // or the panel's edge.
    viewport.AddComponent<RectMask>();
    auto& scroll = viewport.AddComponent<UiScrollView>();
    // Anchor and pivot are both at the top, so the content grows downwards when it gets taller and
    // its first row stays in place.
    GameObject& content = Node(viewport, "Content", TOP, {0.0f, 0.0f}, {780.0f, 860.0f}, TOP);
    scroll._content = content.GetComponent<RectTransform>();

    auto& group = content.AddComponent<UISwitcherGroup>();
    // Allows the playlist to stand with no track selected, unlike the language group, where this
    // is left at its default.
    group._allowNoneSelection = true;
    ost._playlistScrollerContent = content;
    ost._scrollView = scroll;
    ost._marginY = 116.0f;
    ost._switcherGroup = group;
}

void BuildLoading(GameObject& root) {
    FillRoot(root);
    auto& loading = root.AddComponent<UILoading>();
    const Vector2 size{620.0f, 480.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "");
    GameObject& ring = Node(panel, "Ring", CENTER, {0.0f, 60.0f}, {190.0f, 190.0f});
    Picture(ring, "Images/SkillTree/node_available").SetRaycastTarget(false);
    // The gear is a node of its own inside the ring, and only the gear is handed over as the
    // spinner, so moving it leaves the ring and the text still.
    GameObject& spinner = Node(ring, "Spinner", CENTER, {0.0f, 0.0f}, {120.0f, 120.0f});
    Picture(spinner, "Images/Icons/icon_gear").SetRaycastTarget(false);
    Label(panel, "Text", "UILoading_text", {0.0f, -130.0f}, {size.x - 100.0f, 90.0f}, 52.0f, INK);
    loading._spinner = spinner;
}

void BuildContact(GameObject& root) {
    FillRoot(root);
    // This screen needs no behaviour beyond closing, so it uses the container type directly
    // instead of a class of its own.
    auto& contact = root.AddComponent<IUiPopupContainer>();
    const Vector2 size{900.0f, 1060.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIContact_title");
    AddClosePivot(panel, size);
    GameObject& mail = Node(panel, "MailIcon", CENTER, {0.0f, 280.0f}, {200.0f, 200.0f});
    Picture(mail, "Images/Icons/icon_mail").SetRaycastTarget(false);
    Text& description = Label(panel, "Description", "UIContact_description", {0.0f, 20.0f},
                              {size.x - 160.0f, 300.0f}, 44.0f, INK);
    // Fills the "email" entry used by the localized description. The component is fetched without
    // a check, which relies on Label having been given a key that isn't empty.
    description.GetGameObject().GetComponent<LocalizationComponent>()->_dataMap.push_back({"email", CONTACT_ADDRESS});
    Label(panel, "Thanks", "UIContact_thanks", {0.0f, -220.0f}, {size.x - 160.0f, 100.0f}, 42.0f,
          {0.42f, 0.55f, 0.22f, 1.0f});
    ButtonStyle ok;
    ok.icon = "Images/Icons/icon_check";
    ok.labelKey = "UIAlert_accept";
    MakeButton(panel, "OkButton", CENTER, {0.0f, -380.0f}, {400.0f, 130.0f}, ok,
               Bind(contact, &IUiPopupContainer::OnCloseButtonClick));
}

void BuildMainMenu(GameObject& root) {
    FillRoot(root);
    auto& menu = root.AddComponent<UiMainMenu>();
    GameObject& background = Fill(root, "Background");
    // The picture has to cover the whole canvas, so it may be stretched instead of leaving bare
    // strips at the sides.
    Picture(background, "Images/Backgrounds/forest_menu").SetPreserveAspect(false);

    const Vector2 titlePosition{0.0f, 640.0f};
    // The title moves during its animation and can't serve as its own target, so this small node
    // marks the place where it comes to rest.
    GameObject& pivot = Node(root, "TitlePivot", CENTER, titlePosition, {10.0f, 10.0f});
    GameObject& title = Node(root, "Title", CENTER, titlePosition, {900.0f, 360.0f});
    Picture(title, "Images/Backgrounds/title_plaque").SetRaycastTarget(false);
    Text& name = Label(title, "Name", "", {0.0f, 10.0f}, {800.0f, 220.0f}, 112.0f, CREAM, Text::Anchor::MiddleCenter,
                       7.0f);
    name.SetWrap(false);
    // The name is set directly and has no key, so it stays the same in each language.
    name.SetText("Bramblewick");
    auto& titleTweens = title.AddComponent<TweenComponent>();
    Tweener& drop = titleTweens.AddTweener("TitleAnimation");
    drop._positionProps._tween = true;
    drop._positionProps._tweenType = Ease::OutBounce;
    drop._positionProps._time = 1.1f;
    drop._positionProps._modifySource = true;
    // The drop starts above the screen. On the 1080x1920 canvas x = 540 is the middle, and at y =
    // 2300 the plaque, 180 to each side of its centre, is still wholly above the top edge. It
    // comes to rest at 960 + 640 = 1600. The scaling takes 0.8 against 1.1 for the fall, so the
    // title has its full size before it settles.
    drop._positionProps._sourcePos = {540.0f, 2300.0f, 0.0f};
    drop._positionProps._targetTransform = pivot;
    drop._scaleProps = {true, Ease::OutBack, 0.8f, true, 0.7f, 1.0f};

    GameObject& buttons = Node(root, "Buttons", CENTER, {0.0f, -330.0f}, {700.0f, 900.0f});
    ButtonStyle start;
    start.icon = "Images/Icons/icon_play";
    start.labelKey = "UIMainMenu_start";
    start.fontSize = 72.0f;
    MakeButton(buttons, "StartButton", CENTER, {0.0f, 300.0f}, {620.0f, 170.0f}, start,
               Bind(menu, &UiMainMenu::OnGameStartButtonClick));

    ButtonStyle account;
    account.sprite = "Images/UI/button_blue";
    account.icon = "Images/Icons/icon_user";
    account.labelKey = "UIMainMenu_sign_in";
    // The sign-in and account buttons share one rectangle and one handler and differ only in
    // label, so they are meant to be shown one at a time through these two fields. The style can
    // be changed and used again because MakeButton has already read it.
    menu._signIn = MakeButton(buttons, "SignInButton", CENTER, {0.0f, 120.0f}, {540.0f, 130.0f}, account,
                              Bind(menu, &UiMainMenu::OnPersistGameButtonClick))
                       .GetGameObject();
    account.labelKey = "UIMainMenu_account";
    menu._signOut = MakeButton(buttons, "AccountButton", CENTER, {0.0f, 120.0f}, {540.0f, 130.0f}, account,
                               Bind(menu, &UiMainMenu::OnPersistGameButtonClick))
                        .GetGameObject();

    ButtonStyle wood;
    wood.sprite = "Images/UI/button_gold";
    wood.icon = "Images/Icons/icon_gear";
    wood.labelKey = "UIMainMenu_options";
    // From here down the buttons are 150 apart and 130 high, which leaves gaps of 20. A new entry
    // needs its own step and moves those below it.
    MakeButton(buttons, "OptionsButton", CENTER, {0.0f, -30.0f}, {540.0f, 130.0f}, wood,
               Bind(menu, &UiMainMenu::OnOptionsButtonClick));
    wood.icon = "Images/Icons/icon_mail";
    wood.labelKey = "UIMainMenu_contact";
    MakeButton(buttons, "ContactButton", CENTER, {0.0f, -180.0f}, {540.0f, 130.0f}, wood,
               Bind(menu, &UiMainMenu::OnContactButtonClick));
    ButtonStyle exit;
    exit.sprite = "Images/UI/button_red";
    exit.icon = "Images/Icons/icon_exit";
    exit.labelKey = "UIMainMenu_exit";
    MakeButton(buttons, "ExitButton", CENTER, {0.0f, -330.0f}, {540.0f, 130.0f}, exit, Bind(menu, &UiMainMenu::OnExit));

    menu._title = title;
    menu._targetPivot = pivot;
}

}  // namespace

// The builders are local to their source file, so a template can be reached only through its path
// here. The paths are constants of the classes concerned, which keeps the registered name and the
// requested one the same. A playlist row has its own entry because it is made apart from the
// screen that lists it.
void RegisterUiTemplates(TemplateRegistry& registry) {
    registry.Register(UIPopup::PREFAB_PATH, BuildBasicPopup);
    registry.Register(UIAlert::PREFAB_PATH, BuildAlert);
    registry.Register(UIConfirm::PREFAB_PATH, BuildConfirm);
    registry.Register(UIOptions::PREFAB_PATH, BuildOptions);
    registry.Register(UIOptions::OST_PREFAB_PATH, BuildOst);
    registry.Register(UIOst::TRACK_PREFAB_PATH, BuildPlaylistTrack);
    registry.Register(UiUtils::LOADING_PREFAB, BuildLoading);
    registry.Register(UiMainMenu::CONTACT_PREFAB_PATH, BuildContact);
    registry.Register(UiMainMenu::PREFAB_PATH, BuildMainMenu);
}

}  // namespace bramblewick

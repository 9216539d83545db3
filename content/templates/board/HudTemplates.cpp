/*
 * Builds the game scene's HUD as objects under the canvas and ties its buttons and value texts to
 * one HudController. BuildHudLayout adds that controller first, because the button callbacks hold
 * its raw pointer, then creates the widgets and stores their addresses in its fields.
 * BuildCapacityStrip does the same for the row of slots below the band, which hangs on the canvas
 * itself. The GameCanvas is linked last, once the fields are filled. No live numbers are set here:
 * the value texts start empty.
 */
#include "content/templates/board/HudTemplates.h"
#include "base/MessageNames.h"

#include <cstdio>
#include <memory>
#include <string>

#include "board/ArenaCapacityElement.h"
#include "board/HudController.h"
#include "board/HudElement.h"
#include "board/UIArenaCapacity.h"
#include "board/UISCAnimationController.h"
#include "content/templates/board/OverlayTemplates.h"
#include "content/templates/ui/UiLayout.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "services/GameCanvas.h"
#include "services/sound/SoundComponent.h"

namespace bramblewick {

namespace {

namespace ul = ui_layout;
namespace ht = hud_templates;
namespace ot = overlay_templates;

// Positions with this anchor count from the top left corner of the band, so y grows more negative
// downwards: ROW_A lies at 1920 - 64 = 1856 on the screen.
constexpr Vector2 TOP_LEFT{0.0f, 1.0f};
constexpr float ROW_A = -64.0f;   // centre of the upper row, from the top of the band
// Derived from the shared screen position, so that the row moves with the constant others point
// at: 1760 - 1920 = -160.
constexpr float ROW_B = ht::SKILL_POINTS_BUTTON_Y - 1920.0f;  // centre of the lower row
constexpr float PILL_HEIGHT = 80.0f;
constexpr Color SOFT_CREAM{0.93f, 0.88f, 0.74f, 1.0f};

// For decoration: with raycasts off, a tap on an icon is left to the button face behind it.
Image& QuietPicture(GameObject& object, const std::string& path, float slice = 0.0f) {
    Image& image = ul::Picture(object, path, slice);
    image.SetRaycastTarget(false);
    return image;
}

// The text is written later through the HudElement on the same object. Wrapping is off so that a
// long number stays on one line. The position counts from the parent's centre.
HudElement& ValueText(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize,
                      Color color = ul::CREAM) {
    Text& text = ul::Label(parent, name, "", position, size, fontSize, color, Text::Anchor::MiddleCenter, 3.5f);
    text.SetWrap(false);
    auto& value = text.GetGameObject().AddComponent<HudElement>();
    value._valueText = &text;
    return value;
}

// A dark pill that is a button: an icon sticking out at its left, a value, and optionally a plus.
GameObject& PillButton(GameObject& hud, const std::string& name, Vector2 center, float width, const std::string& icon,
                       bool plus, std::function<void()> onClick) {
    GameObject& pill = ul::Node(hud, name, TOP_LEFT, center, {width, PILL_HEIGHT});
    Image& face = ul::Picture(pill, "Images/HUD/hud_pill", 38.0f);
    auto& button = pill.AddComponent<Button>();
    // The face is the one picture of the pill that still takes touches.
    button.SetTargetGraphic(&face);
    button.OnClick().AddListener(std::move(onClick));
    // The icon's centre is 18 units inside the left end and the icon is 96 wide, so it sticks out
    // by 30. For the gem pill (centre 790, width 250) it reaches x = 790 - 125 - 30 = 635, just
    // where the points pill ends (420 + 215).
    GameObject& iconObject = ul::Node(pill, "Icon", ul::CENTER, {-width / 2.0f + 18.0f, 2.0f}, {96.0f, 96.0f});
    QuietPicture(iconObject, icon);
    // This plus is only a picture and shares the pill's action. The skill point pill passes false
    // and adds a real button there, since its plus does something else.
    if (plus) {
        GameObject& plusObject = ul::Node(pill, "Plus", ul::CENTER, {width / 2.0f - 36.0f, 0.0f}, {58.0f, 58.0f});
        QuietPicture(plusObject, "Images/Icons/icon_plus");
    }
    return pill;
}

Button& RoundButton(GameObject& hud, const std::string& name, Vector2 position, const std::string& icon,
                    std::function<void()> onClick) {
    ul::ButtonStyle style;
    style.sprite = "Images/UI/button_round_green";
    style.slice = 0.0f;
    style.icon = icon;
    return ul::MakeButton(hud, name, TOP_LEFT, position, {104.0f, 104.0f}, style, std::move(onClick));
}

// Built once and shared by the slots' animators, hence the const result: a change to it would
// reach every slot.
std::shared_ptr<const AnimatorController> CapacityAnimator() {
    auto idle = std::make_shared<AnimationClip>("CapacityIdle", 0.5f, true);
    // Holds the scale at 1, the value the bounce ends on, so the change back to Idle shows no
    // jump.
    idle->AddTrack("", AnimatedProperty::Scale, {{0.0f, 1.0f}, {0.5f, 1.0f}});
    auto bounce = std::make_shared<AnimationClip>(ArenaCapacityElement::CAPACITY_REACHED_ANIMATION, 0.5f, false);
    bounce->AddTrack("", AnimatedProperty::Scale,
                     {{0.0f, 1.0f}, {0.12f, 1.45f}, {0.24f, 0.85f}, {0.36f, 1.12f}, {0.5f, 1.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", idle);
    controller->AddState(ArenaCapacityElement::CAPACITY_REACHED_ANIMATION, bounce);
    AnimatorTransition back;
    // The way back waits for the end of the bounce and needs no condition. No transition leads
    // into the bounce, so it has to be started by its state name.
    back.from = ArenaCapacityElement::CAPACITY_REACHED_ANIMATION;
    back.to = "Idle";
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    controller->AddTransition(back);
    controller->SetDefaultState("Idle");
    return controller;
}

UIArenaCapacity& BuildCapacityStrip(GameObject& canvas) {
    const float width = 1040.0f;
    // Anchored to the canvas's bottom edge, with y at the strip's middle: 1690 - 60 / 2 = 1660,
    // which leaves 10 units between the strip and the band.
    GameObject& strip = ul::Node(canvas, "ArenaCapacity", {0.5f, 0.0f},
                                 {0.0f, ht::CAPACITY_TOP - ht::CAPACITY_HEIGHT / 2.0f}, {width, ht::CAPACITY_HEIGHT});
    Image& back = QuietPicture(strip, "Images/HUD/hud_pill", 30.0f);
    back.SetPreserveAspect(false);
    back.SetAlpha(0.88f);
    auto& capacity = strip.AddComponent<UIArenaCapacity>();
    auto& sound = strip.AddComponent<SoundComponent>();
    // The sound answers a message, so the slots need no link to it. Its clip is looked up once,
    // here: without a SoundManager at this moment the component gets no clip.
    sound._playOnEvent = Messages::ON_CAPACITY_REACHED_PLAY_SOUND;
    sound._audioClip = ot::FindEffectClip("capacity_reached");

    const auto animator = CapacityAnimator();
    constexpr float SLOT = 44.0f;
    constexpr float STEP = 54.0f;
    // Counted from the strip's centre. Slot 0 sits at -520 + 40 = -480 and slot 15 at -480 + 15 *
    // 54 = 330. That slot ends at 352, clear of the value label, which starts at 440 - 70 = 370; a
    // wider step or more slots would run into it.
    const auto slotX = [&](int i) { return -width / 2.0f + 40.0f + static_cast<float>(i) * STEP; };
    // Faint sockets under every slot: the places a larger capacity will light up.
    GameObject& sockets = ul::Fill(strip, "Sockets");
    // The sockets are made before the first slot, so that they are drawn behind the slots.
    for (int i = 0; i < UIArenaCapacity::SLOT_COUNT; ++i) {
        GameObject& socket = ul::Node(sockets, "Socket", ul::CENTER, {slotX(i), 0.0f}, {SLOT * 0.6f, SLOT * 0.6f});
        QuietPicture(socket, "Images/Gameplay/capacity_slot_off").SetAlpha(0.35f);
    }
    for (int i = 0; i < UIArenaCapacity::SLOT_COUNT; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "CapacitySlot_%02d", i);
        const float x = slotX(i);
        GameObject& slot = ul::Node(strip, name, ul::CENTER, {x, 0.0f}, {SLOT, SLOT});
        auto& element = slot.AddComponent<ArenaCapacityElement>();
        GameObject& on = ul::Fill(slot, "On");
        QuietPicture(on, "Images/Gameplay/capacity_slot_on");
        GameObject& off = ul::Fill(slot, "Off");
        QuietPicture(off, "Images/Gameplay/capacity_slot_off");
        // On and Off fill the same area, so only one is meant to be active at a time; a slot
        // starts with the Off look.
        on.SetActive(false);
        auto& slotAnimator = slot.AddComponent<Animator>();
        slotAnimator.SetController(animator);
        element._active = &on;
        element._inactive = &off;
        element._animation = &slotAnimator;
        // The index follows the slot's place from left to right.
        capacity._arenaCapacityElements[static_cast<std::size_t>(i)] = &element;
    }
    Text& value = ul::Label(strip, "CapacityValue", "", {width / 2.0f - 80.0f, 0.0f}, {140.0f, 56.0f}, 40.0f, ul::CREAM,
                            Text::Anchor::MiddleCenter, 3.0f);
    value.SetWrap(false);
    capacity._valueText = &value;
    return capacity;
}

}  // namespace

// The HUD itself is not a template, since BuildHudLayout creates it directly; the registry only
// gets the overlays and the star.
void RegisterHudTemplates(TemplateRegistry& registry) { RegisterOverlayTemplates(registry); }

HudController& BuildHudLayout(GameObject& canvas) {
    // May be null: the HUD is then still built and returned, but no GameCanvas refers to it and no
    // UISCAnimationController is added.
    GameCanvas* gameCanvas = canvas.GetComponent<GameCanvas>();

    GameObject& hud = canvas.AddChild("HUD");
    auto& rect = hud.AddComponent<RectTransform>();
    // Stretched between the two top corners: a width delta of 0 makes the band as wide as the
    // canvas, while its height is fixed.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, ht::HUD_HEIGHT});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& controller = hud.AddComponent<HudController>();
    HudController* hudPtr = &controller;

    // The first child, so that the rest of the band is drawn over it.
    GameObject& bar = ul::Fill(hud, "HudBar");
    ul::Picture(bar, "Images/HUD/hud_bar", 64.0f).SetPreserveAspect(false);

    GameObject& badge = ul::Node(hud, "LevelBadge", TOP_LEFT, {96.0f, -92.0f}, {150.0f, 150.0f});
    QuietPicture(badge, "Images/HUD/level_badge");
    controller._levelGO = &ValueText(badge, "HudLevel", {0.0f, 2.0f}, {120.0f, 90.0f}, 66.0f);
    // Under the badge: the label's position is against the band's centre.
    ul::Label(hud, "LevelLabel", "UIHud_level", {96.0f - 540.0f, -188.0f + ht::HUD_HEIGHT / 2.0f}, {170.0f, 40.0f},
              32.0f, ul::CREAM, Text::Anchor::MiddleCenter, 3.0f);

    GameObject& points = PillButton(hud, "ButtonPoints", {420.0f, ROW_A}, 430.0f, "Images/Icons/icon_coin", true,
                                    [hudPtr] { hudPtr->OnPointsClick(); });
    controller._SCGO = &ValueText(points, "HudPoints", {0.0f, 2.0f}, {270.0f, 70.0f}, 50.0f);
    // Repeats the icon offset from PillButton, so that the stars land on the coin: -215 + 18 =
    // -197 from the pill's centre. Change the pill's width or the icon's place and this has to
    // follow.
    GameObject& target = ul::Node(points, "SCTargetPivot", ul::CENTER, {-430.0f / 2.0f + 18.0f, 2.0f}, {10.0f, 10.0f});
    controller._SCTargetPivot = &target;

    GameObject& perSecond = ul::Node(hud, "PointsPerSecondPill", TOP_LEFT, {420.0f, ROW_B}, {380.0f, 64.0f});
    QuietPicture(perSecond, "Images/HUD/hud_pill", 30.0f).SetAlpha(0.75f);
    controller._SCFrequencyGO = &ValueText(perSecond, "HudPointsPerSecond", {0.0f, 1.0f}, {350.0f, 60.0f}, 38.0f,
                                           SOFT_CREAM);

    GameObject& gems = PillButton(hud, "ButtonHC", {ht::SKILL_POINTS_BUTTON_X, ROW_A}, 250.0f,
                                  "Images/Icons/icon_gem", true, [hudPtr] { hudPtr->OnHCClick(); });
    controller._HCGO = &ValueText(gems, "HudHC", {-6.0f, 2.0f}, {136.0f, 70.0f}, 50.0f);

    GameObject& skillPoints = PillButton(hud, "ButtonSkillPoints", {ht::SKILL_POINTS_BUTTON_X, ROW_B}, 250.0f,
                                         "Images/Icons/icon_skill_point", false,
                                         [hudPtr] { hudPtr->OnSkillPointsClick(); });
    controller._skillPointsGO = &ValueText(skillPoints, "HudSkillPoints", {-6.0f, 2.0f}, {136.0f, 70.0f}, 50.0f);
    ul::ButtonStyle plusStyle;
    plusStyle.sprite = "Images/Icons/icon_plus";
    plusStyle.slice = 0.0f;
    // Lies over the right end of the pill, so a tap here adds skill points while a tap elsewhere
    // on the pill runs OnSkillPointsClick.
    ul::MakeButton(skillPoints, "ButtonAddSkillPoints", ul::CENTER, {250.0f / 2.0f - 36.0f, 0.0f}, {64.0f, 64.0f},
                   plusStyle, [hudPtr] { hudPtr->OnAddSkillPointsClick(); });

    RoundButton(hud, "ButtonOptions", {1008.0f, ROW_A}, "Images/Icons/icon_home",
                [hudPtr] { hudPtr->OnOptionsButtonPressed(); });
    Button& tree = RoundButton(hud, "ButtonSkillTree", {1008.0f, ROW_B}, "Images/Icons/icon_skill_tree",
                               [hudPtr] { hudPtr->OnSkillPointsClick(); });
    // Sits on the upper right rim: it spans 15 to 61 from the button's centre, and the button ends
    // at 52.
    GameObject& mark = ul::Node(tree.GetGameObject(), "SkillPointNotification", ul::CENTER, {38.0f, 38.0f},
                                {46.0f, 46.0f});
    QuietPicture(mark, "Images/HUD/notification");
    mark.SetActive(false);
    controller._skillPointNotificationIcon = &mark;

    controller._arenaCapacity = &BuildCapacityStrip(canvas);

    if (gameCanvas != nullptr) {
        gameCanvas->_HUD = &controller;
        gameCanvas->_scAnimationController = &canvas.AddComponent<UISCAnimationController>();
        // The HUD and the strip were added after the star layer and would cover it. Sibling order
        // only counts under the same parent, so a layer that hangs elsewhere is left alone.
        if (GameObject* stars = gameCanvas->_UISCIndicators.Get(); stars != nullptr && stars->GetParent() == &canvas) {
            stars->SetAsLastSibling();
        }
    }
    return controller;
}

}  // namespace bramblewick

#include "content/templates/board/OverlayTemplates.h"

#include "board/UIBoosterIndicator.h"
#include "board/UIOverlayPopup.h"
#include "board/UIPointsProgressBar.h"
#include "board/UIProgressBar.h"
#include "content/templates/ui/UiLayout.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundComponent.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/TweenComponent.h"

namespace bramblewick {

namespace overlay_templates {

// A linear search that returns the first clip of that name. A missing manager and an unknown name
// both give null, so a misspelt name shows up only as a missing sound. Empty entries in the
// manager's list are skipped.
AudioClipPtr FindEffectClip(const std::string& name) {
    const SoundManager* manager = ComponentSingleton<SoundManager>::Get();
    if (manager == nullptr) return nullptr;
    for (const AudioClipPtr& clip : manager->GetAudioClips()) {
        if (clip && clip->GetName() == name) return clip;
    }
    return nullptr;
}

}  // namespace overlay_templates

namespace {

namespace ul = ui_layout;
namespace ot = overlay_templates;

// Dark text on the cream bubble; a berry red on the pink bubble of a boosted production.
constexpr Color BOOST_RED{0.62f, 0.10f, 0.16f, 1.0f};
// The ring is a badge at the bottom right of the creature's tile, the points rise over its head.
constexpr Vector2 RING_AT{54.0f, -50.0f};
// A tile wide, so that the bubbles of neighbours producing at once do not overlap; a long
// amount ("778.839 M") is drawn smaller inside it.
constexpr Vector2 BUBBLE_SIZE{172.0f, 64.0f};

Image& QuietPicture(GameObject& object, const std::string& path, float slice = 0.0f) {
    Image& image = ul::Picture(object, path, slice);
    image.SetRaycastTarget(false);
    return image;
}

// The ring is uncovered clockwise from the top as the fill amount goes from 0 to 1: 0.25 shows the
// quarter from twelve to three o'clock. It starts at 0, so a new ring shows no progress.
Image& RadialFill(GameObject& object, const std::string& path) {
    Image& image = QuietPicture(object, path);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Radial360);
    image.SetFillOrigin(Image::RADIAL_ORIGIN_TOP);
    image.SetFillClockwise(true);
    image.SetFillAmount(0.0f);
    return image;
}

// Only the clip is set here and no event to play on, unlike the capacity strip's sound.
void AddSound(GameObject& object, const char* clipName) {
    auto& sound = object.AddComponent<SoundComponent>();
    sound._audioClip = ot::FindEffectClip(clipName);
}

// A pop that springs in and stays for the rest of its time; the overlay hides it at the end.
void AddPopTween(GameObject& popup, float seconds) {
    auto& tweens = popup.AddComponent<TweenComponent>();
    Tweener& show = tweens.AddTweener("Show");
    show._scaleProps._tween = true;
    show._scaleProps._tweenType = Ease::OutElastic;
    // The elastic ease gets close to its target early and then only trembles around it, so
    // stretching it over the whole display time gives both the spring and the stay. A longer time
    // also makes the spring slower.
    show._scaleProps._time = seconds;
    // Makes the tween start from the source scale below instead of the popup's present scale, so a
    // popup shown again springs from 0.25 each time.
    show._scaleProps._modifySource = true;
    show._scaleProps._sourceScale = 0.25f;
    show._scaleProps._targetScale = 1.0f;
    Tweener& hide = tweens.AddTweener("Hide");
    hide._scaleProps._tween = true;
    hide._scaleProps._tweenType = Ease::InBack;
    hide._scaleProps._time = 0.2f;
    hide._scaleProps._targetScale = 0.0f;
}

Text& BubbleText(GameObject& parent, const std::string& name, const std::string& bubble, Vector2 size, Color color) {
    GameObject& object = ul::Node(parent, name, ul::CENTER, {0.0f, 0.0f}, size);
    // A plain picture near its own size: a sliced one shows its seams while the pop-up springs.
    QuietPicture(object, bubble).SetPreserveAspect(false);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(33.0f);
    // Clear of the bubble's round ends; a long amount is drawn smaller rather than past them.
    text.SetPadding({18.0f, 4.0f});
    text.SetBestFit(33.0f * ul::MIN_FIT_SHARE, 1);
    text.SetColor(color);
    text.SetAlignment(Text::Anchor::MiddleCenter);
    text.SetWrap(false);
    text.SetRaycastTarget(false);
    return text;
}

void BuildProgressBar(GameObject& root) {
    // The root stands on the creature's centre (the view's pivot).
    root.AddComponent<RectTransform>().Set(ul::CENTER, ul::CENTER, {0.0f, 0.0f}, {176.0f, 176.0f});
    auto& overlay = root.AddComponent<UIPointsProgressBar>();
    AddSound(root, "points_gained");

    // Centred at (54, -50) with a size of 72, the ring covers x 18 to 90 and y -86 to -14,
    // measured from the creature's centre.
    GameObject& ring = ul::Node(root, "Ring", ul::CENTER, RING_AT, {ot::RING_SIZE, ot::RING_SIZE});
    auto& bar = ring.AddComponent<UIProgressBar>();
    // The parts are added from back to front: ring back, coin, fills, edges. Changing the order
    // changes what covers what.
    QuietPicture(ul::Fill(ring, "RingBack"), "Images/Overlays/progress_ring_back");
    GameObject& coin = ul::Node(ring, "Coin", ul::CENTER, {0.0f, 0.0f}, {ot::RING_SIZE * 0.5f, ot::RING_SIZE * 0.5f});
    QuietPicture(coin, "Images/Icons/icon_coin");
    bar._roundProgressBar = &RadialFill(ul::Fill(ring, "RingFill"), "Images/Overlays/progress_ring_fill");
    GameObject& redFill = ul::Fill(ring, "RingFillRed");
    bar._roundProgressBarRed = &RadialFill(redFill, "Images/Overlays/progress_ring_fill_red");
    // The red fill and the red edge below are the second look of the ring. They start hidden and
    // lie exactly over the normal ones, so a switch has to change fill and edge together.
    redFill.SetActive(false);
    GameObject& edge = ul::Fill(ring, "RingEdge");
    QuietPicture(edge, "Images/Overlays/progress_ring_edge");
    GameObject& edgeRed = ul::Fill(ring, "RingEdgeRed");
    QuietPicture(edgeRed, "Images/Overlays/progress_ring_edge_red");
    edgeRed.SetActive(false);
    bar._edge = &edge;
    bar._edgeRed = &edgeRed;

    GameObject& popup = ul::Node(root, "PointsPopup", ul::CENTER, {0.0f, 54.0f}, BUBBLE_SIZE);
    auto& content = popup.AddComponent<UIOverlayPopup>();
    AddPopTween(popup, 1.1f);
    overlay._pointsText = &BubbleText(popup, "PointsText", "Images/Overlays/points_bubble", BUBBLE_SIZE, ul::INK);
    Text& red = BubbleText(popup, "PointsRedText", "Images/Overlays/points_bubble_red", BUBBLE_SIZE, BOOST_RED);
    // The normal bubble stays active and the red one is hidden, so the popup starts with one
    // readable text.
    red.GetGameObject().SetActive(false);
    overlay._pointsRedText = &red;
    overlay._pointsAwardedContent = &content;
    overlay._progressBar = &bar;
}

void BuildBoosterIndicator(GameObject& root) {
    // The root stands on the creature's centre; the bubble's tail points down at the creature.
    root.AddComponent<RectTransform>().Set(ul::CENTER, ul::CENTER, {0.0f, 0.0f}, {176.0f, 176.0f});
    auto& indicator = root.AddComponent<UIBoosterIndicator>();
    AddSound(root, "booster_applied");

    GameObject& popup = ul::Node(root, "BoosterPopup", ul::CENTER, {0.0f, 34.0f}, {184.0f, 94.0f});
    auto& content = popup.AddComponent<UIOverlayPopup>();
    AddPopTween(popup, 1.6f);
    QuietPicture(ul::Fill(popup, "BoosterBubble"), "Images/Overlays/booster_bubble").SetPreserveAspect(false);
    GameObject& points = ul::Node(popup, "BoosterPointsIcon", ul::CENTER, {-56.0f, 8.0f}, {56.0f, 56.0f});
    QuietPicture(points, "Images/Overlays/booster_icon_points");
    // Takes the same place as the points icon, so only one of the two may be active at a time;
    // points is the one shown at first.
    GameObject& speed = ul::Node(popup, "BoosterSpeedIcon", ul::CENTER, {-56.0f, 8.0f}, {56.0f, 56.0f});
    QuietPicture(speed, "Images/Overlays/booster_icon_speed");
    speed.SetActive(false);
    Text& text = ul::Label(popup, "BoosterText", "", {24.0f, 10.0f}, {116.0f, 60.0f}, 36.0f, ul::INK,
                           Text::Anchor::MiddleCenter);
    text.SetWrap(false);
    indicator._boosterText = &text;
    indicator._boosterAwardedContent = &content;
    indicator._boosterPointsIndicator = &points;
    indicator._boosterSpeedIndicator = &speed;
}

void BuildStar(GameObject& root) {
    root.AddComponent<RectTransform>().Set(ul::CENTER, ul::CENTER, {0.0f, 0.0f}, {60.0f, 60.0f});
    QuietPicture(root, "Images/Gameplay/sc_star");
    auto& tweens = root.AddComponent<TweenComponent>();
    // The first entry: the flight, whose end the controller sets to the HUD's points counter.
    Tweener& flight = tweens.AddTweener("GoToSCTarget");
    flight._positionProps._tween = true;
    flight._positionProps._tweenType = Ease::InOutQuad;
    flight._positionProps._time = ot::STAR_FLIGHT_TIME;
    // Runs as long as the flight, so the star reaches its final size on arrival, shrinking from 60
    // * 1.2 = 72 to 60 * 0.6 = 36. The quadratic ease keeps it large for longer: halfway through
    // the time a quarter of the change is done, a scale of 1.05.
    flight._scaleProps._tween = true;
    flight._scaleProps._tweenType = Ease::InQuad;
    flight._scaleProps._time = ot::STAR_FLIGHT_TIME;
    flight._scaleProps._modifySource = true;
    flight._scaleProps._sourceScale = 1.2f;
    flight._scaleProps._targetScale = 0.6f;
}

}  // namespace

// The paths are the keys under which these builders are found, so code that asks for an overlay
// must use the same constants.
void RegisterOverlayTemplates(TemplateRegistry& registry) {
    registry.Register(ot::PROGRESS_BAR_PATH, BuildProgressBar);
    registry.Register(ot::BOOSTER_INDICATOR_PATH, BuildBoosterIndicator);
    registry.Register(ot::SC_REWARD_PATH, BuildStar);
}

}  // namespace bramblewick

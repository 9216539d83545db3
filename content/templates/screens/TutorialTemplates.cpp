#include "content/templates/screens/TutorialTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/ui/UiLayout.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "platform/engine/Texture.h"
#include "ui/popups/TweenComponent.h"
#include "ui/screens/tutorial/UITutorial.h"
#include "ui/screens/tutorial/UITutorialFocusMask.h"
#include "ui/screens/tutorial/UITutorialInputBlocker.h"
#include "ui/screens/tutorial/UITutorialSkipTutorial.h"
#include "ui/screens/tutorial/UITutorialSpeechBubble.h"
#include "ui/screens/tutorial/UITutorialStep.h"

namespace bramblewick {

using namespace ui_layout;
using namespace tutorial_templates;

namespace {

// The dark of the overlay around the spotlight: a warm, deep brown.
constexpr Color SHADE{0.07f, 0.05f, 0.03f, 0.70f};
// The soft golden ring just inside the spotlight's edge.
constexpr Color GLOW{1.0f, 0.86f, 0.46f, 1.0f};
constexpr Color HINT{0.62f, 0.16f, 0.30f, 1.0f};  // berry red
constexpr float SHADE_REACH = 4000.0f;            // how far the dark rectangles reach off the hole
constexpr Vector2 START_HOLE{2600.0f, 2600.0f};   // a hole wider than the screen: only the corners dim
constexpr Vector2 BOARD_HOLE{1040.0f, 1040.0f};
constexpr Vector2 CREATURE_HOLE{620.0f, 620.0f};  // one tile with its creature in the clear
constexpr Vector2 STORE_HOLE{320.0f, 450.0f};
constexpr Vector2 HUD_HOLE{340.0f, 190.0f};
constexpr Vector2 CONGRATULATIONS_HOLE{880.0f, 880.0f};
constexpr int SPOTLIGHT_PIXELS = 256;

// Calls a member of a component made in the same template.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

float SmoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

unsigned char Byte(float value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); }

// A square picture drawn from its distance to the centre (0 in the middle, 1 at the edge of the
// inscribed circle): colour and alpha.
template <class Shade>
SpritePtr RoundSprite(const std::string& name, Shade shade) {
    const int n = SPOTLIGHT_PIXELS;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(n * n * 4));
    std::size_t i = 0;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(n) * 2.0f - 1.0f;
            const Color c = shade(std::sqrt(u * u + v * v));
            rgba[i++] = Byte(c.r);
            rgba[i++] = Byte(c.g);
            rgba[i++] = Byte(c.b);
            rgba[i++] = Byte(c.a);
        }
    }
    return Sprite::Create(Texture::FromRgba(name, n, n, rgba.data()));
}

// The spotlight: clear in the middle, the overlay's dark reached exactly at the edge of the
// circle, so the rectangles around it join without a seam.
SpritePtr SpotlightSprite() {
    return RoundSprite("TutorialSpotlight", [](float r) {
        return Color{SHADE.r, SHADE.g, SHADE.b, SHADE.a * SmoothStep(0.64f, 0.97f, r)};
    });
}

// A soft golden ring just inside the spotlight's edge.
SpritePtr GlowSprite() {
    return RoundSprite("TutorialSpotlightGlow", [](float r) {
        const float d = (r - 0.66f) / 0.05f;
        return Color{GLOW.r, GLOW.g, GLOW.b, 0.6f * std::exp(-d * d)};
    });
}

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
    return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// An animator on the object with one clip played from the start.
Animator& AnimateWith(GameObject& object, const std::shared_ptr<AnimationClip>& clip) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(clip->GetName(), clip);
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

// A dark rectangle on one side of the hole, reaching far off it.
void ShadeSide(GameObject& hole, const std::string& name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
               Vector2 sizeDelta) {
    GameObject& side = hole.AddChild(name);
    auto& rect = side.AddComponent<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(sizeDelta);
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // The dark catches every press, so nothing but the tutorial is touched while it shows.
    side.AddComponent<Image>().SetColor(SHADE);
}

UITutorialFocusMask& FocusMask(GameObject& step, Vector2 targetSize) {
    GameObject& hole = Node(step, "FocusMask", CENTER, {0.0f, 0.0f}, START_HOLE);
    auto& picture = hole.AddComponent<Image>();
    picture.SetSprite(SpotlightSprite());
    // The hole lets presses through to what it shows.
    picture.SetRaycastTarget(false);
    GameObject& glow = Fill(hole, "Glow");
    auto& glowPicture = glow.AddComponent<Image>();
    glowPicture.SetSprite(GlowSprite());
    glowPicture.SetRaycastTarget(false);
    ShadeSide(hole, "ShadeTop", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {2.0f * SHADE_REACH, SHADE_REACH});
    ShadeSide(hole, "ShadeBottom", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}, {2.0f * SHADE_REACH, SHADE_REACH});
    ShadeSide(hole, "ShadeLeft", {0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.5f}, {SHADE_REACH, 0.0f});
    ShadeSide(hole, "ShadeRight", {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.5f}, {SHADE_REACH, 0.0f});
    auto& mask = hole.AddComponent<UITutorialFocusMask>();
    mask._mask = picture;
    mask._glow = glowPicture;
    mask._rectTransform = *hole.GetComponent<RectTransform>();
    mask._targetSize = targetSize;
    return mask;
}

GameObject& Step(GameObject& root, const std::string& kind) {
    GameObject& step = Fill(root, STEP_PREFIX + kind);
    // Each step waits, hidden, for its turn.
    step.SetActive(false);
    return step;
}

// Tovra, popping up beside a bubble.
GameObject& Guide(GameObject& parent, const std::string& name, const std::string& pose, Vector2 position, float size) {
    GameObject& guide = Node(parent, name, CENTER, position, {size, size});
    Picture(guide, "Images/UI/" + pose).SetRaycastTarget(false);
    Tweener& show = guide.AddComponent<TweenComponent>().AddTweener("Show");
    show._scaleProps = {true, Ease::OutBack, 0.35f, true, 0.6f, 1.0f};
    return guide;
}

struct BubbleLayout {
    Vector2 position;
    Vector2 size{760.0f, 300.0f};
    std::string textKey;
    std::string hintKey;  // optional second line
    bool nextButton = true;
};

UITutorialSpeechBubble& Bubble(GameObject& parent, const std::string& name, const BubbleLayout& layout, UITutorial& tutorial,
                               GameObject* guide) {
    // Pops up from its lower left corner, where the tail points to the guide.
    GameObject& bubble = Node(parent, name, CENTER, layout.position, layout.size);
    auto& rect = *bubble.GetComponent<RectTransform>();
    rect.SetPivot({0.12f, 0.0f});
    rect.SetAnchoredPosition({layout.position.x - layout.size.x * 0.38f, layout.position.y - layout.size.y * 0.5f});

    auto show = Clip(UITutorialSpeechBubble::SHOW_STATE, 0.34f, false);
    show->AddTrack("", AnimatedProperty::Scale, {{0.0f, 0.0f}, {0.22f, 1.08f}, {0.34f, 1.0f}});
    show->AddEvent(0.34f, UITutorialSpeechBubble::ANIMATION_FINISHED_EVENT);
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle", Clip("Idle", 0.1f, false));
    controller->AddState(UITutorialSpeechBubble::SHOW_STATE, show);
    controller->SetDefaultState("Idle");
    // Before the bubble, so enabling the animator never undoes a bubble shown at once.
    bubble.AddComponent<Animator>().SetController(controller);

    GameObject& face = Fill(bubble, "Face");
    Picture(face, "Images/UI/speech_bubble", 64.0f).SetRaycastTarget(false);
    // Over the bubble's outline, so the tail grows out of it.
    GameObject& tail = Node(bubble, "Tail", {0.0f, 0.0f}, {layout.size.x * 0.12f, -30.0f}, {86.0f, 86.0f});
    Picture(tail, "Images/UI/speech_tail").SetRaycastTarget(false);

    const float textHeight = layout.hintKey.empty() ? layout.size.y - 80.0f : layout.size.y - 170.0f;
    const float textY = layout.hintKey.empty() ? 0.0f : 55.0f;
    GameObject& textArea = Node(bubble, "TextArea", {0.5f, 0.5f}, {0.0f, 0.0f}, layout.size);
    Text& text = Label(textArea, "Text", layout.textKey, {0.0f, textY}, {layout.size.x - 110.0f, textHeight}, 44.0f, INK);
    text.SetRaycastTarget(false);
    if (!layout.hintKey.empty()) {
        Label(textArea, "Hint", layout.hintKey, {0.0f, -layout.size.y / 2.0f + 78.0f}, {layout.size.x - 110.0f, 100.0f}, 40.0f,
              HINT);
    }

    auto& speech = bubble.AddComponent<UITutorialSpeechBubble>();
    speech._hasTovra = guide != nullptr;
    if (guide != nullptr) speech._tovra = *guide;
    speech._hasNextButton = layout.nextButton;
    speech._startOnStart = false;
    if (layout.nextButton) {
        ButtonStyle next;
        next.labelKey = "UITutorial_next";
        next.fontSize = 46.0f;
        Button& button = MakeButton(bubble, NEXT_BUTTON, {1.0f, 0.0f}, {-150.0f, -14.0f}, {250.0f, 96.0f}, next,
                                    Bind(tutorial, &UITutorial::StartNextTutorialStep));
        speech._nextButton = button.GetGameObject();
    }
    return speech;
}

// A full-screen tap catcher, live once its bubble has appeared. Its bubble's Next button is what
// the player is shown; a tap anywhere else does the same, without a second hint saying so.
UITutorialInputBlocker& InputBlocker(GameObject& step, UITutorial& tutorial, Color color) {
    GameObject& object = Fill(step, INPUT_BLOCKER);
    object.AddComponent<Image>().SetColor(color);
    auto& blocker = object.AddComponent<UITutorialInputBlocker>();
    blocker._isInteractionEnabled = false;
    object.AddComponent<Button>().OnClick().AddListener(Bind(blocker, &UITutorialInputBlocker::StartNextTutorialStep));
    blocker._onClickSuccess.AddListener(Bind(tutorial, &UITutorial::StartNextTutorialStep));
    return blocker;
}

void EnableWhenShown(UITutorialSpeechBubble& bubble, UITutorialInputBlocker& blocker) {
    Ref<UITutorialInputBlocker> ref(blocker);
    bubble._onSpeechShown.AddListener([ref] {
        if (UITutorialInputBlocker* b = ref.Get()) b->EnableInteraction();
    });
}

// Bubbles of the focused steps: in the bottom band under the board, or over the middle of the
// screen; Tovra at their lower left.
constexpr Vector2 BOTTOM_BUBBLE{120.0f, -690.0f};
constexpr Vector2 BOTTOM_GUIDE{-395.0f, -790.0f};
constexpr float GUIDE_SIZE = 290.0f;

void BuildIntroduction(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "Introduction");
    UITutorialInputBlocker& blocker = InputBlocker(object, tutorial, SHADE);
    GameObject& tovra1 = Guide(object, "Tovra1", "guide_0", {-230.0f, -400.0f}, 560.0f);
    GameObject& tovra2 = Guide(object, "Tovra2", "guide_1", {-230.0f, -400.0f}, 560.0f);
    BubbleLayout first{{60.0f, 210.0f}, {880.0f, 400.0f}, "UITutorial_introduction_1", "", false};
    BubbleLayout second{{60.0f, 210.0f}, {880.0f, 400.0f}, "UITutorial_introduction_2", "", true};
    UITutorialSpeechBubble& bubble1 = Bubble(object, "SpeechBubble1", first, tutorial, nullptr);
    UITutorialSpeechBubble& bubble2 = Bubble(object, "SpeechBubble2", second, tutorial, nullptr);
    bubble1.GetGameObject().SetActive(false);
    bubble2.GetGameObject().SetActive(false);
    EnableWhenShown(bubble2, blocker);

    auto clip = std::make_shared<AnimationClip>("Introduction", 4.4f, false);
    clip->AddEvent(0.4f, "OnAnimationDisplaySpeechBubble1");
    clip->AddEvent(4.4f, "OnAnimationDisplaySpeechBubble2");
    AnimateWith(object, clip);

    auto& step = object.AddComponent<UITutorialStepIntroduction>();
    step._speechBubble1 = bubble1;
    step._speechBubble2 = bubble2;
    step._tovra1 = tovra1;
    step._tovra2 = tovra2;
    steps.emplace_back(step);
}

template <class StepKind>
StepKind& FocusedStep(GameObject& object, UITutorial& tutorial, Vector2 hole, const BubbleLayout& bubble, Vector2 guidePosition,
                      const std::string& pose, std::vector<Ref<UITutorialStep>>& steps) {
    UITutorialFocusMask& mask = FocusMask(object, hole);
    GameObject& guide = Guide(object, "Tovra", pose, guidePosition, GUIDE_SIZE);
    UITutorialSpeechBubble& speech = Bubble(object, "SpeechBubble", bubble, tutorial, &guide);
    auto& step = object.AddComponent<StepKind>();
    step._focusMask = mask;
    step._speech = speech;
    steps.emplace_back(step);
    return step;
}

void BuildProduce(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "Produce");
    BubbleLayout bubble{{120.0f, -680.0f}, {800.0f, 380.0f}, "UITutorial_produce", "UITutorial_produce_hint", false};
    auto& step = FocusedStep<UITutorialStepProduce>(object, tutorial, CREATURE_HOLE, bubble, BOTTOM_GUIDE, "guide_1", steps);
    step._onElementProduce.AddListener(Bind(tutorial, &UITutorial::StartNextTutorialStep));
    // The step moves it onto the tile of the creature the spotlight shows.
    step._creaturePivot = Node(object, "CreaturePivot", CENTER, {0.0f, 0.0f}, {10.0f, 10.0f});
}

void BuildBuy(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "Buy");
    BubbleLayout bubble{{120.0f, -250.0f}, {760.0f, 280.0f}, "UITutorial_buy", "", false};
    auto& step = FocusedStep<UITutorialStepBuy>(object, tutorial, STORE_HOLE, bubble, {-395.0f, -330.0f}, "guide_1", steps);
    // Rides on the hole, over the buy button of the store's first card.
    GameObject& hole = step._focusMask->GetGameObject();
    // The card's own buy button, a little larger: the same word, read on one line in every language.
    ButtonStyle buy;
    buy.labelKey = "UIStore_buy";
    buy.fontSize = 44.0f;
    Button& button = MakeButton(hole, BUY_BUTTON, CENTER, {0.0f, -158.0f}, {236.0f, 88.0f}, buy,
                                Bind(step, &UITutorialStepBuy::OnBuyButtonPressed));
    step._buyButton = button.GetGameObject();
}

void BuildMerge(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "Merge");
    BubbleLayout bubble{BOTTOM_BUBBLE, {780.0f, 300.0f}, "UITutorial_merge", "", false};
    auto& step = FocusedStep<UITutorialStepMerge>(object, tutorial, BOARD_HOLE, bubble, BOTTOM_GUIDE, "guide_1", steps);
    // The fingertip is the hand's pivot, so it lands on the creatures.
    GameObject& hand = Node(object, HAND, CENTER, {0.0f, 0.0f}, {190.0f, 190.0f}, {0.25f, 0.92f});
    Picture(hand, "Images/UI/hand").SetRaycastTarget(false);
    step._gameHand = hand;

    // Press, drag over (the tween of the step), let go, rest; again and again.
    auto clip = std::make_shared<AnimationClip>("TutorialMergeDrag", 2.6f, true);
    clip->AddTrack(HAND, AnimatedProperty::Alpha, {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.35f, 1.0f}, {1.6f, 0.0f}, {2.6f, 0.0f}});
    clip->AddTrack(HAND, AnimatedProperty::Scale, {{0.0f, 1.12f}, {0.2f, 0.92f}, {1.2f, 0.92f}, {1.4f, 1.12f}, {2.6f, 1.12f}});
    clip->AddEvent(0.0f, UITutorialStepMerge::DRAG_ANIMATION_EVENT);
    // Off until the focus has arrived.
    AnimateWith(object, clip).SetEnabled(false);
}

void BuildLevelUp(GameObject& root, std::vector<Ref<UITutorialStep>>& steps) {
    // Shown while the level-up screen is open; that screen's closing moves on.
    GameObject& object = Step(root, "LevelUp");
    steps.emplace_back(object.AddComponent<UITutorialStep>());
}

void BuildSkillPoint(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "SkillPoint");
    BubbleLayout bubble{{120.0f, 440.0f}, {760.0f, 300.0f}, "UITutorial_skill_point", "", true};
    FocusedStep<UITutorialStepSkillPoint>(object, tutorial, HUD_HOLE, bubble, {-395.0f, 330.0f}, "guide_0", steps);
}

void BuildCongratulations(GameObject& root, UITutorial& tutorial, std::vector<Ref<UITutorialStep>>& steps) {
    GameObject& object = Step(root, "Congratulations");
    UITutorialFocusMask& mask = FocusMask(object, CONGRATULATIONS_HOLE);
    UITutorialInputBlocker& blocker = InputBlocker(object, tutorial, Color::Clear());
    GameObject& guide = Guide(object, "Tovra", "guide_0", BOTTOM_GUIDE, GUIDE_SIZE);
    BubbleLayout layout{BOTTOM_BUBBLE, {780.0f, 340.0f}, "UITutorial_congratulations", "", true};
    UITutorialSpeechBubble& speech = Bubble(object, "SpeechBubble", layout, tutorial, &guide);
    EnableWhenShown(speech, blocker);
    auto& step = object.AddComponent<UITutorialStepCongratulations>();
    step._focusMask = mask;
    step._speech = speech;
    steps.emplace_back(step);
}

void BuildTutorial(GameObject& root) {
    FillRoot(root);
    auto& tutorial = root.AddComponent<UITutorial>();
    tutorial._skipTutorialPrefab = Prefab(SKIP_BUTTON_PREFAB_PATH);
    std::vector<Ref<UITutorialStep>> steps;
    BuildIntroduction(root, tutorial, steps);
    BuildProduce(root, tutorial, steps);
    BuildBuy(root, tutorial, steps);
    BuildMerge(root, tutorial, steps);
    BuildLevelUp(root, steps);
    BuildSkillPoint(root, tutorial, steps);
    BuildCongratulations(root, tutorial, steps);
    tutorial._tutorialSteps = std::move(steps);
}

void BuildSkipButton(GameObject& root) {
    FillRoot(root);
    auto& skip = root.AddComponent<UITutorialSkipTutorial>();
    ButtonStyle style;
    style.sprite = "Images/UI/button_grey";
    style.labelKey = "UITutorial_skip";
    style.fontSize = 40.0f;
    // Under the capacity strip at the left, clear of every step's bubble and guide.
    MakeButton(root, SKIP_BUTTON, CENTER, {-400.0f, 610.0f}, {240.0f, 84.0f}, style,
               Bind(skip, &UITutorialSkipTutorial::OnSkipTutorialButton));
}

}  // namespace

void RegisterTutorialTemplates(TemplateRegistry& registry) {
    registry.Register(UITutorial::PREFAB_PATH, BuildTutorial);
    registry.Register(SKIP_BUTTON_PREFAB_PATH, BuildSkipButton);
}

}  // namespace bramblewick

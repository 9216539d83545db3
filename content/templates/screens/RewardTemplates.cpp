#include "content/templates/screens/RewardTemplates.h"
#include "base/MessageNames.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/templates/ui/UiLayout.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorController.h"
#include "services/ComponentSingleton.h"
#include "services/sound/SoundComponent.h"
#include "services/sound/SoundManager.h"
#include "ui/popups/UIElementDynamic.h"
#include "ui/screens/rewards/UIGameOver.h"
#include "ui/screens/rewards/UILevelUp.h"
#include "ui/screens/rewards/UIOfflineEarnings.h"
#include "ui/screens/rewards/UIOfflineReward.h"
#include "ui/screens/rewards/UIReward.h"

namespace bramblewick {

using namespace ui_layout;

namespace {

constexpr const char* RAYS = "Images/UI/rays";
constexpr const char* STAR_ON = "Images/UI/star_on";
constexpr const char* STAR_OFF = "Images/UI/star_off";
// Pictures of the reward kinds, in the order of Reward::RewardType (the creature has its own).
constexpr const char* KIND_ICONS[] = {"Images/Icons/icon_coin", "Images/Icons/icon_skill_point",
                                     "Images/Icons/icon_gem"};

// The opening animation of the level-up and game-over screens, in seconds.
constexpr float OPENING_LENGTH = 1.0f;
constexpr float RAYS_TURN_SECONDS = 14.0f;
// A slot pops in a little after the one before it.
constexpr float SLOT_POP_START = 0.45f;
// Four slots start at 0.45, 0.55, 0.65 and 0.75 seconds and take 0.2 each, so the last one is done
// at 0.95, just inside the opening. A longer step or more slots would also need a longer
// OPENING_LENGTH.
constexpr float SLOT_POP_STEP = 0.1f;
// Distance between slot centres. Cards are 198 wide, which leaves 14 units between neighbours.
constexpr float SLOT_GAP = 212.0f;

constexpr Color WARM_TEXT{0.36f, 0.20f, 0.08f, 1.0f};

// A member of a component made in the same template, called once clicked.
template <class T, class Fn>
std::function<void()> Bind(T& component, Fn fn) {
    // The Ref lets the click find out whether the component still exists; when it's gone, the
    // click does nothing.
    Ref<T> ref(component);
    return [ref, fn] {
        if (T* c = ref.Get()) (c->*fn)();
    };
}

// The effect by the name the game plays it by, from the sound manager's clips; none without a
// manager (silent tests and tools).
AudioClipPtr Effect(const std::string& name) {
    // Looked up while the template is being built, so a sound manager that turns up later doesn't
    // fill in the clip.
    SoundManager* manager = ComponentSingleton<SoundManager>::Get();
    if (manager == nullptr) return nullptr;
    for (const AudioClipPtr& clip : manager->GetAudioClips()) {
        // Empty entries are skipped, and the first clip with the name wins.
        if (clip && clip->GetName() == name) return clip;
    }
    return nullptr;
}

// Returns the component so that the caller can choose what starts the sound: playing on start, or
// on a named event. The clip may be null when Effect finds none.
SoundComponent& AddSound(GameObject& object, const std::string& effect) {
    auto& sound = object.AddComponent<SoundComponent>();
    sound._audioClip = Effect(effect);
    return sound;
}

// Sunbeams that turn slowly behind what is celebrated.
GameObject& Rays(GameObject& parent, Vector2 position, float size) {
    GameObject& rays = Node(parent, "Rays", CENTER, position, {size, size});
    Picture(rays, RAYS).SetRaycastTarget(false);
    auto turn = std::make_shared<AnimationClip>("Turn", RAYS_TURN_SECONDS, true);
    // A full turn ends in the position it began in, so the loop shows no jump. 360 degrees in 14
    // seconds is about 26 degrees a second.
    turn->AddTrack("", AnimatedProperty::Rotation, {{0.0f, 0.0f}, {RAYS_TURN_SECONDS, -360.0f}});
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Turn", turn);
    // The rays have an animator of their own that changes only the rotation. The opening clip on
    // the root changes their scale, so the two run side by side without writing the same property.
    rays.AddComponent<Animator>().SetController(controller);
    return rays;
}

// The wooden ribbon with a title, on its own (the celebration stands above the panel).
GameObject& Ribbon(GameObject& parent, Vector2 position, const std::string& titleKey) {
    GameObject& ribbon = Node(parent, "Ribbon", CENTER, position, {860.0f, 200.0f});
    Picture(ribbon, "Images/UI/ribbon", 70.0f).SetRaycastTarget(false);
    // One line on the ribbon in every language: a longer title is drawn smaller, never wrapped.
    Label(ribbon, "Title", titleKey, {0.0f, 14.0f}, {700.0f, 150.0f}, 76.0f, CREAM, Text::Anchor::MiddleCenter, 5.0f)
        .SetWrap(false);
    return ribbon;
}

// A creature picture; `size` is the room it has.
UIElementDynamic& Creature(GameObject& parent, const std::string& name, Vector2 position, float size) {
    GameObject& holder = Node(parent, name, CENTER, position, {size, size});
    auto& element = holder.AddComponent<UIElementDynamic>();
    // The store pictures are 256 units; the level's own scale comes on top of the holder's.
    const float fit = size / 256.0f;
    GameObject& frame = Node(holder, "Frame", CENTER, {0.0f, 0.0f}, {256.0f, 256.0f});
    // Scales the 256-unit frame to the room given: 190 gives about 0.74, 430 about 1.68. The fit
    // sits on this middle node so that a scale set on the picture inside multiplies with it
    // instead of replacing it.
    frame.SetLocalScale({fit, fit, 1.0f});
    GameObject& picture = Node(frame, "Picture", CENTER, {0.0f, 0.0f}, {256.0f, 256.0f});
    // The egg is the picture it starts with, until the element is given another.
    Image& image = Picture(picture, UIElementDynamic::EGG_IMAGE_PATH);
    image.SetRaycastTarget(false);
    element._image = image;
    return element;
}

// The name is what animation tracks find the icon by, as with "StarOn" in the offline screen.
GameObject& Icon(GameObject& parent, const std::string& name, const std::string& path, Vector2 position, float size) {
    GameObject& icon = Node(parent, name, CENTER, position, {size, size});
    Picture(icon, path).SetRaycastTarget(false);
    return icon;
}

// The card a reward slot stands on: a picture window at the top, the amount below it.
constexpr Vector2 CARD_SIZE{198.0f, 264.0f};
constexpr float CARD_WINDOW_Y = 33.0f;
// Counted from the card's centre, as the window is. The card reaches from -132 to 132, and an
// amount label 56 high covers -108 to -52, inside its lower part.
constexpr float CARD_AMOUNT_Y = -80.0f;

GameObject& Card(GameObject& parent, Vector2 position) {
    GameObject& card = Node(parent, "Card", CENTER, position, CARD_SIZE);
    // Without this the picture would keep its own proportions instead of filling the whole card
    // size.
    Picture(card, "Images/UI/store_card").SetPreserveAspect(false);
    card.GetComponent<Image>()->SetRaycastTarget(false);
    return card;
}

// The parts of a reward view on `view`, laid out over a card at the view's centre: one picture
// per kind in the window and the amount below it.
UIReward& RewardParts(GameObject& view, float pictureSize) {
    auto& reward = view.AddComponent<UIReward>();
    static const char* const KIND_NAMES[] = {"Points", "SkillPoints", "HC", "Element"};
    const Vector2 picturePosition{0.0f, CARD_WINDOW_Y};
    for (int kind = 0; kind < Reward::Element; ++kind) {
        reward._gameObjects[static_cast<std::size_t>(kind)] =
            Icon(view, KIND_NAMES[kind], KIND_ICONS[kind], picturePosition, pictureSize);
    }
    GameObject& creature = Node(view, KIND_NAMES[Reward::Element], CENTER, picturePosition, {pictureSize, pictureSize});
    reward._gameObjects[Reward::Element] = creature;
    reward._elementReward = Creature(creature, "Creature", {0.0f, 0.0f}, pictureSize * 1.6f);
    // Inside the card's frame with a margin: a late-game amount ("x 22.389 ac") is drawn smaller
    // rather than against the frame.
    Text& amount = Label(view, "Amount", "", {0.0f, CARD_AMOUNT_Y}, {CARD_SIZE.x - 44.0f, 56.0f}, 31.0f, WARM_TEXT);
    amount.SetWrap(false);
    reward._text = amount;
    return reward;
}

// A pop: from nothing, past full size, back to it.
std::vector<Keyframe> Pop(float start, float duration, float overshoot = 1.18f) {
    // The key at time 0 holds the object at nothing until its start. Pop(0.2, 0.35, 1.25) stays at
    // 0 until 0.2, reaches 1.25 at 0.445 and settles at 1 at 0.55. The last key is at start +
    // duration, which must fit within the clip.
    return {{0.0f, 0.0f}, {start, 0.0f}, {start + duration * 0.7f, overshoot}, {start + duration, 1.0f}};
}

// Meant for stepped keys on the Active property: off until the given time, then on. With blended
// keys the value would creep up from 0 instead.
std::vector<Keyframe> AppearAt(float time) { return {{0.0f, 0.0f}, {time, 1.0f}}; }

// The state takes the clip's name. The animator goes on the root because the track names are paths
// that begin there.
void Animate(GameObject& root, const std::shared_ptr<AnimationClip>& opening) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(opening->GetName(), opening);
    root.AddComponent<Animator>().SetController(controller);
}

// Slot places for 1..4 rewards, centred in a row.
void RewardLayouts(GameObject& parent, float y, std::vector<ObjectList>& layouts) {
    GameObject& holder = Node(parent, "RewardLayouts", CENTER, {0.0f, 0.0f}, {10.0f, 10.0f});
    for (int count = 1; count <= static_cast<int>(UILevelUp::SLOT_COUNT); ++count) {
        GameObject& layout = Node(holder, "Layout" + std::to_string(count), CENTER, {0.0f, 0.0f}, {10.0f, 10.0f});
        ObjectList places;
        for (int i = 0; i < count; ++i) {
            // Centres the row on 0: one reward stands at 0, three at -212, 0 and 212, four at
            // -318, -106, 106 and 318.
            const float x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * SLOT_GAP;
            places.list.emplace_back(Node(layout, "Place" + std::to_string(i), CENTER, {x, y}, {10.0f, 10.0f}));
        }
        // Layouts are added in order of count, so the one for n rewards has index n - 1.
        layouts.push_back(std::move(places));
    }
}

// The creature, rays and ribbon stand on the root above the panel, while the merged pair, the
// rewards and the button belong to the panel. That split shows in the track names, where the
// latter begin with "Panel/".
void BuildLevelUp(GameObject& root) {
    FillRoot(root);
    auto& levelUp = root.AddComponent<UILevelUp>();
    AddSound(root, "level_up")._playOnStart = true;

    // The celebration: the new creature in turning sunbeams under the title ribbon.
    Rays(root, {0.0f, 400.0f}, 1000.0f);
    // Made after the rays, so the creature is drawn in front of them.
    levelUp._elementNew = Creature(root, "ElementNew", {0.0f, 400.0f}, 430.0f);
    Ribbon(root, {0.0f, 760.0f}, "UILevelUp_title");

    GameObject& panel = Panel(root, {0.0f, -390.0f}, {920.0f, 860.0f}, "");
    // The two creatures that were merged.
    levelUp._elementLeft = Creature(panel, "ElementLeft", {-150.0f, 270.0f}, 190.0f);
    Icon(panel, "Plus", "Images/Icons/icon_plus", {0.0f, 270.0f}, 80.0f);
    levelUp._elementRight = Creature(panel, "ElementRight", {150.0f, 270.0f}, 190.0f);
    Label(panel, "RewardsTitle", "UILevelUp_rewards", {0.0f, 120.0f}, {760.0f, 80.0f}, 54.0f, WARM_TEXT);

    // The layouts place the slots.
    const float slotY = -70.0f;
    for (std::size_t i = 0; i < UILevelUp::SLOT_COUNT; ++i) {
        // The slot is the reward view, with its collect sound.
        GameObject& slot = Node(panel, "Reward" + std::to_string(i), CENTER, {0.0f, slotY}, CARD_SIZE);
        Card(slot, {0.0f, 0.0f});
        // The card comes first and the reward parts second, so the picture and amount are drawn on
        // top of it.
        levelUp._rewards[i] = RewardParts(slot, 110.0f);
        AddSound(slot, "reward_collect");
    }
    // The places use the same height as the slots, so moving a slot to its place changes only x.
    RewardLayouts(panel, slotY, levelUp._rewardLayouts);

    ButtonStyle next;
    next.icon = "Images/Icons/icon_check";
    next.labelKey = "UILevelUp_continue";
    // Shown by the opening animation once it has ended.
    MakeButton(panel, "ButtonContinue", CENTER, {0.0f, -330.0f}, {460.0f, 130.0f}, next,
               Bind(levelUp, &UILevelUp::OnCloseButtonClick))
        .GetGameObject()
        .SetActive(false);

    // Plays once and doesn't loop, so its last values stay and the finished event isn't repeated.
    auto opening = std::make_shared<AnimationClip>("Open", OPENING_LENGTH, false);
    opening->AddTrack("Ribbon", AnimatedProperty::Scale, Pop(0.0f, 0.3f, 1.12f));
    opening->AddTrack("Rays", AnimatedProperty::Scale, {{0.0f, 0.2f}, {0.5f, 1.0f}});
    opening->AddTrack("ElementNew", AnimatedProperty::Scale, Pop(0.2f, 0.35f, 1.25f));
    opening->AddTrack("Panel/ElementLeft", AnimatedProperty::Scale, Pop(0.05f, 0.25f));
    opening->AddTrack("Panel/ElementRight", AnimatedProperty::Scale, Pop(0.1f, 0.25f));
    for (std::size_t i = 0; i < UILevelUp::SLOT_COUNT; ++i) {
        const float start = SLOT_POP_START + SLOT_POP_STEP * static_cast<float>(i);
        opening->AddTrack("Panel/Reward" + std::to_string(i), AnimatedProperty::Scale, Pop(start, 0.2f));
        // The sound falls 0.1 seconds into the pop, shortly before the peak at 0.14. The slot's
        // number is appended to the event name, so slot 2 sends the name ending in 2 at 0.75
        // seconds.
        opening->AddEvent(start + 0.1f, std::string(UILevelUp::PLAY_REWARD_SOUND_EVENT) + std::to_string(i));
    }
    opening->AddTrack("Panel/ButtonContinue", AnimatedProperty::Active, AppearAt(OPENING_LENGTH),
                      KeyInterpolation::Stepped);
    // Sent at the same moment as the button appears, so the player can't close the screen before
    // the opening is over.
    opening->AddEvent(OPENING_LENGTH, UILevelUp::ANIMATION_FINISHED_EVENT);
    Animate(root, opening);
}

void BuildGameOver(GameObject& root) {
    FillRoot(root);
    auto& gameOver = root.AddComponent<UIGameOver>();
    AddSound(root, "game_over")._playOnStart = true;

    Rays(root, {0.0f, 400.0f}, 1100.0f);
    gameOver._elementLeft = Creature(root, "ElementLeft", {-200.0f, 380.0f}, 400.0f);
    gameOver._elementRight = Creature(root, "ElementRight", {200.0f, 380.0f}, 400.0f);
    // The screen keeps the whole ribbon object, not just its text.
    gameOver._title = Ribbon(root, {0.0f, 760.0f}, "UIGameOver_title");

    GameObject& panel = Panel(root, {0.0f, -420.0f}, {900.0f, 640.0f}, "");
    Label(panel, "Description", "UIGameOver_description", {0.0f, 90.0f}, {740.0f, 300.0f}, 52.0f, WARM_TEXT);
    ButtonStyle next;
    next.icon = "Images/Icons/icon_play";
    next.labelKey = "UIGameOver_continue";
    // Starts hidden; the stepped track in the opening switches it on at one second.
    MakeButton(panel, "ButtonContinue", CENTER, {0.0f, -190.0f}, {520.0f, 130.0f}, next,
               Bind(gameOver, &UIGameOver::OnCloseButtonClick))
        .GetGameObject()
        .SetActive(false);

    auto opening = std::make_shared<AnimationClip>("Open", OPENING_LENGTH, false);
    opening->AddTrack("Ribbon", AnimatedProperty::Scale, Pop(0.0f, 0.3f, 1.12f));
    opening->AddTrack("Rays", AnimatedProperty::Scale, {{0.0f, 0.2f}, {0.6f, 1.0f}});
    opening->AddTrack("ElementLeft", AnimatedProperty::Scale, Pop(0.2f, 0.35f, 1.2f));
    // The right creature follows 0.15 seconds after the left and settles at 0.7. The description
    // is the last to pop, done at 0.8, before the button shows.
    opening->AddTrack("ElementRight", AnimatedProperty::Scale, Pop(0.35f, 0.35f, 1.2f));
    opening->AddTrack("Panel/Description", AnimatedProperty::Scale, Pop(0.5f, 0.3f, 1.05f));
    opening->AddTrack("Panel/ButtonContinue", AnimatedProperty::Active, AppearAt(OPENING_LENGTH),
                      KeyInterpolation::Stepped);
    opening->AddEvent(OPENING_LENGTH, UIGameOver::ANIMATION_FINISHED_EVENT);
    Animate(root, opening);
}

void BuildOfflineEarnings(GameObject& root) {
    FillRoot(root);
    auto& offline = root.AddComponent<UIOfflineEarnings>();
    // One star sound per revealed reward.
    AddSound(root, "reward_star")._playOnEvent = Messages::ON_START_REWARD_ANIMATION;

    const Vector2 size{920.0f, 900.0f};
    GameObject& panel = Panel(root, {0.0f, 0.0f}, size, "UIOfflineEarnings_title");
    GameObject& guide = Node(panel, "Guide", CENTER, {-320.0f, 290.0f}, {190.0f, 190.0f});
    Picture(guide, "Images/UI/guide_1").SetRaycastTarget(false);
    Label(panel, "RewardsTitle", "UIOfflineEarnings_rewards", {90.0f, 290.0f}, {600.0f, 130.0f}, 50.0f, WARM_TEXT);

    // A star per tier reached above the card of its reward.
    for (std::size_t i = 0; i < UIOfflineEarnings::SLOT_COUNT; ++i) {
        const float x = (static_cast<float>(i) - 1.5f) * SLOT_GAP;
        GameObject& slot = Node(panel, "Reward" + std::to_string(i), CENTER, {x, -10.0f}, {CARD_SIZE.x, 400.0f});
        auto& reward = slot.AddComponent<UIOfflineReward>();
        reward._starDisabled = Icon(slot, "StarOff", STAR_OFF, {0.0f, 135.0f}, 130.0f);
        reward._starEnabled = Icon(slot, "StarOn", STAR_ON, {0.0f, 135.0f}, 130.0f);
        Card(slot, {0.0f, -70.0f});
        GameObject& view = Node(slot, "RewardView", CENTER, {0.0f, -70.0f}, CARD_SIZE);
        reward._UiReward = RewardParts(view, 100.0f);

        auto reveal = std::make_shared<AnimationClip>(UIOfflineReward::REVEAL_STATE, 0.45f, false);
        reveal->AddTrack("StarOn", AnimatedProperty::Scale, Pop(0.0f, 0.3f, 1.35f));
        reveal->AddTrack("StarOn", AnimatedProperty::Rotation, {{0.0f, -40.0f}, {0.3f, 0.0f}});
        reveal->AddTrack("RewardView", AnimatedProperty::Scale, Pop(0.15f, 0.3f, 1.2f));
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Idle", nullptr);
        controller->AddState(UIOfflineReward::REVEAL_STATE, reveal);
        slot.AddComponent<Animator>().SetController(controller);
        offline._rewards[i] = reward;
    }

    ButtonStyle collect;
    collect.icon = "Images/Icons/icon_coin";
    collect.labelKey = "UIOfflineEarnings_collect";
    MakeButton(panel, "ButtonAccept", CENTER, {0.0f, -330.0f}, {480.0f, 130.0f}, collect,
               Bind(offline, &UIOfflineEarnings::OnCloseButtonClick));
}

}  // namespace

// The paths are the screens' own constants, so asking for a screen and registering it can't drift
// apart.
void RegisterRewardTemplates(TemplateRegistry& registry) {
    registry.Register(UILevelUp::PREFAB_PATH, BuildLevelUp);
    registry.Register(UIGameOver::PREFAB_PATH, BuildGameOver);
    registry.Register(UIOfflineEarnings::PREFAB_PATH, BuildOfflineEarnings);
}

}  // namespace bramblewick

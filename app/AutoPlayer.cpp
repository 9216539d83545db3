#include "app/AutoPlayer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <thread>

#include "board/ArenaDisplayer.h"
#include "board/ArenaTile.h"
#include "frame/FrameTemplates.h"
#include "frame/Game.h"
#include "core/CoreTicks.h"
#include "core/GameCore.h"
#include "core/MergeElementRuntime.h"
#include "core/MergeElementRuntimePool.h"
#include "core/MergeElementsController.h"
#include "core/SkillTreeRules.h"
#include "online/AuthenticatorManager.h"
#include "online/OnlineServices.h"
#include "online/signin/SignInController.h"
#include "online/signin/UITextField.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextInput.h"
#include "base/Singleton.h"
#include "platform/engine/Button.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/skilltree/UISkillTreeStore.h"
#include "ui/screens/tutorial/UITutorial.h"
#include "ui/screens/tutorial/UITutorialStep.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UiUtils.h"
#include "platform/engine/Time.h"

namespace bramblewick {
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr int SCENE_WAIT_FRAMES = 900;
// Game time between two decisions: long enough for a tap's animation to show, short enough to
// keep a board busy.
constexpr double DECISION_SECONDS = 0.25;
// Drags to bring a wanted node of the skill tree into view before giving up on it, and the game
// time before the tree is opened again after that.
constexpr int MAX_TREE_SCROLLS = 8;
constexpr double SKILL_TREE_REST_SECONDS = 60.0;
// An account flow waits on the backend in real time; past this it has hung.
constexpr std::chrono::seconds ACCOUNT_FLOW_LIMIT{90};
// Frames for a popup's opening or closing to play.
constexpr int SETTLE_FRAMES = 40;

GameCore* Core() { return WeakSingleton<GameCore>::Get(); }

bool IsCreature(const MergeElementRuntime& element) {
    return element.GetDescriptor()->_type == MergeElementDescriptor::Element;
}

bool IsBooster(const MergeElementRuntime& element) { return !IsCreature(element); }

// A perk the player could learn now: not yet learnt, paid for, its prerequisites learnt.
bool Learnable(const SkillPerk& perk, const SkillPointsController& skills) {
    return !skills.IsSkillTreeNodeUnlocked(perk._id) && perk._skillPointsCost <= skills.GetAmount() &&
           SkillTreeRules::HasUnlockedDependencies(perk, skills);
}

// An egg of level L stands for 2^L eggs of level 0: what one is worth per point spent, compared
// as logarithms so that the largest prices overflow nothing.
double EggValue(int level, const LInt& price) {
    const double priceLog = price._value == 0 ? 0.0 : std::log10(static_cast<double>(price._value)) + 3.0 * price._level;
    return level * std::log10(2.0) - priceLog;
}

// The egg worth buying with points now, or -1 to save up. Prices rise with every purchase of a
// level, so the cheap levels soon cost what far better eggs cost: the best egg per point is
// bought, or one worth at least half as much per point when that one is affordable now (it starts
// merging and producing at once), otherwise the points are saved for the best.
int EggToBuy(GameCore& core) {
    Store& store = core.GetStore();
    const LInt& points = core.GetSoftCurrencyController().GetAmount();
    int best = -1;
    double bestValue = 0.0;
    int affordable = -1;
    double affordableValue = 0.0;
    for (int level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        const MergeElementDescriptor* d = core.GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Element, level);
        if (d == nullptr || !store.IsElementPurchasableWithSC(*d)) continue;
        const LInt price = store.GetMergeElementCost(level);
        const double value = EggValue(level, price);
        if (best < 0 || value >= bestValue) {
            best = level;
            bestValue = value;
        }
        if (points >= price && (affordable < 0 || value >= affordableValue)) {
            affordable = level;
            affordableValue = value;
        }
    }
    if (affordable >= 0 && affordableValue >= bestValue - std::log10(2.0)) return affordable;
    return best >= 0 && points >= store.GetMergeElementCost(best) ? best : -1;
}

bool Hatched(const MergeElementRuntime& element) {
    const auto state = element.GetState();
    return state == MergeElementRuntime::Idle || state == MergeElementRuntime::Producing;
}

// One tile of the board as the player sees it.
struct Spot {
    ArenaTile* tile = nullptr;
    MergeElementRuntime* element = nullptr;
    Vector2 screen;
};

std::vector<Spot> BoardSpots(Engine& engine) {
    std::vector<Spot> spots;
    ArenaDisplayer* arena = engine.GetWorld().FindObjectOfType<ArenaDisplayer>();
    Camera* camera = engine.GetMainCamera();
    if (arena == nullptr || camera == nullptr) return spots;
    for (const Ref<ArenaTile>& ref : arena->GetTiles()) {
        ArenaTile* tile = ref.Get();
        if (tile == nullptr || tile->GetState() != ArenaTile::State::Active) continue;
        Spot spot;
        spot.tile = tile;
        if (MergeElementRuntimePool* pool = tile->GetElementPool()) spot.element = pool->_element.get();
        // A slot whose view is not there yet (being created) is not touched.
        if (spot.element != nullptr && tile->IsFree()) continue;
        const Vector3 screen = camera->WorldToScreenPoint(tile->GetPivotPosition());
        spot.screen = {screen.x, screen.y};
        spots.push_back(spot);
    }
    return spots;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, Options options) : _engine(engine), _options(std::move(options)) {
    // Never changed quietly: a speed that cannot be played as asked is an error of the caller.
    if (!(_options.speed >= MIN_SPEED && _options.speed <= MAX_SPEED)) {
        throw std::invalid_argument("the built-in player's speed must be from 0.01 to 600");
    }
    // A fast frame covers many game seconds: the engine takes the whole step (its stall limit
    // would cut it to a third of a second), and the core gets it in ticks of one real frame each,
    // so that the run produces what the same game time at speed 1 produces.
    _previousMaximumDeltaTime = _engine.GetTime().GetMaximumDeltaTime();
    _previousLongestCoreTick = Game::GetLongestCoreTick();
    SetSpeed(_options.speed);
    Game::SetLongestCoreTick(CoreTicks::FRAME_MS);
    std::stable_sort(_options.accountSteps.begin(), _options.accountSteps.end(),
                     [](const Options::AccountStep& a, const Options::AccountStep& b) { return a.atSeconds < b.atSeconds; });
}

void AutoPlayer::SetSpeed(double speed) {
    _options.speed = std::clamp(speed, MIN_SPEED, MAX_SPEED);
    _engine.GetTime().SetMaximumDeltaTime(static_cast<float>(_options.speed * FRAME));
}

AutoPlayer::~AutoPlayer() {
    _engine.GetTime().SetMaximumDeltaTime(_previousMaximumDeltaTime);
    Game::SetLongestCoreTick(_previousLongestCoreTick);
}

// ---- frames and input ----

void AutoPlayer::Frame(bool draw) { Step(_options.speed * FRAME, draw); }

// A finger's move takes the game time it takes a person however fast the run goes: a tap or a
// drag stepped in fast frames would cost many game seconds each, and a fast player would act a
// hundred times less often than a real one.
void AutoPlayer::InputFrame() { Step(std::min(_options.speed, 1.0) * FRAME, false); }

void AutoPlayer::Step(double seconds, bool draw) {
    _engine.StepFrame(static_cast<float>(seconds), draw || _options.drawEveryFrame);
    ++_frames;
    if (InScene(FrameScenes::GAME)) _boardSeconds += seconds;
    if (_options.betweenFrames) _options.betweenFrames();
}

void AutoPlayer::Frames(int count) {
    for (int i = 0; i < count && !_engine.IsQuitRequested(); ++i) Frame();
}

void AutoPlayer::Tap(Vector2 point) {
    Input& input = _engine.GetInput();
    input.InjectTouchDown(0, point);
    InputFrame();
    input.InjectTouchUp(0, point);
    InputFrame();
    ++_counts.taps;
}

void AutoPlayer::Drag(Vector2 from, Vector2 to) {
    Input& input = _engine.GetInput();
    input.InjectTouchDown(0, from);
    InputFrame();
    constexpr int STEPS = 6;
    for (int i = 1; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        input.InjectTouchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        InputFrame();
    }
    input.InjectTouchUp(0, to);
    InputFrame();
    ++_counts.drags;
}

bool AutoPlayer::WaitFor(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames && !condition() && !_engine.IsQuitRequested(); ++i) Frame();
    return condition();
}

bool AutoPlayer::InScene(const std::string& name) const { return _engine.GetScenes().GetActiveScene().name == name; }

GameObject* AutoPlayer::FindActive(const std::string& name) const {
    GameObject* found = nullptr;
    // The last active one in tree order: a popup opened later lies above the ones before it.
    for (Button* button : _engine.GetWorld().FindObjectsOfType<Button>()) {
        GameObject& object = button->GetGameObject();
        if (object.GetName() == name && button->IsInteractable()) found = &object;
    }
    if (found != nullptr) return found;
    GameObject* object = _engine.GetWorld().FindObject(name);
    return object != nullptr && !object->IsDestroyed() && object->ActiveInHierarchy() ? object : nullptr;
}

bool AutoPlayer::ScreenCentreOf(const std::string& name, Vector2& centre) const {
    GameObject* object = FindActive(name);
    if (object == nullptr) return false;
    if (auto* rect = object->GetComponent<RectTransform>()) {
        centre = rect->GetWorldRect().Center();
        return true;
    }
    Camera* camera = _engine.GetMainCamera();
    if (camera == nullptr) return false;
    const Vector3 screen = camera->WorldToScreenPoint(object->GetPosition());
    centre = {screen.x, screen.y};
    return true;
}

void AutoPlayer::Shot(const std::string& name) {
    if (_options.shotsFolder.empty()) return;
    Frame(true);
    std::error_code ec;
    std::filesystem::create_directories(_options.shotsFolder, ec);
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%03d-", _shotNumber++);
    const std::filesystem::path file = _options.shotsFolder / (prefix + name + ".png");
    if (_engine.SaveFrame(file) && onScreenshot) onScreenshot(file);
}

// "board-level-31-at-23h40": the level as the game shows it and the game time on the board.
std::string AutoPlayer::BoardShotName() const {
    const GameCore* core = Core();
    const int level = core != nullptr ? core->GetElementsController().GetPlayerLevel() + 1 : 0;
    const auto minutes = static_cast<long long>(_boardSeconds / 60.0);
    char name[64];
    std::snprintf(name, sizeof name, "board-level-%02d-at-%02lldh%02lld", level, minutes / 60, minutes % 60);
    return name;
}

void AutoPlayer::ShotOnce(const std::string& name) {
    if (std::find(_shotsTaken.begin(), _shotsTaken.end(), name) != _shotsTaken.end()) return;
    _shotsTaken.push_back(name);
    Shot(name);
}

// ---- into the board ----

bool AutoPlayer::ReachBoard() {
    if (!WaitFor([this] { return InScene(FrameScenes::STARTUP) || InScene(FrameScenes::MAIN_MENU) ||
                                 InScene(FrameScenes::GAME); },
                 SCENE_WAIT_FRAMES)) {
        _error = "the start-up screen never opened";
        return false;
    }
    if (InScene(FrameScenes::STARTUP)) {
        ShotOnce("loading");
        // Loading ends and the title appears; a tap on it opens the main menu.
        for (int attempt = 0; attempt < 60 && InScene(FrameScenes::STARTUP); ++attempt) {
            Frames(15);
            Vector2 title;
            if (ScreenCentreOf("Title", title)) Tap(title);
        }
        if (!WaitFor([this] { return !InScene(FrameScenes::STARTUP); }, SCENE_WAIT_FRAMES)) {
            _error = "the start-up screen never let the player in";
            return false;
        }
    }
    if (InScene(FrameScenes::MAIN_MENU)) {
        Frames(30);
        ShotOnce("main-menu");
        for (int attempt = 0; attempt < 20 && InScene(FrameScenes::MAIN_MENU); ++attempt) {
            Vector2 start;
            if (ScreenCentreOf("StartButton", start) || ScreenCentreOf("ButtonStart", start)) Tap(start);
            Frames(10);
        }
    }
    if (!WaitFor([this] { return InScene(FrameScenes::GAME); }, SCENE_WAIT_FRAMES)) {
        _error = "the main menu never opened the board";
        return false;
    }
    Frames(10);
    return true;
}

bool AutoPlayer::Run() {
    if (!ReachBoard()) return false;
    Play(_options.seconds);
    return true;
}

void AutoPlayer::Play(double gameSeconds) {
    const double end = _boardSeconds + gameSeconds;
    ShotOnce("board");
    _nextShot = _boardSeconds + _options.shotEvery;
    while (_boardSeconds < end && !_engine.IsQuitRequested()) {
        if (!InScene(FrameScenes::GAME)) {
            // Something left the board (the home button): come back.
            if (!ReachBoard()) return;
        }
        if (_options.shotEvery > 0.0 && _boardSeconds >= _nextShot) {
            Shot(BoardShotName());
            _nextShot += _options.shotEvery;
        }
        if (AccountStepDue()) {
            DoAccountStep(_options.accountSteps[_nextAccountStep++].kind);
            continue;
        }
        const double before = _boardSeconds;
        const bool acted = Act();
        // Let the game run between decisions. After a move, a person's short pause. With nothing to
        // do, the pauses double up to one frame of the run's speed: a fast run spends its frames on
        // play rather than on looking at a board that waits for points.
        _idleStreak = acted ? 0 : std::min(_idleStreak + 1, 30);
        const double fastFrame = _options.speed * FRAME;
        const double pause = acted ? DECISION_SECONDS
                                   : std::min(DECISION_SECONDS * std::ldexp(1.0, _idleStreak - 1),
                                              std::max(DECISION_SECONDS, fastFrame));
        while (_boardSeconds < before + pause && _boardSeconds < end && !_engine.IsQuitRequested()) {
            // Whole frames at speed 1; a fast frame is cut to what is left of the pause.
            Step(std::min(fastFrame, std::max(static_cast<double>(FRAME), before + pause - _boardSeconds)), false);
        }
    }
}

// ---- decisions ----

bool AutoPlayer::Act() {
    if (Core() == nullptr) return false;
    if (AnswerPopup()) return true;
    if (FollowTutorial()) return true;
    if (OpenGiftsAndEggs()) return true;
    if (MergePair()) return true;
    if (ApplyBooster()) return true;
    if (StartProducing()) return true;
    if (BuyElement()) return true;
    if (LearnSkill()) return true;
    if (MakeRoom()) return true;
    ++_idleDecisions;
    return false;
}

bool AutoPlayer::AnswerPopup() {
    if (!UIManager::Instance().IsAnyPopupDisplayed()) return false;
    UIPopup* top = UIManager::Instance().GetTopPopup();
    std::string name;
    if (top != nullptr) {
        auto* content = dynamic_cast<Component*>(top->GetContent());
        name = content != nullptr ? content->GetGameObject().GetName() : top->GetGameObject().GetName();
    }
    if (!name.empty() && !_options.shotsFolder.empty() &&
        std::find(_shotsTaken.begin(), _shotsTaken.end(), "popup-" + name) == _shotsTaken.end()) {
        // Once its opening has played.
        const double until = _boardSeconds + 1.5;
        while (_boardSeconds < until && !_engine.IsQuitRequested()) Frame();
        ShotOnce("popup-" + name);
        top = UIManager::Instance().GetTopPopup();
        if (top == nullptr) return true;
    }
    Vector2 point;
    // The skill tree, opened on purpose: learn what can be learnt (nodes in view only), then
    // close it.
    if (top != nullptr && dynamic_cast<UISkillTreeStore*>(top->GetContent()) != nullptr) {
        if (_wantSkillTree) {
            if (ScreenCentreOf("ButtonLearn", point)) {
                Tap(point);
                ++_counts.skills;
                return true;
            }
            Rect view{};
            bool haveView = false;
            if (GameObject* viewport = FindActive("TreeViewport")) {
                if (auto* rect = viewport->GetComponent<RectTransform>()) {
                    view = rect->GetWorldRect();
                    haveView = true;
                }
            }
            const SkillPointsController& skills = Core()->GetSkillPointsController();
            std::optional<Vector2> outOfView;
            for (const SkillPerk& perk : skills.GetSkillTree()._skillTreeDB) {
                if (!Learnable(perk, skills) || !ScreenCentreOf("SkillNode_" + std::to_string(perk._id), point)) continue;
                if (haveView && !view.Contains(point)) {
                    if (!outOfView) outOfView = point;
                    continue;
                }
                Tap(point);
                return true;
            }
            // A node it wants lies outside the view: drag the tree towards it, a view's height at
            // most, as a player scrolls.
            if (outOfView && haveView && _treeScrolls < MAX_TREE_SCROLLS) {
                ++_treeScrolls;
                const Vector2 centre = view.Center();
                const float reach = view.height * 0.4f;
                const float dy = std::clamp(centre.y - outOfView->y, -reach, reach);
                Drag({centre.x, centre.y - dy / 2.0f}, {centre.x, centre.y + dy / 2.0f});
                Frames(20);
                return true;
            }
            _wantSkillTree = false;
            // Nothing it could reach: not again for a while (it would open the tree every decision).
            _skillTreeRestUntil = _boardSeconds + SKILL_TREE_REST_SECONDS;
        }
        if (ScreenCentreOf("CloseButton", point)) {
            Tap(point);
            return true;
        }
    }
    // Accept, continue, collect; otherwise close.
    for (const char* button : {"AcceptButton", "ButtonContinue", "ButtonAccept", "CloseButton"}) {
        if (ScreenCentreOf(button, point)) {
            Tap(point);
            ++_counts.popupsAnswered;
            return true;
        }
    }
    // A screen without buttons closes with a tap on its background (the level-up screen lets it
    // only when its opening has ended): tap a corner.
    Tap({40.0f, 40.0f});
    ++_counts.popupsAnswered;
    return true;
}

bool AutoPlayer::FollowTutorial() {
    UITutorial* tutorial = _engine.GetWorld().FindObjectOfType<UITutorial>();
    if (tutorial == nullptr) return false;
    if (!_options.shotsFolder.empty() && tutorial->GetCurrentStep() != nullptr) {
        const std::string step = tutorial->GetCurrentStep()->GetGameObject().GetName();
        if (std::find(_shotsTaken.begin(), _shotsTaken.end(), step) == _shotsTaken.end()) {
            // Once the focus has moved in and the guide speaks.
            const double until = _boardSeconds + 3.5;
            while (_boardSeconds < until && _engine.GetWorld().FindObjectOfType<UITutorial>() != nullptr &&
                   !_engine.IsQuitRequested()) {
                Frame();
            }
            ShotOnce(step);
            return true;
        }
    }
    Vector2 point;
    for (const char* button : {"TutorialNextButton", "TutorialBuyButton"}) {
        if (ScreenCentreOf(button, point)) {
            Tap(point);
            return true;
        }
    }
    // The steps that wait for the player on the board are played on the board; the steps that
    // wait for a tap anywhere take it when nothing else is left to do.
    if (OpenGiftsAndEggs() || MergePair() || StartProducing()) return true;
    if (ScreenCentreOf("TutorialInputBlocker", point)) {
        Tap(point);
        return true;
    }
    if (FindActive("TutorialStep_SkillPoint") != nullptr) {
        if (ScreenCentreOf("ButtonSkillTree", point) || ScreenCentreOf("ButtonSkillPoints", point)) {
            Tap(point);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::OpenGiftsAndEggs() {
    for (const Spot& spot : BoardSpots(_engine)) {
        if (spot.element == nullptr) continue;
        const auto state = spot.element->GetState();
        if (state == MergeElementRuntime::Gift || state == MergeElementRuntime::Closed) {
            Tap(spot.screen);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::MergePair() {
    const std::vector<Spot> spots = BoardSpots(_engine);
    for (std::size_t i = 0; i < spots.size(); ++i) {
        MergeElementRuntime* a = spots[i].element;
        if (a == nullptr || !IsCreature(*a) || !Hatched(*a)) continue;
        for (std::size_t j = i + 1; j < spots.size(); ++j) {
            MergeElementRuntime* b = spots[j].element;
            if (b == nullptr || !IsCreature(*b) || !Hatched(*b)) continue;
            if (!MergeElementsController::IsMergeCandidate(a, b)) continue;
            // A producing creature cannot be picked up: drag the idle one, or stop one first.
            const Spot* source = &spots[i];
            const Spot* target = &spots[j];
            if (a->GetState() == MergeElementRuntime::Producing) std::swap(source, target);
            if (source->element->GetState() == MergeElementRuntime::Producing) {
                Tap(source->screen);
                return true;
            }
            Drag(source->screen, target->screen);
            ++_counts.merges;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::ApplyBooster() {
    const std::vector<Spot> spots = BoardSpots(_engine);
    for (const Spot& booster : spots) {
        if (booster.element == nullptr || !IsBooster(*booster.element) ||
            booster.element->GetState() != MergeElementRuntime::Idle) {
            continue;
        }
        const Spot* best = nullptr;
        for (const Spot& spot : spots) {
            if (spot.element == nullptr || !IsCreature(*spot.element) || !Hatched(*spot.element)) continue;
            if (!MergeElementsController::IsMergeCandidate(booster.element, spot.element)) continue;
            if (best == nullptr || spot.element->GetDescriptor()->_level > best->element->GetDescriptor()->_level) {
                best = &spot;
            }
        }
        if (best != nullptr) {
            Drag(booster.screen, best->screen);
            ++_counts.boosters;
            return true;
        }
    }
    return false;
}

bool AutoPlayer::StartProducing() {
    GameCore* core = Core();
    if (!core->GetArenaController().HasFreeCapacity()) return false;
    const std::vector<Spot> spots = BoardSpots(_engine);
    const Spot* best = nullptr;
    for (const Spot& spot : spots) {
        if (spot.element == nullptr || !IsCreature(*spot.element) ||
            spot.element->GetState() != MergeElementRuntime::Idle) {
            continue;
        }
        if (best == nullptr || spot.element->GetDescriptor()->_level > best->element->GetDescriptor()->_level) {
            best = &spot;
        }
    }
    if (best == nullptr) return false;
    Tap(best->screen);
    return true;
}

bool AutoPlayer::BuyElement() {
    GameCore* core = Core();
    if (!core->GetElementsController().HasEmptySlot()) return false;
    // The egg worth buying; its card is scrolled into view, then bought.
    const int target = EggToBuy(*core);
    if (target < 0) return false;
    int lowestVisible = 60;
    int highestVisible = -1;
    for (Button* button : _engine.GetWorld().FindObjectsOfType<Button>()) {
        GameObject& object = button->GetGameObject();
        GameObject* card = object.GetParent();
        while (card != nullptr && card->GetName().rfind("StoreCard_", 0) != 0) card = card->GetParent();
        auto* rect = object.GetComponent<RectTransform>();
        if (card == nullptr || rect == nullptr) continue;
        const Vector2 centre = rect->GetWorldRect().Center();
        if (centre.x < 20.0f || centre.x > 1060.0f) continue;  // scrolled half out of sight
        const int level = std::atoi(card->GetName().c_str() + 10);
        lowestVisible = std::min(lowestVisible, level);
        highestVisible = std::max(highestVisible, level);
        if (level == target && object.GetName() == "ButtonBuySC" && button->IsInteractable()) {
            Tap(centre);
            ++_counts.purchases;
            return true;
        }
    }
    if (highestVisible < 0) return false;
    // A card width or two at a time, towards the card wanted.
    if (target > highestVisible) {
        Drag({760.0f, 210.0f}, {400.0f, 210.0f});
    } else if (target < lowestVisible) {
        Drag({400.0f, 210.0f}, {760.0f, 210.0f});
    } else {
        return false;
    }
    return true;
}

bool AutoPlayer::LearnSkill() {
    GameCore* core = Core();
    const SkillPointsController& skills = core->GetSkillPointsController();
    if (skills.GetAmount() <= 0 || _boardSeconds < _skillTreeRestUntil) return false;
    for (const SkillPerk& perk : skills.GetSkillTree()._skillTreeDB) {
        if (!Learnable(perk, skills)) continue;
        Vector2 point;
        if (ScreenCentreOf("ButtonSkillTree", point) || ScreenCentreOf("ButtonSkillPoints", point)) {
            _wantSkillTree = true;
            _treeScrolls = 0;
            Tap(point);
            return true;
        }
    }
    return false;
}

bool AutoPlayer::MakeRoom() {
    // Only when the board is full and nothing else can be done: the lowest creature goes back to
    // the wild, so the store can sell again.
    GameCore* core = Core();
    if (core->GetElementsController().HasEmptySlot() || _idleDecisions < 8) return false;
    const std::vector<Spot> spots = BoardSpots(_engine);
    const Spot* lowest = nullptr;
    for (const Spot& spot : spots) {
        if (spot.element == nullptr || !IsCreature(*spot.element) ||
            spot.element->GetState() != MergeElementRuntime::Idle) {
            continue;
        }
        if (lowest == nullptr || spot.element->GetDescriptor()->_level < lowest->element->GetDescriptor()->_level) {
            lowest = &spot;
        }
    }
    if (lowest == nullptr) return false;
    _idleDecisions = 0;
    // Off the board, below the store strip's cards is the store: drop it beside the board, at
    // the screen's edge between the board and the HUD.
    Drag(lowest->screen, {1070.0f, 1650.0f});
    ++_counts.deletes;
    return true;
}


// ---- the account screen ----

bool AutoPlayer::AccountStepDue() const {
    if (_nextAccountStep >= _options.accountSteps.size()) return false;
    if (_boardSeconds < _options.accountSteps[_nextAccountStep].atSeconds) return false;
    // A player leaves the board between things, not in the middle of a popup or the tutorial.
    return !UIManager::Instance().IsAnyPopupDisplayed() && _engine.GetWorld().FindObjectOfType<UITutorial>() == nullptr;
}

void AutoPlayer::TapObject(GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* rect = object.GetComponent<RectTransform>()) Tap(rect->GetWorldRect().Center());
}

void AutoPlayer::TapIn(GameObject& root, const std::string& name) {
    if (GameObject* object = root.FindDescendant(name)) TapObject(*object);
}

// A tap on the field, the erase key for what it holds, then the text as the window delivers it.
void AutoPlayer::Type(UITextField& field, const std::string& text) {
    TapObject(field.GetGameObject());
    for (std::size_t i = field.GetText().size(); i > 0; --i) TextInput::PushBackspace();
    TextInput::Push(text);
    Frame();
}

// Frames until the account flow has ended and its loading popup gone, resting between them while
// the backend answers on its own threads.
bool AutoPlayer::WaitForAccountFlow() {
    const auto limit = std::chrono::steady_clock::now() + ACCOUNT_FLOW_LIMIT;
    const auto busy = [] {
        OnlineServices* online = OnlineServices::Get();
        if (online != nullptr && online->GetAuthenticatorManager().IsSyncing()) return true;
        const UIPopup* top = UIManager::Instance().GetTopPopup();
        return top != nullptr && top->GetPrefabContentName() == UiUtils::LOADING_PREFAB;
    };
    Frames(2);
    while (busy() && !_engine.IsQuitRequested()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Frames(SETTLE_FRAMES);
    return true;
}

SignInController* AutoPlayer::OpenAccountScreen() {
    // The home button saves and leads to the main menu; its account button opens the screen.
    Vector2 point;
    if (InScene(FrameScenes::GAME) && ScreenCentreOf("ButtonOptions", point)) Tap(point);
    if (!WaitFor([this] { return InScene(FrameScenes::MAIN_MENU); }, SCENE_WAIT_FRAMES)) return nullptr;
    Frames(SETTLE_FRAMES);
    if (ScreenCentreOf("AccountButton", point) || ScreenCentreOf("SignInButton", point)) Tap(point);
    SignInController* screen = nullptr;
    WaitFor([&screen] {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        screen = top != nullptr ? dynamic_cast<SignInController*>(top->GetContent()) : nullptr;
        return screen != nullptr;
    }, SCENE_WAIT_FRAMES);
    if (screen != nullptr) {
        Frames(SETTLE_FRAMES);
        ShotOnce("account-screen");
    }
    return screen;
}

namespace {

std::string ShownText(const Ref<Text>& line) {
    return line && line->GetGameObject().ActiveInHierarchy() ? line->GetText() : std::string();
}

}  // namespace

bool AutoPlayer::SignInOnScreen(SignInController& screen) {
    using State = SignInController::State;
    if (screen.GetState() == State::SignOut) return true;  // already signed in
    Type(*screen._singInLoginInputText, _options.accountEmail);
    Type(*screen._singInPasswordInputText, _options.accountPassword);
    TapIn(*screen._mainScreen, "SignInButton");
    if (!WaitForAccountFlow()) {
        _accountProblems.push_back("signing in never ended");
        return false;
    }
    if (screen.GetState() == State::SignOut) {
        ++_counts.signIns;
        return true;
    }
    // No account yet: the register page makes one with the same address and password.
    const std::string signInError = ShownText(screen._singInSignInErrorText);
    TapIn(*screen._mainScreen, "RegisterButton");
    Frames(2);
    if (screen.GetState() != State::Register) {
        _accountProblems.push_back("signing in failed (" + signInError + ") and the register page did not open");
        return false;
    }
    Type(*screen._registerLoginInputText, _options.accountEmail);
    Type(*screen._registerPasswordInputText, _options.accountPassword);
    Type(*screen._registerPasswordConfirmationInputText, _options.accountPassword);
    TapIn(*screen._registerScreen, "SignUpButton");
    if (!WaitForAccountFlow()) {
        _accountProblems.push_back("signing up never ended");
        return false;
    }
    if (screen.GetState() == State::SignOut) {
        ++_counts.signUps;
        return true;
    }
    _accountProblems.push_back("signing in failed (" + signInError + "), and signing up too (" +
                               ShownText(screen._registerErrorText) + ")");
    return false;
}

bool AutoPlayer::SignOutOnScreen(SignInController& screen) {
    using State = SignInController::State;
    if (screen.GetState() != State::SignOut) return true;  // nobody signed in
    TapIn(*screen._signOutScreen, "SignOutButton");
    if (!WaitForAccountFlow()) {
        _accountProblems.push_back("signing out never ended");
        return false;
    }
    if (screen.GetState() != State::SingIn) {
        _accountProblems.push_back("signing out left the screen on its signed-in page");
        return false;
    }
    ++_counts.signOuts;
    return true;
}

void AutoPlayer::DoAccountStep(Options::AccountStep::Kind kind) {
    SignInController* screen = OpenAccountScreen();
    if (screen == nullptr) {
        _accountProblems.push_back("the account screen never opened");
    } else {
        const bool signIn = kind == Options::AccountStep::Kind::SignIn;
        const bool done = signIn ? SignInOnScreen(*screen) : SignOutOnScreen(*screen);
        if (done) ShotOnce(signIn ? "account-signed-in" : "account-signed-out");
        // Close the screen (its close button; the loading popup has gone) and go back to the board.
        if (UIPopup* top = UIManager::Instance().GetTopPopup(); top != nullptr && top->GetContent() == screen) {
            TapIn(top->GetGameObject(), "CloseButton");
        }
        WaitFor([] { return !UIManager::Instance().IsAnyPopupDisplayed(); }, SCENE_WAIT_FRAMES);
    }
    // Answers an alert the flow may have left, then the menu's start button.
    for (int attempt = 0; attempt < 5 && UIManager::Instance().IsAnyPopupDisplayed(); ++attempt) AnswerPopup();
    if (!ReachBoard()) _accountProblems.push_back("the board did not open again after the account screen: " + _error);
}

}  // namespace bramblewick

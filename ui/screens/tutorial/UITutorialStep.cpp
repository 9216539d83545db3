/*
 * Drives the tutorial's steps, from aiming the focus mask to what each step does on the board.
 * StartTutorialStep hands the mask a callback, the first OnEnable lets the step pick its target
 * and starts the focus, and the callback then leads to OnFocusCompleted, which shows the speech.
 * The callback therefore has to be registered before the focus can complete. The produce and buy
 * steps act on the game through GameCore and Messenger, while the merge step keeps its own record
 * of hatched creatures to guide a pointing hand.
 */
#include "ui/screens/tutorial/UITutorialStep.h"
#include "base/MessageNames.h"

#include <algorithm>

#include "core/GameCore.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"
#include "ui/screens/tutorial/ITutorialArenaElement.h"
#include "ui/screens/stores/UICurrencyStore.h"
#include "ui/screens/tutorial/UITutorialFocusMask.h"
#include "ui/screens/tutorial/UITutorialSpeechBubble.h"

namespace bramblewick {
namespace {

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

// The result points into the canvas, so it is fetched anew for each use and not stored. Without a
// canvas it is null, which the pivot getters pass on.
const GameTutorialPivots* Pivots() {
    const GameCanvas* canvas = ComponentSingleton<GameCanvas>::Get();
    return canvas != nullptr ? &canvas->_tutorialPivots : nullptr;
}

// Clean-up may run when the handler is no longer registered, so a message without an entry is
// skipped and a ListenerException from the removal is swallowed.
void RemoveListenerIfPresent(const std::string& message, const Callback<>& handler) {
    if (!Messenger::HasEntry(message)) return;
    try {
        Messenger::RemoveListener(message, handler);
    } catch (const Messenger::ListenerException&) {
    }
}

// Every element view on the board that is shown.
std::vector<ITutorialArenaElement*> ArenaElements() {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr) return {};
    return engine->GetWorld().FindObjectsOfType<ITutorialArenaElement>();
}

}  // namespace

// Accepts null, destroyed and inactive objects, so callers can hand over whatever a Ref yields. A
// creature hidden through an inactive parent counts as absent too.
ITutorialArenaElement* TutorialArenaElementOf(GameObject* object) {
    if (object == nullptr || object->IsDestroyed() || !object->ActiveInHierarchy()) return nullptr;
    return object->GetComponent<ITutorialArenaElement>();
}

// ---- UITutorialStep ----

GameObject* UITutorialStep::GameplayCenterPivot() {
    const GameTutorialPivots* pivots = Pivots();
    return pivots != nullptr ? pivots->_gameplayCenterPivot.Get() : nullptr;
}

GameObject* UITutorialStep::HudSkillPointPivot() {
    const GameTutorialPivots* pivots = Pivots();
    return pivots != nullptr ? pivots->_hudSkillPointPivot.Get() : nullptr;
}

GameObject* UITutorialStep::StoreLeftPivot() {
    const GameTutorialPivots* pivots = Pivots();
    return pivots != nullptr ? pivots->_storeLeftPivot.Get() : nullptr;
}

GameCore* UITutorialStep::Core() {
    return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr;
}

void UITutorialStep::SetFocusTarget(GameObject* pivot) {
    if (UITutorialFocusMask* mask = _focusMask.Get()) mask->SetTargetPivot(pivot);
}

void UITutorialStep::StartTutorialStep() {
    UITutorialFocusMask* mask = _focusMask.Get();
    if (mask == nullptr) return;
    // The mask calls back later, so the lambda holds a Ref instead of a raw pointer and skips a
    // step that is gone by then. The call is virtual, so the merge and buy steps run their own
    // versions.
    Ref<UITutorialStep> self(*this);
    mask->SetOnFocusCompleted([self] {
        if (UITutorialStep* step = self.Get()) step->OnFocusCompleted();
    });
}

void UITutorialStep::OnEnable() {
    if (_activated) return;
    // Set before the hook runs, so hiding and showing the step again neither repeats its set-up,
    // such as buying an egg, nor restarts the focus.
    _activated = true;
    OnFirstActivation();
    if (UITutorialFocusMask* mask = _focusMask.Get()) mask->StartFocus();
}

void UITutorialStep::OnFocusCompleted() {
    if (UITutorialSpeechBubble* speech = _speech.Get()) speech->DisplaySpeech();
}

// ---- Introduction ----

void UITutorialStepIntroduction::OnFirstActivation() {
    SetShown(_tovra1, true);
    SetShown(_tovra2, false);
}

void UITutorialStepIntroduction::OnAnimationDisplaySpeechBubble1() {
    if (UITutorialSpeechBubble* bubble = _speechBubble1.Get()) bubble->DisplaySpeech();
}

// Replaces the first bubble and guide with the second. Each object is checked separately, so an
// unset one does not hold up the others.
void UITutorialStepIntroduction::OnAnimationDisplaySpeechBubble2() {
    if (UITutorialSpeechBubble* bubble = _speechBubble1.Get()) bubble->GetGameObject().SetActive(false);
    if (UITutorialSpeechBubble* bubble = _speechBubble2.Get()) bubble->DisplaySpeech();
    SetShown(_tovra1, false);
    SetShown(_tovra2, true);
}

void UITutorialStepIntroduction::OnAnimationEvent(const std::string& functionName) {
    if (functionName == "OnAnimationDisplaySpeechBubble1") {
        OnAnimationDisplaySpeechBubble1();
    } else if (functionName == "OnAnimationDisplaySpeechBubble2") {
        OnAnimationDisplaySpeechBubble2();
    }
}

// ---- Produce ----

void UITutorialStepProduce::OnFirstActivation() {
    std::shared_ptr<MergeElementRuntime> egg;
    if (GameCore* core = Core()) {
        // The starting points pay for the first egg, which hatches by itself on the board.
        egg = core->PurchaseElementWithSC(0);
        // A failed purchase is made good only on an empty board. With even one element present,
        // egg stays null and CreatureFocus looks for a creature that is already shown.
        if (egg == nullptr && core->GetElementsController().GetElementsCount() == 0) {
            // Without points or a free slot the egg cannot be bought; an empty board would leave
            // nothing to produce, so one is given.
            egg = core->GetElementsController().AddGameElement(MergeElementDescriptor::Element, 0);
        }
    }
    Messenger::AddListener(Messages::ON_TUTORIAL_ELEMENT_PRODUCING, Callback<>::Make<&UITutorialStepProduce::OnTutorialElementProducing>(this));
    // Records that a listener is registered; Unsubscribe does nothing unless this is set.
    _subscribed = true;
    SetFocusTarget(CreatureFocus(egg.get()));
}

// A view of the given element wins at once and ends the search; otherwise the first view with a
// level of zero or more is used. With views of levels -1, 2 and 3 and no match, the one of level 2
// is chosen.
GameObject* UITutorialStepProduce::CreatureFocus(const MergeElementRuntime* element) {
    GameObject* pivot = _creaturePivot.Get();
    if (pivot == nullptr) return GameplayCenterPivot();
    // The new egg's view; on a board that already had creatures (a tutorial begun again), the
    // first one that is shown.
    ITutorialArenaElement* found = nullptr;
    for (ITutorialArenaElement* view : ArenaElements()) {
        if (element != nullptr && view->ShowsTutorialElement(*element)) {
            found = view;
            break;
        }
        if (found == nullptr && view->GetTutorialElementLevel() >= 0) found = view;
    }
    if (found == nullptr) return GameplayCenterPivot();
    const Vector2 at = found->GetTutorialScreenPosition();
    // Only x and y come from the creature; the marker keeps its own depth. It is placed once and
    // does not follow the creature afterwards.
    pivot->SetPosition({at.x, at.y, pivot->GetPosition().z});
    return pivot;
}

void UITutorialStepProduce::OnTutorialElementProducing() {
    if (!_subscribed) return;
    // Unsubscribing before the event is raised means _onElementProduce fires at most once, even if
    // one of its listeners causes another producing message.
    Unsubscribe();
    _onElementProduce.Invoke();
}

void UITutorialStepProduce::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared before the removal, so StopTutorialStep followed by OnDestroy removes the listener
    // only once.
    _subscribed = false;
    RemoveListenerIfPresent(Messages::ON_TUTORIAL_ELEMENT_PRODUCING, Callback<>::Make<&UITutorialStepProduce::OnTutorialElementProducing>(this));
}

void UITutorialStepProduce::StopTutorialStep() { Unsubscribe(); }

void UITutorialStepProduce::OnDestroy() { Unsubscribe(); }

// ---- Merge ----

void UITutorialStepMerge::OnFirstActivation() {
    SetFocusTarget(GameplayCenterPivot());
    EnsureMergePair();
    NoteHatchedCreatures();
    RefreshArenaElements();
    SetShown(_gameHand, false);
}

void UITutorialStepMerge::OnFocusCompleted() {
    if (auto* animator = GetGameObject().GetComponent<Animator>()) animator->SetEnabled(true);
    UITutorialStep::OnFocusCompleted();
}

// Looks every frame so that _hatchOrder follows the real order of hatching. Checking only when the
// hand moves would record creatures hatched in between in whatever order the world search returns
// them.
void UITutorialStepMerge::Update() { NoteHatchedCreatures(); }

void UITutorialStepMerge::NoteHatchedCreatures() {
    // Entries that are gone or hidden are dropped first, so a creature that is hidden and later
    // shown again is appended as the newest.
    std::erase_if(_hatchOrder, [](const Ref<GameObject>& object) { return TutorialArenaElementOf(object.Get()) == nullptr; });
    for (ITutorialArenaElement* element : ArenaElements()) {
        if (!element->IsTutorialCreature()) continue;
        GameObject& object = element->GetTutorialObject();
        const bool known = std::any_of(_hatchOrder.begin(), _hatchOrder.end(),
                                       [&object](const Ref<GameObject>& seen) { return seen.Get() == &object; });
        if (!known) _hatchOrder.emplace_back(object);
    }
}

int32_t UITutorialStepMerge::EnsureMergePair() {
    GameCore* core = Core();
    if (core == nullptr) return 0;
    MergeElementsController& warehouse = core->GetElementsController();
    // Two creatures at the player level merge into a level-up, which moves the tutorial on.
    const int32_t level = std::max(warehouse.GetPlayerLevel(), 0);
    int32_t count = 0;
    // Counts the elements in the pool, not their views, so one that has not hatched yet still
    // counts and is not added twice.
    for (const auto& slot : warehouse.GetPool()) {
        const MergeElementRuntime* element = slot->_element.get();
        if (element != nullptr && element->GetDescriptor()->_type == MergeElementDescriptor::Element &&
            element->GetDescriptor()->_level == level) {
            ++count;
        }
    }
    int32_t added = 0;
    // With one matching creature and a free slot, count is 1 and added goes from 0 to 1; 1 + 1 is
    // no longer below 2, so 1 is returned. A full board ends the loop early, so the pair may still
    // be incomplete afterwards.
    for (; count + added < 2 && warehouse.HasEmptySlot(); ++added) {
        if (warehouse.AddGameElement(MergeElementDescriptor::Element, level) == nullptr) break;
    }
    return added;
}

void UITutorialStepMerge::RefreshArenaElements() {
    NoteHatchedCreatures();
    _arenaElement0 = nullptr;
    _arenaElement1 = nullptr;
    GameCore* core = Core();
    const int32_t playerLevel = core != nullptr ? core->GetElementsController().GetPlayerLevel() : -1;
    // The newest creature first; among pairs, the one whose merge raises the player level.
    int bestScore = -1;
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
    // without wrapping, and an empty list skips the loop.
    for (std::size_t i = _hatchOrder.size(); i-- > 0;) {
        const ITutorialArenaElement* newer = TutorialArenaElementOf(_hatchOrder[i].Get());
        if (newer == nullptr) continue;
        for (std::size_t j = i; j-- > 0;) {
            const ITutorialArenaElement* older = TutorialArenaElementOf(_hatchOrder[j].Get());
            if (older == nullptr || older->GetTutorialElementLevel() != newer->GetTutorialElementLevel()) continue;
            const int score = newer->GetTutorialElementLevel() == playerLevel ? 1 : 0;
            // The strict comparison keeps the newest pair among equals. With levels 1, 1, 0, 0 in
            // hatch order and player level 1, indexes 3 and 2 score 0 and are taken first, then 1
            // and 0 score 1 and replace them.
            if (score > bestScore) {
                bestScore = score;
                _arenaElement0 = _hatchOrder[i];
                _arenaElement1 = _hatchOrder[j];
            }
        }
    }
    if (!_arenaElement0 && !_hatchOrder.empty()) {
        // No pair (yet): point at the newest creature there is.
        for (std::size_t i = _hatchOrder.size(); i-- > 0;) {
            if (TutorialArenaElementOf(_hatchOrder[i].Get()) != nullptr) {
                // _arenaElement1 stays null here, which tells the drag animation that there is
                // nowhere to move to.
                _arenaElement0 = _hatchOrder[i];
                break;
            }
        }
    }
}

void UITutorialStepMerge::OnTutorialStartDragAnimation() {
    // Repeated each round, because creatures may have merged, hatched or disappeared since the
    // last one.
    EnsureMergePair();
    RefreshArenaElements();
    // The previous round's tween must stop before the hand is placed, or it would go on pulling
    // the hand towards the old target.
    CancelHandTween();
    GameObject* hand = _gameHand.Get();
    if (hand == nullptr) return;
    const ITutorialArenaElement* from = TutorialArenaElementOf(_arenaElement0.Get());
    if (from == nullptr) {
        // Nothing hatched yet: the hand waits for the next round.
        hand->SetActive(false);
        return;
    }
    hand->SetActive(true);
    const float z = hand->GetPosition().z;
    const Vector2 start = from->GetTutorialScreenPosition();
    hand->SetPosition({start.x, start.y, z});
    const ITutorialArenaElement* to = TutorialArenaElementOf(_arenaElement1.Get());
    // With a single creature the hand stays resting on it.
    if (to == nullptr) return;
    const Vector2 end = to->GetTutorialScreenPosition();
    if (TweenSystem* tweens = TweenSystem::TryCurrent()) {
        // The handle is kept so that the next round, StopTutorialStep or OnDestroy can cancel the
        // move. Delay and move take 0.2 + 1.0 = 1.2 together, so drag events closer together than
        // that cut the movement short.
        _animationHandle = tweens->MoveTo(*hand, {end.x, end.y, z}, HAND_MOVE_TIME)
                               .SetDelay(HAND_DELAY)
                               .SetEase(Ease::InOutQuad);
    } else {
        hand->SetPosition({end.x, end.y, z});
    }
}

void UITutorialStepMerge::CancelHandTween() {
    if (_animationHandle == NO_TWEEN) return;
    if (TweenSystem* tweens = TweenSystem::TryCurrent()) tweens->Cancel(_animationHandle);
    // Forgetting the handle makes a repeated cancel do nothing.
    _animationHandle = NO_TWEEN;
}

void UITutorialStepMerge::StopTutorialStep() { CancelHandTween(); }

void UITutorialStepMerge::OnDestroy() { CancelHandTween(); }

void UITutorialStepMerge::OnAnimationEvent(const std::string& functionName) {
    if (functionName == DRAG_ANIMATION_EVENT) OnTutorialStartDragAnimation();
}

// ---- Buy ----

void UITutorialStepBuy::OnFirstActivation() {
    SetFocusTarget(StoreLeftPivot());
    SetShown(_buyButton, false);
}

void UITutorialStepBuy::OnFocusCompleted() {
    // The button appears before the base class brings up the speech.
    SetShown(_buyButton, true);
    UITutorialStep::OnFocusCompleted();
}

void UITutorialStepBuy::OnBuyButtonPressed() {
    // One egg per press of the step, however fast the taps come.
    if (_pressed) return;
    // Not reset anywhere in the step, so later presses neither buy nor broadcast again.
    _pressed = true;
    if (GameCore* core = Core()) {
        // A purchase the points cannot pay leaves the merge step to add the missing creature.
        if (core->PurchaseElementWithSC(0) != nullptr) currency_store::PlayPurchaseSound();
    }
    // Sent whether or not the purchase succeeded, so a lack of points does not hold the player in
    // this step.
    Messenger::Broadcast(Messages::GO_TO_NEXT_TUTORIAL_STEP);
}

// ---- SkillPoint, Congratulations ----

void UITutorialStepSkillPoint::OnFirstActivation() { SetFocusTarget(HudSkillPointPivot()); }

// Supplies only the target; the focus and the speech that follows come from the base class.
void UITutorialStepCongratulations::OnFirstActivation() { SetFocusTarget(GameplayCenterPivot()); }

}  // namespace bramblewick

#pragma once
// The steps of the tutorial. A step is an object of the overlay, hidden until its turn. When it
// first becomes active it aims its focus mask (if any) at its place on the screen and starts the
// focus; once the focus has arrived the guide's speech bubble appears. Each kind knows its own
// place and, where it has one, its own ending; the others end through their next button or tap
// catcher, bound in the template.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/TweenSystem.h"

namespace bramblewick {

class MergeElementRuntime;

class GameObject;
class GameCore;
class ITutorialArenaElement;
class UITutorialFocusMask;
class UITutorialSpeechBubble;

class UITutorialStep : public Component {
public:
    // The message that moves the tutorial on.

    virtual void StartTutorialStep();
    virtual void StopTutorialStep() {}
    virtual void OnFocusCompleted();

    Ref<UITutorialFocusMask> _focusMask;
    Ref<UITutorialSpeechBubble> _speech;

protected:
    void OnEnable() override;
    // Once, when the step first becomes active, before the focus starts: aim the focus mask.
    virtual void OnFirstActivation() {}
    // The game canvas's pivots, or none outside the game scene.
    static GameObject* GameplayCenterPivot();
    static GameObject* HudSkillPointPivot();
    static GameObject* StoreLeftPivot();
    static GameCore* Core();
    void SetFocusTarget(GameObject* pivot);

private:
    bool _activated = false;
};

class UITutorialStepIntroduction : public UITutorialStep {
public:
    // Events of the step's own animation.
    void OnAnimationDisplaySpeechBubble1();
    void OnAnimationDisplaySpeechBubble2();

    Ref<UITutorialSpeechBubble> _speechBubble1;
    Ref<UITutorialSpeechBubble> _speechBubble2;
    Ref<GameObject> _tovra1;
    Ref<GameObject> _tovra2;

protected:
    void OnFirstActivation() override;
    void OnAnimationEvent(const std::string& functionName) override;
};

class UITutorialStepProduce : public UITutorialStep {
public:

    void StopTutorialStep() override;
    void OnTutorialElementProducing();

    Event<> _onElementProduce;
    // Set in the template: a marker on the canvas that the step puts on the creature's tile.
    Ref<GameObject> _creaturePivot;

protected:
    void OnFirstActivation() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    // Where the spotlight goes: the tile of the creature that produces, the board's centre
    // while no view of it can be found.
    GameObject* CreatureFocus(const MergeElementRuntime* element);
    bool _subscribed = false;
};

class UITutorialStepMerge : public UITutorialStep {
public:
    static constexpr float HAND_DELAY = 0.2f;
    static constexpr float HAND_MOVE_TIME = 1.0f;
    static constexpr const char* DRAG_ANIMATION_EVENT = "OnTutorialStartDragAnimation";

    void StopTutorialStep() override;
    // Starts the hand's animation once the board is in focus.
    void OnFocusCompleted() override;
    // Event of the step's own (looping) animation: the hand shows the drag once more.
    void OnTutorialStartDragAnimation();
    // Makes sure the board holds two creatures whose merge raises the player level, adding the
    // missing ones; returns how many were added.
    int32_t EnsureMergePair();
    // Picks the two views the hand points at: two hatched creatures of one level, the more
    // recently hatched one first (the older one may be producing, which cannot be dragged).
    // With fewer, what exists: one view, or none.
    void RefreshArenaElements();

    Ref<GameObject> _gameHand;
    Ref<GameObject> _arenaElement0;
    Ref<GameObject> _arenaElement1;
    TweenId _animationHandle = NO_TWEEN;

protected:
    void OnFirstActivation() override;
    void Update() override;
    void OnAnimationEvent(const std::string& functionName) override;
    void OnDestroy() override;

private:
    void NoteHatchedCreatures();
    void CancelHandTween();
    // Hatched creatures in the order they were first seen hatched.
    std::vector<Ref<GameObject>> _hatchOrder;
};

class UITutorialStepBuy : public UITutorialStep {
public:
    void OnBuyButtonPressed();
    void OnFocusCompleted() override;

    // Shown once the focus has arrived, so it cannot be pressed before the player sees it.
    Ref<GameObject> _buyButton;

protected:
    void OnFirstActivation() override;

private:
    bool _pressed = false;
};

class UITutorialStepSkillPoint : public UITutorialStep {
protected:
    void OnFirstActivation() override;
};

class UITutorialStepCongratulations : public UITutorialStep {
protected:
    void OnFirstActivation() override;
};

// The element view behind an object of the board, if it is one.
ITutorialArenaElement* TutorialArenaElementOf(GameObject* object);

}  // namespace bramblewick

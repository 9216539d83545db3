/*
 * Runs the tutorial steps one after another and holds back other systems meanwhile. Start disables
 * persistence and the free-element factory, grants the starting points, listens for the next-step
 * message and enters the first step. Each advance stops the current step, hides the others and
 * starts the next; running past the last one, or skipping, leads to FinishTutorial. The _started,
 * _subscribed and _finished flags let the finish and destroy paths both clean up without doing it
 * twice.
 */
#include "ui/screens/tutorial/UITutorial.h"
#include "base/MessageNames.h"

#include "core/GameCore.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "services/utils/Utils.h"
#include "services/sound/SoundManager.h"
#include "ui/screens/tutorial/UITutorialSkipTutorial.h"
#include "ui/screens/tutorial/UITutorialStep.h"

namespace bramblewick {
namespace {

// Null when the persistence system, its data or the UI part is absent. The pointer is borrowed
// from the save data, so it is used at once and not kept.
MiscUISaveData* Misc() {
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    AllGameSaveData* data = persistency != nullptr ? persistency->GetData() : nullptr;
    return data != nullptr ? data->_gameSpecificData._miscUISaveData.get() : nullptr;
}

GameCore* Core() { return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr; }

}  // namespace

bool UITutorial::HasFinishedTutorial() {
    const MiscUISaveData* misc = Misc();
    return misc != nullptr && misc->_hasFinishedTutorial;
}

// Null before the first step, when the index is -1, and after the last, when it equals the step
// count. The sign is tested before the cast, which would turn -1 into a huge index.
UITutorialStep* UITutorial::GetCurrentStep() const {
    if (_tutorialStep < 0 || static_cast<std::size_t>(_tutorialStep) >= _tutorialSteps.size()) return nullptr;
    return _tutorialSteps[static_cast<std::size_t>(_tutorialStep)].Get();
}

void UITutorial::Awake() {
    Ref<UITutorial> self(*this);
    if (auto* skip = Utils::SpawnIfDebug<UITutorialSkipTutorial>(_skipTutorialPrefab, GetGameObject())) {
        skip->SetOnSkipTutorialButtonPressed([self] {
            if (UITutorial* tutorial = self.Get()) tutorial->OnSkipTutorialButton();
        });
    }
}

void UITutorial::Start() {
    _started = true;
    // Saving is switched off before the starting points are added, so they are granted with
    // persistence already disabled.
    SetPausedSystems(true);
    if (GameCore* core = Core()) core->GetSoftCurrencyController().AddAmount(LInt(STARTING_POINTS, 0));
    Subscribe();
    if (SoundManager* sound = ComponentSingleton<SoundManager>::Get()) {
        sound->StopMusic();
        sound->GetMusicController().PlayTutorialMusic();
    }
    StartNextTutorialStep();
}

void UITutorial::SetPausedSystems(bool paused) {
    if (GamePersistencySystem* persistency = GamePersistencySystem::Get()) persistency->SetEnabled(!paused);
    if (GameCore* core = Core()) core->GetFactoryFreeMergeElements().SetEnabled(!paused);
}

// The flag keeps a second call from adding the listener again, which would advance two steps for
// one message.
void UITutorial::Subscribe() {
    if (_subscribed) return;
    Messenger::AddListener(Messages::GO_TO_NEXT_TUTORIAL_STEP, Callback<>::Make<&UITutorial::StartNextTutorialStep>(this));
    _subscribed = true;
}

void UITutorial::Unsubscribe() {
    if (!_subscribed) return;
    // Cleared before anything else, so the call from OnDestroy after a normal finish returns at
    // once.
    _subscribed = false;
    // The bus may have been cleared since (a scene reset); there is nothing left to remove then.
    if (!Messenger::HasEntry(Messages::GO_TO_NEXT_TUTORIAL_STEP)) return;
    try {
        Messenger::RemoveListener(Messages::GO_TO_NEXT_TUTORIAL_STEP,
                                  Callback<>::Make<&UITutorial::StartNextTutorialStep>(this));
    } catch (const Messenger::ListenerException&) {
    }
}

// With three steps the index goes from -1 through 0, 1 and 2, and the advance to 3 finishes the
// tutorial. The first call has no current step to stop.
void UITutorial::StartNextTutorialStep() {
    if (_finished) return;
    if (UITutorialStep* current = GetCurrentStep()) current->StopTutorialStep();
    ++_tutorialStep;
    if (static_cast<std::size_t>(_tutorialStep) >= _tutorialSteps.size()) {
        FinishTutorial();
        return;
    }
    UITutorialStep* next = GetCurrentStep();
    // Hides every other step, not just the previous one, since the template may have left several
    // active.
    for (const Ref<UITutorialStep>& step : _tutorialSteps) {
        if (UITutorialStep* s = step.Get(); s != nullptr && s != next) s->GetGameObject().SetActive(false);
    }
    if (next == nullptr) {
        // A step lost from the layout: go on with the next one rather than stall.
        StartNextTutorialStep();
        return;
    }
    next->GetGameObject().SetActive(true);
    next->StartTutorialStep();
}

void UITutorial::FinishTutorial() {
    if (_finished) return;
    // Set before the cleanup, so a repeated finish or a further advance does nothing, and
    // OnDestroy does not resume the systems again.
    _finished = true;
    // A broadcast later in this frame must not reach the overlay any more.
    Unsubscribe();
    SetPausedSystems(false);
    // The flag is written before Save, so that this save already records the tutorial as finished.
    if (MiscUISaveData* misc = Misc()) misc->_hasFinishedTutorial = true;
    if (GamePersistencySystem* persistency = GamePersistencySystem::Get()) persistency->Save();
    if (!GetGameObject().IsDestroyed()) GetEngine().Destroy(GetGameObject());
}

void UITutorial::OnDestroy() {
    Unsubscribe();
    // An overlay gone before its end (the scene was left) must not leave saving and the free
    // gifts off for the rest of the run.
    if (_started && !_finished) SetPausedSystems(false);
}

}  // namespace bramblewick

#pragma once
// The tutorial overlay, made by the HUD for a new player. While it runs nothing is saved, the
// free-gift factory is off and the tutorial music plays; it plays its steps in order, each one
// moved on by "GoToNextTutorialStep" (or a binding of its template), and after the last one it
// marks the tutorial finished in the save for good and goes away.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/utils/Prefab.h"

namespace bramblewick {

class UITutorialStep;

class UITutorial : public Component {
public:
    static constexpr const char* PREFAB_PATH = "Prefabs/UI/Tutorial/UITutorial";
    static constexpr uint64_t STARTING_POINTS = 200;

    // The finished flag of the current save; false while there is no save.
    static bool HasFinishedTutorial();

    // Also the handler of "GoToNextTutorialStep".
    void StartNextTutorialStep();
    void FinishTutorial();
    void OnSkipTutorialButton() { FinishTutorial(); }

    int32_t GetCurrentStepIndex() const { return _tutorialStep; }
    UITutorialStep* GetCurrentStep() const;
    bool IsFinished() const { return _finished; }

    std::vector<Ref<UITutorialStep>> _tutorialSteps;
    int32_t _tutorialStep = -1;
    Prefab _skipTutorialPrefab;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void SetPausedSystems(bool paused);

    bool _subscribed = false;
    bool _started = false;
    bool _finished = false;
};

}  // namespace bramblewick

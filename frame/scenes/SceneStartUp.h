#pragma once
// The title screen: finishes the loading bar while the services start, plays the title's
// animation once loading is complete, and goes to the main menu when the title is pressed.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class SceneStartUp : public Component {
public:
    static constexpr const char* TITLE_ANIMATION = "TitleAnimation";
    static constexpr double LOADING_HIDE_DELAY_SECONDS = 0.5;
    // The texts around a start-up error, and the English shown when no localization can be read.
    static constexpr const char* ERROR_KEY = "UIStartUp_error";
    static constexpr const char* ERROR_CLOSE_KEY = "UIStartUp_error_close";
    static constexpr const char* ENGLISH_ERROR = "The game could not start.";
    static constexpr const char* ENGLISH_ERROR_CLOSE = "Tap the title to close the game.";

    void OnLoadingCompleted();
    void OnTitleAnimationStartedDelayer();
    // Bound to the title's button.
    void OnTitlePress();

    Ref<GameObject> _title;  // carries the title's tween component
    Ref<GameObject> _loadingText;
    Ref<GameObject> _loadingBar;
    Ref<GameObject> _loadingBarBackground;
    // Shown instead of the loading bar when the game could not start; and once loading is done,
    // the invitation to tap the title.
    Ref<GameObject> _errorText;
    Ref<GameObject> _tapText;

    bool IsShowingStartupError() const { return _showingError; }
    uint64_t GetDelayedCallId() const { return _delayedCallId; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowStartupError();
    void ShowLoadingProgress();
    void PlayTitleAnimation();

    float _loadingBarOriginWidth = 0.0f;
    uint64_t _delayedCallId = 0;
    bool _listening = false;
    bool _showingError = false;
};

}  // namespace bramblewick

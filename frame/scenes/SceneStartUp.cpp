#include "frame/scenes/SceneStartUp.h"
#include "base/MessageNames.h"

#include "services/LoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/Messenger.h"
#include "services/ComponentSingleton.h"
#include "frame/Game.h"
#include "frame/scenes/GameSceneManager.h"
#include "data/localization/LocalizationDB.h"

#include "ui/popups/TweenComponent.h"

namespace bramblewick {
namespace {

void SetLocalizedText(const Ref<GameObject>& object, const char* key) {
    const LocalizationDB* localization = Singleton<LocalizationDB>::Get();
    if (object.Get() == nullptr || localization == nullptr) return;
    if (auto* text = object->GetComponent<Text>()) text->SetText(localization->GetLocalization(key));
}

}  // namespace

void SceneStartUp::Awake() {
    // The screen is drawn once before its first Start: show the bar where loading stands already.
    if (GameObject* bar = _loadingBar.Get()) {
        if (auto* rect = bar->GetComponent<RectTransform>()) _loadingBarOriginWidth = rect->GetWidth();
    }
    ShowLoadingProgress();
}

void SceneStartUp::ShowLoadingProgress() {
    GameObject* bar = _loadingBar.Get();
    if (bar == nullptr || !bar->ActiveSelf()) return;
    const LoadingController* loading = LoadingController::Get();
    // Before the game systems exist the loader's half is what has been done.
    const float progress = loading != nullptr ? loading->GetLoadingProgressNormalized() * 0.5f + 0.5f : 0.5f;
    if (auto* rect = bar->GetComponent<RectTransform>()) rect->SetWidth(_loadingBarOriginWidth * progress);
}

void SceneStartUp::Start() {
    SetLocalizedText(_loadingText, "UIStartUp_loading");
    SetLocalizedText(_tapText, "UIStartUp_tap_to_start");

    Messenger::AddListener(Messages::ON_LOAD_COMPLETE, Callback<>::Make<&SceneStartUp::OnLoadingCompleted>(this));
    _listening = true;
    if (const LoadingController* loading = LoadingController::Get(); loading != nullptr && loading->IsLoaded()) {
        OnLoadingCompleted();
    }
}

void SceneStartUp::Update() {
    if (!_showingError && Game::HasStartupError()) ShowStartupError();
    ShowLoadingProgress();
}

void SceneStartUp::OnDestroy() {
    if (_listening) {
        _listening = false;
        Messenger::RemoveListener(Messages::ON_LOAD_COMPLETE,
                                  Callback<>::Make<&SceneStartUp::OnLoadingCompleted>(this));
    }
    // A press on the title within half a second of loading can take this screen away before its
    // call runs; the call must not reach it then.
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) {
        delayed->CancelCallback(_delayedCallId);
    }
    _delayedCallId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
}

void SceneStartUp::OnLoadingCompleted() {
    PlayTitleAnimation();
    if (DelayedCallbackController* delayed = Singleton<DelayedCallbackController>::Get()) {
        delayed->CancelCallback(_delayedCallId);
        _delayedCallId = delayed->Add([this] { OnTitleAnimationStartedDelayer(); }, LOADING_HIDE_DELAY_SECONDS,
                                      DelayedCallType::SystemTime);
    }
}

void SceneStartUp::PlayTitleAnimation() {
    GameObject* title = _title.Get();
    if (title == nullptr) return;
    if (auto* tween = title->GetComponent<TweenComponent>()) {
        tween->ExecuteTween(TITLE_ANIMATION);
        return;
    }
    // Without a tween component the title still greets the player with a little bounce.
    if (TweenSystem* tweens = TweenSystem::TryCurrent()) {
        const Vector3 scale = title->GetLocalScale();
        title->SetLocalScale(scale * 0.85f);
        tweens->ScaleTo(*title, scale, 0.45f).SetEase(Ease::OutBack);
    }
}

void SceneStartUp::OnTitleAnimationStartedDelayer() {
    _delayedCallId = DelayedCallbackController::INVALID_DELAYED_CALL_ID;
    if (GameObject* text = _loadingText.Get()) text->SetActive(false);
    if (GameObject* bar = _loadingBar.Get()) bar->SetActive(false);
    if (GameObject* background = _loadingBarBackground.Get()) background->SetActive(false);
    if (GameObject* tap = _tapText.Get()) tap->SetActive(true);
}

void SceneStartUp::OnTitlePress() {
    if (_showingError) {
        // Nothing to continue to: the message says how to recover, and a tap closes the game.
        GetEngine().Quit();
        return;
    }
    if (GameSceneManager* scenes = ComponentSingleton<GameSceneManager>::Get()) {
        scenes->GoToState(GameSceneManager::Scene::MainMenu);
    }
}

void SceneStartUp::ShowStartupError() {
    _showingError = true;
    if (GameObject* text = _loadingText.Get()) text->SetActive(false);
    if (GameObject* bar = _loadingBar.Get()) bar->SetActive(false);
    if (GameObject* background = _loadingBarBackground.Get()) background->SetActive(false);
    if (GameObject* tap = _tapText.Get()) tap->SetActive(false);
    if (GameObject* error = _errorText.Get()) {
        error->SetActive(true);
        if (auto* text = error->GetComponentInChildren<Text>(true)) {
            text->SetText("The game could not start.\n" + Game::GetStartupError() +
                          "\n\nTap the title to close the game.");
        }
    }
}

}  // namespace bramblewick

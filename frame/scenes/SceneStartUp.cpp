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

struct StartupErrorTexts {
    std::string error;
    std::string close;
};

// The texts around a start-up error, in the player's language. The error may have come before the
// localization was read (an earlier step of the start, or before the game systems existed) or from
// reading it: then the player's document is read here on its own, and when even that cannot be
// had, the English compiled in is the fallback, so that this one screen speaks without any file.
StartupErrorTexts GetStartupErrorTexts() {
    const LocalizationDB* loaded = Singleton<LocalizationDB>::Get();
    if (loaded != nullptr && loaded->HasLocalization(SceneStartUp::ERROR_KEY) &&
        loaded->HasLocalization(SceneStartUp::ERROR_CLOSE_KEY)) {
        return {loaded->GetLocalization(SceneStartUp::ERROR_KEY),
                loaded->GetLocalization(SceneStartUp::ERROR_CLOSE_KEY)};
    }
    StartupErrorTexts texts{SceneStartUp::ENGLISH_ERROR, SceneStartUp::ENGLISH_ERROR_CLOSE};
    // A language without a document of its own reads the English one, which says what is compiled in.
    const std::string code = LocalizationDB().GetLocalizationLanguage();
    if (code.empty()) return texts;
    try {
        const LocalizationJsonDoc document = LocalizationDB::ReadDocument(
            LocalizationDB::ResolveResourceFile(Game::LOCALIZATION_RESOURCE_PATH, "." + code + ".json"));
        StartupErrorTexts found;
        for (const LocalizationJsonElement& element : document.localizations) {
            if (element.id == SceneStartUp::ERROR_KEY) found.error = element.value;
            if (element.id == SceneStartUp::ERROR_CLOSE_KEY) found.close = element.value;
        }
        if (!found.error.empty() && !found.close.empty()) texts = std::move(found);
    } catch (const std::exception&) {
        // Unreadable or broken: the English above.
    }
    return texts;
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
            // The error itself as it was raised: it names the step, file and member for a report.
            const StartupErrorTexts texts = GetStartupErrorTexts();
            text->SetText(texts.error + "\n" + Game::GetStartupError() + "\n\n" + texts.close);
        }
    }
}

}  // namespace bramblewick

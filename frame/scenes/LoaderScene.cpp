#include "frame/scenes/LoaderScene.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"

namespace bramblewick {

void LoaderScene::Start() {
    if (GameObject* bar = _loadingBar.Get()) {
        if (auto* rect = bar->GetComponent<RectTransform>()) _loadingBarOriginWidth = rect->GetWidth();
    }
    SetProgress(0.0f);
    LoadScene(STARTUP_SCENE);
}

void LoaderScene::LoadScene(const std::string& sceneName) {
    _operation = GetEngine().GetScenes().LoadSceneAsync(sceneName, LoadSceneMode::Single);
    ShowLoadProgress();
}

void LoaderScene::Update() {
    if (_operation && !_operation->IsDone()) ShowLoadProgress();
}

void LoaderScene::ShowLoadProgress() {
    // The engine's progress stops at 0.9 until the new scene is switched in, and the start-up
    // screen fills the second half.
    if (_operation) SetProgress(std::clamp(_operation->GetProgress() / 0.9f, 0.0f, 1.0f) * 0.5f);
}

void LoaderScene::SetProgress(float progress) {
    GameObject* bar = _loadingBar.Get();
    if (bar == nullptr) return;
    if (auto* rect = bar->GetComponent<RectTransform>()) rect->SetWidth(_loadingBarOriginWidth * progress);
}

}  // namespace bramblewick

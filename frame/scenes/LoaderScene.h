#pragma once
// The first scene of the game: fills the first half of the loading bar while the start-up scene
// loads in the background.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"

namespace bramblewick {

class LoaderScene : public Component {
public:
    static constexpr const char* STARTUP_SCENE = "StartupScene";

    // Loads any scene in the background, replacing the loaded ones, and follows it on the bar.
    void LoadScene(const std::string& sceneName);

    Ref<GameObject> _loadingBar;            // its width shows the progress
    Ref<GameObject> _loadingBarBackground;
    float _loadingBarOriginWidth = 0.0f;    // the bar's full width

protected:
    void Start() override;
    void Update() override;

private:
    void SetProgress(float progress);
    void ShowLoadProgress();

    std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace bramblewick

/*
 * Maps between engine scene names and the Scene enumeration through the _scenes table, and follows
 * the engine's scene events. A load updates _currentScene, while an unload is passed on to the
 * registered listeners and leaves _currentScene as it was.
 */
#include "frame/scenes/GameSceneManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace bramblewick {

void GameSceneManager::Awake() {
    SceneManager& scenes = GetEngine().GetScenes();
    // Both lambdas capture this, so the ids are kept for OnDestroy; a subscription left behind
    // would call into a destroyed component.
    _loadedListenerId = scenes.SceneLoaded().AddListener(
        [this](const bramblewick::Scene& scene, LoadSceneMode) { OnEngineSceneLoaded(scene); });
    _unloadedListenerId =
        scenes.SceneUnloaded().AddListener([this](const bramblewick::Scene& scene) { OnEngineSceneUnloaded(scene); });
}

void GameSceneManager::OnDestroy() {
    SceneManager& scenes = GetEngine().GetScenes();
    scenes.SceneLoaded().RemoveListener(_loadedListenerId);
    scenes.SceneUnloaded().RemoveListener(_unloadedListenerId);
}

void GameSceneManager::RegisterListener(ISceneLoadedListener* listener) { _sceneLoadedListeners.push_back(listener); }

// Removes one matching entry, so a listener registered twice needs two calls; an unknown one is
// ignored.
void GameSceneManager::UnregisterListener(ISceneLoadedListener* listener) {
    auto it = std::find(_sceneLoadedListeners.begin(), _sceneLoadedListeners.end(), listener);
    if (it != _sceneLoadedListeners.end()) _sceneLoadedListeners.erase(it);
}

std::string GameSceneManager::GetSceneName(Scene scene) const {
    for (const ScenePair& pair : _scenes) {
        if (pair._scene == scene) return pair._sceneResource;
    }
    return std::string();
}

GameSceneManager::Scene GameSceneManager::GetSceneType(const bramblewick::Scene& scene) const {
    for (const ScenePair& pair : _scenes) {
        if (pair._sceneResource == scene.name) return pair._scene;
    }
    return Scene::None;
}

void GameSceneManager::GoToState(Scene scene) { GetEngine().GetScenes().LoadScene(GetSceneName(scene)); }

// A scene whose name is not in _scenes sets the current scene to None.
void GameSceneManager::OnEngineSceneLoaded(const bramblewick::Scene& scene) { _currentScene = GetSceneType(scene); }

void GameSceneManager::OnEngineSceneUnloaded(const bramblewick::Scene& scene) {
    // A copy: a listener may unregister itself while it is told.
    const std::vector<ISceneLoadedListener*> listeners = _sceneLoadedListeners;
    // A listener unregistered during this loop is still called if its turn has not come, so it
    // must stay alive until the loop ends.
    for (ISceneLoadedListener* listener : listeners) listener->OnSceneLoaded(scene);
}

}  // namespace bramblewick

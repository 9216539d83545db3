#pragma once
// Knows the game's four scenes by a small enumeration, switches between them, says which one is
// current, and tells its listeners when a scene goes away. Part of the game-systems object, so it
// lives for the whole run.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/SceneManager.h"
#include "services/utils/Utils.h"

namespace bramblewick {

// Told when a scene is unloaded (the popup manager empties its lists then).
class ISceneLoadedListener {
public:
    virtual ~ISceneLoadedListener() = default;
    virtual void OnSceneLoaded(const bramblewick::Scene& scene) = 0;
};

class GameSceneManager : public Component {
public:
    enum class Scene : int32_t { None = 0, Loader = 1, Startup = 2, MainMenu = 3, Game = 4 };

    // Which engine scene is which.
    struct ScenePair {
        Scene _scene = Scene::None;
        std::string _sceneResource;
    };

    void RegisterListener(ISceneLoadedListener* listener);
    void UnregisterListener(ISceneLoadedListener* listener);
    std::string GetSceneName(Scene scene) const;
    Scene GetSceneType(const bramblewick::Scene& scene) const;
    // Replaces every loaded scene (objects marked to survive remain).
    void GoToState(Scene scene);
    Scene GetCurrentScene() const { return _currentScene; }

    std::vector<ScenePair> _scenes;
    std::vector<ISceneLoadedListener*> _sceneLoadedListeners;
    Scene _currentScene = Scene::None;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnEngineSceneLoaded(const bramblewick::Scene& scene);
    void OnEngineSceneUnloaded(const bramblewick::Scene& scene);

    std::uint64_t _loadedListenerId = 0;
    std::uint64_t _unloadedListenerId = 0;
};

template <>
struct EnumDefinedValues<GameSceneManager::Scene> {
    static constexpr std::array values{GameSceneManager::Scene::None, GameSceneManager::Scene::Loader,
                                       GameSceneManager::Scene::Startup, GameSceneManager::Scene::MainMenu,
                                       GameSceneManager::Scene::Game};
};

}  // namespace bramblewick

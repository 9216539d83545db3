#pragma once
// Scenes by name: each is code that lays out the scene's root objects. Loading a scene replaces
// the loaded scenes (destroying their objects, except those marked to survive) or, additively,
// joins them. Loads asked for during a frame happen at its end; the asynchronous form reports
// progress over a few frames (stopping at 0.9 until the scene is switched in, then done at 1).
// Listeners hear of every scene unloaded and loaded.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

namespace bramblewick {

class TemplateRegistry;
class World;

struct Scene {
    int handle = 0;
    std::string name;
    bool IsValid() const { return handle != 0; }
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
public:
    float GetProgress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Done without loading anything (no scene of that name).
    bool HasFailed() const { return _failed; }

private:
    friend class SceneManager;
    std::string _name;
    LoadSceneMode _mode = LoadSceneMode::Single;
    int _frames = 0;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
};

// What a scene's code works on: roots are built detached and handed to the world together once
// the whole scene is laid out, so every component has its fields set before any Awake runs.
class SceneBuilder {
public:
    explicit SceneBuilder(const TemplateRegistry& templates) : _templates(templates) {}
    GameObject& AddRoot(std::string name);
    // A template instance as a root of the scene.
    GameObject& Instantiate(std::string_view templatePath);
    const TemplateRegistry& GetTemplates() const { return _templates; }
    std::vector<std::unique_ptr<GameObject>> TakeRoots() { return std::move(_roots); }

private:
    const TemplateRegistry& _templates;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

class SceneManager {
public:
    using Builder = std::function<void(SceneBuilder&)>;
    static constexpr int DEFAULT_ASYNC_FRAMES = 3;

    // Objects made before any scene is loaded belong to an unnamed first scene.
    SceneManager(World& world, const TemplateRegistry& templates);

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return _builders.find(name) != _builders.end(); }
    std::vector<std::string> GetNames() const;
    // The roots of a scene laid out and kept detached (nothing loads; for tools and tests that
    // look at a layout). None for a name without a scene.
    std::vector<std::unique_ptr<GameObject>> BuildDetached(std::string_view name) const;

    // False (with a message on stderr) when no scene has that name.
    bool LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                   LoadSceneMode mode = LoadSceneMode::Single);
    Scene GetActiveScene() const { return _active; }
    const std::vector<Scene>& GetLoadedScenes() const { return _loaded; }
    void SetAsyncLoadFrames(int frames) { _asyncFrames = frames < 1 ? 1 : frames; }

    Event<const Scene&, LoadSceneMode>& SceneLoaded() { return _sceneLoaded; }
    Event<const Scene&>& SceneUnloaded() { return _sceneUnloaded; }

    // Called by the engine around every frame.
    void SetInFrame(bool inFrame) { _inFrame = inFrame; }
    void EndFrame();

private:
    void Perform(const std::string& name, LoadSceneMode mode);

    World& _world;
    const TemplateRegistry& _templates;
    std::map<std::string, Builder, std::less<>> _builders;
    std::vector<std::pair<std::string, LoadSceneMode>> _pending;
    std::vector<std::shared_ptr<AsyncOperation>> _async;
    std::vector<Scene> _loaded;
    Scene _active;
    int _nextHandle = 2;
    int _asyncFrames = DEFAULT_ASYNC_FRAMES;
    bool _inFrame = false;
    Event<const Scene&, LoadSceneMode> _sceneLoaded;
    Event<const Scene&> _sceneUnloaded;
};

}  // namespace bramblewick

/*
 * Builds scenes from registered functions and swaps them into the world. A builder fills a
 * SceneBuilder with detached roots, and Perform hands these to the world under a fresh scene
 * handle. Immediate, queued and asynchronous loads all end in Perform; the latter two wait for
 * EndFrame.
 */
#include "platform/engine/SceneManager.h"

#include <iostream>

#include "platform/engine/TemplateRegistry.h"
#include "platform/engine/World.h"

namespace bramblewick {

// The reference outlasts growth of _roots, since the vector holds pointers and the object itself
// does not move.
GameObject& SceneBuilder::AddRoot(std::string name) {
    _roots.push_back(GameObject::CreateDetached(std::move(name)));
    return *_roots.back();
}

GameObject& SceneBuilder::Instantiate(std::string_view templatePath) {
    _roots.push_back(_templates.Build(templatePath));
    return *_roots.back();
}

SceneManager::SceneManager(World& world, const TemplateRegistry& templates)
    : _world(world), _templates(templates), _loaded{{world.GetActiveScene(), ""}},
      _active{world.GetActiveScene(), ""} {}

// A second registration under the same name replaces the first.
void SceneManager::Register(std::string name, Builder builder) { _builders[std::move(name)] = std::move(builder); }

std::vector<std::string> SceneManager::GetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders) names.push_back(name);
    return names;
}

std::vector<std::unique_ptr<GameObject>> SceneManager::BuildDetached(std::string_view name) const {
    auto it = _builders.find(name);
    if (it == _builders.end()) return {};
    SceneBuilder builder(_templates);
    it->second(builder);
    return builder.TakeRoots();
}

bool SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!Has(name)) {
        std::cerr << "bramblewick: no scene named '" << name << "' to load\n";
        return false;
    }
    // Within a frame, true means only that the load is queued; the current scenes stay until
    // EndFrame.
    if (_inFrame) {
        _pending.emplace_back(name, mode);
    } else {
        Perform(name, mode);
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->_name = name;
    op->_mode = mode;
    if (!Has(name)) {
        std::cerr << "bramblewick: no scene named '" << name << "' to load\n";
        op->_failed = true;
        op->_done = true;
        return op;
    }
    // The list shares ownership, so the load goes ahead even if the caller drops the operation.
    _async.push_back(op);
    return op;
}

void SceneManager::EndFrame() {
    std::vector<std::pair<std::string, LoadSceneMode>> pending;
    // Swapped out first, because a builder or listener may call LoadScene and append to _pending
    // during the loop.
    pending.swap(_pending);
    for (const auto& [name, mode] : pending) Perform(name, mode);

    std::vector<std::shared_ptr<AsyncOperation>> ready;
    for (auto it = _async.begin(); it != _async.end();) {
        AsyncOperation& op = **it;
        ++op._frames;
        // With the default of 3, three calls report 0.3, 0.6 and 0.9, and the fourth loads the
        // scene.
        if (op._frames > _asyncFrames) {
            ready.push_back(*it);
            it = _async.erase(it);
        } else {
            op._progress = 0.9f * static_cast<float>(op._frames) / static_cast<float>(_asyncFrames);
            ++it;
        }
    }
    // Performed only after the walk over _async, which a listener's LoadSceneAsync could otherwise
    // grow under the iterator. These follow the queued loads, so a Single one here replaces a
    // scene queued for the same frame.
    for (const auto& op : ready) {
        Perform(op->_name, op->_mode);
        op->_progress = 1.0f;
        op->_done = true;
    }
}

void SceneManager::Perform(const std::string& name, LoadSceneMode mode) {
    auto it = _builders.find(name);
    if (it == _builders.end()) return;
    // Lay the new scene out first: if that fails, the scenes loaded so far stay as they were.
    SceneBuilder builder(_templates);
    it->second(builder);
    auto roots = builder.TakeRoots();

    if (mode == LoadSceneMode::Single) {
        std::vector<Scene> unloaded;
        unloaded.swap(_loaded);
        for (const Scene& scene : unloaded) {
            _world.DestroyScene(scene.handle);
            _sceneUnloaded.Invoke(scene);
        }
    }
    const Scene scene{_nextHandle++, name};
    _loaded.push_back(scene);
    // An additive load leaves the active scene alone unless there is no valid one.
    if (mode == LoadSceneMode::Single || !_active.IsValid()) {
        _active = scene;
        _world.SetActiveScene(scene.handle);
    }
    // Roots join after the active scene is set, and listeners hear of the load once all are
    // adopted.
    for (auto& root : roots) _world.Adopt(std::move(root), nullptr, false, scene.handle);
    _sceneLoaded.Invoke(scene, mode);
}

}  // namespace bramblewick

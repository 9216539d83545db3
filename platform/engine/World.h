#pragma once
// Owns the live object tree and runs the component lifecycle.
//
// Structural changes during callbacks are safe: every callback dispatch works on a snapshot of
// the components taken before it starts, and an object destroyed while a dispatch runs is taken
// out of the tree at once (OnDisable and OnDestroy run right away) but its memory is kept until
// the outermost dispatch has returned. Objects created during a pass are not in its snapshot: they
// get their Start at the beginning of the next frame.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"

namespace bramblewick {

class Camera;
class Engine;

class World {
public:
    // Handle of the area of objects that survive scene changes.
    static constexpr int PERSISTENT_SCENE = -1;

    explicit World(Engine* engine);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Engine& GetEngine() const;

    // A new live object, with no components yet, under parent or as a root of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Hands a detached tree to the world: Awake, then OnEnable where active, for every component
    // in depth-first order. With no parent it becomes a root of `sceneHandle` (0: the active scene).
    GameObject& Adopt(std::unique_ptr<GameObject> detached, GameObject* parent = nullptr,
                      bool worldPositionStays = false, int sceneHandle = 0);

    // Destruction at the end of the frame (FlushPendingDestroys) or at once.
    void Destroy(GameObject& object);
    void DestroyImmediate(GameObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(Component& component);
    void FlushPendingDestroys();
    // Every root of a scene, immediately (scene unload, shutdown).
    void DestroyScene(int sceneHandle);
    void DestroyAll();

    // Marks a root object (or the root of the given object) to survive scene changes.
    void DontDestroyOnLoad(GameObject& object);

    int GetActiveScene() const { return _activeScene; }
    void SetActiveScene(int sceneHandle) { _activeScene = sceneHandle; }
    std::vector<GameObject*> GetRootObjects(int sceneHandle) const;
    const std::vector<std::unique_ptr<GameObject>>& GetAllRoots() const { return _roots; }

    // The first object with that name: roots of the active scene and their descendants (inactive
    // ones too) depth first, then the surviving objects.
    GameObject* FindObject(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& root : _roots) {
            if (root->IsDestroyed()) continue;
            if (T* t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& root : _roots) {
            if (root->IsDestroyed()) continue;
            for (T* t : root->GetComponentsInChildren<T>(false)) found.push_back(t);
        }
        return found;
    }

    // Lifecycle passes of a frame.
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Calls OnAnimationEvent on every live component of the object.
    void SendAnimationEvent(GameObject& object, const std::string& functionName);

    // True while any callback dispatch runs.
    bool IsDispatching() const { return _dispatchDepth > 0; }

    // The cameras that are awake in this world (from Awake to OnDestroy), so finding the main
    // camera, which many components do every frame, needs no walk of the tree.
    void AddCamera(Camera& camera);
    void RemoveCamera(Camera& camera);
    const std::vector<Camera*>& GetCameras() const { return _cameras; }

    // While one exists, destroyed objects keep their memory (the engine holds one for a whole
    // frame, so code running in any callback never sees an object freed under it).
    class CallbackScope {
    public:
        explicit CallbackScope(World& world) : _world(world) { ++_world._dispatchDepth; }
        ~CallbackScope() {
            if (--_world._dispatchDepth == 0) _world.FreeGraveyard();
        }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& _world;
    };

    // Called by GameObject and Component when activity may have changed below `object`.
    void RefreshEnabled(GameObject& object);
    void RefreshEnabled(Component& component);
    // Called by GameObject when a tree joins the world.
    void EnterWorld(GameObject& root);
    void AddRoot(std::unique_ptr<GameObject> root, int sceneHandle);
    std::unique_ptr<GameObject> RemoveRoot(GameObject& root);

private:
    static void CollectComponents(GameObject& object, std::vector<Component*>& out,
                                  bool activeOnly);
    static void CollectObjects(GameObject& object, std::vector<GameObject*>& out);
    void Bury(std::unique_ptr<GameObject> object);
    void FreeGraveyard();
    template <class Fn>
    void ForEachActive(Fn&& fn);

    Engine* _engine;
    int _activeScene = 1;
    int _dispatchDepth = 0;
    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Ref<GameObject>> _pendingObjectDestroys;
    std::vector<Ref<Component>> _pendingComponentDestroys;
    std::vector<std::unique_ptr<GameObject>> _buriedObjects;
    std::vector<std::unique_ptr<Component>> _buriedComponents;
    std::vector<Component*> _passBuffer;
    std::vector<Camera*> _cameras;
};

}  // namespace bramblewick

/*
 * Owns the roots of a tree of objects and moves each component through its lifecycle with flags
 * (_awake, _enabledCalled, _started, _destroyed) that guard the callbacks. A tree comes in through
 * Adopt, AddRoot and EnterWorld, is visited by the Run and Send passes through ForEachActive, and
 * leaves through DestroyImmediate. Destroy only queues a request, which waits for
 * FlushPendingDestroys. Code that calls into components holds a CallbackScope, so what is removed
 * meanwhile stays in the buried lists until the depth counter is back at zero.
 */
#include "platform/engine/World.h"

#include <algorithm>
#include <stdexcept>

namespace bramblewick {

World::World(Engine* engine) : _engine(engine) {}

World::~World() { DestroyAll(); }

Engine& World::GetEngine() const {
    if (!_engine) throw std::logic_error("this world has no engine");
    return *_engine;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    return Adopt(GameObject::CreateDetached(std::move(name)), parent);
}

// With a parent, sceneHandle is ignored and AttachChild does the work; without one,
// worldPositionStays is ignored. A handle of 0 means the active scene, so it cannot name a scene
// itself, while PERSISTENT_SCENE (-1) makes the root a surviving one from the start.
GameObject& World::Adopt(std::unique_ptr<GameObject> detached, GameObject* parent,
                         bool worldPositionStays, int sceneHandle) {
    if (!detached) throw std::invalid_argument("Adopt: no object given");
    if (parent) {
        if (parent->GetWorld() != this) throw std::logic_error("Adopt: the parent is not live here");
        return parent->AttachChild(std::move(detached), worldPositionStays);
    }
    // Taken before the move below, which leaves `detached` empty.
    GameObject& root = *detached;
    AddRoot(std::move(detached), sceneHandle != 0 ? sceneHandle : _activeScene);
    // Runs after AddRoot so that Awake and OnEnable already find the object among the roots.
    EnterWorld(root);
    return root;
}

void World::AddRoot(std::unique_ptr<GameObject> root, int sceneHandle) {
    root->_sceneHandle = sceneHandle;
    root->_parent = nullptr;
    root->SetWorldRecursive(this);
    _roots.push_back(std::move(root));
}

// Hands ownership back without running callbacks or clearing the object's world; the caller does
// what is needed next. Gives null when the object is not a root.
std::unique_ptr<GameObject> World::RemoveRoot(GameObject& root) {
    auto it = std::find_if(_roots.begin(), _roots.end(),
                           [&](const auto& r) { return r.get() == &root; });
    if (it == _roots.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _roots.erase(it);
    return owned;
}

// Parents come before children. With activeOnly an inactive object cuts off its whole subtree, so
// a walk from a root yields just the components whose objects are active all the way up.
void World::CollectComponents(GameObject& object, std::vector<Component*>& out, bool activeOnly) {
    if (activeOnly && !object._activeSelf) return;
    for (auto& c : object._components) out.push_back(c.get());
    for (auto& child : object._children) CollectComponents(*child, out, activeOnly);
}

void World::CollectObjects(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (auto& child : object._children) CollectObjects(*child, out);
}

void World::EnterWorld(GameObject& root) {
    root.SetWorldRecursive(this);
    CallbackScope scope(*this);
    std::vector<Component*> components;
    // Inactive objects are included: their components get Awake now, and OnEnable waits until
    // RefreshEnabled finds them active.
    CollectComponents(root, components, false);
    for (Component* c : components) {
        if (c->_destroyed || c->_awake) continue;
        // Set before the call, so that a RefreshEnabled triggered from inside Awake does not run
        // Awake again.
        c->_awake = true;
        c->Awake();
        if (!c->_destroyed && !c->_enabledCalled && c->IsActiveAndEnabled()) {
            c->_enabledCalled = true;
            c->OnEnable();
        }
    }
}

// Brings one component in line with its current state, waking it first if needed. OnEnable and
// OnDisable alternate strictly through _enabledCalled, so a repeated call with nothing changed
// does nothing.
void World::RefreshEnabled(Component& component) {
    CallbackScope scope(*this);
    Component& c = component;
    if (c._destroyed) return;
    if (!c._awake) {
        c._awake = true;
        c.Awake();
        if (c._destroyed) return;
    }
    // Read after Awake, which may itself have changed the state.
    const bool should = c.IsActiveAndEnabled();
    if (should && !c._enabledCalled) {
        // Set before the callback: if OnEnable switches the component off again, the nested
        // refresh sees true here and sends the matching OnDisable.
        c._enabledCalled = true;
        c.OnEnable();
    } else if (!should && c._enabledCalled) {
        c._enabledCalled = false;
        c.OnDisable();
    }
}

void World::RefreshEnabled(GameObject& object) {
    CallbackScope scope(*this);
    std::vector<Component*> components;
    CollectComponents(object, components, false);
    for (Component* c : components) {
        // Components that have not had Awake yet get it from the tree entering the world.
        if (c->_destroyed || !c->_awake) continue;
        // Asked anew for each component, because a callback earlier in this loop may have changed
        // the activity of later ones.
        const bool should = c->IsActiveAndEnabled();
        if (should && !c->_enabledCalled) {
            c->_enabledCalled = true;
            c->OnEnable();
        } else if (!should && c->_enabledCalled) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
}

void World::Destroy(GameObject& object) {
    // A detached tree belongs to whoever holds it; only live objects are ours to destroy.
    if (object._world != this || object._destroyed || object._destroyPending) return;
    // Keeps a second request in the same frame from queueing the object twice.
    object._destroyPending = true;
    _pendingObjectDestroys.emplace_back(&object);
}

void World::Destroy(Component& component) {
    if (component._destroyed) return;
    _pendingComponentDestroys.emplace_back(&component);
}

// Works in two rounds over one snapshot: first OnDisable for every enabled component of the tree,
// then OnDestroy for every awake one, so no OnDestroy runs while a neighbour from the snapshot
// still awaits its OnDisable. Called outside any dispatch, the memory goes when the scope closes,
// so the caller must not use the reference afterwards.
void World::DestroyImmediate(GameObject& object) {
    if (object._destroyed) return;
    if (object._world != this) {
        throw std::logic_error("DestroyImmediate: '" + object._name + "' is not live here");
    }
    CallbackScope scope(*this);
    std::vector<GameObject*> objects;
    CollectObjects(object, objects);
    for (GameObject* o : objects) o->_destroyed = true;  // no second destruction from callbacks
    std::vector<Component*> components;
    CollectComponents(object, components, false);
    for (Component* c : components) {
        if (c->_enabledCalled && !c->_destroyed) {
            c->_enabledCalled = false;
            c->OnDisable();
        }
    }
    for (Component* c : components) {
        if (c->_awake && !c->_destroyed) c->OnDestroy();
    }
    // Whatever is still below the object now goes with it.
    objects.clear();
    CollectObjects(object, objects);
    for (GameObject* o : objects) {
        o->_destroyed = true;
        o->MarkDestroyed();
        for (auto& c : o->_components) {
            c->_destroyed = true;
            c->MarkDestroyed();
        }
    }
    // Ownership comes from the parent or from _roots, whichever holds the object. Until this point
    // the tree stays linked, so callbacks can still reach parents and children.
    std::unique_ptr<GameObject> owned =
        object._parent ? object._parent->DetachChild(object) : RemoveRoot(object);
    if (owned) {
        owned->SetWorldRecursive(nullptr);
        Bury(std::move(owned));
    }
}

void World::DestroyImmediate(Component& component) {
    if (component._destroyed) return;
    CallbackScope scope(*this);
    if (component._enabledCalled) {
        component._enabledCalled = false;
        component.OnDisable();
    }
    // OnDisable may have destroyed this component already; without this check OnDestroy would run
    // twice.
    if (component._destroyed) return;
    if (component._awake) component.OnDestroy();
    component._destroyed = true;
    component.MarkDestroyed();
    GameObject& owner = *component._gameObject;
    auto it = std::find_if(owner._components.begin(), owner._components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != owner._components.end()) {
        // Moved to the graveyard rather than freed, since snapshots further up the call stack may
        // still hold its raw pointer. The erase then removes just the emptied slot.
        _buriedComponents.push_back(std::move(*it));
        owner._components.erase(it);
    }
}

void World::FlushPendingDestroys() {
    // Callbacks of destroyed objects may ask for more destruction: loop until nothing is left.
    while (!_pendingObjectDestroys.empty() || !_pendingComponentDestroys.empty()) {
        std::vector<Ref<Component>> components;
        // Swapping leaves the member list empty, so requests made by callbacks collect there for
        // the next turn and do not disturb this loop.
        components.swap(_pendingComponentDestroys);
        for (auto& ref : components) {
            if (Component* c = ref.Get()) DestroyImmediate(*c);
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(_pendingObjectDestroys);
        for (auto& ref : objects) {
            if (GameObject* o = ref.Get()) {
                // An object queued earlier may have been destroyed since, for instance along with
                // its parent.
                if (!o->_destroyed) DestroyImmediate(*o);
            }
        }
    }
}

void World::DestroyScene(int sceneHandle) {
    for (GameObject* root : GetRootObjects(sceneHandle)) DestroyImmediate(*root);
}

void World::DestroyAll() {
    while (!_roots.empty()) DestroyImmediate(*_roots.back());
    // Requests still queued are dropped here, not carried out.
    _pendingObjectDestroys.clear();
    _pendingComponentDestroys.clear();
    FreeGraveyard();
}

// Adding a camera twice keeps one entry. The list does not own its cameras, so each must be
// removed before it is freed.
void World::AddCamera(Camera& camera) {
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) _cameras.push_back(&camera);
}

void World::RemoveCamera(Camera& camera) {
    _cameras.erase(std::remove(_cameras.begin(), _cameras.end(), &camera), _cameras.end());
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.GetRoot();
    if (root._world != this) throw std::logic_error("DontDestroyOnLoad: '" + root._name + "' is not live");
    // Only the root's handle counts when roots are picked by scene, so this one change keeps the
    // whole tree out of DestroyScene for its old scene.
    root._sceneHandle = PERSISTENT_SCENE;
}

std::vector<GameObject*> World::GetRootObjects(int sceneHandle) const {
    std::vector<GameObject*> found;
    for (const auto& root : _roots) {
        // A root stays in _roots while its own destruction callbacks run; the flag hides it from
        // searches during that time.
        if (root->_sceneHandle == sceneHandle && !root->_destroyed) found.push_back(root.get());
    }
    return found;
}

// Roots that belong to neither the active scene nor the persistent one are not searched. Gives
// null when nothing matches.
GameObject* World::FindObject(std::string_view name) const {
    for (int scene : {_activeScene, PERSISTENT_SCENE}) {
        for (GameObject* root : GetRootObjects(scene)) {
            if (root->_name == name) return root;
            if (GameObject* found = root->FindDescendant(name)) return found;
        }
    }
    return nullptr;
}

void World::Bury(std::unique_ptr<GameObject> object) {
    if (_dispatchDepth == 0) return;  // nobody can still be looking at it: freed here
    _buriedObjects.push_back(std::move(object));
}

void World::FreeGraveyard() {
    // Freeing may run destructors that destroy more; take the lists out first.
    while (!_buriedObjects.empty() || !_buriedComponents.empty()) {
        // Both lists are freed at the end of each turn, components before objects, as locals die
        // in reverse order.
        std::vector<std::unique_ptr<GameObject>> objects;
        objects.swap(_buriedObjects);
        std::vector<std::unique_ptr<Component>> components;
        components.swap(_buriedComponents);
    }
}

template <class Fn>
void World::ForEachActive(Fn&& fn) {
    CallbackScope scope(*this);
    std::vector<Component*> list;
    // Borrows the buffer kept from earlier passes to save an allocation per pass. A pass started
    // from within a callback finds the member empty and fills its own list, leaving this one
    // untouched.
    list.swap(_passBuffer);
    list.clear();
    for (auto& root : _roots) CollectComponents(*root, list, true);
    for (Component* c : list) {
        // Checked again right before each call, because an earlier callback in the pass may have
        // destroyed or disabled the component.
        if (!c->_destroyed && c->_awake && c->IsActiveAndEnabled()) fn(*c);
    }
    list.clear();
    // Keeps whichever buffer is larger, as a nested pass may have left its own here.
    if (_passBuffer.capacity() < list.capacity()) _passBuffer.swap(list);
}

// Start runs once per component, and a disabled one gets it in the first RunStart that finds it
// active and enabled.
void World::RunStart() {
    ForEachActive([](Component& c) {
        if (c._started) return;
        c._started = true;
        c.Start();
    });
}

void World::RunUpdate() {
    ForEachActive([](Component& c) {
        // A component created during RunUpdate is found by the RunLateUpdate that follows, but
        // with _started still false it is skipped until a RunStart has reached it.
        if (c._started) c.Update();
    });
}

void World::RunLateUpdate() {
    ForEachActive([](Component& c) {
        if (c._started) c.LateUpdate();
    });
}

void World::SendApplicationFocus(bool hasFocus) {
    ForEachActive([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void World::SendApplicationPause(bool paused) {
    ForEachActive([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
    ForEachActive([](Component& c) { c.OnApplicationQuit(); });
}

// Reaches the object's own components, not its children, and does not ask whether they are active
// or enabled.
void World::SendAnimationEvent(GameObject& object, const std::string& functionName) {
    CallbackScope scope(*this);
    std::vector<Component*> list;
    for (auto& c : object._components) list.push_back(c.get());
    for (Component* c : list) {
        if (!c->_destroyed && c->_awake) c->OnAnimationEvent(functionName);
    }
}

}  // namespace bramblewick

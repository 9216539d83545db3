#pragma once
// A node of the object tree: a name, an active flag, a 2D placement (position with z for depth,
// scale, rotation about z in degrees, counter-clockwise) relative to its parent, its children and
// an ordered list of components. An object either lives in the world (a root of a scene or under
// such a root) or is detached: freshly built by a template or scene builder and not yet handed to
// the world. Components of a detached tree get Awake only when the tree joins the world, so a
// builder can set their fields first.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

class World;

class GameObject : public EngineObject {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    // A detached object (see above). Give it to World::Adopt or attach it under a parent.
    static std::unique_ptr<GameObject> CreateDetached(std::string name);

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Activity.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Placement relative to the parent.
    Vector3 GetLocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Vector3 GetLocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }
    float GetLocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees) { _localRotation = degrees; }
    // Placement in the world (for objects under a canvas: in screen units).
    Vector3 GetPosition() const;
    void SetPosition(Vector3 worldPosition);
    Vector3 GetLossyScale() const;
    float GetRotation() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // Tree.
    GameObject* GetParent() const { return _parent; }
    GameObject& GetRoot();
    std::size_t GetChildCount() const { return _children.size(); }
    GameObject* GetChild(std::size_t index) const;
    // A new child at the end of the children; live at once if this object is.
    GameObject& AddChild(std::string name);
    // Attaches a detached tree as the last child (it joins the world if this object is live).
    GameObject& AttachChild(std::unique_ptr<GameObject> detached, bool worldPositionStays = false);
    // Moves this object under another parent (nullptr: a root of the active scene). With
    // worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A descendant by a path of names separated by "/" ("Panel/Button"), through inactive
    // objects too; nullptr when there is none.
    GameObject* Find(std::string_view path) const;
    // The first descendant with that name, depth first, inactive ones included.
    GameObject* FindDescendant(std::string_view name) const;

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        AddComponentObject(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : _components) {
            if (c->_destroyed) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // This object, then its descendants depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren<T>(found, includeInactive);
        return found;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->_parent) {
            if (T* t = o->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    std::size_t GetComponentCount() const { return _components.size(); }
    Component* GetComponentAt(std::size_t index) const { return _components[index].get(); }

    // World membership.
    World* GetWorld() const { return _world; }
    bool IsLive() const { return _world != nullptr; }
    bool IsDestroyed() const { return _destroyed; }
    // Scene handle of the root this object belongs to (0 while detached).
    int GetSceneHandle() const;

    // Layer for draw order among equal sorting orders is the tree order; this is a free tag.
    int GetLayer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

private:
    friend class World;
    friend class Component;

    void AddComponentObject(std::unique_ptr<Component> component);
    std::unique_ptr<GameObject> DetachChild(GameObject& child);
    void SetWorldRecursive(World* world);
    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : _children) {
            if (!includeInactive && !child->_activeSelf) continue;
            child->CollectInChildren<T>(found, includeInactive);
        }
    }

    std::string _name;
    bool _activeSelf = true;
    bool _destroyed = false;
    bool _destroyPending = false;
    int _layer = 0;
    int _sceneHandle = 0;  // meaningful on roots only
    Vector3 _localPosition;
    Vector3 _localScale = Vector3::One();
    float _localRotation = 0.0f;
    GameObject* _parent = nullptr;
    World* _world = nullptr;
    std::vector<std::unique_ptr<GameObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

}  // namespace bramblewick

/*
 * Children and components are owned downwards through unique pointers, while parent and world are
 * plain back pointers, so a move has to update both sides together. World placement is not stored:
 * it is worked out on demand by walking up the parents, so moving a parent moves everything below
 * it. AttachChild and SetParent set links and placement first and call the world last, because
 * that call can run component code.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/RectTransform.h"
#include "platform/engine/World.h"

namespace bramblewick {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    _children.clear();
    _components.clear();
}

std::unique_ptr<GameObject> GameObject::CreateDetached(std::string name) {
    return std::make_unique<GameObject>(std::move(name));
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent) {
        if (!o->_activeSelf) return false;
    }
    return true;
}

// An unchanged flag returns early, so components get no needless refresh. On a detached object
// just the flag changes, as there is no world to tell.
void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_world) _world->RefreshEnabled(*this);
}

Vector3 GameObject::GetPosition() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

// Just the local position is stored, so the world point is taken back through the parent's
// placement.
void GameObject::SetPosition(Vector3 worldPosition) {
    _localPosition = _parent ? _parent->InverseTransformPoint(worldPosition) : worldPosition;
}

// Scales multiply axis by axis and rotation is left out, so below a turned parent with unequal
// scales the result is an approximation.
Vector3 GameObject::GetLossyScale() const {
    return _parent ? Vector3::Scale(_parent->GetLossyScale(), _localScale) : _localScale;
}

float GameObject::GetRotation() const {
    return _parent ? _parent->GetRotation() + _localRotation : _localRotation;
}

// Scales, turns, then shifts, and the parent repeats this with the result. With scale 2, rotation
// 90 and position (5, 0), the local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Vector3 GameObject::TransformPoint(Vector3 localPoint) const {
    const Vector2 scaled{localPoint.x * _localScale.x, localPoint.y * _localScale.y};
    const Vector2 turned = Rotate(scaled, _localRotation);
    const Vector3 inParent{turned.x + _localPosition.x, turned.y + _localPosition.y,
                           localPoint.z * _localScale.z + _localPosition.z};
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: the parents first, from the root down, then this
// object's shift, turn and scale.
Vector3 GameObject::InverseTransformPoint(Vector3 worldPoint) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    const Vector2 turned =
        Rotate({inParent.x - _localPosition.x, inParent.y - _localPosition.y}, -_localRotation);
    // A scale of 0 flattens its axis and cannot be undone, so that coordinate becomes 0 instead of
    // infinite or NaN.
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {divide(turned.x, _localScale.x), divide(turned.y, _localScale.y),
            divide(inParent.z - _localPosition.z, _localScale.z)};
}

GameObject& GameObject::GetRoot() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return *o;
}

GameObject* GameObject::GetChild(std::size_t index) const {
    return index < _children.size() ? _children[index].get() : nullptr;
}

GameObject& GameObject::AddChild(std::string name) {
    return AttachChild(CreateDetached(std::move(name)), false);
}

GameObject& GameObject::AttachChild(std::unique_ptr<GameObject> detached, bool worldPositionStays) {
    if (!detached) throw std::invalid_argument("AttachChild: no object given");
    if (detached->_world) throw std::logic_error("AttachChild: '" + detached->_name + "' is live");
    GameObject& child = *detached;
    // World and anchored position are read before the parent link changes; afterwards GetPosition
    // would already go through the new parent.
    const Vector3 worldPosition = child.GetPosition();
    auto* rect = child.GetComponent<RectTransform>();
    const Vector2 anchored = rect ? rect->GetAnchoredPosition() : Vector2{};
    child._parent = this;
    _children.push_back(std::move(detached));
    // Position alone is kept here; scale and rotation stay local, unlike in SetParent.
    if (worldPositionStays) {
        child.SetPosition(worldPosition);
    } else if (rect) {
        rect->SetAnchoredPosition(anchored);  // layouts stay anchored to the new parent
    }
    // Comes after linking and placing, so components woken on entering the world find their parent
    // and position set.
    if (_world) _world->EnterWorld(child);
    return child;
}

// Hands ownership to the caller, who must keep the pointer or the subtree is destroyed; null means
// it was no direct child. The world pointer stays as it was, and SetParent still tests it after
// the move.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject& child) {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == _children.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    _children.erase(it);
    owned->_parent = nullptr;
    return owned;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    // Two null parents mean "no move" just for a live root; a detached root goes on to the error
    // below.
    if (parent == _parent && (parent || _world)) return;
    // Without this check the tree could become a loop that owns itself, and walks up the parents
    // would not end.
    if (parent == this || (parent && parent->IsChildOf(*this))) {
        throw std::logic_error("SetParent: '" + _name + "' cannot go under its own descendant");
    }
    // A detached root is owned by whoever holds its pointer, so there is no parent or world list
    // to take it from.
    if (!_parent && !_world) {
        throw std::logic_error("SetParent: '" + _name +
                               "' is a detached root; attach it with AttachChild or World::Adopt");
    }
    if (!parent && !_world) {
        throw std::logic_error("SetParent: '" + _name + "' is detached and needs a parent");
    }
    if (parent && !parent->_world && _world) {
        throw std::logic_error("SetParent: '" + _name + "' is live and '" + parent->_name +
                               "' is detached");
    }
    const Vector3 worldPosition = GetPosition();
    const Vector3 worldScale = GetLossyScale();
    const float worldRotation = GetRotation();
    auto* rect = GetComponent<RectTransform>();
    const Vector2 anchored = rect ? rect->GetAnchoredPosition() : Vector2{};
    World* world = _world;
    // After the checks above, an object without a parent is live, so world is not null when
    // RemoveRoot is called.
    std::unique_ptr<GameObject> self = _parent ? _parent->DetachChild(*this) : world->RemoveRoot(*this);
    const bool wasLive = world != nullptr;
    if (parent) {
        _parent = parent;
        parent->_children.push_back(std::move(self));
    } else {
        world->AddRoot(std::move(self), world->GetActiveScene());
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        // Dividing by the new parent's scale keeps the size: world scale 2 under a parent of scale
        // 4 gives local scale 0.5.
        const Vector3 parentScale = _parent ? _parent->GetLossyScale() : Vector3::One();
        auto divide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        _localRotation = worldRotation - (_parent ? _parent->GetRotation() : 0.0f);
    } else if (rect) {
        rect->SetAnchoredPosition(anchored);  // layouts stay anchored to the new parent
    }
    // A detached object under a live parent has to join the world; one that is already live just
    // gets its enabled state checked again, since its new ancestors may differ in activity.
    if (!wasLive && parent && parent->_world) {
        parent->_world->EnterWorld(*this);
    } else if (_world) {
        _world->RefreshEnabled(*this);
    }
}

std::size_t GameObject::GetSiblingIndex() const {
    if (!_parent) {
        if (!_world) return 0;
        const auto& roots = _world->GetAllRoots();
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i].get() == this) return i;
        }
        return 0;
    }
    for (std::size_t i = 0; i < _parent->_children.size(); ++i) {
        if (_parent->_children[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    if (!_parent) return;  // root order is the order of creation
    auto& siblings = _parent->_children;
    const std::size_t from = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap around.
    index = std::min(index, siblings.size() - 1);
    std::unique_ptr<GameObject> self = std::move(siblings[from]);
    // The index counts after removal: moving A to 2 in A, B, C, D leaves B, C, D and then gives B,
    // C, A, D.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(_parent->_children.size() - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // The first match at each level is final: if the rest of the path is missing below it, a
        // later sibling of the same name is not tried.
        for (const auto& child : current->_children) {
            if (!child->_destroyed && child->_name == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

// An earlier child's whole subtree is searched before the next sibling, so a deep match there wins
// over a direct child further on.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (const auto& child : _children) {
        if (child->_destroyed) continue;
        if (child->_name == name) return child.get();
        if (GameObject* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::AddComponentObject(std::unique_ptr<Component> component) {
    component->_gameObject = this;
    // Refers to the component itself, not to its slot, so it stays valid even if the vector grows
    // during Awake.
    Component& ref = *component;
    _components.push_back(std::move(component));
    if (_world) _world->RefreshEnabled(ref);  // Awake and OnEnable inside AddComponent
}

void GameObject::SetWorldRecursive(World* world) {
    _world = world;
    for (auto& child : _children) child->SetWorldRecursive(world);
}

int GameObject::GetSceneHandle() const {
    const GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_world ? o->_sceneHandle : 0;
}

}  // namespace bramblewick

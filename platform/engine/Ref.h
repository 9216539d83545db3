#pragma once
// A reference to an engine object that turns empty once the object is destroyed. Game code keeps
// these where an object it does not own may go away first (a delayed call, a tween, a cached
// lookup), so it never touches a destroyed object.
#include <memory>

namespace bramblewick {

// Shared between an object and every reference to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

// Base of game objects and components: carries the life token.
class EngineObject {
public:
    EngineObject() = default;
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;
    virtual ~EngineObject() { _life->alive = false; }

    // False from the moment the object is destroyed (even while its memory is kept until the
    // engine leaves the callback that destroyed it).
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<LifeToken>& Life() const { return _life; }

protected:
    void MarkDestroyed() { _life->alive = false; }

private:
    std::shared_ptr<LifeToken> _life = std::make_shared<LifeToken>();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object)  // NOLINT: implicit, so a plain pointer can be stored directly
        : _object(object), _life(object ? object->Life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}  // NOLINT: same

    T* Get() const { return (_life && _life->alive) ? _object : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    void Reset() {
        _object = nullptr;
        _life.reset();
    }

private:
    T* _object = nullptr;
    std::shared_ptr<LifeToken> _life;
};

}  // namespace bramblewick

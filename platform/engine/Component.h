#pragma once
// Behaviour attached to a game object. The world calls these hooks:
//   Awake       once, when the component joins the live world (for a template or a scene: after
//               the whole tree was built, before anything else runs on it; for AddComponent on a
//               live object: inside AddComponent). It runs whether or not the object is active.
//   OnEnable    each time the component becomes enabled on an object active in the hierarchy
//               (right after Awake when that is already the case).
//   Start       once, at the beginning of the first frame that begins with the component
//               enabled and active; always before its first Update.
//   Update, LateUpdate  every frame while enabled and active, after Start.
//   OnDisable   when it stops being enabled and active (also just before OnDestroy).
//   OnDestroy   once, when the component or its object is destroyed (only if Awake ran).
//   OnApplicationFocus/Pause/Quit  application events, to every awake component.
//   OnAnimationEvent  an event of an animation clip playing on this object's animator.
#include <string>

#include "platform/engine/Ref.h"

namespace bramblewick {

class GameObject;
class Engine;

class Component : public EngineObject {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *_gameObject; }
    // The engine this component lives in; only valid once Awake ran.
    Engine& GetEngine() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return _started; }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnAnimationEvent(const std::string& /*functionName*/) {}

private:
    friend class GameObject;
    friend class World;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awake = false;
    bool _enabledCalled = false;  // OnEnable ran and no OnDisable since
    bool _started = false;
    bool _destroyed = false;
};

}  // namespace bramblewick

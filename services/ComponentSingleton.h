#pragma once
// A component of a scene object reached like a service. The slot holds a weak reference, so a
// component destroyed with its scene reads as absent instead of dangling.
//
// Header-only on purpose: the sound and UI layers bind their components through it without
// linking the application frame.
#include <string>

#include "base/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

namespace bramblewick {

// Whether the bound object is meant to outlive scene changes. Informative only: the owner of the
// object marks it to survive, the slot does not.
enum class PersistentAcrossScenes { True = 0, False = 1 };

template <class T>
class ComponentSingleton {
public:
    // The T of the object with that name (active scene first, then the surviving objects).
    static void InitInstance(const std::string& objectName, PersistentAcrossScenes /*persitentAcrossScenes*/) {
        Slot().Reset();
        Engine* engine = Engine::TryCurrent();
        if (engine == nullptr) return;
        if (GameObject* object = engine->GetWorld().FindObject(objectName)) Bind(object->GetComponent<T>());
    }
    // The first T among the loaded objects.
    static void InitInstance(PersistentAcrossScenes /*persitentAcrossScenes*/) {
        Slot().Reset();
        Engine* engine = Engine::TryCurrent();
        if (engine == nullptr) return;
        Bind(engine->GetWorld().template FindObjectOfType<T>());
    }
    // Binds a known component (a scene binding it already holds, or a test).
    static void InitInstance(T* component) { Bind(component); }
    static void UninitInstance() { Slot().Reset(); }
    static T* Get() { return Slot().Get(); }
    static bool IsValid() { return Slot().Get() != nullptr; }

private:
    static void Bind(T* component) {
        Slot() = Ref<T>(component);
        if (component != nullptr) SingletonRegistry::Filled(&UninitInstance);
    }
    static Ref<T>& Slot() {
        static Ref<T> slot;
        return slot;
    }
};

}  // namespace bramblewick

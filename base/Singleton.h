#pragma once
// The three ways services are reached. Every concrete T has its own static slot.
#include <memory>
#include <string>
#include <typeinfo>

#include "base/DebugUtils.h"

namespace bramblewick {

// Every filled slot of every kind, and the other global state a fresh start must clear, so that a
// test can begin and end with nothing left over from the one before.
class SingletonRegistry {
public:
    using Reset = void (*)();
    // Called when a slot is filled: its reset runs at the next ResetAll. A slot filled again moves to
    // the end, so slots are emptied the most recently filled first (the reverse of building).
    static void Filled(Reset reset);
    // Global state that is not a slot (the UI services): cleared after every slot.
    static void AddGlobalState(Reset reset);
    // Empties every filled slot, the most recently filled first, then clears the other global
    // state, then the message bus.
    static void ResetAll();
};

// A plain object owned by its slot.
template <class T>
class Singleton {
public:
    static void CreateInstance() {
        Slot() = std::make_unique<T>();
        SingletonRegistry::Filled(&DestroyInstance);
    }
    static void DestroyInstance() { Slot().reset(); }
    static T* Get() { return Slot().get(); }
    static bool IsValid() { return Slot() != nullptr; }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
};

// An object that binds itself and stays owned by someone else (the gameplay core).
template <class T>
class WeakSingleton {
public:
    static void InitInstance(T* instance) {
        DebugUtils::Assert(Slot() == nullptr, "Instance already exists");
        Slot() = instance;
        if (instance != nullptr) SingletonRegistry::Filled(&RemoveInstance);
        DebugUtils::Assert(Slot() != nullptr,
                           "Instance " + DebugUtils::TypeName(typeid(T)) + " doesn't exist");
    }
    static void RemoveInstance() { Slot() = nullptr; }
    static T* Get() {
        DebugUtils::Assert(Slot() != nullptr, "Instance doesn't exist");
        return Slot();
    }
    static bool IsValid() { return Slot() != nullptr; }

private:
    static T*& Slot() {
        static T* slot = nullptr;
        return slot;
    }
};

}  // namespace bramblewick

#pragma once
// The three ways services are reached. Every concrete T has its own static slot.
#include <memory>
#include <string>
#include <typeinfo>

#include "base/DebugUtils.h"

namespace bramblewick {

// A plain object owned by its slot.
template <class T>
class Singleton {
public:
    static void CreateInstance() { Slot() = std::make_unique<T>(); }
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

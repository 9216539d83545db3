#pragma once
// The toolbox shared by every screen and service: objects from templates, finding, destroying and
// walking objects, small placement helpers, and checked conversions.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "services/utils/Prefab.h"

namespace bramblewick {

class SpriteRenderer;

// The defined values of an enumeration, for Utils::static_cast_. Specialise it next to the
// enumeration: template <> struct EnumDefinedValues<E> { static constexpr std::array values{...}; };
template <class E>
struct EnumDefinedValues;

class Utils {
public:
    // ---- making objects ----
    // At the top level of the active scene, at the template's own placement.
    static GameObject& SpawnInRoot(const std::string& prefabName);
    template <class T>
    static T* SpawnInRoot(const std::string& prefabName) {
        return SpawnInRoot(prefabName).GetComponent<T>();
    }
    // Under the game canvas, keeping the template's local placement; at the top level when no
    // canvas is bound.
    static GameObject& SpawnInCanvas(const std::string& prefabName);
    static GameObject& SpawnInCanvas(const Prefab& prefab) { return SpawnInCanvas(prefab.GetResourcePath()); }
    template <class T>
    static T* SpawnInCanvas(const std::string& prefabName) {
        return SpawnInCanvas(prefabName).GetComponent<T>();
    }
    static GameObject& SpawnInObject(const std::string& prefabName, GameObject& parent);
    static GameObject& SpawnInObject(const Prefab& prefab, GameObject& parent) {
        return SpawnInObject(prefab.GetResourcePath(), parent);
    }
    template <class T>
    static T* SpawnInObject(const std::string& prefabName, GameObject& parent) {
        return SpawnInObject(prefabName, parent).GetComponent<T>();
    }
    template <class T>
    static T* SpawnInObject(const Prefab& prefab, GameObject& parent) {
        return SpawnInObject(prefab, parent).GetComponent<T>();
    }
    // Developer tools: made only in debug builds (and only when a template is set); nothing and
    // empty in the game's builds.
    static GameObject* SpawnIfDebug(const Prefab& prefab, GameObject& parent);
    template <class T>
    static T* SpawnIfDebug(const Prefab& prefab, GameObject& parent) {
        GameObject* object = SpawnIfDebug(prefab, parent);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    static GameObject* SpawnInCanvasIfDebug(const Prefab& prefab);

    // ---- finding ----
    // By exact name: the active scene's objects (inactive ones too) depth first, then the
    // objects that survive scene changes.
    static GameObject* FindObject(const std::string& name);
    // An active T among the loaded objects.
    template <class T>
    static T* FindObjectOfType();
    // Every T on target and its active descendants: the object first, then depth first.
    template <class T>
    static std::vector<T*> FindComponents(GameObject& target) {
        return target.GetComponentsInChildren<T>(false);
    }
    // The first T on the game canvas object or its active descendants.
    template <class T>
    static T* FindComponentInCanvas() {
        GameObject* canvas = GameCanvasObject();
        return canvas != nullptr ? canvas->GetComponentInChildren<T>(false) : nullptr;
    }

    // ---- destroying and walking ----
    // Every direct child, then the target; at once or at the end of the frame.
    static void Destroy(GameObject& target, bool immediate);
    static void DestroyAllChildren(GameObject& target, bool immediate);
    // Pre-order: the target, then each child followed by its descendants.
    static void ApplyLambdaRecursive(GameObject& target, const std::function<void(GameObject&)>& lambda);

    // ---- placement relative to the parent ----
    static void SetPosX(GameObject& target, float value);
    static void SetPosY(GameObject& target, float value);
    static void SetPosZ(GameObject& target, float value);
    static void AddPosX(GameObject& target, float value);
    static void AddPosY(GameObject& target, float value);
    static void AddPosZ(GameObject& target, float value);
    template <class T> static void SetPosX(T& component, float value) { SetPosX(component.GetGameObject(), value); }
    template <class T> static void SetPosY(T& component, float value) { SetPosY(component.GetGameObject(), value); }
    template <class T> static void SetPosZ(T& component, float value) { SetPosZ(component.GetGameObject(), value); }
    template <class T> static void AddPosX(T& component, float value) { AddPosX(component.GetGameObject(), value); }
    template <class T> static void AddPosY(T& component, float value) { AddPosY(component.GetGameObject(), value); }
    template <class T> static void AddPosZ(T& component, float value) { AddPosZ(component.GetGameObject(), value); }
    // The alpha of the object's sprite renderer; nothing without one.
    static void SetAlphaSprite(GameObject& target, float alpha);

    // ---- numbers and types ----
    static int32_t Clamp(int32_t value, int32_t min, int32_t max) { return std::min(std::max(value, min), max); }

    // Enumerations: a defined value as itself, anything else as the zero value. Numbers: floats
    // round to the nearest integer, ties to even; a value outside the target's range throws
    // std::overflow_error.
    template <class T, class V>
    static T static_cast_(V value);

    template <class T, class V>
    static T* dynamic_cast_(V* value) {
        return dynamic_cast<T*>(value);
    }

    class RandomNonce {
    public:
        static constexpr const char* validChars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        static std::string Generate(int length);
    };

    // Rounds to the nearest integer, ties to even, whatever the floating-point rounding mode.
    static double RoundHalfEven(double value);

private:
    static GameObject* GameCanvasObject();
    template <class T>
    static T* FindObjectOfTypeInWorld();
};

// ---- template definitions ----

template <class T>
T* Utils::FindObjectOfType() {
    return FindObjectOfTypeInWorld<T>();
}

template <class T, class V>
T Utils::static_cast_(V value) {
    if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        for (T defined : EnumDefinedValues<T>::values) {
            if (static_cast<long double>(static_cast<U>(defined)) == static_cast<long double>(value)) return defined;
        }
        return static_cast<T>(0);
    } else if constexpr (std::is_floating_point_v<V> && std::is_integral_v<T>) {
        const double rounded = RoundHalfEven(static_cast<double>(value));
        // The bounds as doubles: max + 1 is a power of two, so it is exact.
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        const double highExclusive = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (std::isnan(rounded) || rounded < low || rounded >= highExclusive) {
            throw std::overflow_error("Value was either too large or too small for the target type.");
        }
        return static_cast<T>(rounded);
    } else if constexpr (std::is_integral_v<V> && std::is_integral_v<T>) {
        if (!std::in_range<T>(value)) {
            throw std::overflow_error("Value was either too large or too small for the target type.");
        }
        return static_cast<T>(value);
    } else if constexpr (std::is_floating_point_v<T> && std::is_floating_point_v<V>) {
        if (std::isfinite(value) && std::fabs(static_cast<long double>(value)) >
                                        static_cast<long double>(std::numeric_limits<T>::max())) {
            throw std::overflow_error("Value was either too large or too small for the target type.");
        }
        return static_cast<T>(value);
    } else {
        return static_cast<T>(value);
    }
}

template <class T>
T* Utils::FindObjectOfTypeInWorld() {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetWorld().template FindObjectOfType<T>() : nullptr;
}

}  // namespace bramblewick

/*
 * Creates objects from templates, finds, destroys and moves them, and adds two independent helpers
 * for rounding and random text. The spawn functions differ in the parent they pass to
 * Engine::Current(), and the debug variants join the same path after their checks. FindObject uses
 * TryCurrent instead, so it gives null when there is no engine.
 */
#include "services/utils/Utils.h"

#include <random>

#include "platform/engine/SpriteRenderer.h"
#include "base/DebugUtils.h"
#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"

namespace bramblewick {

GameObject& Utils::SpawnInRoot(const std::string& prefabName) {
    return Engine::Current().Instantiate(prefabName, nullptr, false);
}

GameObject& Utils::SpawnInCanvas(const std::string& prefabName) {
    return Engine::Current().Instantiate(prefabName, GameCanvasObject(), false);
}

GameObject& Utils::SpawnInObject(const std::string& prefabName, GameObject& parent) {
    return Engine::Current().Instantiate(prefabName, &parent, false);
}

GameObject* Utils::SpawnIfDebug(const Prefab& prefab, GameObject& parent) {
    if (!DebugUtils::IsDebug() || !prefab.IsSet()) return nullptr;
    return &SpawnInObject(prefab, parent);
}

GameObject* Utils::SpawnInCanvasIfDebug(const Prefab& prefab) {
    if (!DebugUtils::IsDebug() || !prefab.IsSet()) return nullptr;
    return &SpawnInCanvas(prefab);
}

GameObject* Utils::FindObject(const std::string& name) {
    Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->GetWorld().FindObject(name) : nullptr;
}

GameObject* Utils::GameCanvasObject() {
    GameCanvas* canvas = ComponentSingleton<GameCanvas>::Get();
    // SpawnInCanvas passes this on as the parent, so null means the top level.
    return canvas != nullptr ? &canvas->GetGameObject() : nullptr;
}

void Utils::Destroy(GameObject& target, bool immediate) {
    DestroyAllChildren(target, immediate);
    World& world = *target.GetWorld();
    if (immediate) {
        world.DestroyImmediate(target);
    } else {
        world.Destroy(target);
    }
}

void Utils::DestroyAllChildren(GameObject& target, bool immediate) {
    if (!target.IsLive()) return;
    World& world = *target.GetWorld();
    // Children leave the list as they are destroyed at once, so collect them first.
    std::vector<GameObject*> children;
    for (std::size_t i = 0; i < target.GetChildCount(); ++i) children.push_back(target.GetChild(i));
    for (GameObject* child : children) {
        if (immediate) {
            world.DestroyImmediate(*child);
        } else {
            world.Destroy(*child);
        }
    }
}

// The child count is read again on each pass, so children the lambda adds to its own object are
// visited too. The lambda must not destroy objects at once, because the remaining children would
// move down and one would be skipped.
void Utils::ApplyLambdaRecursive(GameObject& target, const std::function<void(GameObject&)>& lambda) {
    lambda(target);
    for (std::size_t i = 0; i < target.GetChildCount(); ++i) ApplyLambdaRecursive(*target.GetChild(i), lambda);
}

void Utils::SetPosX(GameObject& target, float value) {
    // The whole local position is read and written back, so the other two axes keep their values.
    Vector3 p = target.GetLocalPosition();
    p.x = value;
    target.SetLocalPosition(p);
}

void Utils::SetPosY(GameObject& target, float value) {
    Vector3 p = target.GetLocalPosition();
    p.y = value;
    target.SetLocalPosition(p);
}

void Utils::SetPosZ(GameObject& target, float value) {
    Vector3 p = target.GetLocalPosition();
    p.z = value;
    target.SetLocalPosition(p);
}

void Utils::AddPosX(GameObject& target, float value) { SetPosX(target, target.GetLocalPosition().x + value); }
void Utils::AddPosY(GameObject& target, float value) { SetPosY(target, target.GetLocalPosition().y + value); }
void Utils::AddPosZ(GameObject& target, float value) { SetPosZ(target, target.GetLocalPosition().z + value); }

void Utils::SetAlphaSprite(GameObject& target, float alpha) {
    if (auto* sprite = target.GetComponent<SpriteRenderer>()) sprite->SetColor(sprite->GetColor().WithAlpha(alpha));
}

double Utils::RoundHalfEven(double value) {
    // NaN and infinities pass through unchanged, which lets the range check in static_cast_ reject
    // them for integer targets.
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // An exact tie goes to the even neighbour: 2.5 has floor 2 and stays 2, 3.5 has floor 3 and
    // becomes 4, and -2.5 has floor -3 and becomes -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

std::string Utils::RandomNonce::Generate(int length) {
    // Must equal the length of validChars, 26 + 26 + 10; the index then runs from 0 to 61 and
    // never reaches the terminating null.
    static constexpr std::size_t COUNT = 62;
    // A generator of its own for every nonce, seeded by the system's entropy.
    std::random_device entropy;
    // The shift binds tighter than the XOR, so one draw fills the upper 32 bits of the seed and
    // the other the lower 32.
    std::mt19937_64 generator(static_cast<std::uint64_t>(entropy()) << 32 ^ entropy());
    std::uniform_int_distribution<std::size_t> pick(0, COUNT - 1);
    std::string text;
    // A zero or negative length gives an empty string.
    for (int i = 0; i < length; ++i) text.push_back(validChars[pick(generator)]);
    return text;
}

}  // namespace bramblewick

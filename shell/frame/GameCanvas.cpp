/*
 * Hands the cheat controls prefab to the debug-only spawn helper when the canvas wakes.
 */
#include "shell/frame/GameCanvas.h"

#include "shell/frame/utils/Utils.h"

namespace bramblewick {

void GameCanvas::Awake() { Utils::SpawnIfDebug(_cheatControlsPrefab, GetGameObject()); }

}  // namespace bramblewick

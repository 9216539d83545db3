/*
 * Hands the cheat controls prefab to Utils::SpawnIfDebug when the canvas awakes.
 */
#include "services/GameCanvas.h"

#include "services/utils/Utils.h"

namespace bramblewick {

void GameCanvas::Awake() { Utils::SpawnIfDebug(_cheatControlsPrefab, GetGameObject()); }

}  // namespace bramblewick

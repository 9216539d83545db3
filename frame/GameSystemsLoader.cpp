/*
 * Awake looks for an existing Game before spawning the prefab, so opening another scene adds no
 * second one while it lives.
 */
#include "frame/GameSystemsLoader.h"

#include "services/ComponentSingleton.h"
#include "frame/Game.h"
#include "services/utils/Utils.h"

namespace bramblewick {

void GameSystemsLoader::Awake() {
    if (Utils::FindObjectOfType<Game>() == nullptr) Utils::SpawnInRoot(GAME_SYSTEMS_PREFAB);
}

void GameSystemsLoader::Start() {
    if (Game* game = ComponentSingleton<Game>::Get()) game->OnGameSystemStarted();
}

}  // namespace bramblewick

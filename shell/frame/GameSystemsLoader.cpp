/*
 * Spawns the game systems prefab only when no Game object is found, so a scene opened while one
 * exists adds no second; Start then notifies the registered Game.
 */
#include "shell/frame/GameSystemsLoader.h"

#include "shell/frame/ComponentSingleton.h"
#include "shell/frame/Game.h"
#include "shell/frame/utils/Utils.h"

namespace bramblewick {

void GameSystemsLoader::Awake() {
    if (Utils::FindObjectOfType<Game>() == nullptr) Utils::SpawnInRoot(GAME_SYSTEMS_PREFAB);
}

void GameSystemsLoader::Start() {
    if (Game* game = ComponentSingleton<Game>::Get()) game->OnGameSystemStarted();
}

}  // namespace bramblewick

/*
 * Ties the GameCanvas singleton to this component's lifetime: bound in Awake as non-persistent,
 * released in OnDestroy.
 */
#include "frame/MainGame.h"

#include "services/ComponentSingleton.h"
#include "services/GameCanvas.h"

namespace bramblewick {

void MainGame::Awake() { ComponentSingleton<GameCanvas>::InitInstance(PersistentAcrossScenes::False); }

void MainGame::OnDestroy() { ComponentSingleton<GameCanvas>::UninitInstance(); }

}  // namespace bramblewick

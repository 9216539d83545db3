/*
 * Ties the canvas singleton to this object's lifetime: bound without persistence in Awake and
 * released in OnDestroy.
 */
#include "shell/frame/MainGame.h"

#include "shell/frame/ComponentSingleton.h"
#include "shell/frame/GameCanvas.h"

namespace bramblewick {

void MainGame::Awake() { ComponentSingleton<GameCanvas>::InitInstance(PersistentAcrossScenes::False); }

void MainGame::OnDestroy() { ComponentSingleton<GameCanvas>::UninitInstance(); }

}  // namespace bramblewick

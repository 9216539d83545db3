#pragma once
// Every template and scene of the game, registered with an engine: what the program and the
// whole-game tests share.
namespace bramblewick {

class Engine;

void RegisterGameContent(Engine& engine);

}  // namespace bramblewick

#pragma once
// The game's persistency system: moves the game-specific records between the save tree and the
// gameplay controllers.
#include "persistence/IGameSystems.h"
#include "persistence/PersistencySystem.h"

namespace bramblewick {

class GamePersistencySystem final : public PersistencySystem<GamePersistencySystem> {
public:
    // Not owned; none means the tree is written and read as it is (tools, tests).
    void SetGameSystems(IGameSystems* gameSystems) { _gameSystems = gameSystems; }
    IGameSystems* GetGameSystems() const { return _gameSystems; }

    // Refreshes the tree's game-specific records from the controllers; the settings, the user record
    // and the very MiscUISaveData object the screens hold stay.
    void SystemsToData() override;
    // Hands the tree's game-specific records to the controllers, in the order they depend on.
    void DataToSystems() override;

protected:
    void ResetSystemsToNewGame() override;

private:
    IGameSystems* _gameSystems = nullptr;
};

}  // namespace bramblewick

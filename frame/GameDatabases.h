#pragma once
// The application's use of the static databases, kept in a file of its own: the databases' 2D
// offset type and the engine's vector share a name, so the two headers never meet in one file.
#include <cstdint>

namespace bramblewick {

class GameCore;
class OfflineEarningsController;

namespace GameDatabases {

void CreateInstance();
void DestroyInstance();
void Load();
// GameCore.Init with the descriptor data and the skill tree.
void InitCore(GameCore& core);
void ApplyOfflineEarningsTiers(OfflineEarningsController& offlineEarnings);
int32_t GetMaxFps();
bool IsValid();

}  // namespace GameDatabases
}  // namespace bramblewick

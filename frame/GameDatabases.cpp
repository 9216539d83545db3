/*
 * Reaches the single DataBase instance through free functions, so callers need neither its type
 * nor its header. CreateInstance has to come first and Load next: InitCore,
 * ApplyOfflineEarningsTiers and GetMaxFps dereference the instance directly and pass on whatever
 * it holds at that moment.
 */
#include "frame/GameDatabases.h"

#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"

namespace bramblewick::GameDatabases {

void CreateInstance() { Singleton<DataBase>::CreateInstance(); }
void DestroyInstance() { Singleton<DataBase>::DestroyInstance(); }
void Load() { Singleton<DataBase>::Get()->Load(); }
bool IsValid() { return Singleton<DataBase>::IsValid(); }

void InitCore(GameCore& core) {
    const DataBase& database = *Singleton<DataBase>::Get();
    core.Init(database._mergeElementsDescriptorsDB._data, database._skillTree._skillTreeDB);
}

void ApplyOfflineEarningsTiers(OfflineEarningsController& offlineEarnings) {
    offlineEarnings.SetOfflineEarningsDB(Singleton<DataBase>::Get()->_miscGameplayDB._offlineEarningsDB);
}

int32_t GetMaxFps() { return Singleton<DataBase>::Get()->_globalSetings._game._maxFps; }

}  // namespace bramblewick::GameDatabases

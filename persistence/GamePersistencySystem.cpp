/*
 * Copies the game-specific part of the save tree out of the gameplay controllers and back into
 * them. SystemsToData and DataToSystems mirror each other, so a record added to one needs its line
 * in the other. Both do nothing without game systems or without a tree. The core is fetched anew
 * in each call, since a reset may replace it.
 */
#include "persistence/GamePersistencySystem.h"

#include "core/GameCore.h"
#include "core/OfflineEarningsController.h"

namespace bramblewick {

void GamePersistencySystem::SystemsToData() {
    if (_gameSystems == nullptr || !_data) return;
    GameCore& core = _gameSystems->GetCoreGameplay();
    GameSpecificSaveData specific;
    specific._nextElementId = core.GetNextElementId().GetSaveData();
    specific._mergeElementsRuntime = core.GetElementsController().GetSaveData();
    specific._arena = core.GetArenaController().GetSaveData();
    specific._storeSaveData = core.GetStore().GetSaveData();
    specific._sofCurrency = core.GetSoftCurrencyController().GetSaveData();
    specific._hardCurrency = core.GetHardCurrencyController().GetSaveData();
    specific._skilPoints = core.GetSkillPointsController().GetSaveData();
    specific._offlineEarningsSaveData = _gameSystems->GetOfflineEarningsController().GetSaveData();
    // No controller supplies this record, so it is carried over from the old tree; otherwise the
    // move below would replace it with a default one.
    specific._miscUISaveData = _data->_gameSpecificData._miscUISaveData;
    _data->_gameSpecificData = std::move(specific);
}

void GamePersistencySystem::DataToSystems() {
    if (_gameSystems == nullptr || !_data) return;
    GameCore& core = _gameSystems->GetCoreGameplay();
    const GameSpecificSaveData& specific = _data->_gameSpecificData;
    core.GetNextElementId().LoadFromSaveData(specific._nextElementId);
    core.GetElementsController().LoadFromSaveData(specific._mergeElementsRuntime);
    core.GetArenaController().LoadFromSaveData(specific._arena);
    core.GetStore().LoadFromSaveData(specific._storeSaveData);
    core.GetSoftCurrencyController().LoadFromSaveData(specific._sofCurrency);
    core.GetHardCurrencyController().LoadFromSaveData(specific._hardCurrency);
    core.GetSkillPointsController().LoadFromSaveData(specific._skilPoints);
    _gameSystems->GetOfflineEarningsController().LoadFromSaveData(specific._offlineEarningsSaveData);
}

void GamePersistencySystem::ResetSystemsToNewGame() {
    if (_gameSystems == nullptr) return;
    // The new tree takes the state of a fresh core, then goes back to the systems so that the board
    // and the offline earnings start from it like from any loaded save.
    _gameSystems->ResetToFreshCore();
    // This must come before DataToSystems, which would otherwise load the tree's earlier records
    // into the fresh core and undo the reset.
    SystemsToData();
    DataToSystems();
}

}  // namespace bramblewick

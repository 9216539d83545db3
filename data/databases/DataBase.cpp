/*
 * Fills the six databases one after another, then checks their values together. When a step
 * throws, the members assigned before it keep their new contents.
 */
#include "data/databases/DataBase.h"

#include "data/databases/DatabaseRanges.h"

namespace bramblewick {

void DataBase::Load() {
    _globalSetings = GameDatabaseLoader<GlobalSettingsDB>::Load();
    _mergeElementsDescriptorsDB = GameDatabaseLoader<MergeElementsDescriptorsDB>::Load();
    _levelsDB = GameDatabaseLoader<LevelsDB>::Load();
    _levelsResourcesDB = GameDatabaseLoader<LevelsResourcesDB>::Load();
    _levelsResourcesDB.ParseData();
    _skillTree = GameDatabaseLoader<SkillTreeDB>::Load();
    _miscGameplayDB = GameDatabaseLoader<MiscGameplayDB>::Load();
    // Comes last because some limits in one database are taken from the values of another.
    CheckDatabaseRanges(*this);
}

void DataBase::ReloadLevelResources() { _levelsResourcesDB.ParseData(); }

}  // namespace bramblewick

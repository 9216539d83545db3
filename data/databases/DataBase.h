#pragma once
// The game's static data, loaded once at start-up and read by everyone afterwards.
#include "data/databases/GlobalSettingsDB.h"
#include "data/databases/LevelsDB.h"
#include "data/databases/LevelsResourcesDB.h"
#include "data/databases/MergeElementsDescriptorsDB.h"
#include "data/databases/MiscGameplayDB.h"
#include "data/databases/SkillTreeDB.h"

namespace bramblewick {

class DataBase {
public:
    // Loads all six databases; throws DatabaseLoadError when one cannot be read or a value is
    // outside its allowed range (CheckDatabaseRanges).
    void Load();
    void ReloadLevelResources();

    GlobalSettingsDB _globalSetings;
    MergeElementsDescriptorsDB _mergeElementsDescriptorsDB;
    LevelsDB _levelsDB;
    LevelsResourcesDB _levelsResourcesDB;
    SkillTreeDB _skillTree;
    MiscGameplayDB _miscGameplayDB;
};

}  // namespace bramblewick

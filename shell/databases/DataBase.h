#pragma once
// The game's static data, loaded once at start-up and read by everyone afterwards.
#include "shell/databases/GlobalSettingsDB.h"
#include "shell/databases/LevelsDB.h"
#include "shell/databases/LevelsResourcesDB.h"
#include "shell/databases/MergeElementsDescriptorsDB.h"
#include "shell/databases/MiscGameplayDB.h"
#include "shell/databases/SkillTreeDB.h"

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

/*
 * Flattens the authored entries into one list indexed by element level, three levels per entry:
 * level 4 is entry 1, slot 1.
 */
#include "data/databases/LevelsResourcesDB.h"

namespace bramblewick {

void LevelsResourcesDB::ParseData() {
    // Emptied first, so a repeated call rebuilds the list instead of appending every level again.
    _levelsResources.clear();
    _levelsResources.reserve(_levelsResourcesEditor.size() * 3);
    for (const LevelResourceDB& entry : _levelsResourcesEditor) {
        _levelsResources.push_back({entry._prefab0, entry._sprite0, entry._offset0});
        _levelsResources.push_back({entry._prefab1, entry._sprite1, entry._offset1});
        _levelsResources.push_back({entry._prefab2, entry._sprite2, entry._offset2});
    }
}

}  // namespace bramblewick

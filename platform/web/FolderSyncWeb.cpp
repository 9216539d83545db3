// The page's player folder is IDBFS (app/BrowserMain.cpp mounts it): its files are in memory until
// FS.syncfs copies them into IndexedDB. Each sync starts as the previous one ends, so a save made
// while one runs is copied by the next.
#include <emscripten.h>

#include "platform/files/FolderSync.h"

namespace bramblewick {

void SyncFolder(const std::filesystem::path& /*folder*/) {
    EM_ASM({
        var sync = Module.bwFolderSync || (Module.bwFolderSync = { running: false, again: false });
        if (sync.running) { sync.again = true; return; }
        var start = function () {
            sync.running = true;
            sync.again = false;
            FS.syncfs(false, function (error) {
                sync.running = false;
                if (error) console.warn('bramblewick: the save could not be copied into IndexedDB: ' + error);
                else Module.bwSyncedSaves = (Module.bwSyncedSaves || 0) + 1;
                if (sync.again) start();
            });
        };
        start();
    });
}

}  // namespace bramblewick

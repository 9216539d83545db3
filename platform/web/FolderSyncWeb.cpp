// The page's player folder is IDBFS (app/BrowserMain.cpp mounts it): its files are in memory until
// FS.syncfs copies them into IndexedDB. Each save asks for a copy; a copy starts as the one before
// it ends, so a save made while one runs is copied by the next. Module.bwSaves tells the page how
// far the saves have got: `written` counts the saves asked for, `kept` is the last of them that
// is in IndexedDB, and `error` why the last copy failed (null once one succeeds).
#include <emscripten.h>

#include <cstdlib>

#include "platform/files/FolderSync.h"

EM_JS(void, bw_folder_sync_start, (), {
    var saves = Module.bwSaves || (Module.bwSaves = {
        written: 0, kept: 0, error: null, running: false, again: false, failing: false, waiters: []
    });
    saves.written++;
    if (saves.running) { saves.again = true; return; }
    var start = function () {
        saves.running = true;
        saves.again = false;
        var upTo = saves.written;
        FS.syncfs(false, function (error) {
            saves.running = false;
            if (error) {
                saves.error = String((error && error.message) || (error && error.errno !== undefined ? "error " + error.errno : error));
                console.warn("bramblewick: the save could not be copied into IndexedDB: " + saves.error);
                // Told once for a run of failures, as a save that cannot be written is.
                if (!saves.failing) {
                    saves.failing = true;
                    Module["_bw_folder_sync_failed"](allocateUTF8(saves.error));
                }
            } else {
                saves.kept = upTo;
                saves.error = null;
                saves.failing = false;
            }
            if (saves.again) { start(); return; }
            var waiters = saves.waiters;
            saves.waiters = [];
            waiters.forEach(function (wake) { wake(); });
        });
    };
    start();
});

// Null when every copy asked for so far has succeeded, else why the last one failed (malloc'd).
EM_ASYNC_JS(char*, bw_folder_sync_wait, (), {
    var saves = Module.bwSaves;
    if (!saves) return 0;
    if (saves.running) await new Promise(function (wake) { saves.waiters.push(wake); });
    return saves.error === null ? 0 : allocateUTF8(saves.error);
});

extern "C" EMSCRIPTEN_KEEPALIVE void bw_folder_sync_failed(char* reason) {
    const std::string text = reason != nullptr ? reason : "";
    std::free(reason);
    bramblewick::ReportFolderSyncProblem(text);
}

namespace bramblewick {

void SyncFolder(const std::filesystem::path& /*folder*/) { bw_folder_sync_start(); }

std::optional<std::string> WaitForFolderSync() {
    char* reason = bw_folder_sync_wait();
    if (reason == nullptr) return std::nullopt;
    std::string text = reason;
    std::free(reason);
    return text;
}

}  // namespace bramblewick

// The page's files live in memory until SyncFolder copies them into IndexedDB, so there is nothing
// to flush one file to (see platform/files/FolderSync.h).
#include "platform/files/FolderSync.h"

namespace bramblewick {

bool SyncFile(int /*fd*/) { return true; }

}  // namespace bramblewick

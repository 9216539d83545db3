#pragma once
// Makes what was just written into a folder last: the entries of the folder (a file renamed into
// it) as well as the files. On a disk that is the folder's fsync, without which a power loss may
// forget a rename although the data reached the disk; in the page (the browser build) it is the
// copy of the page's files into the browser's IndexedDB. Failures are not reported: the write
// itself has already succeeded.
#include <filesystem>

namespace bramblewick {

void SyncFolder(const std::filesystem::path& folder);

// Makes a file's written data last before it is renamed into place: fsync on a disk; true with
// nothing to do in the page, whose files reach IndexedDB with SyncFolder. (The page's own fsync
// would wait for IndexedDB, and only a network job may wait there.) False when the data could not
// be made to last, with errno set.
bool SyncFile(int fd);

}  // namespace bramblewick

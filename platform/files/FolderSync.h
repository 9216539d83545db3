#pragma once
// Makes what was just written into a folder last: the entries of the folder (a file renamed into
// it) as well as the files. On a disk that is the folder's fsync, without which a power loss may
// forget a rename although the data reached the disk; in the page (the browser build) it is the
// copy of the page's files into the browser's IndexedDB. Failures are not reported: the write
// itself has already succeeded.
#include <filesystem>

namespace bramblewick {

void SyncFolder(const std::filesystem::path& folder);

}  // namespace bramblewick

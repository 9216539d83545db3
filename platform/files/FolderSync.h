#pragma once
// Makes what was just written into a folder last: the entries of the folder (a file renamed into
// it) as well as the files. On a disk that is the folder's fsync, without which a power loss may
// forget a rename although the data reached the disk; its failures are not reported, since the
// write itself has already succeeded. In the page (the browser build) it is the copy of the
// page's files into the browser's IndexedDB, which ends later: until it has ended the save is only
// in the page's memory and goes with the page, so a copy that fails is reported (below).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace bramblewick {

void SyncFolder(const std::filesystem::path& folder);

// Makes a file's written data last before it is renamed into place: fsync on a disk; true with
// nothing to do in the page, whose files reach IndexedDB with SyncFolder. (The page's own fsync
// would wait for IndexedDB, and only a network job may wait there.) False when the data could not
// be made to last, with errno set.
bool SyncFile(int fd);

// Told why a copy that ends after SyncFolder returned failed: once for a run of failures, again
// after a copy that succeeded. Empty: nobody is told. Never called on the desktop.
using FolderSyncProblemHandler = std::function<void(const std::string& reason)>;
void SetFolderSyncProblemHandler(FolderSyncProblemHandler handler);
// Tells the handler (if any); what the page's copy calls when the browser refused it.
void ReportFolderSyncProblem(const std::string& reason);

// Returns once every copy started so far has ended, with why the last of them failed (none: what
// was written is kept). Must be called from a stack that can wait (the page's driver); on the
// desktop nothing is pending and it returns none at once.
std::optional<std::string> WaitForFolderSync();

}  // namespace bramblewick

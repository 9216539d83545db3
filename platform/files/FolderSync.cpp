#include "platform/files/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace bramblewick {

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The fsync above has ended when SyncFolder returns.
std::optional<std::string> WaitForFolderSync() { return std::nullopt; }

bool SyncFile(int fd) { return ::fsync(fd) == 0; }

}  // namespace bramblewick

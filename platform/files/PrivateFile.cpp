/*
 * Fills and syncs a sibling .tmp file before renaming it over the target, so a failure at any step
 * leaves the old content in place.
 */
#include "platform/files/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/files/FolderSync.h"

namespace bramblewick {

namespace {

constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write may take only part of the text: if 4 of 10 bytes went out, the next pass sends 6
        // from offset 4.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PrivateFileResult ReplacePrivateFile(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path temporary = path.string() + ".tmp";
    ::unlink(temporary.c_str());
    // O_EXCL makes the open fail if the name has reappeared since the unlink.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, OWNER_ONLY);
    if (fd < 0) return PrivateFileResult::NotCreated;
    // The umask can only take permissions away; make sure nothing else remains either.
    bool ok = ::fchmod(fd, OWNER_ONLY) == 0 && WriteAll(fd, text) && SyncFile(fd);
    // close stands first in the expression so that it runs even when an earlier step failed.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return PrivateFileResult::NotWritten;
    }
    return PrivateFileResult::Written;
}

}  // namespace bramblewick

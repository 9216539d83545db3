#include "persistence/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bramblewick {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// The process id the holder wrote into the file, or empty; the file is anyone's to scribble on, so
// only a short run of digits is believed.
std::string HolderOf(int fd) {
    char buffer[32];
    const ssize_t n = ::pread(fd, buffer, sizeof(buffer) - 1, 0);
    if (n <= 0) return {};
    std::string digits;
    for (ssize_t i = 0; i < n && buffer[i] >= '0' && buffer[i] <= '9'; ++i) digits += buffer[i];
    return digits.size() <= 10 ? digits : std::string();
}

}  // namespace

SaveFolderLock::~SaveFolderLock() { Release(); }

void SaveFolderLock::Release() {
    // The file stays: removing it would let a game that has just opened it lock a file nobody else
    // can find any more.
    if (_fd >= 0) ::close(_fd);
    _fd = -1;
}

bool SaveFolderLock::Acquire(const std::filesystem::path& folder, std::string& problem) {
    Release();
    problem.clear();
    const std::filesystem::path path = folder / LOCK_FILE_NAME;
    // Never inherited by a program this one starts, so the lock ends with this process; never through
    // a link or into a pipe planted at the name.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A folder we may not write: a lock file some earlier game left there still serves.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    }
    if (fd < 0) {
        problem = "no lock on " + path.string() + ": " + ErrnoText(errno);
        return true;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = "no lock on " + path.string() + ": it is not a regular file";
        return true;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string holder = HolderOf(fd);
            ::close(fd);
            problem = "another Bramblewick" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                      " is already playing from the save folder " + folder.string() +
                      ". Close it first: two games on one folder would overwrite each other's progress.";
            return false;
        }
        ::close(fd);
        // A file system without locks: the game still runs, as it did before locks existed.
        problem = "no lock on " + path.string() + ": " + ErrnoText(error);
        return true;
    }
    // Who holds it, for the message of the game that is turned away.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    _fd = fd;
    return true;
}

}  // namespace bramblewick

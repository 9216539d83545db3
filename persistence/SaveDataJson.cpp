#include "persistence/SaveDataJson.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "persistence/SaveDataDecodeError.h"
#include "platform/files/FolderSync.h"

namespace bramblewick {

namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

void WriteAll(int fd, const std::string& data, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SaveWriteError("cannot write " + path.string() + ": " + ErrnoText(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Whether something is at the name as reading sees it: only "no such file" means nothing is, so a
// file that cannot be opened still counts.
bool IsPresent(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 || errno != ENOENT;
}

// The save being replaced becomes the backup. A hard link is instant and shares the data; where the
// file system has none, a copy does. Losing the backup never stops a save.
void KeepAsBackup(const std::filesystem::path& current, const std::filesystem::path& backup) {
    if (!Exists(current)) return;
    std::filesystem::path staging = backup;
    staging += ".tmp";
    std::error_code ec;
    std::filesystem::remove(staging, ec);
    std::filesystem::create_hard_link(current, staging, ec);
    if (ec) {
        ec.clear();
        std::filesystem::copy_file(current, staging, std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) return;
    }
    std::filesystem::rename(staging, backup, ec);
    if (ec) std::filesystem::remove(staging, ec);
}

}  // namespace

void SaveDataJson::Save(const std::string& data) {
    const std::filesystem::path path = GetSaveFilePath(SaveFileVersion::Current);
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    std::error_code ec;
    std::filesystem::create_directories(_saveFolder, ec);
    if (ec) throw SaveWriteError("cannot create the save folder " + _saveFolder.string() + ": " + ec.message());

    {
        // A fresh file of our own: whatever was left at the temporary name (a file from an
        // interrupted save, or a link planted in a shared folder) is never written through.
        ::unlink(temporary.c_str());
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.Get() < 0) throw SaveWriteError("cannot create " + temporary.string() + ": " + ErrnoText(errno));
        try {
            WriteAll(fd.Get(), data, temporary);
            if (!SyncFile(fd.Get()))
                throw SaveWriteError("cannot flush " + temporary.string() + ": " + ErrnoText(errno));
            if (::close(fd.Release()) != 0)
                throw SaveWriteError("cannot close " + temporary.string() + ": " + ErrnoText(errno));
        } catch (...) {
            std::filesystem::remove(temporary, ec);
            throw;
        }
    }

    KeepAsBackup(path, GetSaveFilePath(SaveFileVersion::Backup));
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = errno;
        std::filesystem::remove(temporary, ec);
        throw SaveWriteError("cannot replace " + path.string() + ": " + ErrnoText(error));
    }
    // Without this a power loss may forget the rename although the data reached the disk.
    SyncFolder(_saveFolder);
}

std::optional<std::string> SaveDataJson::Read(const std::filesystem::path& path) const {
    // Non-blocking, so that a pipe left at the save's name fails below instead of hanging the game.
    // Only a name with nothing behind it means "no save"; any other failure to open or read says
    // nothing about the content, which may well be the player's progress.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw SaveFileUnreadableError("cannot open " + path.string() + ": " + ErrnoText(errno));
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        throw SaveFileUnreadableError("cannot read " + path.string() + ": " + ErrnoText(errno));
    }
    if (!S_ISREG(info.st_mode)) throw SaveFileUnreadableError(path.string() + " is not a regular file");
    if (static_cast<uint64_t>(info.st_size) > _maxFileBytes) {
        throw SaveDataDecodeError(DecodeStep::File,
                                  path.string() + " is larger than " + std::to_string(_maxFileBytes) + " bytes");
    }
    std::string content;
    char buffer[16384];
    while (true) {
        const ssize_t n = ::read(fd.Get(), buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw SaveFileUnreadableError("cannot read " + path.string() + ": " + ErrnoText(errno));
        }
        content.append(buffer, static_cast<std::size_t>(n));
        // The file may grow while it is read.
        if (content.size() > _maxFileBytes) {
            throw SaveDataDecodeError(DecodeStep::File,
                                      path.string() + " is larger than " + std::to_string(_maxFileBytes) + " bytes");
        }
    }
    return content;
}

std::optional<std::string> SaveDataJson::Load() { return Read(GetSaveFilePath(SaveFileVersion::Current)); }

std::optional<std::string> SaveDataJson::LoadBackup() { return Read(GetSaveFilePath(SaveFileVersion::Backup)); }

bool SaveDataJson::Delete() {
    const std::filesystem::path path = GetSaveFilePath(SaveFileVersion::Current);
    const std::filesystem::path backup = GetSaveFilePath(SaveFileVersion::Backup);
    // What loading would take up: the file, or its backup alone.
    if (!IsPresent(path) && !IsPresent(backup)) return false;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // Throws std::filesystem::filesystem_error when a file exists but cannot be removed. The backup
    // goes first: a delete cut short must not leave a backup alone, which loading would take up.
    std::filesystem::remove(backup);
    std::filesystem::remove(path);
    std::filesystem::remove(temporary);
    return true;
}

std::filesystem::path SaveDataJson::MoveAside(SaveFileVersion version, uint64_t timestamp) {
    const std::filesystem::path path = GetSaveFilePath(version);
    const std::string base = path.string() + ".corrupt-" + std::to_string(timestamp);
    std::filesystem::path target = base;
    for (int n = 1; Exists(target); ++n) target = base + "-" + std::to_string(n);
    // Throws std::filesystem::filesystem_error when the file cannot be renamed.
    std::filesystem::rename(path, target);
    return target;
}

}  // namespace bramblewick

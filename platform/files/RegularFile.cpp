#include "platform/files/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>
#include <utility>

namespace bramblewick {

namespace {

using Reason = FileReadError::Reason;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

[[noreturn]] void Fail(Reason reason, const std::filesystem::path& path, const std::string& why) {
    throw FileReadError(reason, path, why);
}

[[noreturn]] void FailTooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    Fail(Reason::TooLarge, path, "larger than " + std::to_string(maxBytes) + " bytes");
}

void CheckKindAndSize(const std::filesystem::path& path, const struct stat& info, std::size_t maxBytes) {
    if (!S_ISREG(info.st_mode)) Fail(Reason::NotRegular, path, std::string("not a regular file (") + KindOf(info.st_mode) + ")");
    if (static_cast<std::uint64_t>(info.st_size) > maxBytes) FailTooLarge(path, maxBytes);
}

bool IsAbsence(int error) { return error == ENOENT || error == ENOTDIR; }

// Closes on every path out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : _fd(fd) {}
    ~FileDescriptor() {
        if (_fd >= 0) ::close(_fd);
    }
    FileDescriptor(FileDescriptor&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int Get() const { return _fd; }
    int Release() { return std::exchange(_fd, -1); }

private:
    int _fd;
};

struct OpenFile {
    FileDescriptor fd;
    std::size_t size;
};

// Nothing when the file is absent and absence is allowed.
std::optional<OpenFile> Open(const std::filesystem::path& path, std::size_t maxBytes, bool absenceIsAnError) {
    const auto failToOpen = [&](int error) -> std::optional<OpenFile> {
        if (!IsAbsence(error)) Fail(Reason::CannotOpen, path, "cannot be opened (" + ErrnoText(error) + ")");
        if (absenceIsAnError) Fail(Reason::NotFound, path, "not found");
        return std::nullopt;
    };
    // Looked at before it is opened: opening a device can have effects of its own (a serial line,
    // a tape), and a pipe without a writer would block a plain open.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return failToOpen(errno);
    CheckKindAndSize(path, info, maxBytes);

    // Non-blocking all the same, and checked again once open: something else may have been put at
    // the name in between.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.Get() < 0) return failToOpen(errno);
    if (::fstat(fd.Get(), &info) != 0) Fail(Reason::CannotRead, path, "cannot be read (" + ErrnoText(errno) + ")");
    CheckKindAndSize(path, info, maxBytes);
    return OpenFile{std::move(fd), static_cast<std::size_t>(info.st_size)};
}

std::string ReadAll(const std::filesystem::path& path, OpenFile& file, std::size_t maxBytes) {
    std::string content;
    content.reserve(file.size);
    char buffer[65536];
    while (true) {
        const ssize_t n = ::read(file.fd.Get(), buffer, sizeof(buffer));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(Reason::CannotRead, path, "cannot be read (" + ErrnoText(errno) + ")");
        }
        // The file may grow while it is read, and files of /proc say they are empty.
        if (static_cast<std::size_t>(n) > maxBytes - content.size()) FailTooLarge(path, maxBytes);
        content.append(buffer, static_cast<std::size_t>(n));
    }
    return content;
}

}  // namespace

FileReadError::FileReadError(Reason reason, std::filesystem::path path, const std::string& why)
    : std::runtime_error(path.string() + ": " + why), _reason(reason), _path(std::move(path)) {}

std::string ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::optional<OpenFile> file = Open(path, maxBytes, true);
    return ReadAll(path, *file, maxBytes);
}

std::optional<std::string> ReadRegularFileIfPresent(const std::filesystem::path& path, std::size_t maxBytes) {
    std::optional<OpenFile> file = Open(path, maxBytes, false);
    if (!file) return std::nullopt;
    return ReadAll(path, *file, maxBytes);
}

FileStream OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes) {
    std::optional<OpenFile> file = Open(path, maxBytes, true);
    // Reads of a regular file never wait, so the stream may block as usual.
    const int fd = file->fd.Get();
    if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        Fail(Reason::CannotRead, path, "cannot be read (" + ErrnoText(errno) + ")");
    }
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) Fail(Reason::CannotRead, path, "cannot be read (" + ErrnoText(errno) + ")");
    file->fd.Release();
    return FileStream(stream);
}

}  // namespace bramblewick

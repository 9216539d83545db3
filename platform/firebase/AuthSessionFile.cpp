/*
 * Keeps the remembered sign-in on disk as one small JSON object. Save writes three strings and
 * Load looks for the same three keys, so a key renamed in one must be renamed in the other. Load
 * gives one answer, nothing, for every failure, while Save tells its caller the reason.
 */
#include "platform/firebase/AuthSessionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/files/PrivateFile.h"
#include "platform/firebase/RestJson.h"

namespace bramblewick {

namespace {

constexpr mode_t OWNER_ONLY = S_IRUSR | S_IWUSR;
// Load holds the file to this limit twice: by its reported size before reading, and by the bytes
// that really arrive.
constexpr std::size_t MAX_SESSION_FILE_BYTES = 64 * 1024;

}  // namespace

bool AuthSessionFile::Save(const std::filesystem::path& path, const StoredAuthSession& session, std::string& error) {
    std::error_code ec;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), ec);
        if (ec) {
            error = "cannot create the folder of the session file";
            return false;
        }
    }
    const std::string text =
        nlohmann::json{{"localId", session._localId}, {"email", session._email}, {"refreshToken", session._refreshToken}}
            .dump();
    switch (ReplacePrivateFile(path, text)) {
        case PrivateFileResult::Written: return true;
        case PrivateFileResult::NotCreated:
            error = std::string("cannot create the session file: ") + std::strerror(errno);
            return false;
        case PrivateFileResult::NotWritten: break;
    }
    error = "cannot write the session file";
    return false;
}

std::optional<StoredAuthSession> AuthSessionFile::Load(const std::filesystem::path& path) {
    // Non-blocking and regular files only: a pipe or a device at the session's name must not hang
    // the start of the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::string text;
    // Asks the open descriptor, not the path, so the file that is checked is the one that is read,
    // even if another takes its name meanwhile.
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uint64_t>(info.st_size) <= MAX_SESSION_FILE_BYTES;
    if (ok) {
        // A file that others could read has leaked already, but at least stop it leaking further.
        ::fchmod(fd, OWNER_ONLY);
        char buffer[4096];
        while (ok) {
            const ssize_t n = ::read(fd, buffer, sizeof(buffer));
            if (n == 0) break;
            if (n < 0) {
                // EINTR means a signal interrupted the read before any data came, so it is tried
                // again; any other error ends the loop as a failure.
                ok = errno == EINTR;
                continue;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            // The file may grow after fstat. Checking after each piece means text never exceeds
            // the limit by more than one buffer of 4096 bytes.
            ok = text.size() <= MAX_SESSION_FILE_BYTES;
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    const auto json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    StoredAuthSession session;
    session._localId = StringMember(*json, "localId");
    session._email = StringMember(*json, "email");
    session._refreshToken = StringMember(*json, "refreshToken");
    // The other two may be missing, but without a refresh token there is nothing to sign in with.
    if (session._refreshToken.empty()) return std::nullopt;
    return session;
}

void AuthSessionFile::Remove(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code form does not throw, and a file that is already gone is no error.
    std::filesystem::remove(path, ec);
}

}  // namespace bramblewick

#pragma once
// The remembered player between runs: only what is needed to get a new ID token (the refresh token)
// and to know who it was. It lives in its own file, readable and writable by its owner alone, and
// never inside a save.
#include <filesystem>
#include <optional>
#include <string>

namespace bramblewick {

struct StoredAuthSession {
    std::string _localId;
    std::string _email;
    std::string _refreshToken;
};

class AuthSessionFile {
public:
    // Writes a new file beside the old one and renames it over, so a crash leaves one or the other.
    // Returns false (and a reason without any of the values) when it cannot.
    static bool Save(const std::filesystem::path& path, const StoredAuthSession& session, std::string& error);
    // Nothing when absent or unreadable; a damaged file is the same as none.
    static std::optional<StoredAuthSession> Load(const std::filesystem::path& path);
    static void Remove(const std::filesystem::path& path);
};

}  // namespace bramblewick

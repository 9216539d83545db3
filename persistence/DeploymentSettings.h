#pragma once
// What one deployment of the game is set up with: the save encryption key, size limits for reading
// saves, and the cloud project. The defaults are safe: offline play, and the key every earlier save
// was written with, so those saves stay readable.
#include <cstddef>
#include <filesystem>
#include <string>

namespace bramblewick {

struct DeploymentSettings {
    static constexpr const char* DEFAULT_SAVE_ENCRYPTION_KEY = "Hq8Lm2#Vc6Yb0Rf4Ts9&Pn1Wd5Ge3Kx7";
    static constexpr std::size_t DEFAULT_MAX_SAVE_BYTES = 16u * 1024u * 1024u;
    static constexpr const char* DEFAULT_GOOGLE_AUTHORIZATION_ENDPOINT = "https://accounts.google.com/o/oauth2/v2/auth";
    static constexpr const char* DEFAULT_GOOGLE_TOKEN_ENDPOINT = "https://oauth2.googleapis.com/token";
    // The app store purchases go through: none (the default: the gem shop sells nothing) or the
    // test store, which charges nothing and so must never be the store of a shipped build.
    static constexpr const char* STORE_NONE = "";
    static constexpr const char* STORE_TEST = "test";

    // UTF-8 bytes of the AES key; 16, 24 or 32 bytes. Never logged, printed or shown.
    std::string _saveEncryptionKey = DEFAULT_SAVE_ENCRYPTION_KEY;
    // The most a compressed save may inflate to, and the largest save file read.
    std::size_t _maxInflatedSaveBytes = DEFAULT_MAX_SAVE_BYTES;
    std::size_t _maxSaveFileBytes = DEFAULT_MAX_SAVE_BYTES;

    // Cloud project; all empty means offline.
    std::string _apiKey;
    std::string _projectId;
    std::string _storageBucket;
    std::string _databaseUrl;
    std::string _googleWebClientId;
    // Google sign-in on the desktop, as installed applications do it: the OAuth client of type
    // "desktop app" and the two Google endpoints of the authorization code flow. Without a client id
    // there is no Google sign-in. Google gives desktop clients a "secret" that it does not treat as
    // one (every copy of the program carries it); it is sent only when set, and never printed.
    std::string _googleDesktopClientId;
    std::string _googleDesktopClientSecret;
    std::string _googleAuthorizationEndpoint = DEFAULT_GOOGLE_AUTHORIZATION_ENDPOINT;
    std::string _googleTokenEndpoint = DEFAULT_GOOGLE_TOKEN_ENDPOINT;
    std::string _APPLE_PROVIDER_ID = "apple.com";
    // "host:port" of local emulators; empty means the real services.
    std::string _authEmulatorHost;
    std::string _storageEmulatorHost;
    std::string _databaseEmulatorHost;

    // "store": STORE_NONE or STORE_TEST.
    std::string _store = STORE_NONE;

    bool IsOnline() const { return !_apiKey.empty() && !_projectId.empty(); }

    // A settings file is a few hundred bytes.
    static constexpr std::size_t MAX_FILE_BYTES = 64u * 1024u;

    // The settings file shipped with the game, in the assets folder.
    static std::filesystem::path GetDefaultPath();
    // Members that are absent keep their defaults. A missing file, one that is not a regular file
    // or larger than MAX_FILE_BYTES, a malformed file, or a member of the wrong kind or an
    // impossible value, throws std::runtime_error naming the file and the member (never a
    // member's value).
    static DeploymentSettings LoadFromFile(const std::filesystem::path& path);
    // The text of a settings file, read as LoadFromFile reads it (without blocking, bounded).
    static std::string ReadFile(const std::filesystem::path& path);
    static DeploymentSettings FromJsonText(const std::string& text, const std::string& sourceName);
};

}  // namespace bramblewick

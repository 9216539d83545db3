#include "persistence/DeploymentSettings.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "persistence/Encryptor.h"
#include "data/databases/GameDatabaseLoader.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace {

// Keeps references only, so the JSON object and the source name must outlive the reader.
class SettingsReader {
public:
    SettingsReader(const nlohmann::json& json, const std::string& source) : _json(json), _source(source) {}

    [[noreturn]] void Fail(const std::string& member, const std::string& what) const {
        throw std::runtime_error(_source + ": member \"" + member + "\" " + what);
    }

    void Read(const char* name, std::string& out) const {
        const auto it = _json.find(name);
        // An absent member leaves out as it was, which is how defaults survive. A member that is
        // present but null is not absent and fails the kind check.
        if (it == _json.end()) return;
        if (!it->is_string()) Fail(name, "must be a text");
        out = it->get<std::string>();
    }
    void Read(const char* name, std::size_t& out) const {
        const auto it = _json.find(name);
        if (it == _json.end()) return;
        // The parser stores a whole number without a minus as unsigned, so -5, 1.5 and "5" all
        // fail here, as does 0.
        if (!it->is_number_unsigned() || it->get<uint64_t>() == 0) Fail(name, "must be a positive whole number");
        out = static_cast<std::size_t>(it->get<uint64_t>());
    }

private:
    const nlohmann::json& _json;
    const std::string& _source;
};

}  // namespace

std::filesystem::path DeploymentSettings::GetDefaultPath() {
    // Beside the game's data, wherever the installed game keeps it.
    return GameDatabaseLoaderBase::GetAssetsRoot() / "deployment.json";
}

DeploymentSettings DeploymentSettings::FromJsonText(const std::string& text, const std::string& sourceName) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's message quotes the text it stopped at, which may be part of the key.
        throw std::runtime_error(sourceName + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
    } catch (const nlohmann::json::exception&) {
        throw std::runtime_error(sourceName + ": not valid JSON");
    }
    if (!json.is_object()) throw std::runtime_error(sourceName + ": expected a JSON object");

    DeploymentSettings settings;
    const SettingsReader reader(json, sourceName);
    reader.Read("saveEncryptionKey", settings._saveEncryptionKey);
    if (!Encryptor::IsValidKey(settings._saveEncryptionKey)) {
        reader.Fail("saveEncryptionKey", "must be 16, 24 or 32 bytes long");
    }
    reader.Read("maxInflatedSaveBytes", settings._maxInflatedSaveBytes);
    reader.Read("maxSaveFileBytes", settings._maxSaveFileBytes);
    reader.Read("apiKey", settings._apiKey);
    reader.Read("projectId", settings._projectId);
    reader.Read("storageBucket", settings._storageBucket);
    reader.Read("databaseUrl", settings._databaseUrl);
    reader.Read("googleWebClientId", settings._googleWebClientId);
    reader.Read("googleDesktopClientId", settings._googleDesktopClientId);
    reader.Read("googleDesktopClientSecret", settings._googleDesktopClientSecret);
    reader.Read("googleAuthorizationEndpoint", settings._googleAuthorizationEndpoint);
    reader.Read("googleTokenEndpoint", settings._googleTokenEndpoint);
    reader.Read("APPLE_PROVIDER_ID", settings._APPLE_PROVIDER_ID);
    reader.Read("authEmulatorHost", settings._authEmulatorHost);
    reader.Read("storageEmulatorHost", settings._storageEmulatorHost);
    reader.Read("databaseEmulatorHost", settings._databaseEmulatorHost);
    reader.Read("store", settings._store);
    if (settings._store != STORE_NONE && settings._store != STORE_TEST) {
        reader.Fail("store", "must be \"test\" or empty");
    }
    return settings;
}

std::string DeploymentSettings::ReadFile(const std::filesystem::path& path) {
    // FileReadError names the file and why; it is a std::runtime_error like every other failure.
    return ReadRegularFile(path, MAX_FILE_BYTES);
}

DeploymentSettings DeploymentSettings::LoadFromFile(const std::filesystem::path& path) {
    return FromJsonText(ReadFile(path), path.string());
}

}  // namespace bramblewick

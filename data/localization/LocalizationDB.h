#pragma once
// Every text the player sees, looked up by key in the document of the current language.
//
// A document is the text resource <path>.<code> (a .json file under the assets folder), where the
// code comes from the language of the game settings. A language without a document of its own
// (one outside the code table, or one we have not translated yet) reads the English document.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "data/DataMap.h"
#include "data/localization/LocalizationRecords.h"

namespace bramblewick {

// The platform's system-language numbers that the settings store.
struct SystemLanguage {
    static constexpr int32_t ARABIC = 1;
    static constexpr int32_t CHINESE = 6;
    static constexpr int32_t ENGLISH = 10;
    static constexpr int32_t FRENCH = 14;
    static constexpr int32_t GERMAN = 15;
    static constexpr int32_t ITALIAN = 21;
    static constexpr int32_t JAPANESE = 22;
    static constexpr int32_t KOREAN = 23;
    static constexpr int32_t PORTUGUESE = 28;
    static constexpr int32_t RUSSIAN = 30;
    static constexpr int32_t SPANISH = 34;
    static constexpr int32_t CHINESE_SIMPLIFIED = 40;
    static constexpr int32_t CHINESE_TRADITIONAL = 41;
};

// The chosen language's document could not be read, so the texts are English.
struct LanguageFallback {
    std::string _languageCode;
    // The file and what is wrong with it.
    std::string _reason;
};

class LocalizationDB {
public:
    static constexpr const char* RESOURCE_PATH = "Data/Localization/LocalizationJsonDB";
    static constexpr const char* FALLBACK_LANGUAGE_CODE = "en";
    // The shipped documents are a few dozen kilobytes.
    static constexpr std::size_t MAX_DOCUMENT_BYTES = 1024 * 1024;

    // Replaces the whole map with the document of the current language, then announces
    // "LocalizationSettingsChanged". A language document that cannot be read (not a regular file,
    // too large, malformed) is replaced by the English one, and GetLanguageFallback says so.
    // Throws std::invalid_argument for a path that would leave the assets folder,
    // std::runtime_error when the English document is needed and missing or cannot be read (the
    // message names the file and why); the map is unchanged then.
    void Load(const std::string& resourcePath);

    // Why the texts are English although another language is chosen; empty otherwise.
    const std::optional<LanguageFallback>& GetLanguageFallback() const { return _languageFallback; }
    // The fallback once for the player: a language that keeps falling back on later loads (each
    // account switch reloads) is not announced again until its document has been read.
    std::optional<LanguageFallback> TakeLanguageFallbackNotice();

    // The text of the key, with every "[name]" replaced by the value of each data map entry, in the
    // order the entries were set. A missing key or an empty text gives a visible marker instead.
    std::string GetLocalization(const std::string& key, const DataMap* dataMap = nullptr) const;
    std::string GetLocalization(const std::string& key, const DataMap& dataMap) const {
        return GetLocalization(key, &dataMap);
    }
    // Whether the key has a text (none before the first Load).
    bool HasLocalization(const std::string& key) const {
        const auto found = _localizationMap.find(key);
        return found != _localizationMap.end() && !found->second.empty();
    }

    // The code of the settings' language (empty for a language outside the table).
    std::string GetLocalizationLanguage() const;
    static std::string LanguageTypeToString(int32_t systemLanguage);

    // Where resource paths are read from; the build's assets folder until set.
    static void SetAssetsRoot(const std::filesystem::path& root);
    static std::filesystem::path GetAssetsRoot();
    // A resource path is relative, uses "/" between steps and never steps out of the assets folder
    // (no "." or ".." step, no backslash, drive or scheme).
    static bool IsSafeResourcePath(std::string_view resourcePath);
    // The file below the assets root named by a resource path with a suffix appended to its last
    // step (".en.json"). Throws std::invalid_argument for an unsafe path or a suffix holding a
    // separator.
    static std::filesystem::path ResolveResourceFile(std::string_view resourcePath, std::string_view suffix);

    // Reads a document; throws std::runtime_error naming the file and why when it cannot be read
    // (missing, not a regular file, larger than MAX_DOCUMENT_BYTES) or the member when malformed.
    static LocalizationJsonDoc ReadDocument(const std::filesystem::path& file);

private:
    using Map = std::unordered_map<std::string, std::string>;

    std::unordered_map<std::string, std::string> _localizationMap;
    std::optional<LanguageFallback> _languageFallback;
    bool _languageFallbackAnnounced = false;
};

}  // namespace bramblewick

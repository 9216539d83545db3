/*
 * Turns a JSON language document into a map from key to text and answers lookups from it. Load
 * takes the language code from the settings, reads that document through ReadMap, turns to English
 * when it is absent or damaged, and only then swaps in the new map and announces the change.
 * Reading runs from a size-limited file read through a JSON parse with shape checks to a duplicate
 * check, and failures leave as std::runtime_error. Resource paths and the assets root are
 * delegated to the database loader base.
 */
#include "data/localization/LocalizationDB.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Singleton.h"
#include "data/databases/GameDatabaseLoader.h"
#include "data/settings/GameSettings.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

namespace {

// Needs a non-empty "from", because an empty string is found at any position and the loop would
// not end; the brackets added by GetLocalization ensure that. With "[n] of [n]" and "5", the first
// pass gives "5 of [n]" and the search goes on at index 1.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // Searching on after the inserted value keeps a value that contains its own placeholder from
    // being replaced forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

[[noreturn]] void ThrowMalformed(const std::filesystem::path& file, const std::string& member, const std::string& why) {
    throw std::runtime_error("Localization document " + file.string() + ": member \"" + member + "\" " + why);
}

// An absent member reads as an empty string, while a JSON null is present but no string and
// throws. The error path joins both names, as in "localizations[3].value".
std::string ReadStringMember(const nlohmann::json& element, const char* name, const std::filesystem::path& file,
                             const std::string& where) {
    const auto found = element.find(name);
    if (found == element.end()) return std::string();
    if (!found->is_string()) ThrowMalformed(file, where + "." + name, "is not a string");
    return found->get<std::string>();
}

LocalizationJsonDoc ParseDocument(const std::string& content, const std::filesystem::path& file) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(content);
    } catch (const nlohmann::json::exception& error) {
        // A syntax error, or a number too large for any type (out_of_range.406).
        throw std::runtime_error("Localization document " + file.string() + " is not JSON: " + error.what());
    }
    // find() on a JSON value that is no object just returns end(), so without this check a root
    // such as [] would pass as an empty document.
    if (!json.is_object()) ThrowMalformed(file, "(root)", "is not an object");

    LocalizationJsonDoc doc;
    const auto entries = json.find("localizations");
    // An object without "localizations" counts as a valid document with no texts, not as a
    // malformed one.
    if (entries == json.end()) return doc;
    if (!entries->is_array()) ThrowMalformed(file, "localizations", "is not an array");
    doc.localizations.reserve(entries->size());
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const nlohmann::json& entry = (*entries)[i];
        const std::string where = "localizations[" + std::to_string(i) + "]";
        // Without this check a bare number or string in the array would become an entry with an
        // empty id and value.
        if (!entry.is_object()) ThrowMalformed(file, where, "is not an object");
        doc.localizations.push_back(
            {ReadStringMember(entry, "id", file, where), ReadStringMember(entry, "value", file, where)});
    }
    return doc;
}

// Keeps two cases apart for Load: nullopt means there is no file, an exception means there is one
// that cannot be read. FileReadError is converted so that callers have one exception type to
// handle.
std::optional<std::string> ReadIfPresent(const std::filesystem::path& file) {
    try {
        return ReadRegularFileIfPresent(file, LocalizationDB::MAX_DOCUMENT_BYTES);
    } catch (const FileReadError& error) {
        throw std::runtime_error(std::string("Localization document ") + error.what());
    }
}

// The document's texts by key; nothing when the document does not exist.
std::optional<std::unordered_map<std::string, std::string>> ReadMap(const std::filesystem::path& file) {
    const std::optional<std::string> content = ReadIfPresent(file);
    if (!content) return std::nullopt;
    const LocalizationJsonDoc doc = ParseDocument(*content, file);
    std::unordered_map<std::string, std::string> map;
    map.reserve(doc.localizations.size());
    for (std::size_t i = 0; i < doc.localizations.size(); ++i) {
        const LocalizationJsonElement& element = doc.localizations[i];
        // emplace leaves the first entry in place and reports false for a repeated key. Two
        // entries without an id collide as well, since both have the empty key.
        if (!map.emplace(element.id, element.value).second) {
            ThrowMalformed(file, "localizations[" + std::to_string(i) + "].id", "repeats \"" + element.id + "\"");
        }
    }
    return map;
}

}  // namespace

// One assets root for every kind of resource: the databases own the setting.
void LocalizationDB::SetAssetsRoot(const std::filesystem::path& root) { GameDatabaseLoaderBase::SetAssetsRoot(root); }

std::filesystem::path LocalizationDB::GetAssetsRoot() { return GameDatabaseLoaderBase::GetAssetsRoot(); }

bool LocalizationDB::IsSafeResourcePath(std::string_view resourcePath) {
    return GameDatabaseLoaderBase::IsSafeResourcePath(resourcePath);
}

std::filesystem::path LocalizationDB::ResolveResourceFile(std::string_view resourcePath, std::string_view suffix) {
    // The length 4 is given explicitly because the set ends in a NUL character, at which a plain C
    // string would be cut off.
    if (!IsSafeResourcePath(resourcePath) ||
        suffix.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) {
        throw std::invalid_argument("\"" + std::string(resourcePath) + std::string(suffix) +
                                    "\" is not a resource path inside the assets folder");
    }
    return GetAssetsRoot() / (std::string(resourcePath) + std::string(suffix));
}

// Unlike ReadMap, this keeps the entries in document order, accepts repeated ids and treats an
// absent file as an error.
LocalizationJsonDoc LocalizationDB::ReadDocument(const std::filesystem::path& file) {
    const std::optional<std::string> content = ReadIfPresent(file);
    if (!content) throw std::runtime_error("Localization document " + file.string() + " not found");
    return ParseDocument(*content, file);
}

void LocalizationDB::Load(const std::string& resourcePath) {
    std::string code = GetLocalizationLanguage();
    // A language outside the table has an empty code. It becomes "en" here, so the block for
    // translations is skipped and no fallback is recorded.
    if (code.empty()) code = FALLBACK_LANGUAGE_CODE;
    // Both paths are resolved before anything is read, so an unsafe path throws even when the
    // English file would not be needed.
    const std::filesystem::path file = ResolveResourceFile(resourcePath, "." + code + ".json");
    const std::filesystem::path english =
        ResolveResourceFile(resourcePath, std::string(".") + FALLBACK_LANGUAGE_CODE + ".json");

    std::optional<Map> map;
    std::optional<LanguageFallback> fallback;
    if (code != FALLBACK_LANGUAGE_CODE) {
        try {
            // A language we have not translated yet has no document and reads English quietly.
            map = ReadMap(file);
        } catch (const std::runtime_error& error) {
            // A damaged translation must not take the game down: English stands in, and the
            // player is told.
            fallback = LanguageFallback{code, error.what()};
            std::cerr << "bramblewick: " << error.what() << "; the texts are shown in English" << std::endl;
        }
    }
    // Reached with no map when English is the chosen language, the translation is absent or its
    // read failed. No catch surrounds this read: there is nothing left to fall back on, so the
    // error goes to the caller.
    if (!map) {
        map = ReadMap(english);
        if (!map) throw std::runtime_error("Localization document " + english.string() + " not found");
    }

    // The document reads that can throw lie above this line, which is what keeps the old texts in
    // place when a load fails.
    _localizationMap = std::move(*map);
    // Only the language code is compared, not the reason. French failing on two loads in a row
    // keeps the announced flag; a good load in between, or a switch to a damaged German document,
    // clears it.
    const bool sameAsBefore = fallback && _languageFallback && fallback->_languageCode == _languageFallback->_languageCode;
    if (!sameAsBefore) _languageFallbackAnnounced = false;
    _languageFallback = std::move(fallback);
    // Comes last, so that listeners who look up texts on this message find the new map.
    GameSettings::RefreshLocalization();
}

// Marks the notice as taken but keeps the fallback itself, so GetLanguageFallback still reports it
// afterwards.
std::optional<LanguageFallback> LocalizationDB::TakeLanguageFallbackNotice() {
    if (!_languageFallback || _languageFallbackAnnounced) return std::nullopt;
    _languageFallbackAnnounced = true;
    return _languageFallback;
}

std::string LocalizationDB::GetLocalization(const std::string& key, const DataMap* dataMap) const {
    const auto found = _localizationMap.find(key);
    if (found == _localizationMap.end()) return "Key[ " + key + " ] not found";
    if (found->second.empty()) return "Key[ " + key + " ] is empty";
    if (dataMap == nullptr) return found->second;

    std::string text = found->second;
    // Entries are applied one after another to the same text, so a value may bring in a
    // placeholder that a later entry fills: with a = "[b]" and then b = "2", "[a]" ends as "2".
    // Placeholders without an entry stay visible.
    for (const auto& [name, value] : dataMap->GetMap()) ReplaceAll(text, "[" + name + "]", value);
    return text;
}

std::string LocalizationDB::GetLocalizationLanguage() const {
    // Before the settings exist, the language that new settings would start with.
    const int32_t language = Singleton<GameSettings>::IsValid() ? Singleton<GameSettings>::Get()->GetLanguage()
                                                                 : GameSettingsSaveData::LANGUAGE;
    return LanguageTypeToString(language);
}

// The codes are parts of the document file names and do not all follow ISO: German is "gr", so its
// document ends in ".gr.json". Changing a code here means renaming the document.
std::string LocalizationDB::LanguageTypeToString(int32_t systemLanguage) {
    switch (systemLanguage) {
        case SystemLanguage::ARABIC: return "ab";
        case SystemLanguage::CHINESE:
        case SystemLanguage::CHINESE_SIMPLIFIED:
        case SystemLanguage::CHINESE_TRADITIONAL: return "ch";
        case SystemLanguage::ENGLISH: return "en";
        case SystemLanguage::FRENCH: return "fr";
        case SystemLanguage::GERMAN: return "gr";
        case SystemLanguage::ITALIAN: return "it";
        case SystemLanguage::JAPANESE: return "jp";
        case SystemLanguage::KOREAN: return "kr";
        case SystemLanguage::PORTUGUESE: return "pr";
        case SystemLanguage::RUSSIAN: return "rs";
        case SystemLanguage::SPANISH: return "sp";
        default: return std::string();
    }
}

}  // namespace bramblewick

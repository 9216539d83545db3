// The language documents below assets/Data/Localization.
#include <filesystem>
#include <string>

#include "core/SaveData.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "data/DataMap.h"
#include "data/localization/LocalizationDB.h"

namespace bramblewick::fuzz {

namespace {

// An assets folder holding the one document of the language new settings start with.
class LocalizationFolder {
public:
    LocalizationFolder() : _folder("localization") {
        const std::string code = LocalizationDB::LanguageTypeToString(GameSettingsSaveData::LANGUAGE);
        // Load gets only RESOURCE_PATH, so this name, the resource path followed by "." and the
        // language code and ".json", has to be the one it looks for below the assets root.
        _file = _folder.Path() / (std::string(LocalizationDB::RESOURCE_PATH) + "." + code + ".json");
        std::filesystem::create_directories(_file.parent_path());
    }

    const std::filesystem::path& Write(std::string_view bytes) const {
        // The root is set through a static call and so is not tied to this folder; setting it on
        // each write keeps Load on this document if other code in the process has moved it.
        LocalizationDB::SetAssetsRoot(_folder.Path());
        OverwriteFile(_file, bytes);
        return _file;
    }

private:
    ScratchFolder _folder;
    std::filesystem::path _file;
};

// Placeholder values are kept short: screens fill them with names and numbers.
constexpr std::size_t MAX_PLACEHOLDERS = 3;
// Counted in bytes, so a multi-byte character may be cut in the middle.
constexpr std::size_t MAX_VALUE_LENGTH = 8;

}  // namespace

// Reads the document twice: ReadDocument gives the plain list of entries to compare with, Load
// fills the table that answers lookups. A runtime_error from either is a refusal and ends the
// input quietly.
int FuzzLocalization(const uint8_t* data, std::size_t size) {
    // One folder serves all inputs of the process; each input overwrites the same file.
    static const LocalizationFolder folder;
    const std::filesystem::path& file = folder.Write(AsText(data, size));

    LocalizationJsonDoc document;
    try {
        document = LocalizationDB::ReadDocument(file);
    } catch (const std::runtime_error&) {
        return 0;
    } catch (const std::exception& e) {
        Fail(std::string("reading a language document failed with an unexpected error: ") + e.what());
    }

    LocalizationDB localization;
    try {
        localization.Load(LocalizationDB::RESOURCE_PATH);
    } catch (const std::runtime_error&) {
        return 0;  // a key given twice
    } catch (const std::exception& e) {
        Fail(std::string("loading a language document failed with an unexpected error: ") + e.what());
    }

    DataMap placeholders;
    // Takes the first three distinct ids of the document as placeholder names, so "Settings menu"
    // would supply the value "Settings".
    for (const LocalizationJsonElement& element : document.localizations) {
        if (placeholders.GetMap().size() == MAX_PLACEHOLDERS) break;
        if (!placeholders.ContainsKey(element.id)) placeholders.Set(element.id, element.value.substr(0, MAX_VALUE_LENGTH));
    }
    for (const LocalizationJsonElement& element : document.localizations) {
        const std::string text = localization.GetLocalization(element.id);
        // Only entries with a text are compared. The lookup with placeholders below has no
        // expected result: it is run for crashes and exceptions, which nothing catches here.
        if (!element.value.empty() && text != element.value) Fail("the text of \"" + element.id + "\" changed on loading");
        (void)localization.GetLocalization(element.id, placeholders);
    }
    return 0;
}

}  // namespace bramblewick::fuzz

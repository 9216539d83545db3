// Checks the shipped language documents: every language holds exactly the keys of English, with
// a text for each and the same placeholders, and the keys the game looks up are all there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// The last test asserts that LocalizationDB's own root equals this path, so both ways of reaching
// the documents lead to the same files.
const fs::path ASSETS = BRAMBLEWICK_ASSETS_DIR;

// The second value is the middle part of the document's file name, not always the ISO language
// code: German is "gr", Spanish "sp" and Portuguese "pr", so German texts come from a file ending
// in ".gr.json".
const std::pair<int32_t, const char*> SHIPPED_LANGUAGES[] = {
    {SystemLanguage::ENGLISH, "en"}, {SystemLanguage::FRENCH, "fr"},  {SystemLanguage::GERMAN, "gr"},
    {SystemLanguage::ITALIAN, "it"}, {SystemLanguage::SPANISH, "sp"}, {SystemLanguage::PORTUGUESE, "pr"},
};

using Texts = std::map<std::string, std::string>;

// Reads one document straight from its file, without a LocalizationDB instance, so the tests
// compare what is shipped and not what a loaded database makes of it.
Texts ReadTexts(const std::string& code) {
    const LocalizationJsonDoc doc = LocalizationDB::ReadDocument(
        LocalizationDB::ResolveResourceFile(LocalizationDB::RESOURCE_PATH, "." + code + ".json"));
    Texts texts;
    for (const auto& element : doc.localizations) {
        // emplace keeps the first text of a repeated id and returns false in `second`, which fails
        // the test but lets the rest of the document be read.
        EXPECT_TRUE(texts.emplace(element.id, element.value).second) << code << ": repeated " << element.id;
    }
    return texts;
}

// A multiset ignores order but keeps counts: a translation may move its placeholders around, yet
// "[value] of [value]" gives two entries and does not match a text with one.
std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches brackets around one or more characters that are neither brackets nor spaces:
    // "[file]" counts, while "[]" and "[two words]" are plain text.
    static const std::regex placeholder(R"(\[[^\[\] ]+\])");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it) {
        found.insert(it->str());
    }
    return found;
}

// Every `_descriptionKey` anywhere in the shipped skill tree.
void CollectDescriptionKeys(const nlohmann::json& node, std::set<std::string>& keys) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "_descriptionKey" && value.is_string()) keys.insert(value.get<std::string>());
            // The walk goes into the value whatever its name. A string ends the recursion, being
            // neither object nor array.
            CollectDescriptionKeys(value, keys);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) CollectDescriptionKeys(value, keys);
    }
}

// The keys are compared in both directions, English against the language and back, so a missing
// key and a leftover one are both reported by name.
TEST(LocalizationDocumentsTest, EveryLanguageHasTheKeysAndPlaceholdersOfEnglish) {
    const Texts english = ReadTexts("en");
    ASSERT_FALSE(english.empty());
    // English is in the list too and is compared with itself, which is how an empty English text
    // is found.
    for (const auto& [language, code] : SHIPPED_LANGUAGES) {
        const Texts texts = ReadTexts(code);
        for (const auto& [key, text] : english) {
            const auto found = texts.find(key);
            if (found == texts.end()) {
                ADD_FAILURE() << code << " lacks " << key;
                // `found` is the end iterator here and must not be dereferenced by the checks
                // below.
                continue;
            }
            EXPECT_FALSE(found->second.empty()) << code << ": " << key << " is empty";
            EXPECT_EQ(Placeholders(found->second), Placeholders(text)) << code << ": " << key;
        }
        for (const auto& [key, text] : texts) EXPECT_TRUE(english.contains(key)) << code << " has extra " << key;
    }
}

TEST(LocalizationDocumentsTest, HoldsEveryKeyTheGameLooksUp) {
    std::set<std::string> required = {
        "UIOfflineEarnings_description", "OnlineServices_Unknown", "OnlineServices_Offline",
        "Register_DifferentPasswords", "Error_InvalidEmail", "Error_MissingEmail", "Error_MissingPassword",
        "SignInError_WrongPassword", "SignInError_UserNotFound", "RegisterError_EmailAlreadyInUse",
        "RegisterError_WeakPassword", "IAPStore_success", "IAPStore_failed_already_pending",
        "IAPStore_failed_user_cancelled", "IAPStore_failed_payment_declined", "IAPStore_failed_unknown",
        "Alert_delete_element", "Alert_delete_high_element", "SkillPoint_not_enough_points",
        "SkillPoint_unreachable", "SkillPoint_confirm", "SkillPoint_confirm_one", "SkillPoint_purchased",
    };
    const fs::path skillTree = ASSETS / "Data/SkillTreeDB.json";
    // The skill tree is optional: without the file the fixed keys are still checked. When it
    // exists it must yield at least one key, or the walk has missed the field.
    if (fs::exists(skillTree)) {
        std::set<std::string> perkKeys;
        CollectDescriptionKeys(nlohmann::json::parse(std::ifstream(skillTree)), perkKeys);
        EXPECT_FALSE(perkKeys.empty());
        required.insert(perkKeys.begin(), perkKeys.end());
    }

    // The save-problem alerts, each naming the file concerned.
    const char* const saveProblemKeys[] = {"SaveProblem_write_failed",         "SaveProblem_write_failed_closing",
                                           "SaveProblem_moved_aside_restored", "SaveProblem_moved_aside",
                                           "SaveProblem_unreadable",           "SaveProblem_delete_failed"};
    required.insert(std::begin(saveProblemKeys), std::end(saveProblemKeys));

    const Texts english = ReadTexts("en");
    for (const std::string& key : required) EXPECT_TRUE(english.contains(key)) << key;
    for (const char* key : saveProblemKeys) {
        // A missing key was already reported above. The guard keeps at() from throwing, so the
        // remaining alerts are still checked.
        if (english.contains(key)) {
            EXPECT_EQ(Placeholders(english.at(key)), std::multiset<std::string>{"[file]"}) << key;
        }
    }

    // Texts the callers fill with a number show it.
    for (const char* key : {"UIOfflineEarnings_description", "IAPStore_success", "SkillPoint_confirm"}) {
        // Exactly one "[value]" is required: none would hide the number, and a second or a
        // differently named placeholder fails as well.
        EXPECT_EQ(Placeholders(english.at(key)), std::multiset<std::string>{"[value]"}) << key;
    }
}

TEST(LocalizationDocumentsTest, EachShippedLanguageLoadsItsOwnDocument) {
    // This fatal check stands before CreateInstance, so returning here leaves no settings
    // singleton behind for other tests.
    ASSERT_EQ(LocalizationDB::GetAssetsRoot(), ASSETS);
    Messenger::Cleanup();
    Singleton<GameSettings>::CreateInstance();
    std::set<std::string> greetings;
    for (const auto& [language, code] : SHIPPED_LANGUAGES) {
        Singleton<GameSettings>::Get()->SetLanguage(language);
        // A new database for each language, so no text loaded for the previous one can answer the
        // lookup.
        LocalizationDB db;
        db.Load(LocalizationDB::RESOURCE_PATH);
        EXPECT_EQ(db.GetLocalization("UIOfflineEarnings_description"), ReadTexts(code).at("UIOfflineEarnings_description"));
        greetings.insert(db.GetLocalization("UIOfflineEarnings_description"));
    }
    // Equal texts collapse in the set. If French fell back to English, five entries would remain
    // instead of six.
    EXPECT_EQ(greetings.size(), std::size(SHIPPED_LANGUAGES));
    Singleton<GameSettings>::DestroyInstance();
}

}  // namespace
}  // namespace bramblewick

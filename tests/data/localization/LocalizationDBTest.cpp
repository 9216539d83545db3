/*
 * Checks how texts are chosen, loaded and looked up by key. Each fixture test works in a temporary
 * assets root with small English, French and Chinese documents: it sets a language in the
 * settings, calls Load, and then reads texts, announcements or the fallback. The language takes
 * effect at Load, not at lookup. An unusable translation gives way to English, while a failure of
 * English itself throws and leaves the loaded texts alone. Assets root, listeners and settings are
 * shared by the whole process, so the fixture resets them around each test.
 */
#include "data/localization/LocalizationDB.h"
#include "base/MessageNames.h"

#include <gtest/gtest.h>

#include <string_view>

#include "tests/support/HostPlatform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/settings/GameSettings.h"

namespace bramblewick {
namespace {

namespace fs = std::filesystem;

// Relative to the assets root and without language code or ending; Load adds both. For French it
// reads Data/Localization/LocalizationJsonDB.fr.json.
constexpr const char* PATH = "Data/Localization/LocalizationJsonDB";

// A private assets folder with a few small documents, and fresh settings for every test.
class LocalizationDBTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, and the settings instance is created before a
    // test can call UseLanguage, which works on that instance.
    void SetUp() override {
        _root = fs::temp_directory_path() /
                ("bw_localization_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(_root / "Data/Localization");
        _previousRoot = LocalizationDB::GetAssetsRoot();
        LocalizationDB::SetAssetsRoot(_root);
        Messenger::Cleanup();
        Singleton<GameSettings>::CreateInstance();

        // Only the English document has "only_en" and "blank". The first shows whether texts of an
        // earlier language linger after a reload, the second is a key that exists but has no text.
        WriteDocument("en", R"({"localizations": [
            {"id": "greeting", "value": "Hello"},
            {"id": "only_en", "value": "English only"},
            {"id": "blank", "value": ""}]})");
        WriteDocument("fr", R"({"localizations": [{"id": "greeting", "value": "Bonjour"}]})");
        WriteDocument("ch", R"({"localizations": [{"id": "greeting", "value": "Ni hao"}]})");
    }

    // Listeners registered by the tests hold references to local variables that are gone by now.
    // Messenger::Cleanup drops them before a later message could call them.
    void TearDown() override {
        Singleton<GameSettings>::DestroyInstance();
        Messenger::Cleanup();
        LocalizationDB::SetAssetsRoot(_previousRoot);
        fs::remove_all(_root);
    }

    // Writes the text as it is, without checking it, so that tests can plant broken documents. An
    // existing document of that language is replaced.
    void WriteDocument(const std::string& code, const std::string& json) {
        std::ofstream(_root / "Data/Localization" / ("LocalizationJsonDB." + code + ".json")) << json;
    }

    void UseLanguage(int32_t language) { Singleton<GameSettings>::Get()->SetLanguage(language); }

    // A database loaded straight from a document text.
    LocalizationDB LoadedWith(const std::string& json) {
        // Replaces the fixture's English document, so only the given keys exist in the database
        // returned.
        WriteDocument("en", json);
        UseLanguage(SystemLanguage::ENGLISH);
        LocalizationDB db;
        db.Load(PATH);
        return db;
    }

    fs::path _root;
    fs::path _previousRoot;
};

TEST_F(LocalizationDBTest, PlaceholdersAreFilledFromTheDataMapInSetOrder) {
    const LocalizationDB db = LoadedWith(R"({"localizations": [
        {"id": "hours", "value": "You were away for [value] hours."},
        {"id": "twice", "value": "[value] and [value] again"},
        {"id": "chain", "value": "<[first]>"},
        {"id": "cased", "value": "[Value]/[value]"}]})");

    const struct {
        const char* key;
        // A list of pairs and not a map, because the order of the entries matters. Setting first
        // and then second turns "<[first]>" into "<[second]>" and then "<done>". The other way
        // round, second finds nothing to replace and "[second]" is left standing.
        std::vector<std::pair<const char*, const char*>> entries;
        const char* expected;
    } cases[] = {
        {"hours", {{"value", "3"}}, "You were away for 3 hours."},
        {"hours", {{"other", "3"}}, "You were away for [value] hours."},
        {"hours", {}, "You were away for [value] hours."},
        {"twice", {{"value", "7"}}, "7 and 7 again"},
        // Each replacement works on the result of the one before.
        {"chain", {{"first", "[second]"}, {"second", "done"}}, "<done>"},
        {"chain", {{"second", "done"}, {"first", "[second]"}}, "<[second]>"},
        {"cased", {{"value", "v"}}, "[Value]/v"},
    };
    for (const auto& row : cases) {
        DataMap map;
        for (const auto& [name, value] : row.entries) map.Set(name, std::string(value));
        EXPECT_EQ(db.GetLocalization(row.key, map), row.expected) << row.key;
    }
    // Without a data map the text comes back as stored, placeholders included.
    EXPECT_EQ(db.GetLocalization("twice"), "[value] and [value] again");
}

TEST_F(LocalizationDBTest, NumbersSetInTheDataMapShowAsPlainText) {
    const LocalizationDB db = LoadedWith(R"({"localizations": [
        {"id": "perk", "value": "Points +[value]%"}]})");
    DataMap map;
    // The float has to appear as "12.5", without padding zeros. The percent sign after the
    // placeholder is ordinary text and stays.
    map.Set("value", 12.5f);
    EXPECT_EQ(db.GetLocalization("perk", map), "Points +12.5%");
}

TEST_F(LocalizationDBTest, MissingAndEmptyKeysShowAMarker) {
    UseLanguage(SystemLanguage::ENGLISH);
    LocalizationDB db;
    EXPECT_EQ(db.GetLocalization("greeting"), "Key[ greeting ] not found");  // nothing loaded yet
    db.Load(PATH);

    DataMap map;
    // The entry matches nothing here. It shows that a lookup with a data map gives the same
    // markers as one without.
    map.Set("value", 1);
    EXPECT_EQ(db.GetLocalization("nope"), "Key[ nope ] not found");
    EXPECT_EQ(db.GetLocalization("nope", map), "Key[ nope ] not found");
    // Keys are case-sensitive: "greeting" exists, "Greeting" does not.
    EXPECT_EQ(db.GetLocalization("Greeting"), "Key[ Greeting ] not found");
    // An entry with an empty text gets a marker of its own, so it can be told from a key that is
    // absent.
    EXPECT_EQ(db.GetLocalization("blank"), "Key[ blank ] is empty");
    EXPECT_EQ(db.GetLocalization("blank", map), "Key[ blank ] is empty");
}

// Three numbers, 6, 40 and 41, share the code "ch". A number without a document code, negative or
// far too large ones included, gives an empty code and no error.
TEST(LanguageTypeToStringTest, MapsSystemLanguagesToDocumentCodes) {
    const std::pair<int32_t, const char*> table[] = {
        {1, "ab"},  {6, "ch"},  {40, "ch"}, {41, "ch"}, {10, "en"}, {14, "fr"}, {15, "gr"}, {21, "it"},
        {22, "jp"}, {23, "kr"}, {28, "pr"}, {30, "rs"}, {34, "sp"}, {0, ""},    {2, ""},    {42, ""},
        {-1, ""},   {9999, ""}};
    for (const auto& [language, code] : table) {
        EXPECT_EQ(LocalizationDB::LanguageTypeToString(language), code) << language;
    }
}

TEST_F(LocalizationDBTest, LoadsTheDocumentOfTheSettingsLanguage) {
    const std::pair<int32_t, const char*> table[] = {
        {SystemLanguage::ENGLISH, "Hello"},
        {SystemLanguage::FRENCH, "Bonjour"},
        {SystemLanguage::CHINESE, "Ni hao"},
        {SystemLanguage::CHINESE_SIMPLIFIED, "Ni hao"},
        {SystemLanguage::CHINESE_TRADITIONAL, "Ni hao"},
        // Outside the table, and in the table but without a document: English.
        {9999, "Hello"},
        {SystemLanguage::JAPANESE, "Hello"},
    };
    for (const auto& [language, greeting] : table) {
        UseLanguage(language);
        // A new database for each row, so a greeting left from the row before cannot satisfy the
        // check.
        LocalizationDB db;
        db.Load(PATH);
        EXPECT_EQ(db.GetLocalization("greeting"), greeting) << language;
        // Reports the code of the chosen language even when English texts stand in: Japanese still
        // gives "jp" although the greeting is "Hello".
        EXPECT_EQ(db.GetLocalizationLanguage(), LocalizationDB::LanguageTypeToString(language));
    }
}

TEST_F(LocalizationDBTest, EveryLoadReplacesTheWholeMapAndAnnouncesItOnce) {
    UseLanguage(SystemLanguage::ENGLISH);
    LocalizationDB db;
    int announcements = 0;
    std::string seenByListener;
    // The listener looks up a text while the message is being sent. It sees the new greeting only
    // if the map is replaced before the announcement.
    Messenger::AddListener(Messages::LOCALIZATION_SETTINGS_CHANGED, Callback<>([&] {
                               ++announcements;
                               seenByListener = db.GetLocalization("greeting");
                           }));

    db.Load(PATH);
    EXPECT_EQ(announcements, 1);
    EXPECT_EQ(seenByListener, "Hello");
    EXPECT_EQ(db.GetLocalization("only_en"), "English only");

    // Choosing a language changes nothing until the next load.
    UseLanguage(SystemLanguage::FRENCH);
    EXPECT_EQ(db.GetLocalization("greeting"), "Hello");
    EXPECT_EQ(announcements, 1);

    db.Load(PATH);
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(seenByListener, "Bonjour");
    // The French document lacks this key. The marker shows that the new texts replace the old ones
    // and are not merged into them, and that single keys do not fall back to English.
    EXPECT_EQ(db.GetLocalization("only_en"), "Key[ only_en ] not found");
}

TEST_F(LocalizationDBTest, WithoutSettingsTheLanguageOfNewSettingsIsUsed) {
    Singleton<GameSettings>::DestroyInstance();
    // LANGUAGE is static and survives this test, so its value is kept and put back right after the
    // load. With no settings instance, this is where Load gets its language.
    const int32_t previous = GameSettingsSaveData::LANGUAGE;
    GameSettingsSaveData::Init(SystemLanguage::FRENCH);
    LocalizationDB db;
    db.Load(PATH);
    GameSettingsSaveData::Init(previous);
    EXPECT_EQ(db.GetLocalization("greeting"), "Bonjour");
}

TEST_F(LocalizationDBTest, PathsOutsideTheAssetsFolderAreRefused) {
    // Something a successful escape could find.
    std::ofstream(_root.parent_path() / "LocalizationJsonDB.en.json") << R"({"localizations": []})";
    UseLanguage(SystemLanguage::ENGLISH);
    LocalizationDB db;
    // A valid load comes first, so that the checks at the end can show that refused paths leave
    // its texts in place. The listener is added afterwards and therefore counts only the refused
    // loads.
    db.Load(PATH);
    int announcements = 0;
    Messenger::AddListener(Messages::LOCALIZATION_SETTINGS_CHANGED, Callback<>([&] { ++announcements; }));

    const std::string outside = (_root.parent_path() / "LocalizationJsonDB").string();
    // Covers parent steps at the start and further in, backslashes, a drive letter, an absolute
    // path and no path at all. "Data/./Localization/LocalizationJsonDB" would lead to the real
    // document and is refused for its form alone.
    const std::string refused[] = {"../LocalizationJsonDB", "Data/../../LocalizationJsonDB",
                                   "Data\\..\\..\\LocalizationJsonDB", "..", "Data/./Localization/LocalizationJsonDB",
                                   "C:/LocalizationJsonDB", outside, ""};
    for (const std::string& path : refused) {
        // A refused path throws invalid_argument, which is not a runtime_error, so a caller can
        // tell it from a document that cannot be read.
        EXPECT_THROW(db.Load(path), std::invalid_argument) << path;
    }
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(db.GetLocalization("greeting"), "Hello");
    // This file lies beside the test folder, where the cleanup in TearDown does not reach it.
    fs::remove(_root.parent_path() / "LocalizationJsonDB.en.json");
}

TEST_F(LocalizationDBTest, BrokenDocumentsFailNamingTheFileAndKeepTheOldTexts) {
    UseLanguage(SystemLanguage::ENGLISH);
    LocalizationDB db;
    db.Load(PATH);

    const struct {
        const char* json;
        // A part of the message that leads to the fault: the file name for broken JSON, otherwise
        // the member. For a repeated id the second entry is named, localizations[1].id.
        const char* mentions;
    } cases[] = {
        {"{ not json", "LocalizationJsonDB.en.json"},
        {R"({"localizations": {"id": "a"}})", "localizations"},
        {R"({"localizations": [{"id": 5, "value": "x"}]})", "localizations[0].id"},
        {R"({"localizations": [{"id": "a", "value": "x"}, {"id": "a", "value": "y"}]})", "localizations[1].id"},
    };
    for (const auto& row : cases) {
        WriteDocument("en", row.json);
        try {
            db.Load(PATH);
            // Reached only when Load returns without throwing, which would otherwise pass
            // unnoticed.
            ADD_FAILURE() << "loaded " << row.json;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(row.mentions), std::string::npos) << error.what();
        }
        // The same database goes through all rows, so the greeting still comes from the load
        // before the loop. A failed load must not clear or half-fill the map.
        EXPECT_EQ(db.GetLocalization("greeting"), "Hello");
    }

    fs::remove(_root / "Data/Localization/LocalizationJsonDB.en.json");
    // German has no document here and English has just been removed, so nothing is left to stand
    // in and Load has to throw.
    UseLanguage(SystemLanguage::GERMAN);
    EXPECT_THROW(db.Load(PATH), std::runtime_error);
}

}  // namespace
}  // namespace bramblewick

namespace bramblewick {
namespace {

// A translation that cannot be read must not take the game down: English stands in, and the
// fallback is there to be told to the player, once.
TEST_F(LocalizationDBTest, ALanguageDocumentThatCannotBeReadFallsBackToEnglishWithANotice) {
    const fs::path french = _root / "Data/Localization/LocalizationJsonDB.fr.json";
    const struct {
        const char* what;
        // Plants the unreadable document. The pipe and the device are there because plain reading
        // would not finish: a pipe without a writer blocks and /dev/zero has no end. The size row
        // is one byte over the limit. An ASSERT inside such a function leaves only that function,
        // not the test.
        void (*make)(const fs::path&);
        const char* why;
    } cases[] = {
        {"not JSON", [](const fs::path& f) { std::ofstream(f) << "{ not json"; }, "is not JSON"},
        {"a repeated key",
         [](const fs::path& f) {
             std::ofstream(f) << R"({"localizations": [{"id": "a", "value": "x"}, {"id": "a", "value": "y"}]})";
         },
         "localizations[1].id"},
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, "not a regular file (a named pipe)"},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "not a regular file (a character device)"},
        {"too large",
         [](const fs::path& f) { std::ofstream(f) << std::string(LocalizationDB::MAX_DOCUMENT_BYTES + 1, ' '); },
         "larger than 1048576 bytes"},
    };
    UseLanguage(SystemLanguage::FRENCH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Named pipes are the host's own; WebAssembly under Node does not see them.
        if (!testing_support::kHostHasSpecialFiles && std::string_view(c.what) == "a pipe") continue;
        // Needed before each row: writing through the link left by the device row would reach
        // /dev/zero, and opening the old pipe for writing would wait for a reader.
        fs::remove(french);
        c.make(french);
        LocalizationDB db;
        int announcements = 0;
        // Uses the message's text and not the constant, so the name itself is fixed by this test.
        Messenger::AddListener("LocalizationSettingsChanged", Callback<>([&] { ++announcements; }));
        db.Load(PATH);
        // Removes the listener before its counter goes out of scope. Otherwise the next row's load
        // would call it with a dangling reference.
        Messenger::Cleanup();
        EXPECT_EQ(db.GetLocalization("greeting"), "Hello");
        EXPECT_EQ(announcements, 1);
        ASSERT_TRUE(db.GetLanguageFallback().has_value());
        EXPECT_EQ(db.GetLanguageFallback()->_languageCode, "fr");
        EXPECT_NE(db.GetLanguageFallback()->_reason.find(french.string()), std::string::npos)
            << db.GetLanguageFallback()->_reason;
        EXPECT_NE(db.GetLanguageFallback()->_reason.find(c.why), std::string::npos) << db.GetLanguageFallback()->_reason;

        // Taking the notice hands it out once, while GetLanguageFallback goes on describing the
        // state for as long as English stands in.
        const std::optional<LanguageFallback> notice = db.TakeLanguageFallbackNotice();
        ASSERT_TRUE(notice.has_value());
        EXPECT_EQ(notice->_languageCode, "fr");
        EXPECT_FALSE(db.TakeLanguageFallbackNotice().has_value());
        // Each account switch reloads the texts; the same fallback is not announced again.
        db.Load(PATH);
        EXPECT_FALSE(db.TakeLanguageFallbackNotice().has_value());
        EXPECT_TRUE(db.GetLanguageFallback().has_value());
    }

    // Mended, the language is back and nothing is left to tell; damaged again, it is told again.
    fs::remove(french);
    WriteDocument("fr", R"({"localizations": [{"id": "greeting", "value": "Bonjour"}]})");
    LocalizationDB db;
    db.Load(PATH);
    EXPECT_EQ(db.GetLocalization("greeting"), "Bonjour");
    EXPECT_FALSE(db.GetLanguageFallback().has_value());
    EXPECT_FALSE(db.TakeLanguageFallbackNotice().has_value());
    // Valid JSON, but an array where an object with "localizations" is needed, so it counts as
    // unreadable.
    WriteDocument("fr", "[]");
    db.Load(PATH);
    EXPECT_TRUE(db.TakeLanguageFallbackNotice().has_value());
    WriteDocument("fr", R"({"localizations": [{"id": "greeting", "value": "Bonjour"}]})");
    // This successful load ends the fallback. Without it the next failure would count as the same
    // one and give no new notice.
    db.Load(PATH);
    WriteDocument("fr", "[]");
    db.Load(PATH);
    EXPECT_TRUE(db.TakeLanguageFallbackNotice().has_value());

    // English itself is read only when needed, and when it cannot be read either nothing changes.
    fs::remove(_root / "Data/Localization/LocalizationJsonDB.en.json");
    // With the English document gone, this load succeeds only if English is not touched while the
    // chosen language can be read.
    WriteDocument("fr", R"({"localizations": [{"id": "greeting", "value": "Bonjour"}]})");
    db.Load(PATH);
    EXPECT_EQ(db.GetLocalization("greeting"), "Bonjour");
    WriteDocument("fr", "[]");
    // Both documents fail now, so there is no fallback to take and the French texts of the last
    // good load have to remain.
    EXPECT_THROW(db.Load(PATH), std::runtime_error);
    EXPECT_EQ(db.GetLocalization("greeting"), "Bonjour");
}

}  // namespace
}  // namespace bramblewick

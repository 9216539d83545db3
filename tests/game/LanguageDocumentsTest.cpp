// A language document that cannot be read, met where a player meets it: as the language the game
// starts in, and as the language chosen in the options. The game goes on in English and says so.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/game/GameFlowFixture.h"
#include "services/LoadingController.h"
#include "data/databases/GameDatabaseLoader.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/menus/UIOptions.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

class LanguageDocumentsTest : public GameFlowTest {
protected:
    LanguageDocumentsTest() : _shipped(GameDatabaseLoaderBase::GetAssetsRoot()) {
        // The game reads its data and texts from a copy that the test may damage.
        Close();
        fs::create_directories(Assets());
        fs::copy(_shipped / "Data", Assets() / "Data", fs::copy_options::recursive);
        GameDatabaseLoaderBase::SetAssetsRoot(Assets());
        Launch();
    }
    ~LanguageDocumentsTest() override {
        Close();
        GameDatabaseLoaderBase::SetAssetsRoot(_shipped);
    }

    fs::path Assets() const { return _folder.Path() / "assets"; }
    fs::path Document(const std::string& code) const {
        return Assets() / (std::string(LocalizationDB::RESOURCE_PATH) + "." + code + ".json");
    }
    // Damages a document, keeping the good one aside for Mend.
    void Damage(const std::string& code, const std::function<void(const fs::path&)>& damage) {
        fs::rename(Document(code), Document(code).string() + ".good");
        damage(Document(code));
    }
    void Mend(const std::string& code) {
        fs::remove(Document(code));
        fs::rename(Document(code).string() + ".good", Document(code));
    }
    // The shipped text of a key in a language.
    std::string Shipped(const std::string& code, const std::string& key) const {
        return Text(LocalizationDB::ReadDocument(_shipped / (std::string(LocalizationDB::RESOURCE_PATH) + "." + code + ".json")), key);
    }
    static std::string Text(const LocalizationJsonDoc& document, const std::string& key) {
        for (const LocalizationJsonElement& element : document.localizations) {
            if (element.id == key) return element.value;
        }
        return "(no " + key + ")";
    }

    GameSettings& Settings() { return *Singleton<GameSettings>::Get(); }
    LocalizationDB& Texts() { return *Singleton<LocalizationDB>::Get(); }

    // The player's language, kept in the save for the next start.
    void ChooseLanguage(int32_t language) {
        ASSERT_TRUE(FramesUntilLoaded());
        Settings().SetLanguage(language);
        Settings().CommitChanges();
    }

    // Until loading has finished, and a few frames more for what it opens to be shown.
    bool FramesUntilLoaded() {
        for (int i = 0; i < 600 && !(LoadingController::Get() && LoadingController::Get()->IsLoaded()); ++i) {
            player().Frames(1);
        }
        player().Frames(5);
        return LoadingController::Get() != nullptr && LoadingController::Get()->IsLoaded();
    }

    bool InMainMenu() { return engine().GetScenes().GetActiveScene().name == FrameScenes::MAIN_MENU; }

    // Through the start-up screen into the main menu, then the options.
    bool OpenOptions() {
        for (int attempt = 0; attempt < 60 && !InMainMenu(); ++attempt) {
            player().Frames(15);
            Vector2 title;
            if (player().ScreenCentreOf("Title", title)) player().Tap(title);
        }
        player().Frames(30);
        Vector2 button;
        if (!InMainMenu() || !player().ScreenCentreOf("OptionsButton", button)) return false;
        player().Tap(button);
        player().Frames(30);
        return TopPopup() != "" && UIManager::Instance().GetTopPopup()->GetPrefabContentName() == UIOptions::PREFAB_PATH;
    }

    void TapLanguage(const std::string& name) {
        Vector2 centre;
        ASSERT_TRUE(player().ScreenCentreOf(name, centre)) << name;
        player().Tap(centre);
        player().Frames(30);
    }

    // The message of the alert on top, or "".
    std::string AlertOnTop() {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        auto* alert = top != nullptr ? dynamic_cast<UIAlert*>(top->GetContent()) : nullptr;
        return alert != nullptr && alert->_message ? alert->_message->GetText() : "";
    }

    std::string FallbackNotice(const char* languageName) const {
        std::string text = Shipped("en", "UIOptions_language_fallback");
        text.replace(text.find("[language]"), 10, languageName);
        return text;
    }

    fs::path _shipped;
};

const struct {
    const char* what;
    void (*damage)(const fs::path&);
} DAMAGES[] = {
    {"not JSON", [](const fs::path& f) { std::ofstream(f) << R"({"localizations": [{"id": "UIStartUp_loading", )"; }},
    {"a key twice",
     [](const fs::path& f) {
         std::ofstream(f) << R"({"localizations": [{"id": "a", "value": "x"}, {"id": "a", "value": "y"}]})";
     }},
    // Before, a pipe blocked the start-up for as long as nobody wrote into it.
    {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
};

TEST_F(LanguageDocumentsTest, ABrokenStartUpLanguageStartsTheGameInEnglishAndSaysSo) {
    ChooseLanguage(SystemLanguage::FRENCH);
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.what);
        Damage("fr", damage.damage);
        Restart();
        ASSERT_TRUE(FramesUntilLoaded()) << Game::GetStartupError();
        EXPECT_FALSE(Game::HasStartupError()) << Game::GetStartupError();
        EXPECT_EQ(Texts().GetLocalization("UIStartUp_tap_to_start"), Shipped("en", "UIStartUp_tap_to_start"));
        EXPECT_EQ(AlertOnTop(), FallbackNotice("Français"));
        // The choice stays: once the document is mended the game speaks French again.
        EXPECT_EQ(Settings().GetLanguage(), SystemLanguage::FRENCH);
        Mend("fr");
    }
    Restart();
    ASSERT_TRUE(FramesUntilLoaded());
    EXPECT_EQ(Texts().GetLocalization("UIStartUp_tap_to_start"), Shipped("fr", "UIStartUp_tap_to_start"));
    EXPECT_EQ(AlertOnTop(), "");
}

TEST_F(LanguageDocumentsTest, ChoosingALanguageWhoseTextsCannotBeReadShowsEnglishAndSaysSo) {
    for (const auto& damage : DAMAGES) {
        SCOPED_TRACE(damage.what);
        ChooseLanguage(SystemLanguage::ENGLISH);
        Damage("gr", damage.damage);
        Restart();
        ASSERT_TRUE(OpenOptions());
        TapLanguage("Language_gr");
        // Before, the exception of the reload ended the game here.
        EXPECT_TRUE(InMainMenu());
        EXPECT_EQ(Settings().GetLanguage(), SystemLanguage::GERMAN);
        EXPECT_EQ(Texts().GetLocalization("UIOptions_title"), Shipped("en", "UIOptions_title"));
        EXPECT_EQ(AlertOnTop(), FallbackNotice("Deutsch"));
        Mend("gr");
    }
}

// English stands in for every language, so when it cannot be read either the texts of before stay.
TEST_F(LanguageDocumentsTest, WhenEvenEnglishCannotBeReadTheCurrentLanguageStays) {
    ChooseLanguage(SystemLanguage::FRENCH);
    Restart();
    Damage("en", DAMAGES[0].damage);
    ASSERT_TRUE(OpenOptions());
    TapLanguage("Language_en");
    EXPECT_TRUE(InMainMenu());
    EXPECT_EQ(Settings().GetLanguage(), SystemLanguage::FRENCH);
    EXPECT_EQ(Texts().GetLocalization("UIOptions_title"), Shipped("fr", "UIOptions_title"));
    std::string notice = Shipped("fr", "UIOptions_language_unavailable");
    notice.replace(notice.find("[language]"), 10, Shipped("fr", "Language_en"));
    EXPECT_EQ(AlertOnTop(), notice);
    Mend("en");
}

}  // namespace
}  // namespace bramblewick::test

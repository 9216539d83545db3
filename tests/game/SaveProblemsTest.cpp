// Save problems found as the game starts reach the player: the alert waits for the first screen
// that can show it, speaks the player's language and says what became of the file.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/game/GameFlowFixture.h"
#include "persistence/PackageSaveData.h"
#include "data/localization/LocalizationDB.h"
#include "platform/files/FolderSync.h"
#include "ui/popups/UIAlert.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteAll(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The shipped text of a key in a language, with its one "[file]" filled in.
std::string Shipped(const std::string& code, const std::string& key, const std::string& file) {
    const LocalizationJsonDoc doc = LocalizationDB::ReadDocument(
        LocalizationDB::ResolveResourceFile(LocalizationDB::RESOURCE_PATH, "." + code + ".json"));
    for (const auto& element : doc.localizations) {
        if (element.id != key) continue;
        std::string text = element.value;
        const std::size_t at = text.find("[file]");
        if (at != std::string::npos) text.replace(at, 6, file);
        return text;
    }
    ADD_FAILURE() << code << " has no " << key;
    return {};
}

class SaveProblemsTest : public GameFlowTest {
protected:
    fs::path SaveFile() const { return _folder.Path() / "default_user.json"; }

    // The text of the alert on the start-up screen, once one opens there; empty when none does.
    std::string AlertOnTheStartUpScreen() {
        for (int frame = 0; frame < 300; ++frame) {
            engine().Step();
            if (engine().GetScenes().GetActiveScene().name != FrameScenes::STARTUP) continue;
            UIAlert* alert = engine().GetWorld().FindObjectOfType<UIAlert>();
            if (alert != nullptr && alert->GetGameObject().ActiveInHierarchy() && alert->_message &&
                !alert->_message->GetText().empty()) {
                // On top, where the player's taps go.
                EXPECT_EQ(TopPopup(), alert->GetGameObject().GetName());
                return alert->_message->GetText();
            }
        }
        return {};
    }

    std::vector<fs::path> CorruptFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(_folder.Path())) {
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) files.push_back(entry.path());
        }
        return files;
    }
};

TEST_F(SaveProblemsTest, ADamagedSaveIsToldOnTheStartUpScreenInThePlayersLanguageAndPlayGoesOn) {
    // A first run leaves a good save; it becomes the backup of a French player whose save is damaged.
    for (int frame = 0; frame < 300 && !fs::exists(SaveFile()); ++frame) engine().Step();
    Close();
    AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(ReadAll(SaveFile()), _deployment);
    tree._gameSettings._language = SystemLanguage::FRENCH;
    tree._gameSpecificData._hardCurrency._currentAmount = 321;
    WriteAll(SaveFile().string() + ".bak",
             PackageSaveDataFormatter::SerializeToJson(tree, DataStoreProperties{true, true, true},
                                                       PackageSaveDataFormatter::NO_EMAIL, _deployment));
    WriteAll(SaveFile(), "{\"email\":\"no email\",\"encondingType\":7,\"gameData\":\"AAAA\"}");

    Launch();
    const std::string alert = AlertOnTheStartUpScreen();
    const std::vector<fs::path> kept = CorruptFiles();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(alert, Shipped("fr", "SaveProblem_moved_aside_restored", kept[0].string()));
    EXPECT_EQ(ReadAll(kept[0]).substr(0, 9), "{\"email\":");

    // The alert is answered like any other, and the game goes on from the backup.
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    EXPECT_EQ(core().GetHardCurrencyController().GetAmount(), 321);
}

TEST_F(SaveProblemsTest, ASaveThatCannotBeOpenedIsToldAndLeftAsItIsThroughAWholeRun) {
    Close();
    fs::remove(SaveFile());
    WriteAll(SaveFile().string() + ".bak", "an older save");
    // A link to itself: opening it fails for everyone, root included, as a file without read
    // permission does for the player.
    fs::create_symlink(SaveFile().filename(), SaveFile());

    Launch();
    EXPECT_EQ(AlertOnTheStartUpScreen(), Shipped("en", "SaveProblem_unreadable", SaveFile().string()));
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    player().Play(20.0);
    Close();

    EXPECT_TRUE(fs::is_symlink(SaveFile()));
    EXPECT_EQ(fs::read_symlink(SaveFile()), SaveFile().filename());
    EXPECT_EQ(ReadAll(SaveFile().string() + ".bak"), "an older save");
    EXPECT_TRUE(CorruptFiles().empty());
    ASSERT_TRUE(Game::GetLastSaveError().has_value());
}

// Where a save is kept by a copy made after it is written (the page's browser storage), a copy that
// fails reaches the player as a save that failed, on the screen that is up.
TEST_F(SaveProblemsTest, ACopyOfTheSaveThatFailsIsToldAsASaveProblem) {
    ASSERT_TRUE(player().ReachBoard()) << player().Error();
    ReportFolderSyncProblem("QuotaExceededError");
    UIAlert* alert = nullptr;
    for (int frame = 0; frame < 60 && alert == nullptr; ++frame) {
        player().Frame();
        alert = engine().GetWorld().FindObjectOfType<UIAlert>();
    }
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(alert->_message);
    EXPECT_EQ(alert->_message->GetText(), Shipped("en", "SaveProblem_not_kept", SaveFile().string()));
    EXPECT_EQ(TopPopup(), alert->GetGameObject().GetName());
}

}  // namespace
}  // namespace bramblewick::test

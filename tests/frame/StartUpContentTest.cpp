// Content the game cannot run with stops the start-up with a message on the start-up screen that
// names the file and what is wrong, at once: never a hang, never an exit with a line on stderr only.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/frame/FrameFixture.h"
#include "platform/engine/Text.h"
#include "data/databases/GameDatabaseLoader.h"
#include "services/sound/SoundCatalog.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

class StartUpContentTest : public FrameTest {
protected:
    StartUpContentTest() : _shippedData(GameDatabaseLoaderBase::GetAssetsRoot()) {
        // A copy of the shipped data, to be damaged.
        fs::create_directories(Assets());
        fs::copy(_shippedData / "Data", Assets() / "Data", fs::copy_options::recursive);
        GameDatabaseLoaderBase::SetAssetsRoot(Assets());
    }
    ~StartUpContentTest() override { GameDatabaseLoaderBase::SetAssetsRoot(_shippedData); }

    fs::path Assets() const { return _folder.Path() / "assets"; }

    // The start-up screen's message once the game has tried to start.
    std::string StartUpMessage() {
        engine().GetScenes().LoadScene(FrameScenes::STARTUP);
        Frames(3);
        if (!Game::HasStartupError()) return "(started)";
        GameObject* error = Find("ErrorText");
        if (error == nullptr || !error->ActiveSelf()) return "(no message on the screen)";
        return error->GetComponentInChildren<Text>(true)->GetText();
    }

    fs::path _shippedData;
};

void ExpectMentions(const std::string& text, std::initializer_list<std::string> parts) {
    for (const std::string& part : parts) EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
}

TEST_F(StartUpContentTest, ADatabaseValueOutsideItsRangeIsShownWithTheFileMemberAndRange) {
    const fs::path file = Assets() / "Data/MergeElementDescriptors.json";
    nlohmann::ordered_json descriptors = nlohmann::ordered_json::parse(std::ifstream(file));
    descriptors["_data"]["_warehouseProperties"]["_defaultCapacity"] = 2147483647;
    std::ofstream(file) << descriptors.dump();

    const std::string message = StartUpMessage();
    ExpectMentions(message, {"Data/MergeElementDescriptors.json", "_data._warehouseProperties._defaultCapacity",
                             "2147483647", "from 1 to 36"});
    EXPECT_EQ(game()->GetCreationSteps().back(), "DataBase.Load");
    EXPECT_FALSE(LoadingController::Get()->IsLoaded());
}

// Before, a pipe at a database's or a language document's name hung the start-up for as long as
// nobody wrote into it, and a device such as /dev/zero was read for ever.
TEST_F(StartUpContentTest, ADataFileThatIsNoRegularFileIsRefusedAtOnce) {
    const struct {
        const char* file;
        std::function<void(const fs::path&)> make;
        const char* why;
    } cases[] = {
        {"Data/GlobalSettingsDB.json", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file (a named pipe)"},
        {"Data/SkillTreeDB.json", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a regular file (a character device)"},
        {"Data/Localization/LocalizationJsonDB.en.json", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "not a regular file (a named pipe)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path file = Assets() / c.file;
        const fs::path kept = file.string() + ".kept";
        fs::rename(file, kept);
        c.make(file);
        ExpectMentions(StartUpMessage(), {file.string(), c.why});
        fs::remove(file);
        fs::rename(kept, file);
        // The next attempt starts from scratch, as a new run of the game would.
        Restart();
    }
}

TEST_F(StartUpContentTest, ASoundManifestThatCannotBeReadIsShownInsteadOfEndingTheGame) {
    const fs::path sound = _folder.Path() / "sound";
    const fs::path manifest = sound / SoundCatalog::MANIFEST_PATH;
    const struct {
        const char* what;
        std::function<void()> make;
        const char* why;
    } cases[] = {
        {"malformed", [&] { std::ofstream(manifest) << R"({"effects": [{"name": "pop", )"; }, "malformed"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(manifest.c_str(), 0600), 0); }, "not a regular file (a named pipe)"},
        {"too large",
         [&] { std::ofstream(manifest) << std::string(SoundCatalog::MAX_MANIFEST_BYTES + 1, ' '); },
         "larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(sound);
        fs::create_directories(manifest.parent_path());
        c.make();
        engine().GetAssetPaths().SetRoots({sound, BRAMBLEWICK_ASSETS_DIR});
        const std::string message = StartUpMessage();
        ExpectMentions(message, {manifest.string(), c.why});
        EXPECT_EQ(game()->GetCreationSteps().back(), "RegisterComponentSingletons");
        Restart();
    }
}

}  // namespace
}  // namespace bramblewick::test

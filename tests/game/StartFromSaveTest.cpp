// A new data folder started from a given save: only a save that decodes is copied, and a save
// already in the folder is never written over.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/StartFromSave.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/PackageSaveData.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick::test {
namespace {

namespace fs = std::filesystem;

// Given files are written to one temporary folder and copied into another, so an empty target
// folder means that StartFromSave wrote nothing.
class StartFromSaveTest : public ::testing::Test {
protected:
    // A save as the game writes it: encrypted, compressed, packed.
    std::string EncodedSave() const {
        return PackageSaveDataFormatter::SerializeToJson(RichTree(), CustomDataEncoderSequence::EncodingTypeToProperties(7),
                                                         PackageSaveDataFormatter::NO_EMAIL, _settings);
    }
    fs::path Given(const std::string& text) const {
        const fs::path file = _source / "given.json";
        WriteText(file, text);
        return file;
    }
    fs::path Target() const { return _folder / "default_user.json"; }

    TempDir _source;
    TempDir _folder;
    DeploymentSettings _settings;
};

TEST_F(StartFromSaveTest, ASaveThatDecodesIsCopiedByteForByteAsTheSaveTheGameOpens) {
    for (const uint32_t encoding : {0u, 7u}) {
        SCOPED_TRACE(encoding);
        // Removes the folder itself and not just its contents. The second pass would otherwise be
        // refused because of the first pass's save, and each pass also shows that a missing data
        // folder is made.
        fs::remove_all(_folder.Path());
        // The package names a player's address, yet it has to land under the guest's file name
        // with that address still in it, as the comparison of the bytes shows.
        const std::string text = PackageSaveDataFormatter::SerializeToJson(
            RichTree(), CustomDataEncoderSequence::EncodingTypeToProperties(encoding), "someone@example.com", _settings);
        std::string problem;
        ASSERT_TRUE(StartFromSave(Given(text), _folder.Path(), _settings, problem)) << problem;
        EXPECT_EQ(problem, "");
        EXPECT_EQ(ReadText(Target()), text);
        EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(ReadText(Target()), _settings)),
                  TreeText(RichTree()));
    }
}

TEST_F(StartFromSaveTest, AFileThatDoesNotDecodeIsRefusedAndNothingIsWritten) {
    const std::string good = EncodedSave();
    // Only the key differs, so this package is sound in itself and fails because the settings of
    // the test cannot decrypt it.
    DeploymentSettings otherKey = _settings;
    otherKey._saveEncryptionKey = "a key of another deployment 1234";
    const struct {
        const char* name;
        std::string text;
        const char* said;
    } cases[] = {
        {"empty", "", "JSON"},
        {"not JSON", "this is not a save", "JSON"},
        {"cut short", good.substr(0, good.size() / 2), "step fails"},
        {"a JSON tree, not a save", R"({"email": 5, "encondingType": "x"})", "step fails"},
        {"another deployment's key",
         PackageSaveDataFormatter::SerializeToJson(RichTree(), CustomDataEncoderSequence::EncodingTypeToProperties(7),
                                                   PackageSaveDataFormatter::NO_EMAIL, otherKey),
         "step fails"},
    };
    // The folder is not cleared between cases: each one relies on those before it having written
    // nothing. Half a save is not whole JSON either, yet it is told as a step that fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string problem;
        EXPECT_FALSE(StartFromSave(Given(c.text), _folder.Path(), _settings, problem));
        EXPECT_NE(problem.find(c.said), std::string::npos) << problem;
        EXPECT_NE(problem.find("nothing was copied"), std::string::npos) << problem;
        EXPECT_TRUE(fs::is_empty(_folder.Path()));
    }
}

TEST_F(StartFromSaveTest, AFileThatCannotBeReadIsRefused) {
    std::string problem;
    EXPECT_FALSE(StartFromSave(_source / "missing.json", _folder.Path(), _settings, problem));
    EXPECT_NE(problem.find("missing.json is not a save file that can be read"), std::string::npos) << problem;
    // On Linux a folder can be opened like a file and fails only when it is read, so a check on
    // opening alone would not refuse it.
    EXPECT_FALSE(StartFromSave(_source.Path(), _folder.Path(), _settings, problem));  // a folder
    DeploymentSettings small = _settings;
    // A save of this kind is accepted under the usual limit, so at 64 bytes it is the size that
    // refuses it.
    small._maxSaveFileBytes = 64;
    EXPECT_FALSE(StartFromSave(Given(EncodedSave()), _folder.Path(), small, problem));
    EXPECT_NE(problem.find("larger than any save"), std::string::npos) << problem;
    EXPECT_TRUE(fs::is_empty(_folder.Path()));
}

TEST_F(StartFromSaveTest, ASaveAlreadyInTheFolderIsLeftAsItIsAndTheCopyRefused) {
    // A backup on its own counts as a save: the game can restore the player's progress from it
    // when the main file is damaged.
    for (const char* existing : {"default_user.json", "default_user.json.bak"}) {
        SCOPED_TRACE(existing);
        fs::remove_all(_folder.Path());
        fs::create_directories(_folder.Path());
        // This text would not decode as a save, so the refusal rests on the file being there and
        // not on its content.
        WriteText(_folder / existing, "the player's own progress");
        std::string problem;
        EXPECT_FALSE(StartFromSave(Given(EncodedSave()), _folder.Path(), _settings, problem));
        EXPECT_NE(problem.find("already holds a save"), std::string::npos) << problem;
        EXPECT_NE(problem.find(existing), std::string::npos) << problem;
        EXPECT_EQ(ReadText(_folder / existing), "the player's own progress");
        // One entry means no copy beside the existing file: with just the backup there, a new
        // default_user.json would make it two.
        EXPECT_EQ(std::distance(fs::directory_iterator(_folder.Path()), fs::directory_iterator()), 1);
    }
}

}  // namespace
}  // namespace bramblewick::test

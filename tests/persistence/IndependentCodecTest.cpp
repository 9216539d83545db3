// Our packages against a second implementation written apart from ours, in Python with its own
// zlib and AES: it must read what we write, and we must read what it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/DeploymentSettings.h"
#include "persistence/PackageSaveData.h"
#include "persistence/DataEncoderSequence.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using test::ReadText;
using test::RichTree;
using test::TempDir;
using test::TreeText;
using test::WriteText;

// Debian's interpreter, which has python3-cryptography; a pyenv one on PATH may not.
constexpr const char* PYTHON = "/usr/bin/python3";
const std::string SCRIPT = std::string(BW_TEST_DATA_DIR) + "/persistence/independent_save_codec.py";

// Each test trades files with the script through its own temporary directory: a test writes the
// input, RunScript runs one command to completion, and the test reads the output file back.
class IndependentCodecTest : public ::testing::Test {
protected:
    // The script gets its key from this file, and the tests pass the same _settings to the
    // formatter, so both sides encrypt with one key.
    void SetUp() override {
        WriteText(_dir / "settings.json", nlohmann::json{{"saveEncryptionKey", _settings._saveEncryptionKey}}.dump());
    }

    // Paths are our own temporary ones, quoted; no outside text reaches the command.
    void RunScript(const std::string& arguments) {
        // Stderr goes to a file because std::system returns only a status; the text is read back
        // for the failure messages.
        const std::string command =
            std::string(PYTHON) + " '" + SCRIPT + "' " + arguments + " 2>'" + (_dir / "stderr.txt").string() + "'";
        // This is a wait status, not an exit code: -1 means no child could be started, and
        // WEXITSTATUS means something only once WIFEXITED holds, hence the order of the checks
        // below.
        const int status = std::system(command.c_str());
        const std::string errors = ReadText(_dir / "stderr.txt");
        ASSERT_NE(status, -1) << "cannot start " << PYTHON;
        ASSERT_TRUE(WIFEXITED(status)) << command;
        // The specific codes come before the general check for 0, which would otherwise stop first
        // with a less helpful message.
        ASSERT_NE(WEXITSTATUS(status), 3) << "the independent implementation needs python3-cryptography "
                                             "(apt-get install -y python3-cryptography): "
                                          << errors;
        // 127 is the shell's code for a command it cannot find.
        ASSERT_NE(WEXITSTATUS(status), 127) << PYTHON << " is missing";
        ASSERT_EQ(WEXITSTATUS(status), 0) << command << "\n" << errors;
    }

    std::string Quoted(const std::string& name) const { return "'" + (_dir / name).string() + "'"; }

    TempDir _dir;
    DeploymentSettings _settings;
};

TEST_F(IndependentCodecTest, ReadsEveryEncodingWeWrite) {
    const AllGameSaveData tree = RichTree();
    for (uint32_t encoding = 0; encoding < 8; ++encoding) {
        const std::string package = PackageSaveDataFormatter::SerializeToJson(
            tree, CustomDataEncoderSequence::EncodingTypeToProperties(encoding), "player@example.com", _settings);
        WriteText(_dir / "ours.json", package);
        // A fatal assertion in RunScript returns only from RunScript. Without this wrapper the
        // loop would go on and could compare a tree.json left by the previous encoding.
        ASSERT_NO_FATAL_FAILURE(
            RunScript("decode " + Quoted("settings.json") + " " + Quoted("ours.json") + " " + Quoted("tree.json")));
        const auto theirs = SaveTreeJson::FromJson(nlohmann::ordered_json::parse(ReadText(_dir / "tree.json")));
        EXPECT_EQ(TreeText(theirs), TreeText(tree)) << "encoding " << encoding;
    }
}

TEST_F(IndependentCodecTest, WeReadEveryEncodingItWritesAndPackedOnesMatchByteForByte) {
    const AllGameSaveData tree = RichTree();
    // Written once, since every pass encodes the same tree and only theirs.json is replaced.
    WriteText(_dir / "tree.json", SaveTreeJson::ToJson(tree).dump());
    for (uint32_t encoding = 0; encoding < 8; ++encoding) {
        ASSERT_NO_FATAL_FAILURE(RunScript("encode " + Quoted("settings.json") + " " + std::to_string(encoding) +
                                          " 'no email' " + Quoted("tree.json") + " " + Quoted("theirs.json")));
        const std::string theirs = ReadText(_dir / "theirs.json");
        EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(theirs, _settings)), TreeText(tree))
            << "encoding " << encoding;
        // Holds for 1, 3, 5 and 7. The others carry the tree as JSON, where equal trees may be
        // spelt differently, so only the decoded trees are compared.
        if (CustomDataEncoderSequence::HasType(encoding, CustomDataEncoderSequence::DataPacker)) {
            // Same packed text, same DEFLATE level, zero IV: nothing may differ.
            EXPECT_EQ(theirs,
                      PackageSaveDataFormatter::SerializeToJson(
                          tree, CustomDataEncoderSequence::EncodingTypeToProperties(encoding), "no email", _settings))
                << "encoding " << encoding;
        }
    }
}

}  // namespace
}  // namespace bramblewick

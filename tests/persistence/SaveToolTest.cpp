/*
 * Runs SaveTool inside the test process, with its arguments as a list and string streams in place
 * of the console. The fixture writes input files into a temporary folder and builds packages of
 * one rich tree; Inspect gathers exit code and both outputs for the checks. The exit codes form
 * the contract: 0 for success, 1 for a save that is damaged or missing, 2 for wrong usage or
 * unusable settings. Packages from the fixture use the default key, so another key must fail on
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include <nlohmann/json.hpp>

#include "persistence/Compressor.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/Encryptor.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveTool.h"
#include "tests/persistence/SaveTestSupport.h"

namespace bramblewick {
namespace {

using Json = nlohmann::ordered_json;
using test::RichTree;
using test::TempDir;
using test::TreeText;
using test::WriteText;

// What a shell would see of one run; results go to `out` and complaints to `err`, so a caller can
// redirect the first.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

Outcome Inspect(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int code = SaveTool::Run(args, out, err);
    return {code, out.str(), err.str()};
}

class SaveToolTest : public ::testing::Test {
protected:
    // Returns the full path, ready to be passed as an argument. Writing the same name again
    // replaces the earlier content, as the loop over damaged packages does.
    std::string Write(const std::string& name, const std::string& text) {
        WriteText(_dir / name, text);
        return (_dir / name).string();
    }
    // `encoding` is a set of bits that choose the steps applied to the tree, from 0 for none to 7
    // for all three.
    std::string Package(uint32_t encoding) const {
        return PackageSaveDataFormatter::SerializeToJson(
            _tree, CustomDataEncoderSequence::EncodingTypeToProperties(encoding), "no email", DeploymentSettings());
    }

    TempDir _dir;
    AllGameSaveData _tree = RichTree();
};

TEST_F(SaveToolTest, DecodePrintsTheTreeAndEncodeBuildsAPackageOfIt) {
    const Outcome decoded = Inspect({"decode", Write("save.json", Package(7))});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.out, TreeText(_tree) + "\n");

    const std::string tree = Write("tree.json", TreeText(_tree));
    const Outcome encoded = Inspect({"encode", "--encoding", "7", "--email", "a@b.c", tree});
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    const Json package = Json::parse(encoded.out);
    EXPECT_EQ(package["email"], "a@b.c");
    EXPECT_EQ(package["encondingType"], 7);
    // Trees are compared, not packages, and the empty settings stand for the default key that
    // encode used without --settings.
    EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(encoded.out, {})), TreeText(_tree));
    EXPECT_EQ(Inspect({"check", Write("again.json", encoded.out)}).exitCode, 0);
}

TEST_F(SaveToolTest, CheckNamesTheStepThatFailed) {
    const std::string key = DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY;
    // Builds the package by hand, so that `gameData` can hold text no encoder would write. The key
    // "encondingType" is the spelling the format uses.
    const auto with = [](uint32_t encoding, const std::string& data) {
        return Json{{"email", "no email"}, {"encondingType", encoding}, {"gameData", data}}.dump();
    };
    // The cases fail at successive steps of decoding. With 7, text that is not Base64 stops at the
    // first step; the data for 5 and 3 gets past it and fails in decryption and in inflation. The
    // later case with 7 is properly compressed and encrypted with the default key, so just the
    // content "1|1|x" is left to fail in unpacking.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"email\":", "JSON failed"},
        {with(7, "not base64!"), "Base64 failed"},
        {with(5, "AAAAAAAAAAAAAAAAAAAAAA=="), "decryption failed"},
        {with(3, "AAAA"), "inflation failed"},
        {with(7, Encryptor::EncryptString(key, Compressor::CompressDeflate("1|1|x"))), "unpacking failed"},
        {"", "JSON failed"},
        {std::string("\xff\x00\x01", 3), "JSON failed"},
    };
    for (const auto& [text, step] : cases) {
        const Outcome outcome = Inspect({"check", Write("damaged.json", text)});
        EXPECT_EQ(outcome.exitCode, 1) << text;
        EXPECT_NE(outcome.err.find(step), std::string::npos) << text << " gave: " << outcome.err;
        // Exactly one line break: the report stays a single line even when the input holds binary
        // bytes.
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }
    // A missing file counts as a failed check, not as wrong usage, hence 1 and not 2.
    EXPECT_EQ(Inspect({"check", (_dir / "missing.json").string()}).exitCode, 1);
}

TEST_F(SaveToolTest, TheKeyComesOnlyFromTheSettingsFileAndIsNeverPrinted) {
    const std::string otherKey = "0123456789abcdef0123456789abcdef";
    const std::string settings = Write("deployment.json", Json{{"saveEncryptionKey", otherKey}}.dump());
    const std::string save = Write("save.json", Package(7));
    // The save was encrypted with the default key, so failing here proves that the key from the
    // settings file was really taken.
    const Outcome wrongKey = Inspect({"check", "--settings", settings, save});
    EXPECT_EQ(wrongKey.exitCode, 1);
    EXPECT_NE(wrongKey.err.find("decryption failed"), std::string::npos);

    const std::string tree = Write("tree.json", TreeText(_tree));
    // The opposite direction: the package must open with the other key, which `other` supplies
    // without the tool.
    const Outcome encoded = Inspect({"encode", "--encoding", "5", "--settings", settings, tree});
    ASSERT_EQ(encoded.exitCode, 0);
    DeploymentSettings other;
    other._saveEncryptionKey = otherKey;
    EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(encoded.out, other)), TreeText(_tree));

    // The key is not accepted as an argument, so the option counts as wrong usage.
    EXPECT_EQ(Inspect({"encode", "--encoding", "7", "--key", otherKey, tree}).exitCode, 2);
    const std::string badSettings = Write("bad.json", Json{{"saveEncryptionKey", "short-secret"}}.dump());
    const Outcome rejected = Inspect({"decode", "--settings", badSettings, save});
    EXPECT_EQ(rejected.exitCode, 2);
    // A settings file that breaks inside the key: the parser's own message would quote it.
    const std::string brokenSettings = Write("broken.json", "{\"saveEncryptionKey\": \"0123456789abcdef\t");
    const Outcome broken = Inspect({"decode", "--settings", brokenSettings, save});
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_NE(broken.err.find("not valid JSON"), std::string::npos) << broken.err;
    for (const Outcome& o : {wrongKey, encoded, rejected, broken}) {
        EXPECT_EQ(o.out.find(otherKey), std::string::npos);
        EXPECT_EQ(o.err.find(otherKey), std::string::npos);
        // The broken file holds just the first sixteen characters of the key, so a search for the
        // whole key would miss a quoted piece of it. Eight characters are enough to find one.
        EXPECT_EQ(o.err.find(otherKey.substr(0, 8)), std::string::npos) << o.err;
        EXPECT_EQ(o.err.find("short-secret"), std::string::npos);
        EXPECT_EQ(o.out.find(DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY), std::string::npos);
    }
}

TEST_F(SaveToolTest, WrongUsageExitsWithTwo) {
    const std::string tree = Write("tree.json", TreeText(_tree));
    // Each list is a command line that must be refused before anything is written. 99 is 1100011
    // in binary, whose low three bits make 3, and 4294967296 is 2 to the 32nd, which would wrap to
    // 0 in 32 bits. Options given twice are refused, not settled by the last one.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"inspect", tree},
                                               {"decode"},
                                               {"encode", tree},
                                               {"encode", "--encoding", "x", tree},
                                               // Bits beyond the three steps were dropped: 99 wrote 3.
                                               {"encode", "--encoding", "99", tree},
                                               {"encode", "--encoding", "8", tree},
                                               {"encode", "--encoding", "-1", tree},
                                               {"encode", "--encoding", "4294967296", tree},
                                               {"encode", "--encoding", "7", "--encoding", "1", tree},
                                               {"encode", "--encoding", "7", "--email", "a@b.c", "--email", "d@e.f", tree},
                                               {"check", tree, tree},
                                               {"check", "--settings"}}) {
        const Outcome outcome = Inspect(args);
        EXPECT_EQ(outcome.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_TRUE(outcome.out.empty());
        // Picks the lists with a single bad encoding, such as "x" or "8"; those with a repeated
        // option are longer and fail for another reason.
        if (args.size() == 4 && args[1] == "--encoding") {
            EXPECT_NE(outcome.err.find("from 0 to 7"), std::string::npos) << outcome.err;
        }
    }
    // Every encoding in the range is written as given.
    for (uint32_t encoding = 0; encoding <= 7; ++encoding) {
        const Outcome outcome = Inspect({"encode", "--encoding", std::to_string(encoding), tree});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(nlohmann::json::parse(outcome.out).at("encondingType"), encoding);
    }
}

}  // namespace
}  // namespace bramblewick

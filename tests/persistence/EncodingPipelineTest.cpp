#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>

#include <nlohmann/json.hpp>

#include "persistence/Base64.h"
#include "persistence/Compressor.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/DataPacker.h"
#include "persistence/Encryptor.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "tests/persistence/SaveTestSupport.h"
#include "persistence/SaveLimits.h"

namespace bramblewick {
namespace {

using Json = nlohmann::ordered_json;
using test::RichTree;
using test::TreeText;

DataStoreProperties Switches(uint32_t encoding) {
    return CustomDataEncoderSequence::EncodingTypeToProperties(encoding);
}

std::string Package(const AllGameSaveData& tree, uint32_t encoding, const DeploymentSettings& settings = {}) {
    return PackageSaveDataFormatter::SerializeToJson(tree, Switches(encoding), "no email", settings);
}

// Gives the step named by the decoding error. A package that decodes marks the test as failed and
// returns File, a step that no expectation here names, so the caller's comparison fails as well.
// An exception of another type passes through and fails the test too.
DecodeStep FailingStep(const std::string& package, const DeploymentSettings& settings = {}) {
    try {
        PackageSaveDataFormatter::DeserializeFromJson(package, settings);
    } catch (const SaveDataDecodeError& e) {
        return e.GetStep();
    }
    ADD_FAILURE() << "decoded: " << package.substr(0, 80);
    return DecodeStep::File;
}

TEST(EncodingPipelineTest, AllEightEncodingsRoundTripAndRecordTheirFlags) {
    const AllGameSaveData tree = RichTree();
    for (uint32_t encoding = 0; encoding < 8; ++encoding) {
        const std::string package = Package(tree, encoding);
        EXPECT_EQ(PackageSaveDataFormatter::ReadBase(package).encondingType, encoding);
        EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(package, {})), TreeText(tree))
            << "encoding " << encoding;
    }
}

TEST(EncodingPipelineTest, PackagesHaveTheirMembersInOrderCompactOrIndentedForDebug) {
    const AllGameSaveData tree = RichTree();
    const std::string packed = Package(tree, 1);
    // The packed text stands between the quotes unescaped, which holds because it contains nothing
    // that JSON would escape.
    EXPECT_EQ(packed, R"({"email":"no email","encondingType":1,"gameData":")" + DataPacker::Pack(tree) + "\"}");

    const std::string seven = Package(tree, 7);
    EXPECT_EQ(seven.rfind(R"({"email":"no email","encondingType":7,"gameData":")", 0), 0u);
    EXPECT_EQ(Json::parse(seven).dump(), seven);

    const std::string debug = Package(tree, 0);
    EXPECT_NE(debug.find('\n'), std::string::npos);
    const Json json = Json::parse(debug);
    EXPECT_EQ(json.begin().key(), "email");
    EXPECT_EQ(json["encondingType"], 0);
    EXPECT_TRUE(json["gameData"].is_object());
    EXPECT_EQ(json["gameData"], SaveTreeJson::ToJson(tree));
}

TEST(EncodingPipelineTest, EncodingSevenIsPackedThenDeflatedThenEncrypted) {
    const AllGameSaveData tree = RichTree();
    const std::string gameData = Json::parse(Package(tree, 7))["gameData"];
    const std::string key = DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY;
    // The layers are undone by hand in reverse: decrypting comes first because encrypting came
    // last, and the inflated text may then have up to 1048576 bytes.
    const std::string compressed = Encryptor::DecryptString(key, gameData);
    EXPECT_EQ(Compressor::DecompressDeflate(compressed, 1 << 20), DataPacker::Pack(tree));
    // Deterministic: zero IV and a fixed compression level give the same bytes for the same tree.
    EXPECT_EQ(Encryptor::EncryptString(key, Compressor::CompressDeflate(DataPacker::Pack(tree))), gameData);
}

TEST(EncodingPipelineTest, ServerFlagsOutsideTheThreeAreIgnored) {
    const DataStoreProperties p = CustomDataEncoderSequence::EncodingTypeToProperties(12);
    EXPECT_FALSE(p._isPacked);
    EXPECT_FALSE(p._isCompressed);
    EXPECT_TRUE(p._isEnchrypted);
    // 12 is 8 + 4, and the package records the number rebuilt from the flags, so 4. That matters
    // because a recorded 8 is refused when reading.
    EXPECT_EQ(PackageSaveDataFormatter::ReadBase(Package(RichTree(), 12)).encondingType, 4u);
}

TEST(EncodingPipelineTest, ReadingUsesTheRecordedStepsAndOnlyThem) {
    const AllGameSaveData tree = RichTree();
    const std::string key = DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY;
    const std::string json = SaveTreeJson::ToJson(tree).dump();
    // Compressed after encrypting, but recorded as 6, which reads by decrypting first.
    const std::string swapped = Compressor::CompressDeflate(Encryptor::EncryptString(key, json));
    // Decrypting meets what is really deflated data, and the reader neither guesses the order nor
    // tries another one.
    EXPECT_THROW(PackageSaveDataFormatter::DeserializeFromJson(
                     Json{{"email", ""}, {"encondingType", 6}, {"gameData", swapped}}.dump(), {}),
                 SaveDataDecodeError);
    // The right order reads back.
    const std::string ordered = Encryptor::EncryptString(key, Compressor::CompressDeflate(json));
    EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(
                  Json{{"email", ""}, {"encondingType", 6}, {"gameData", ordered}}.dump(), {})),
              TreeText(tree));
}

TEST(EncodingPipelineTest, EachDamageIsReportedAtItsStep) {
    const AllGameSaveData tree = RichTree();
    const std::string seven = Package(tree, 7);
    const std::string gameData = Json::parse(seven)["gameData"];
    const std::string key = DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY;
    const auto with = [](uint32_t encoding, const std::string& data) {
        return Json{{"email", "no email"}, {"encondingType", encoding}, {"gameData", data}}.dump();
    };

    DeploymentSettings otherKey;
    otherKey._saveEncryptionKey = "0123456789abcdef0123456789abcdef";
    DeploymentSettings tinyCap;
    tinyCap._maxInflatedSaveBytes = 100;

    std::string flipped = Base64::Decode(gameData);
    // The last byte of the block before the last one turns the padding length into nonsense.
    flipped[flipped.size() - 17] = static_cast<char>(flipped[flipped.size() - 17] ^ 0x40);

    // These five fail on the wrapping: cut-off JSON, an array instead of an object, a number given
    // as a string, a number above 7, and an object where encoding 7 needs a string.
    EXPECT_EQ(FailingStep("{\"email\":"), DecodeStep::Json);
    EXPECT_EQ(FailingStep("[7]"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":"7","gameData":""})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":8,"gameData":"1|1"})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":7,"gameData":{}})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(with(7, gameData + "!")), DecodeStep::Base64);
    // Four characters are a whole Base64 group, so the text still decodes, but it loses one to
    // three bytes and is no longer a multiple of the 16-byte block.
    EXPECT_EQ(FailingStep(with(7, gameData.substr(0, gameData.size() - 4))), DecodeStep::Decryption);
    EXPECT_EQ(FailingStep(with(7, Base64::Encode(flipped))), DecodeStep::Decryption);
    EXPECT_EQ(FailingStep(seven, otherKey), DecodeStep::Decryption);
    // The start of a stream without its end: inflating has to notice that the data stops early.
    EXPECT_EQ(FailingStep(with(3, Compressor::CompressDeflate("1|1|10").substr(0, 4))), DecodeStep::Inflation);
    EXPECT_EQ(FailingStep(Package(tree, 3), tinyCap), DecodeStep::Inflation);
    EXPECT_EQ(FailingStep(with(1, "1|1|10")), DecodeStep::Unpacking);
    // This inflates and then turns out to be cut-off JSON, so the Json step stands for the tree's
    // own text as well as for the package around it.
    EXPECT_EQ(FailingStep(with(2, Compressor::CompressDeflate("{\"_gameSettings\":"))), DecodeStep::Json);
    EXPECT_EQ(FailingStep(with(5, Encryptor::EncryptString(key, "1|x"))), DecodeStep::Unpacking);
}

// However a package's JSON is spelt, it reads as its meaning says; what JSON forbids, or a member
// of the wrong kind, fails at the JSON step.
TEST(EncodingPipelineTest, PackagesReadAlikeHoweverTheirJsonIsSpelt) {
    const AllGameSaveData tree = RichTree();
    for (uint32_t encoding : {1u, 7u}) {
        SCOPED_TRACE(encoding);
        const std::string data = Json::parse(Package(tree, encoding))["gameData"];
        const std::string type = "\"encondingType\":" + std::to_string(encoding);
        const std::string game = "\"gameData\":\"" + data + "\"";
        // The first character of the data as a \u escape.
        char first[8];
        // For a 1 the result is a backslash and u0031, six characters and a closing null in a
        // buffer of eight. Going through unsigned char keeps a negative char from widening to
        // eight hex digits.
        std::snprintf(first, sizeof first, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(data[0])));
        // Blanks, the order of members, escapes, an unknown member, a repeated one and a byte
        // order mark change nothing, and neither does a missing email.
        const std::string alike[] = {
            " {\n\t\"email\" : \"a\" ,\r\n " + type + " , \"gameData\" : \"" + data + "\" }\n",
            "{" + game + "," + type + "}",
            "{\"email\":\"\\u00e9t\\u00e9\"," + type + ",\"gameData\":\"" + first + data.substr(1) + "\"}",
            "{\"email\":\"été\",\"extra\":{\"a\":[1,true,null,-2.5e3]}," + type + "," + game + "}",
            // Of a member given twice, the last counts.
            "{" + type + ",\"gameData\":\"x\"," + game + "}",
            "\xEF\xBB\xBF{" + type + "," + game + "}",
        };
        for (const std::string& package : alike) {
            EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(package, {})), TreeText(tree)) << package;
        }
        const std::string number = std::to_string(encoding);
        // For encoding 1 the fourth entry reads 42949672961, which is 10 times 4294967296 plus 1.
        // Cut to 32 bits it would be a valid 1 again, so the range has to be checked before
        // narrowing. The last entry shows that the data may not be missing once a type such as 1
        // or 7 is recorded.
        const std::string wrong[] = {
            "{\"encondingType\":0" + number + "," + game + "}",
            "{" + type + ".0," + game + "}",
            "{\"encondingType\":-" + number + "," + game + "}",
            "{\"encondingType\":4294967296" + number + "," + game + "}",
            "{\"encondingType\":8," + game + "}",
            "{" + type + "," + game + "}x",
            "{" + type + "," + game,
            "{" + type + "," + game + ",}",
            "{" + type + ",\"gameData\":\"" + data + "\n\"}",
            "{" + type + ",\"gameData\":7}",
            "{" + type + "}",
        };
        for (const std::string& package : wrong) EXPECT_EQ(FailingStep(package), DecodeStep::Json) << package;
    }
}

TEST(EncodingPipelineTest, InflatingStopsAtTheCapWhateverTheStreamClaims) {
    // A megabyte of zeros deflates to about a kilobyte.
    const std::string bomb = Compressor::Deflate(std::string(1 << 20, '0'));
    EXPECT_LT(bomb.size(), 8192u);
    EXPECT_EQ(Compressor::Inflate(bomb, 1 << 20).size(), 1u << 20);
    // A cap as large as a size can be still inflates.
    EXPECT_EQ(Compressor::Inflate(bomb, SIZE_MAX).size(), 1u << 20);
    try {
        // One byte less than the stream holds. The cap itself is allowed, as the call with exactly
        // 1048576 shows, and the message names the cap, not the full size.
        Compressor::Inflate(bomb, (1 << 20) - 1);
        ADD_FAILURE() << "inflated past the cap";
    } catch (const SaveDataDecodeError& e) {
        EXPECT_EQ(e.GetStep(), DecodeStep::Inflation);
        EXPECT_NE(std::string(e.what()).find("more than 1048575 bytes"), std::string::npos);
    }
}

TEST(EncodingPipelineTest, Base64IsStandardWithPadding) {
    // The last pair reaches both characters that the URL variant replaces: fb ff splits into the
    // six-bit groups 62, 63 and 60, giving +, / and 8, and one = fills the group.
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        EXPECT_EQ(Base64::Decode(encoded), plain);
    }
    // In turn: a length that is not a multiple of four, data after padding, one character that
    // cannot hold a byte, a line break, a URL-variant character, padding without data, and padding
    // in the middle.
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm-v", "====", "Zm9vYg==Zg=="}) {
        EXPECT_THROW(Base64::Decode(bad), SaveDataDecodeError) << bad;
    }
    // The first character that is not Base64 is named by its position.
    const std::pair<const char*, const char*> positions[] = {
        {"Zm-v", "at position 2"}, {"Zm9vY!==", "at position 5"}, {"Zm9vYm!=", "at position 6"},
        {"====", "at position 0"}, {"Zm9v-m9=Zg==", "at position 4"}};
    // Positions count from 0 over the whole text: in Zm9v-m9=Zg== the - stands at 4 and is named
    // ahead of the early padding at 7.
    for (const auto& [bad, position] : positions) {
        try {
            Base64::Decode(bad);
            ADD_FAILURE() << bad;
        } catch (const SaveDataDecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(position), std::string::npos) << bad << ": " << e.what();
        }
    }
}

TEST(EncodingPipelineTest, DamagedBytesNeverCrashTheReader) {
    // Every single-byte change of a package either still decodes or fails with a decoding error.
    const AllGameSaveData tree = RichTree();
    for (uint32_t encoding : {0u, 1u, 3u, 7u}) {
        const std::string package = Package(tree, encoding);
        for (std::size_t i = 0; i < package.size(); ++i) {
            // A raw null character is illegal in JSON, a 9 keeps numbers and Base64 well formed
            // but changes their value, and a quote ends a string early.
            for (const char replacement : {'\0', '9', '"'}) {
                std::string damaged = package;
                damaged[i] = replacement;
                try {
                    // The result goes unchecked because a changed digit can give a valid save with
                    // another value. An exception of another type is not caught and fails the
                    // test.
                    PackageSaveDataFormatter::DeserializeFromJson(damaged, {});
                } catch (const SaveDataDecodeError&) {
                }
            }
        }
    }
}

// The text of a tree in a package of the encoding: the debug package's object, or the text
// compressed and encrypted as the encoding asks.
std::string PackageOfText(uint32_t encoding, const std::string& tree) {
    if (encoding == 0) return R"({"email":"no email","encondingType":0,"gameData":)" + tree + "}";
    std::string data = tree;
    if (Switches(encoding)._isCompressed) data = Compressor::CompressDeflate(data);
    if (Switches(encoding)._isEnchrypted) {
        data = Encryptor::EncryptString(DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY, data);
    }
    return Json{{"email", "no email"}, {"encondingType", encoding}, {"gameData", data}}.dump();
}

// The decoding error of a package; empty when it decodes.
std::string DecodeError(const std::string& package) {
    try {
        PackageSaveDataFormatter::DeserializeFromJson(package, {});
    } catch (const SaveDataDecodeError& e) {
        EXPECT_EQ(e.GetStep(), DecodeStep::Json) << e.what();
        return e.what();
    }
    return {};
}

std::string Nested(std::size_t levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The caps limit the bytes of a save, not how deep its JSON nests: a JSON tree of a deeply nested
// text took dozens of bytes per bracket. Nesting is refused where it passes the limit, whether in
// the package or in the tree, and however small the compressed package.
TEST(EncodingPipelineTest, NestingDeeperThanTheLimitIsRefused) {
    const std::size_t limit = SaveLimits::MAX_JSON_DEPTH;
    const std::string refusal = "nests objects and arrays deeper than 64 levels";
    for (uint32_t encoding : {0u, 2u, 6u}) {
        SCOPED_TRACE(encoding);
        // The tree's own object is one level, and the package's object one more in a debug package.
        const std::size_t around = encoding == 0 ? 2 : 1;
        const std::string deepest =
            R"({"_unknown":)" + Nested(limit - around) + R"(,"_gameSettings":{"_language":21}})";
        EXPECT_EQ(DecodeError(PackageOfText(encoding, deepest)), "");
        EXPECT_NE(DecodeError(PackageOfText(encoding, R"({"_unknown":)" + Nested(limit - around + 1) + "}"))
                      .find(refusal),
                  std::string::npos);
    }
    EXPECT_EQ(DecodeError(R"({"email":"a","unknown":)" + Nested(limit - 1) + "}"), "");
    EXPECT_NE(DecodeError(R"({"email":"a","unknown":)" + Nested(limit) + "}").find(refusal), std::string::npos);
    EXPECT_NE(DecodeError(Nested(limit + 1)).find(refusal), std::string::npos);

    // The inflation cap's worth of brackets, from a package of about a hundred kilobytes.
    const std::size_t brackets = (DeploymentSettings::DEFAULT_MAX_SAVE_BYTES - 16) / 2;
    const std::string bomb = PackageOfText(2, R"({"_unknown":)" + Nested(brackets) + "}");
    EXPECT_LT(bomb.size(), 200000u);
    EXPECT_NE(DecodeError(bomb).find(refusal), std::string::npos);
}

// A list of the save takes memory for each entry, so a small compressed package could claim
// millions of them; in every encoding, JSON or packed, a list longer than the limit is refused as
// soon as its count or its entries pass it.
TEST(EncodingPipelineTest, ListsLongerThanTheLimitAreRefusedInEveryEncoding) {
    const std::size_t limit = SaveLimits::MAX_LIST_ENTRIES;
    const std::pair<const char*, std::function<void(AllGameSaveData&, std::size_t)>> lists[] = {
        {"_elements",
         [](AllGameSaveData& t, std::size_t n) { t._gameSpecificData._mergeElementsRuntime._elements.resize(n); }},
        {"_amountPurchases",
         [](AllGameSaveData& t, std::size_t n) { t._gameSpecificData._storeSaveData._amountPurchases.assign(n, 3); }},
        {"_unlockedSkillTreeNodes",
         [](AllGameSaveData& t, std::size_t n) {
             t._gameSpecificData._skilPoints._unlockedSkillTreeNodes.assign(n, 1);
         }},
    };
    for (const auto& [name, fill] : lists) {
        for (uint32_t encoding = 0; encoding < 8; ++encoding) {
            SCOPED_TRACE(std::string(name) + ", encoding " + std::to_string(encoding));
            AllGameSaveData tree = RichTree();
            fill(tree, limit);
            EXPECT_EQ(TreeText(PackageSaveDataFormatter::DeserializeFromJson(Package(tree, encoding), {})),
                      TreeText(tree));
            fill(tree, limit + 1);
            try {
                PackageSaveDataFormatter::DeserializeFromJson(Package(tree, encoding), {});
                ADD_FAILURE() << "read a list of " << limit + 1 << " entries";
            } catch (const SaveDataDecodeError& e) {
                EXPECT_EQ(e.GetStep(), (encoding & 1) != 0 ? DecodeStep::Unpacking : DecodeStep::Json);
                const std::string message = e.what();
                EXPECT_NE(message.find(name), std::string::npos) << message;
                EXPECT_NE(message.find("more than 4096 entries"), std::string::npos) << message;
            }
        }
    }
}

TEST(EncodingPipelineTest, DebugPackageWithoutGameDataIsANewTree) {
    // With neither a type nor data the package reads as unencoded, and the fields keep the
    // defaults of a new tree.
    const AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(R"({"email":"a@b.c"})", {});
    EXPECT_EQ(tree._gameSettings._language, GameSettingsSaveData::LANGUAGE);
    EXPECT_TRUE(tree._gameSpecificData._mergeElementsRuntime._elements.empty());
}

}  // namespace
}  // namespace bramblewick

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "persistence/Base64.h"
#include "persistence/Compressor.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/DataPacker.h"
#include "persistence/Encryptor.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"
#include "tests/persistence/SaveTestSupport.h"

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
    EXPECT_EQ(PackageSaveDataFormatter::ReadBase(Package(RichTree(), 12)).encondingType, 4u);
}

TEST(EncodingPipelineTest, ReadingUsesTheRecordedStepsAndOnlyThem) {
    const AllGameSaveData tree = RichTree();
    const std::string key = DeploymentSettings::DEFAULT_SAVE_ENCRYPTION_KEY;
    const std::string json = SaveTreeJson::ToJson(tree).dump();
    // Compressed after encrypting, but recorded as 6, which reads by decrypting first.
    const std::string swapped = Compressor::CompressDeflate(Encryptor::EncryptString(key, json));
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

    EXPECT_EQ(FailingStep("{\"email\":"), DecodeStep::Json);
    EXPECT_EQ(FailingStep("[7]"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":"7","gameData":""})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":8,"gameData":"1|1"})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(R"({"encondingType":7,"gameData":{}})"), DecodeStep::Json);
    EXPECT_EQ(FailingStep(with(7, gameData + "!")), DecodeStep::Base64);
    EXPECT_EQ(FailingStep(with(7, gameData.substr(0, gameData.size() - 4))), DecodeStep::Decryption);
    EXPECT_EQ(FailingStep(with(7, Base64::Encode(flipped))), DecodeStep::Decryption);
    EXPECT_EQ(FailingStep(seven, otherKey), DecodeStep::Decryption);
    EXPECT_EQ(FailingStep(with(3, Compressor::CompressDeflate("1|1|10").substr(0, 4))), DecodeStep::Inflation);
    EXPECT_EQ(FailingStep(Package(tree, 3), tinyCap), DecodeStep::Inflation);
    EXPECT_EQ(FailingStep(with(1, "1|1|10")), DecodeStep::Unpacking);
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
        std::snprintf(first, sizeof first, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(data[0])));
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
        Compressor::Inflate(bomb, (1 << 20) - 1);
        ADD_FAILURE() << "inflated past the cap";
    } catch (const SaveDataDecodeError& e) {
        EXPECT_EQ(e.GetStep(), DecodeStep::Inflation);
        EXPECT_NE(std::string(e.what()).find("more than 1048575 bytes"), std::string::npos);
    }
}

TEST(EncodingPipelineTest, Base64IsStandardWithPadding) {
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
    for (const char* bad : {"Zg=", "Zg=a", "Z===", "Zm9v\n", "Zm-v", "====", "Zm9vYg==Zg=="}) {
        EXPECT_THROW(Base64::Decode(bad), SaveDataDecodeError) << bad;
    }
    // The first character that is not Base64 is named by its position.
    const std::pair<const char*, const char*> positions[] = {
        {"Zm-v", "at position 2"}, {"Zm9vY!==", "at position 5"}, {"Zm9vYm!=", "at position 6"},
        {"====", "at position 0"}, {"Zm9v-m9=Zg==", "at position 4"}};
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
            for (const char replacement : {'\0', '9', '"'}) {
                std::string damaged = package;
                damaged[i] = replacement;
                try {
                    PackageSaveDataFormatter::DeserializeFromJson(damaged, {});
                } catch (const SaveDataDecodeError&) {
                }
            }
        }
    }
}

TEST(EncodingPipelineTest, DebugPackageWithoutGameDataIsANewTree) {
    const AllGameSaveData tree = PackageSaveDataFormatter::DeserializeFromJson(R"({"email":"a@b.c"})", {});
    EXPECT_EQ(tree._gameSettings._language, GameSettingsSaveData::LANGUAGE);
    EXPECT_TRUE(tree._gameSpecificData._mergeElementsRuntime._elements.empty());
}

}  // namespace
}  // namespace bramblewick

// Save packages: the bytes of a save file or of a downloaded cloud copy.
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzEntries.h"
#include "fuzz/FuzzSupport.h"
#include "persistence/Compressor.h"
#include "persistence/DataEncoderSequence.h"
#include "persistence/Encryptor.h"
#include "persistence/GameDataPackageLoader.h"
#include "persistence/PackageSaveData.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick::fuzz {

namespace {

// Decodes a package as the game does; a tree that comes out must survive being saved again.
void DecodePackage(std::string_view package) {
    AllGameSaveData tree;
    try {
        tree = GameDataPackageLoader::GetDataFromBuffer(package, ShippedSettings());
    } catch (const SaveDataDecodeError& e) {
        ExpectPrintableMessage(e, "decoding a package");
        return;
    } catch (const std::exception& e) {
        Fail(std::string("a package decoding failed with an error other than SaveDataDecodeError: ") + e.what());
    }
    CheckSavesAgain(tree);
}

}  // namespace

int FuzzSavePackage(const uint8_t* data, std::size_t size) {
    const std::string_view package = AsText(data, size);
    // The save tool reads the recorded encoding on its own before decoding.
    try {
        (void)PackageSaveDataFormatter::ReadBase(package);
    } catch (const SaveDataDecodeError& e) {
        ExpectPrintableMessage(e, "reading a package's encoding");
    } catch (const std::exception& e) {
        Fail(std::string("reading a package's encoding failed with an error other than SaveDataDecodeError: ") +
             e.what());
    }
    DecodePackage(package);
    return 0;
}

int FuzzSaveLayers(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint32_t encoding = data[0] & 7u;
    const std::string_view serialised = AsText(data + 1, size - 1);
    if (encoding == 0) {
        // No steps at all: the tree is the package's gameData object itself.
        DecodePackage(R"({"email":"player@example.com","encondingType":0,"gameData":)" + std::string(serialised) +
                      "}");
        return 0;
    }
    // The steps of writing, in their order: serialise (given), compress, encrypt.
    const DataStoreProperties steps = CustomDataEncoderSequence::EncodingTypeToProperties(encoding);
    std::string gameData(serialised);
    if (steps._isCompressed) gameData = Compressor::CompressDeflate(gameData);
    if (steps._isEnchrypted) gameData = Encryptor::EncryptString(ShippedSettings()._saveEncryptionKey, gameData);
    nlohmann::ordered_json package = nlohmann::ordered_json::object();
    package["email"] = "player@example.com";
    package["encondingType"] = encoding;
    package["gameData"] = std::move(gameData);
    DecodePackage(package.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    return 0;
}

}  // namespace bramblewick::fuzz

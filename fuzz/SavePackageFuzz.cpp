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
// Returns the decoding error, if any.
std::string DecodePackage(std::string_view package) {
    AllGameSaveData tree;
    try {
        tree = GameDataPackageLoader::GetDataFromBuffer(package, ShippedSettings());
    } catch (const SaveDataDecodeError& e) {
        ExpectPrintableMessage(e, "decoding a package");
        return e.what();
    } catch (const std::exception& e) {
        Fail(std::string("a package decoding failed with an error other than SaveDataDecodeError: ") + e.what());
    }
    CheckSavesAgain(tree);
    return {};
}

// The save's JSON reader reads exactly the texts nlohmann-json parses: `error` (from reading `text`
// as `what`) says it is not valid JSON if and only if nlohmann-json refuses it. A text refused for
// its size limits (nesting, list entries) is refused before it is read to its end, so it proves
// nothing here.
void ExpectJsonVerdict(std::string_view text, const std::string& error, const std::string& what) {
    if (error.find(" deeper than ") != std::string::npos || error.find(" entries") != std::string::npos) return;
    const bool refusedAsJson = error.find(what + " is not valid JSON") != std::string::npos;
    if (refusedAsJson == nlohmann::json::accept(text)) {
        Fail("the JSON reader and nlohmann-json disagree on " + what + ": " +
             (refusedAsJson ? "refused (" + error + ")" : std::string("read")));
    }
}

}  // namespace

int FuzzSavePackage(const uint8_t* data, std::size_t size) {
    const std::string_view package = AsText(data, size);
    // The save tool reads the recorded encoding on its own before decoding.
    std::string error;
    try {
        (void)PackageSaveDataFormatter::ReadBase(package);
    } catch (const SaveDataDecodeError& e) {
        ExpectPrintableMessage(e, "reading a package's encoding");
        error = e.what();
    } catch (const std::exception& e) {
        Fail(std::string("reading a package's encoding failed with an error other than SaveDataDecodeError: ") +
             e.what());
    }
    ExpectJsonVerdict(package, error, "the package");
    DecodePackage(package);
    return 0;
}

int FuzzSaveLayers(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const uint32_t encoding = data[0] & 7u;
    const std::string_view serialised = AsText(data + 1, size - 1);
    if (encoding == 0) {
        // No steps at all: the tree is the package's gameData object itself.
        const std::string package =
            R"({"email":"player@example.com","encondingType":0,"gameData":)" + std::string(serialised) + "}";
        ExpectJsonVerdict(package, DecodePackage(package), "the package");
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
    const std::string error =
        DecodePackage(package.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    // Unpacked, the serialised text is the JSON of the tree.
    if (!steps._isPacked) ExpectJsonVerdict(serialised, error, "the save data");
    return 0;
}

}  // namespace bramblewick::fuzz

/*
 * Turns a save tree into the JSON package text and back. Writing builds an encoder sequence from
 * the switches and stores its number beside the data; reading builds the sequence from that stored
 * number. Reading tries a small scanner first and falls back to the JSON parser when the scanner
 * gives up, so both must give the same meaning to a text they accept. Except for debug packages,
 * the two paths meet in DecodeGameData.
 */
#include "persistence/PackageSaveData.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/DataEncoderSequence.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveTreeJson.h"

namespace bramblewick {

namespace {

using Json = nlohmann::ordered_json;
constexpr int DEBUG_INDENT = 4;

[[noreturn]] void FailJson(const std::string& reason) { throw SaveDataDecodeError(DecodeStep::Json, reason); }

Json ParsePackage(std::string_view jsonData) {
    Json json;
    try {
        json = Json::parse(jsonData);
    } catch (const nlohmann::json::exception& e) {
        FailJson("the package is not valid JSON (" + SaveDataDecodeError::Printable(e.what()) + ")");
    }
    // find() on an array or a number simply finds nothing, so without this check the text [] would
    // pass as a package with encondingType 0 and no data, and load as an empty tree.
    if (!json.is_object()) FailJson("the package is not a JSON object");
    return json;
}

// An email that is missing or not a text stays empty and a missing encondingType stays 0, but an
// encondingType of the wrong kind throws.
PackageSaveDataBase ReadBaseMembers(const Json& json) {
    PackageSaveDataBase base;
    if (const auto it = json.find("email"); it != json.end() && it->is_string()) base.email = it->get<std::string>();
    if (const auto it = json.find("encondingType"); it != json.end()) {
        // Refuses -1 and 3.0 by their kind, and checks the range before the cast, which would turn
        // 4294967296 into 0, a different encoding.
        if (!it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
            FailJson("member encondingType: expected an unsigned 32-bit integer");
        }
        base.encondingType = static_cast<uint32_t>(it->get<uint64_t>());
    }
    return base;
}

// The members that reading a package needs, as the game writes them: one line, texts of printable
// ASCII without escapes, the encoding a small whole number. Read without building a JSON tree;
// anything else, or anything unusual, is left to the JSON parser (which also words every error).
struct PlainPackage {
    std::optional<uint32_t> encondingType;
    std::optional<std::string_view> gameData;
};

// One forward pass, with i as the cursor the lambdas share. An empty result does not mean the text
// is bad, only that the parser must decide, so in doubt give up here. The views in the result
// point into text, which must outlive them.
std::optional<PlainPackage> ReadPlainPackage(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    };
    auto at = [&](char c) { return i < n && text[i] == c; };
    auto readText = [&](std::string_view& out) {
        if (!at('"')) return false;
        const std::size_t start = ++i;
        for (; i < n && text[i] != '"'; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // Without escapes or bytes beyond ASCII, the raw bytes between the quotes already are
            // the decoded value, so a view is enough.
            if (c < 0x20 || c > 0x7E || c == '\\') return false;
        }
        if (i == n) return false;
        out = text.substr(start, i - start);
        ++i;
        return true;
    };
    PlainPackage package;
    skipBlanks();
    if (!at('{')) return std::nullopt;
    ++i;
    skipBlanks();
    if (at('}')) {
        ++i;
    } else {
        for (;;) {
            std::string_view key;
            if (!readText(key)) return std::nullopt;
            skipBlanks();
            if (!at(':')) return std::nullopt;
            ++i;
            skipBlanks();
            if (at('"')) {
                std::string_view value;
                if (!readText(value) || key == "encondingType") return std::nullopt;
                if (key == "gameData") {
                    // For a repeated member the parser's own rule decides which one counts.
                    if (package.gameData) return std::nullopt;
                    package.gameData = value;
                }
            } else if (i < n && text[i] >= '0' && text[i] <= '9') {
                const std::size_t start = i;
                uint64_t value = 0;
                for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
                    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
                    // Gives up at the eleventh digit: ten are enough for 4294967295, and value
                    // stays far below the 64-bit limit.
                    if (i - start >= 10) return std::nullopt;
                }
                // A lone 0 passes; 07 is not valid JSON, and 1.5 or 1e3 is a floating-point number
                // to the parser.
                if ((text[start] == '0' && i - start > 1) || at('.') || at('e') || at('E')) return std::nullopt;
                if (key == "gameData") return std::nullopt;
                if (key == "encondingType") {
                    if (package.encondingType || value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
                    package.encondingType = static_cast<uint32_t>(value);
                }
            } else {
                // Objects, arrays, true, null and negative numbers end here, and with them a debug
                // package, whose gameData is an object.
                return std::nullopt;
            }
            skipBlanks();
            if (at(',')) {
                ++i;
                skipBlanks();
                continue;
            }
            if (!at('}')) return std::nullopt;
            ++i;
            break;
        }
    }
    skipBlanks();
    if (i != n) return std::nullopt;
    return package;
}

// A null gameData means the member is absent; an empty text still goes to the decoder. The
// encoding is checked first, so an unknown one is what gets reported when both are wrong.
AllGameSaveData DecodeGameData(const CustomDataEncoderSequence& sequence, uint32_t encondingType,
                               const std::string_view* gameData) {
    if (sequence.GetSerializer() == nullptr) {
        FailJson("encondingType " + std::to_string(encondingType) + " names no known encoding");
    }
    if (gameData == nullptr) FailJson("member gameData is missing");
    return sequence.Decode(*gameData);
}

std::string Dump(const Json& json, int indent) {
    // An address that is not valid UTF-8 must not stop a save.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string PackageSaveDataFormatter::SerializeToJson(const AllGameSaveData& allSaveData,
                                                      const DataStoreProperties& switches, const std::string& email,
                                                      const DeploymentSettings& settings) {
    const CustomDataEncoderSequence sequence(switches, settings);
    Json package = Json::object();
    package["email"] = email;
    package["encondingType"] = sequence.GetEncondingType();
    if (sequence.IsDebugEncoder()) {
        package["gameData"] = SaveTreeJson::ToJson(allSaveData);
        return Dump(package, DEBUG_INDENT);
    }
    package["gameData"] = sequence.Encode(allSaveData);
    return Dump(package, -1);
}

PackageSaveDataBase PackageSaveDataFormatter::ReadBase(std::string_view jsonData) {
    return ReadBaseMembers(ParsePackage(jsonData));
}

AllGameSaveData PackageSaveDataFormatter::DeserializeFromJson(std::string_view jsonData,
                                                              const DeploymentSettings& settings) {
    // The usual package, encoded text in one line, is read without a JSON tree.
    if (const std::optional<PlainPackage> plain = ReadPlainPackage(jsonData)) {
        // Takes the same default as ReadBaseMembers, so a package without the member means the
        // same on both paths.
        const uint32_t type = plain->encondingType.value_or(PackageSaveDataBase().encondingType);
        const CustomDataEncoderSequence sequence(type, settings);
        // A debug package (its tree an object) is read below.
        if (!sequence.IsDebugEncoder()) {
            return DecodeGameData(sequence, type, plain->gameData ? &*plain->gameData : nullptr);
        }
    }
    const Json json = ParsePackage(jsonData);
    const PackageSaveDataBase base = ReadBaseMembers(json);
    const CustomDataEncoderSequence sequence(base.encondingType, settings);
    const auto gameData = json.find("gameData");
    if (sequence.IsDebugEncoder()) {
        // A debug package without gameData loads as an empty tree, whereas an encoded one without
        // it throws.
        if (gameData == json.end()) return AllGameSaveData();
        return SaveTreeJson::FromJson(*gameData);
    }
    // Skipped for an unknown encoding, so that DecodeGameData reports that instead. It throws
    // before it looks at the text, which is still empty if gameData is not a string.
    if (gameData != json.end() && sequence.GetSerializer() != nullptr && !gameData->is_string())
        FailJson("member gameData: expected a text for encondingType " + std::to_string(base.encondingType));
    std::string_view text;
    if (gameData != json.end() && gameData->is_string()) text = gameData->get_ref<const std::string&>();
    return DecodeGameData(sequence, base.encondingType, gameData != json.end() ? &text : nullptr);
}

}  // namespace bramblewick

#include "persistence/PackageSaveData.h"

#include <limits>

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
    if (!json.is_object()) FailJson("the package is not a JSON object");
    return json;
}

PackageSaveDataBase ReadBaseMembers(const Json& json) {
    PackageSaveDataBase base;
    if (const auto it = json.find("email"); it != json.end() && it->is_string()) base.email = it->get<std::string>();
    if (const auto it = json.find("encondingType"); it != json.end()) {
        if (!it->is_number_unsigned() || it->get<uint64_t>() > std::numeric_limits<uint32_t>::max()) {
            FailJson("member encondingType: expected an unsigned 32-bit integer");
        }
        base.encondingType = static_cast<uint32_t>(it->get<uint64_t>());
    }
    return base;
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
    const Json json = ParsePackage(jsonData);
    const PackageSaveDataBase base = ReadBaseMembers(json);
    const CustomDataEncoderSequence sequence(base.encondingType, settings);
    const auto gameData = json.find("gameData");
    if (sequence.IsDebugEncoder()) {
        if (gameData == json.end()) return AllGameSaveData();
        return SaveTreeJson::FromJson(*gameData);
    }
    if (sequence.GetSerializer() == nullptr) {
        FailJson("encondingType " + std::to_string(base.encondingType) + " names no known encoding");
    }
    if (gameData == json.end()) FailJson("member gameData is missing");
    if (!gameData->is_string())
        FailJson("member gameData: expected a text for encondingType " + std::to_string(base.encondingType));
    return sequence.Decode(gameData->get_ref<const std::string&>());
}

}  // namespace bramblewick

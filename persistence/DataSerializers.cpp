/*
 * Puts the packed form and JSON behind one interface, so an encoder sequence can use either
 * without knowing which. The conversions themselves are left to DataPacker and SaveTreeJson.
 */
#include "persistence/DataSerializers.h"

#include <nlohmann/json.hpp>

#include "persistence/DataPacker.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveTreeJson.h"

namespace bramblewick {

std::string DataPackerSerializer::Serialize(const AllGameSaveData& input) const { return DataPacker::Pack(input); }

AllGameSaveData DataPackerSerializer::Unserialize(std::string_view jsonData) const {
    return DataPacker::Unpack(jsonData);
}

std::string JsonDataSerializer::Serialize(const AllGameSaveData& input) const {
    // The -1 keeps the JSON on one line. Invalid UTF-8 in a string is replaced, where the default
    // handler would throw and the save would fail.
    return SaveTreeJson::ToJson(input).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AllGameSaveData JsonDataSerializer::Unserialize(std::string_view jsonData) const {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(jsonData);
    } catch (const nlohmann::json::exception& e) {
        // The parser's message can quote damaged input, so it passes through Printable first.
        throw SaveDataDecodeError(DecodeStep::Json,
                                  "the save data is not valid JSON (" + SaveDataDecodeError::Printable(e.what()) + ")");
    }
    return SaveTreeJson::FromJson(json);
}

}  // namespace bramblewick

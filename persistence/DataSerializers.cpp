/*
 * Adapts the two save formats to one serializer interface by handing the work to DataPacker or
 * SaveTreeJson.
 */
#include "persistence/DataSerializers.h"

#include <nlohmann/json.hpp>

#include "persistence/DataPacker.h"
#include "persistence/SaveTreeJson.h"

namespace bramblewick {

std::string DataPackerSerializer::Serialize(const AllGameSaveData& input) const { return DataPacker::Pack(input); }

AllGameSaveData DataPackerSerializer::Unserialize(std::string_view jsonData) const {
    return DataPacker::Unpack(jsonData);
}

std::string JsonDataSerializer::Serialize(const AllGameSaveData& input) const {
    // Indent -1 keeps everything on one line; with replace, invalid UTF-8 becomes U+FFFD instead
    // of making dump throw.
    return SaveTreeJson::ToJson(input).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

AllGameSaveData JsonDataSerializer::Unserialize(std::string_view jsonData) const {
    return SaveTreeJson::FromJsonText(jsonData, "the save data");
}

}  // namespace bramblewick

#pragma once
// The JSON form of a save tree: every record an object whose members are its saved fields, named
// and ordered as the fields; a large number is an object with `_value` and `_level`.
#include <nlohmann/json.hpp>

#include "core/SaveData.h"

namespace bramblewick {

namespace SaveTreeJson {

nlohmann::ordered_json ToJson(const AllGameSaveData& data);
// Members that are absent keep the defaults of a new tree; unknown members are ignored. A member of
// the wrong kind is a SaveDataDecodeError (step Json) naming its path.
AllGameSaveData FromJson(const nlohmann::ordered_json& json);

// A float as the JSON number of its 7-significant-digit text, so 0.3333333f is written
// 0.3333333 and not 0.3333333432674408.
double FloatToJsonNumber(float value);

}  // namespace SaveTreeJson

}  // namespace bramblewick

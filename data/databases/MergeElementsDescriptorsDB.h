#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/Data.h"
#include "data/databases/GameDatabaseLoader.h"

namespace bramblewick {

// The general tuning from which the core builds the element descriptors.
struct MergeElementsDescriptorsDB : GameDatabaseLoader<MergeElementsDescriptorsDB> {
    static std::string GetDatabasePath() { return "Data/MergeElementDescriptors"; }

    Data _data;
};

void ReadDatabaseRecord(const nlohmann::json& document, MergeElementsDescriptorsDB& record);

}  // namespace bramblewick

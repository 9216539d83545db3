#pragma once
// Turn a save tree into text and back: the packed form, or compact JSON.
#include <string>
#include <string_view>

#include "core/SaveData.h"

namespace bramblewick {

class IDataSerializer {
public:
    virtual ~IDataSerializer() = default;
    virtual std::string Serialize(const AllGameSaveData& input) const = 0;
    // Throws SaveDataDecodeError.
    virtual AllGameSaveData Unserialize(std::string_view jsonData) const = 0;
};

class DataPackerSerializer final : public IDataSerializer {
public:
    std::string Serialize(const AllGameSaveData& input) const override;
    AllGameSaveData Unserialize(std::string_view jsonData) const override;
};

class JsonDataSerializer final : public IDataSerializer {
public:
    std::string Serialize(const AllGameSaveData& input) const override;
    AllGameSaveData Unserialize(std::string_view jsonData) const override;
};

}  // namespace bramblewick

#pragma once
// The steps a save goes through on its way out (serialise, then compress, then encrypt) and back.
// A sequence is made for one save or one load: for writing from the switches in force, for reading
// from the flags recorded in the package, so packages written under other settings stay readable.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/SaveData.h"
#include "persistence/DataSerializers.h"
#include "persistence/DeploymentSettings.h"
#include "data/databases/GlobalSettingsDB.h"

namespace bramblewick {

class IDataEncoderStep {
public:
    virtual ~IDataEncoderStep() = default;
    virtual std::string Encode(std::string_view input) const = 0;
    // Throws SaveDataDecodeError.
    virtual std::string Decode(std::string_view input) const = 0;
};

class CompressDeflateStep final : public IDataEncoderStep {
public:
    explicit CompressDeflateStep(std::size_t maxInflatedBytes) : _maxInflatedBytes(maxInflatedBytes) {}
    std::string Encode(std::string_view input) const override;
    std::string Decode(std::string_view input) const override;

private:
    std::size_t _maxInflatedBytes;
};

class EncryptStep final : public IDataEncoderStep {
public:
    // The key comes from the deployment settings; its default is the key saves were always written with.
    explicit EncryptStep(std::string key) : _key(std::move(key)) {}
    std::string Encode(std::string_view input) const override;
    std::string Decode(std::string_view input) const override;

private:
    std::string _key;
};

class DataEncoderSequence {
public:
    virtual ~DataEncoderSequence() = default;

    template <class T, class... Args>
    void AddSerializer(Args&&... args) {
        _dataSerializer = std::make_unique<T>(std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    void AddEncoder(Args&&... args) {
        _dataEncoderSequence.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    }

    // Serialise, then every step in order.
    std::string Encode(const AllGameSaveData& data) const;
    // Every step in reverse order, then unserialise. Throws SaveDataDecodeError.
    AllGameSaveData Decode(std::string_view input) const;

    const IDataSerializer* GetSerializer() const { return _dataSerializer.get(); }
    std::size_t GetStepCount() const { return _dataEncoderSequence.size(); }

protected:
    std::unique_ptr<IDataSerializer> _dataSerializer;
    std::vector<std::unique_ptr<IDataEncoderStep>> _dataEncoderSequence;
};

class CustomDataEncoderSequence final : public DataEncoderSequence {
public:
    enum EncondingType : uint32_t { DataPacker = 1, Compress = 2, Encrypt = 4 };

    // For writing, from the switches in force (the server configuration's once downloaded, the
    // global settings' before).
    CustomDataEncoderSequence(const DataStoreProperties& switches, const DeploymentSettings& settings);
    // For reading, from the flags recorded in a package.
    CustomDataEncoderSequence(uint32_t encondingUsed, const DeploymentSettings& settings);

    static bool HasType(uint32_t encondingUsed, EncondingType encondingType) {
        return (encondingUsed & encondingType) == encondingType;
    }
    // Only the three flags count; other bits are ignored.
    static DataStoreProperties EncodingTypeToProperties(uint32_t encondingType);

    bool IsDebugEncoder() const { return _encodingUsed == 0; }
    uint32_t GetEncondingType() const { return _encodingUsed; }

    uint32_t _encodingUsed = 0;
};

}  // namespace bramblewick

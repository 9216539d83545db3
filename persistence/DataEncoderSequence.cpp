/*
 * Runs a save through a serialiser and then a chain of text steps, and a load through the same
 * chain from its far end. One constructor builds the chain from switches and records a flag for
 * each choice; the other rebuilds it from such flags. The two must agree on serialiser and step
 * order, or packages already written can't be decoded.
 */
#include "persistence/DataEncoderSequence.h"

#include "persistence/Compressor.h"
#include "persistence/Encryptor.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick {

std::string CompressDeflateStep::Encode(std::string_view input) const { return Compressor::CompressDeflate(input); }

std::string CompressDeflateStep::Decode(std::string_view input) const {
    return Compressor::DecompressDeflate(input, _maxInflatedBytes);
}

std::string EncryptStep::Encode(std::string_view input) const { return Encryptor::EncryptString(_key, input); }

std::string EncryptStep::Decode(std::string_view input) const { return Encryptor::DecryptString(_key, input); }

std::string DataEncoderSequence::Encode(const AllGameSaveData& data) const {
    // A CustomDataEncoderSequence made with all three switches off has no serialiser and ends
    // here.
    if (!_dataSerializer) throw std::logic_error("an encoder sequence without a serialiser cannot encode");
    std::string text = _dataSerializer->Serialize(data);
    for (const auto& step : _dataEncoderSequence) text = step->Encode(text);
    return text;
}

AllGameSaveData DataEncoderSequence::Decode(std::string_view input) const {
    // Flags with none of the three known bits lead here. While reading, that is a fault in the
    // data, so it is reported as a decode error.
    if (!_dataSerializer) throw SaveDataDecodeError(DecodeStep::Json, "the recorded encoding names no serialiser");
    // The steps in reverse order, the last one added working on the input itself (no copy of it).
    std::string text;
    std::string_view current = input;
    for (auto it = _dataEncoderSequence.rbegin(); it != _dataEncoderSequence.rend(); ++it) {
        // After the first step, current views text itself. The step returns a new string before
        // text is replaced, so its input stays intact while it is read; current must then be
        // pointed at the new contents.
        text = (*it)->Decode(current);
        current = text;
    }
    return _dataSerializer->Unserialize(current);
}

CustomDataEncoderSequence::CustomDataEncoderSequence(const DataStoreProperties& switches,
                                                     const DeploymentSettings& settings) {
    // All three switches give flags 1 + 2 + 4 = 7. Compression and encryption without packing give
    // 6, which the reading constructor takes as JSON.
    if (switches._isPacked) {
        AddSerializer<DataPackerSerializer>();
        _encodingUsed |= DataPacker;
    } else if (switches._isCompressed || switches._isEnchrypted) {
        // Nothing records this choice: a package with steps and no packer flag is JSON.
        AddSerializer<JsonDataSerializer>();
    }
    if (switches._isCompressed) {
        AddEncoder<CompressDeflateStep>(settings._maxInflatedSaveBytes);
        _encodingUsed |= Compress;
    }
    if (switches._isEnchrypted) {
        AddEncoder<EncryptStep>(settings._saveEncryptionKey);
        _encodingUsed |= Encrypt;
    }
}

CustomDataEncoderSequence::CustomDataEncoderSequence(uint32_t encondingUsed, const DeploymentSettings& settings)
    : _encodingUsed(encondingUsed) {
    if (HasType(encondingUsed, DataPacker)) {
        AddSerializer<DataPackerSerializer>();
    } else if (HasType(encondingUsed, Compress) || HasType(encondingUsed, Encrypt)) {
        AddSerializer<JsonDataSerializer>();
    }
    // The package records only which steps were used; the size cap and the key come from the
    // settings passed in. Compression is added before encryption, as for writing, so that Decode
    // decrypts first and inflates second.
    if (HasType(encondingUsed, Compress)) AddEncoder<CompressDeflateStep>(settings._maxInflatedSaveBytes);
    if (HasType(encondingUsed, Encrypt)) AddEncoder<EncryptStep>(settings._saveEncryptionKey);
}

DataStoreProperties CustomDataEncoderSequence::EncodingTypeToProperties(uint32_t encondingType) {
    DataStoreProperties properties;
    properties._isPacked = HasType(encondingType, DataPacker);
    properties._isCompressed = HasType(encondingType, Compress);
    properties._isEnchrypted = HasType(encondingType, Encrypt);
    return properties;
}

}  // namespace bramblewick

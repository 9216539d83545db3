#include "persistence/PackageSaveData.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "persistence/DataEncoderSequence.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveJsonReader.h"
#include "persistence/SaveTreeJson.h"

namespace bramblewick {

namespace {

using Json = nlohmann::ordered_json;
constexpr int DEBUG_INDENT = 4;

[[noreturn]] void FailJson(const std::string& reason) { throw SaveDataDecodeError(DecodeStep::Json, reason); }

// The members a package is read for, as the last of each name holds them.
struct PackageMembers {
    std::string email;
    bool hasEncondingType = false;
    std::optional<JsonNumber> encondingType;  // none: not a number
    enum class Data { Absent, Text, Tree, Other } data = Data::Absent;
    std::string_view gameData;  // Text: in the package, or in `buffer` when it had escapes
    std::string buffer;
    std::optional<SaveTreeJson::PendingTree> tree;  // Tree
};

// Reads a package in one pass; the tree of a debug package is read as it comes (whatever the
// encoding recorded later turns out to be) or, with `readTree` false, only checked.
void ReadPackage(std::string_view text, bool readTree, bool readEmail, PackageMembers& package) {
    SaveJsonReader in(text, "the package");
    if (in.Peek() != SaveJsonReader::Kind::Object) {
        in.SkipValue();
        in.Finish();
        FailJson("the package is not a JSON object");
    }
    in.EnterObject();
    bool first = true;
    std::string_view name;
    while (in.NextMember(first, name)) {
        const SaveJsonReader::Kind kind = in.Peek();
        if (name == "email") {
            package.email.clear();
            if (kind == SaveJsonReader::Kind::String && readEmail) {
                std::string buffer;
                package.email = std::string(in.ReadString(buffer));
            } else {
                in.SkipValue();
            }
        } else if (name == "encondingType") {
            package.hasEncondingType = true;
            package.encondingType.reset();
            if (kind == SaveJsonReader::Kind::Number) {
                package.encondingType = in.ReadNumber();
            } else {
                in.SkipValue();
            }
        } else if (name == "gameData") {
            package.tree.reset();
            if (kind == SaveJsonReader::Kind::String) {
                package.data = PackageMembers::Data::Text;
                package.gameData = in.ReadString(package.buffer);
            } else if (kind == SaveJsonReader::Kind::Object && readTree) {
                package.data = PackageMembers::Data::Tree;
                package.tree.emplace().Read(in);
            } else {
                package.data = kind == SaveJsonReader::Kind::Object ? PackageMembers::Data::Tree
                                                                     : PackageMembers::Data::Other;
                in.SkipValue();
            }
        } else {
            in.SkipValue();
        }
    }
    in.Finish();
}

PackageSaveDataBase BaseOf(PackageMembers& package) {
    PackageSaveDataBase base;
    base.email = std::move(package.email);
    if (package.hasEncondingType) {
        const std::optional<JsonNumber>& type = package.encondingType;
        if (!type || type->kind != JsonNumber::Kind::Unsigned ||
            type->unsignedValue > std::numeric_limits<uint32_t>::max()) {
            FailJson("member encondingType: expected an unsigned 32-bit integer");
        }
        base.encondingType = static_cast<uint32_t>(type->unsignedValue);
    }
    return base;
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
    PackageMembers package;
    ReadPackage(jsonData, false, true, package);
    return BaseOf(package);
}

AllGameSaveData PackageSaveDataFormatter::DeserializeFromJson(std::string_view jsonData,
                                                              const DeploymentSettings& settings) {
    PackageMembers package;
    ReadPackage(jsonData, true, false, package);
    const PackageSaveDataBase base = BaseOf(package);
    const CustomDataEncoderSequence sequence(base.encondingType, settings);
    if (sequence.IsDebugEncoder()) {
        switch (package.data) {
            case PackageMembers::Data::Absent:
                return AllGameSaveData();
            case PackageMembers::Data::Tree:
                return package.tree->Take();
            case PackageMembers::Data::Text:
            case PackageMembers::Data::Other:
                break;
        }
        FailJson("member (root): expected an object");
    }
    if (package.data != PackageMembers::Data::Absent && package.data != PackageMembers::Data::Text &&
        sequence.GetSerializer() != nullptr) {
        FailJson("member gameData: expected a text for encondingType " + std::to_string(base.encondingType));
    }
    const std::string_view text = package.data == PackageMembers::Data::Text ? package.gameData : std::string_view();
    return DecodeGameData(sequence, base.encondingType,
                          package.data != PackageMembers::Data::Absent ? &text : nullptr);
}

}  // namespace bramblewick

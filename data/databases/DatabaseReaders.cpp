// How each database record is read from its JSON file: one Read per member, in field order.
#include <cmath>
#include <limits>

#include "data/databases/DataBase.h"
#include "data/databases/DatabaseJsonReader.h"

namespace bramblewick {
namespace database_json {

// Each Parse checks the kind before it calls get, because get throws the library's own type error
// on a mismatch, while LoadDocument turns only MemberError into a DatabaseLoadError around the
// readers. A failed check also leaves out as it was.
void JsonValue<bool>::Parse(const Json& value, bool& out, const std::string& path) {
    // No conversion is attempted: 0, 1 and the text "true" are all refused.
    if (!value.is_boolean()) throw MemberError(path, "expected true or false");
    out = value.get<bool>();
}

// A number written with a fraction or exponent, such as 60.0, is a floating-point value to the
// JSON library and is refused even though it is whole.
void JsonValue<int32_t>::Parse(const Json& value, int32_t& out, const std::string& path) {
    if (!value.is_number_integer()) throw MemberError(path, "expected a whole number");
    // The library stores parsed numbers of 0 or more as unsigned and negative ones as signed, so
    // each is compared in its own type. Reading everything as int64_t would let
    // 18446744073709551615 wrap to -1 and pass. With this split 3000000000 fails the first
    // comparison, and -3000000000 the second.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                          : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) throw MemberError(path, "expected a whole number from -2147483648 to 2147483647");
    // Both conversions are exact here, since the value is already known to fit in 32 bits.
    out = static_cast<int32_t>(value.get<int64_t>());
}

// Covers the full 64-bit range, which a detour through int64_t would cut in half. A negative
// number fails, and so does 5.0. A Json built in code from a signed int fails too, even if
// positive, because the library marks it as signed; parsed text does not have this problem.
void JsonValue<uint64_t>::Parse(const Json& value, uint64_t& out, const std::string& path) {
    if (!value.is_number_unsigned()) throw MemberError(path, "expected a whole number of 0 or more");
    out = value.get<uint64_t>();
}

void JsonValue<double>::Parse(const Json& value, double& out, const std::string& path) {
    // Whole numbers are accepted as well, so a file may say 300 instead of 300.0.
    if (!value.is_number()) throw MemberError(path, "expected a number");
    out = value.get<double>();
}

// Reads through the double reader, so kind errors are worded the same, and narrows afterwards.
// Digits beyond float precision are rounded off silently; only the size is checked.
void JsonValue<float>::Parse(const Json& value, float& out, const std::string& path) {
    double wide = 0.0;
    JsonValue<double>::Parse(value, wide, path);
    // Converting a double beyond the float range is undefined behaviour, so it must be refused
    // before the cast. The limit is about 3.4e38: 1e39 and -1e39 both stop here, the negative one
    // because of fabs.
    if (std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        throw MemberError(path, "expected a number within the range of a float");
    }
    out = static_cast<float>(wide);
}

void JsonValue<std::string>::Parse(const Json& value, std::string& out, const std::string& path) {
    if (!value.is_string()) throw MemberError(path, "expected a text");
    out = value.get<std::string>();
}

// Accepts two spellings of the same number: the packed text, which LInt::ParsePacked takes apart,
// or an object with _value and _level. A bare number such as 5 is neither and is refused with the
// message that shows both forms.
void JsonValue<LInt>::Parse(const Json& value, LInt& out, const std::string& path) {
    static const std::string expected = "expected {\"_value\": <whole number>, \"_level\": <whole number>} or "
                                        "the text \"<value>;<level>\"";
    if (value.is_string()) {
        try {
            out = LInt::ParsePacked(value.get_ref<const std::string&>());
        } catch (const std::invalid_argument&) {
            // The parser's exception knows nothing of the file, so it is exchanged for one that
            // carries the member's path.
            throw MemberError(path, expected);
        }
        return;
    }
    if (!value.is_object()) throw MemberError(path, expected);
    // Both parts start from the value already in out, so an object that gives only _level keeps
    // the default _value. Working on copies also means that a bad _level leaves out untouched
    // instead of half changed.
    uint64_t mantissa = out._value;
    int32_t level = out._level;
    Read(value, "_value", mantissa, path);
    Read(value, "_level", level, path);
    // Built through the constructor from both parts together, rather than by writing the two
    // fields one after the other.
    out = LInt(mantissa, level);
}

namespace {

// Templates and images are looked up below the assets folder later; refuse any that would leave it
// now, while the file and member can still be named. Empty means "none".
void ReadResourcePath(const Json& object, std::string_view name, std::string& field, const std::string& path) {
    // The check below looks at the field after this read, so it covers a default kept for an
    // absent member as well as a path from the file.
    Read(object, name, field, path);
    // Empty is let through before the path rule is asked, so "none" does not depend on how that
    // rule treats an empty path.
    if (!field.empty() && !GameDatabaseLoaderBase::IsSafeResourcePath(field)) {
        throw MemberError(MemberPath(path, name), "expected a resource path inside the assets folder");
    }
}

}  // namespace

// The file holds the kind as one of these texts, so a new enumerator needs a row here before data
// can use it. This specialization, like the others below, must stand above the first reader that
// uses its type: a template specialized after it has been instantiated does not compile. That is
// why small records come first and the databases that contain them last.
template <>
struct JsonValue<MergeElementDescriptor::Type> {
    static void Parse(const Json& value, MergeElementDescriptor::Type& out, const std::string& path) {
        static const EnumName<MergeElementDescriptor::Type> names[] = {{"None", MergeElementDescriptor::None},
                                                                       {"Element", MergeElementDescriptor::Element},
                                                                       {"Speed", MergeElementDescriptor::Speed},
                                                                       {"Points", MergeElementDescriptor::Points}};
        ReadEnum(value, out, path, names);
    }
};

// A separate table from the element kinds, although "Speed" and "Points" occur in both: the enums
// are different types, and a booster has no "None" to choose.
template <>
struct JsonValue<BoostersType::BoosterType> {
    static void Parse(const Json& value, BoostersType::BoosterType& out, const std::string& path) {
        static const EnumName<BoostersType::BoosterType> names[] = {{"Speed", BoostersType::Speed},
                                                                    {"Points", BoostersType::Points}};
        ReadEnum(value, out, path, names);
    }
};

// The type decides how the perk's _value is to be understood. For LevelUp it is a row number in
// LevelsDB's _levelUpRewardDB, so changing a perk's type in the data without its _value changes
// what the number means.
template <>
struct JsonValue<SkillPerk::SkillType> {
    static void Parse(const Json& value, SkillPerk::SkillType& out, const std::string& path) {
        static const EnumName<SkillPerk::SkillType> names[] = {
            {"WarehouseCapacity", SkillPerk::WarehouseCapacity},
            {"ArenaCapacity", SkillPerk::ArenaCapacity},
            {"StoreDiscount", SkillPerk::StoreDiscount},
            {"Productivity", SkillPerk::Productivity},
            {"FactorySpecialElementChance", SkillPerk::FactorySpecialElementChance},
            {"OfflineProductivity", SkillPerk::OfflineProductivity},
            {"LevelUp", SkillPerk::LevelUp}};
        ReadEnum(value, out, path, names);
    }
};

template <>
struct JsonValue<Vector2> {
    static void Parse(const Json& value, Vector2& out, const std::string& path) {
        // Checked before the members are read, so a value of the wrong shape is reported as a
        // whole at its own path. The object may be partial: with only x given, y keeps its
        // default.
        ExpectObject(value, path);
        Read(value, "x", out.x, path);
        Read(value, "y", out.y, path);
    }
};

// Global settings.

template <>
struct JsonValue<GameSettingsDB> {
    // Reads over the defaults already in out: {"_maxFps": 30} changes the frame limit and leaves
    // _delayedSaveTime at 30 seconds. The field's type decides what is accepted, so 30.5 is fine
    // for _delayedSaveTime but refused for _maxFps.
    static void Parse(const Json& value, GameSettingsDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_maxFps", out._maxFps, path);
        Read(value, "_delayedSaveTime", out._delayedSaveTime, path);
        Read(value, "_uploadBloquedInSeconds", out._uploadBloquedInSeconds, path);
        Read(value, "_downloadServerConfigRetrySeconds", out._downloadServerConfigRetrySeconds, path);
    }
};

template <>
struct JsonValue<DataStoreProperties> {
    static void Parse(const Json& value, DataStoreProperties& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_isPacked", out._isPacked, path);
        Read(value, "_isCompressed", out._isCompressed, path);
        // The key must keep this exact spelling. Unknown members are ignored, so a file with a
        // differently spelled key would load without complaint and leave the default false in
        // place.
        Read(value, "_isEnchrypted", out._isEnchrypted, path);
    }
};

template <>
struct JsonValue<GlobalSettingsDB> {
    static void Parse(const Json& value, GlobalSettingsDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_game", out._game, path);
        Read(value, "_dataStoreProperties", out._dataStoreProperties, path);
    }
};

// Element descriptors, store, capacities, free gifts and boosters.

template <>
struct JsonValue<MergeElementDescriptorGeneral> {
    static void Parse(const Json& value, MergeElementDescriptorGeneral& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_initSpeed", out._initSpeed, path);
        Read(value, "_endSpeed", out._endSpeed, path);
        Read(value, "_initLevel0Cost", out._initLevel0Cost, path);
        Read(value, "_initLevel1Cost", out._initLevel1Cost, path);
        Read(value, "_levelCostIncreaseFactor", out._levelCostIncreaseFactor, path);
        Read(value, "_initProduction", out._initProduction, path);
        Read(value, "_productionIncreaseFactor", out._productionIncreaseFactor, path);
        Read(value, "_purchaseCostIncreaseFactor", out._purchaseCostIncreaseFactor, path);
        Read(value, "_purchaseHCCostIncreaseFactor", out._purchaseHCCostIncreaseFactor, path);
    }
};

template <>
struct JsonValue<StoreProperties> {
    static void Parse(const Json& value, StoreProperties& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_minLevelPurchasableWithHC", out._minLevelPurchasableWithHC, path);
        Read(value, "_maxPurchasableWithHC", out._maxPurchasableWithHC, path);
        Read(value, "_maxLockedElements", out._maxLockedElements, path);
    }
};

template <>
struct JsonValue<WarehouseProperties> {
    // Only the kind of the number is settled here. A capacity of 50 passes this reader, although
    // it is above MAX_WAREHOUSE_CAPACITY; limits are the business of CheckDatabaseRanges, once all
    // databases are read.
    static void Parse(const Json& value, WarehouseProperties& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_defaultCapacity", out._defaultCapacity, path);
    }
};

template <>
struct JsonValue<ArenaProperties> {
    static void Parse(const Json& value, ArenaProperties& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_defaultCapacity", out._defaultCapacity, path);
    }
};

template <>
struct JsonValue<ElementsTypeProbability> {
    static void Parse(const Json& value, ElementsTypeProbability& out, const std::string& path) {
        // null is an empty place in the table: a new entry of kind None, which the factory skips.
        if (value.is_null()) {
            // A complete new entry is assigned, so nothing that out held before survives. This has
            // to come before ExpectObject, since null is not an object.
            out = ElementsTypeProbability{};
            return;
        }
        ExpectObject(value, path);
        Read(value, "_type", out._type, path);
        Read(value, "_probability", out._probability, path);
    }
};

template <>
struct JsonValue<SkillFreeGiftLevel> {
    static void Parse(const Json& value, SkillFreeGiftLevel& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_chance", out._chance, path);
        Read(value, "_freeGiftLevel", out._freeGiftLevel, path);
        Read(value, "_timeImprovement", out._timeImprovement, path);
    }
};

template <>
struct JsonValue<FactoryFreeMergeElementsData> {
    // Each read sees one member alone, so nothing here compares _minTimeForNextGift with
    // _maxTimeForNextGift. Rules that tie members together can only be checked after the whole
    // record is filled.
    static void Parse(const Json& value, FactoryFreeMergeElementsData& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_backwardsLevelFreeGift", out._backwardsLevelFreeGift, path);
        Read(value, "_minTimeForNextGift", out._minTimeForNextGift, path);
        Read(value, "_maxTimeForNextGift", out._maxTimeForNextGift, path);
        Read(value, "_skillFreeGiftsLevel", out._skillFreeGiftsLevel, path);
        Read(value, "_elementTypesProbability", out._elementTypesProbability, path);
    }
};

template <>
struct JsonValue<Booster> {
    static void Parse(const Json& value, Booster& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_level", out._level, path);
        Read(value, "_value", out._value, path);
        Read(value, "_timeInSeconds", out._timeInSeconds, path);
    }
};

template <>
struct JsonValue<BoostersType> {
    static void Parse(const Json& value, BoostersType& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_boosterType", out._boosterType, path);
        Read(value, "_booster", out._booster, path);
    }
};

template <>
struct JsonValue<Boosters> {
    // The key _boosters occurs on two levels in the file: the one in Data leads to this record,
    // whose own _boosters holds the entries read by the BoostersType reader. Each of those carries
    // its _booster data in turn.
    static void Parse(const Json& value, Boosters& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_boosters", out._boosters, path);
    }
};

template <>
struct JsonValue<Data> {
    static void Parse(const Json& value, Data& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_generalProperties", out._generalProperties, path);
        Read(value, "_storeProperties", out._storeProperties, path);
        Read(value, "_warehouseProperties", out._warehouseProperties, path);
        Read(value, "_arenaProperties", out._arenaProperties, path);
        Read(value, "_factoryFreeMergeElementsData", out._factoryFreeMergeElementsData, path);
        Read(value, "_boosters", out._boosters, path);
    }
};

template <>
struct JsonValue<MergeElementsDescriptorsDB> {
    static void Parse(const Json& value, MergeElementsDescriptorsDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_data", out._data, path);
    }
};

// Levels.

template <>
struct JsonValue<LevelUpPointsRewardDB> {
    // Keys such as _rewarMaxLevelBackwards and _amountElmentRewars are part of the file format.
    // Renaming the C++ field is harmless, but changing the quoted text makes existing files fall
    // back to the defaults silently.
    static void Parse(const Json& value, LevelUpPointsRewardDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_percentageMaxLevelElementReward", out._percentageMaxLevelElementReward, path);
        Read(value, "_rewarMaxLevelBackwards", out._rewarMaxLevelBackwards, path);
        Read(value, "_elementLevelBackwards", out._elementLevelBackwards, path);
        Read(value, "_amountElmentRewars", out._amountElmentRewars, path);
        Read(value, "_HC", out._HC, path);
    }
};

template <>
struct JsonValue<LevelResourcesScale> {
    static void Parse(const Json& value, LevelResourcesScale& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_scaleS", out._scaleS, path);
        Read(value, "_scaleM", out._scaleM, path);
        Read(value, "_scaleL", out._scaleL, path);
    }
};

template <>
struct JsonValue<LevelsDB> {
    static void Parse(const Json& value, LevelsDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_levelUpRewardDB", out._levelUpRewardDB, path);
        Read(value, "_levelResourcesScale", out._levelResourcesScale, path);
        Read(value, "_storePointsRewardPercent", out._storePointsRewardPercent, path);
        Read(value, "_storePointsRewardPercentVariation", out._storePointsRewardPercentVariation, path);
    }
};

template <>
struct JsonValue<LevelResourceDB> {
    // Templates and images go through ReadResourcePath, offsets through plain Read. A new path
    // member should use the former too; otherwise a bad path surfaces only in ResolveResourcePath,
    // where the member's name is no longer known.
    static void Parse(const Json& value, LevelResourceDB& out, const std::string& path) {
        ExpectObject(value, path);
        ReadResourcePath(value, "_prefab0", out._prefab0, path);
        ReadResourcePath(value, "_sprite0", out._sprite0, path);
        Read(value, "_offset0", out._offset0, path);
        ReadResourcePath(value, "_prefab1", out._prefab1, path);
        ReadResourcePath(value, "_sprite1", out._sprite1, path);
        Read(value, "_offset1", out._offset1, path);
        ReadResourcePath(value, "_prefab2", out._prefab2, path);
        ReadResourcePath(value, "_sprite2", out._sprite2, path);
        Read(value, "_offset2", out._offset2, path);
    }
};

template <>
struct JsonValue<LevelsResourcesDB> {
    // _levelsResources is derived by ParseData, so the file does not carry it.
    static void Parse(const Json& value, LevelsResourcesDB& out, const std::string& path) {
        ExpectObject(value, path);
        // Loading stops at the authored list: _levelsResources stays empty until someone calls
        // ParseData, which Load does not do.
        Read(value, "_levelsResourcesEditor", out._levelsResourcesEditor, path);
    }
};

// Skill tree and offline earnings.

template <>
struct JsonValue<SkillPerk> {
    // The ids in _unlockDependenciesIds are taken as they are. Whether a perk with such an id
    // exists cannot be told here, because the other perks may not have been read yet.
    static void Parse(const Json& value, SkillPerk& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_descriptionKey", out._descriptionKey, path);
        Read(value, "_id", out._id, path);
        Read(value, "_skillPointsCost", out._skillPointsCost, path);
        Read(value, "_type", out._type, path);
        Read(value, "_value", out._value, path);
        Read(value, "_unlockDependenciesIds", out._unlockDependenciesIds, path);
    }
};

template <>
struct JsonValue<SkillTree> {
    static void Parse(const Json& value, SkillTree& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_skillTreeDB", out._skillTreeDB, path);
    }
};

template <>
struct JsonValue<SkillTreeDB> {
    // SkillTreeDB and SkillTree both use the key _skillTreeDB, so the file nests it twice. Leaving
    // out one level would put the perks where no reader looks for them.
    static void Parse(const Json& value, SkillTreeDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_skillTreeDB", out._skillTreeDB, path);
    }
};

template <>
struct JsonValue<OffLineEarningDB> {
    static void Parse(const Json& value, OffLineEarningDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_offlineSeconds", out._offlineSeconds, path);
        Read(value, "_percentageMaxLevelElementReward", out._percentageMaxLevelElementReward, path);
    }
};

template <>
struct JsonValue<MiscGameplayDB> {
    static void Parse(const Json& value, MiscGameplayDB& out, const std::string& path) {
        ExpectObject(value, path);
        Read(value, "_offlineEarningsDB", out._offlineEarningsDB, path);
    }
};

}  // namespace database_json

// GameDatabaseLoader::Load calls this without a namespace and finds it through the record's type,
// so the overloads must live in bramblewick, beside the records, not in database_json. Only a
// record with its own file needs one; nested records are reached through their JsonValue readers.
void ReadDatabaseRecord(const nlohmann::json& document, GlobalSettingsDB& record) {
    database_json::ReadValue(document, record, "");
}
void ReadDatabaseRecord(const nlohmann::json& document, MergeElementsDescriptorsDB& record) {
    database_json::ReadValue(document, record, "");
}
void ReadDatabaseRecord(const nlohmann::json& document, LevelsDB& record) {
    database_json::ReadValue(document, record, "");
}
void ReadDatabaseRecord(const nlohmann::json& document, LevelsResourcesDB& record) {
    database_json::ReadValue(document, record, "");
}
void ReadDatabaseRecord(const nlohmann::json& document, SkillTreeDB& record) {
    database_json::ReadValue(document, record, "");
}
// Another database needs the same three pieces as this one: a JsonValue reader above, an overload
// here, and its declaration where Load is instantiated.
void ReadDatabaseRecord(const nlohmann::json& document, MiscGameplayDB& record) {
    database_json::ReadValue(document, record, "");
}

}  // namespace bramblewick

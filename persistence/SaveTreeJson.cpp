#include "persistence/SaveTreeJson.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "persistence/DataValueText.h"
#include "persistence/SaveDataDecodeError.h"

namespace bramblewick::SaveTreeJson {

using Json = nlohmann::ordered_json;

double FloatToJsonNumber(float value) {
    // JSON has no NaN or infinity; a scroll position that is not a number is as good as the start.
    if (!std::isfinite(value)) return 0.0;
    const std::string text = DataValueText::FormatFloat(value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// ---- writing ----

namespace {

Json ToJson(const LInt& v) {
    Json j = Json::object();
    j["_value"] = v._value;
    j["_level"] = v._level;
    return j;
}

Json ToJson(const MergeElementRuntimeSaveData& e) {
    Json j = Json::object();
    j["_type"] = e._type;
    j["_id"] = e._id;
    j["_descriptorLevel"] = e._descriptorLevel;
    j["_currentState"] = e._currentState;
    return j;
}

Json ToJson(const GameSpecificSaveData& g) {
    Json j = Json::object();
    j["_nextElementId"] = Json{{"_nextId", g._nextElementId._nextId}};
    Json elements = Json::array();
    for (const MergeElementRuntimeSaveData& e : g._mergeElementsRuntime._elements) elements.push_back(ToJson(e));
    Json merge = Json::object();
    merge["_playerLevel"] = g._mergeElementsRuntime._playerLevel;
    merge["_elements"] = std::move(elements);
    j["_mergeElementsRuntime"] = std::move(merge);
    j["_arena"] = Json{{"_currentCapacity", g._arena._currentCapacity}};
    j["_storeSaveData"] = Json{{"_amountPurchases", g._storeSaveData._amountPurchases}};
    j["_sofCurrency"] = Json{{"_currentAmount", ToJson(g._sofCurrency._currentAmount)}};
    j["_hardCurrency"] = Json{{"_currentAmount", g._hardCurrency._currentAmount}};
    Json skills = Json::object();
    skills["_currentAmount"] = g._skilPoints._currentAmount;
    skills["_unlockedSkillTreeNodes"] = g._skilPoints._unlockedSkillTreeNodes;
    j["_skilPoints"] = std::move(skills);
    j["_offlineEarningsSaveData"] = Json{{"_lastSaveDataTimeStamp", g._offlineEarningsSaveData._lastSaveDataTimeStamp}};
    const MiscUISaveData misc = g._miscUISaveData ? *g._miscUISaveData : MiscUISaveData{};
    Json ui = Json::object();
    ui["_hasPendingSkillPointCheckOut"] = misc._hasPendingSkillPointCheckOut;
    ui["_storeScrollerXNormalizedPosition"] = FloatToJsonNumber(misc._storeScrollerXNormalizedPosition);
    ui["_hasFinishedTutorial"] = misc._hasFinishedTutorial;
    ui["_hasFinishedGame"] = misc._hasFinishedGame;
    j["_miscUISaveData"] = std::move(ui);
    return j;
}

}  // namespace

Json ToJson(const AllGameSaveData& data) {
    Json settings = Json::object();
    settings["_isSoundEnabled"] = data._gameSettings._isSoundEnabled;
    settings["_isMusicEnabled"] = data._gameSettings._isMusicEnabled;
    settings["_language"] = data._gameSettings._language;
    Json user = Json::object();
    user["_gameOriginTimeStamp"] = data._gameUserData._gameOriginTimeStamp;
    user["_gamePlayTime"] = data._gameUserData._gamePlayTime;
    Json j = Json::object();
    j["_gameSettings"] = std::move(settings);
    j["_gameUserData"] = std::move(user);
    j["_gameSpecificData"] = ToJson(data._gameSpecificData);
    return j;
}

// ---- reading ----

namespace {

// One object being read, with its path for messages.
class Reader {
public:
    Reader(const Json& json, std::string path) : _json(json), _path(std::move(path)) {
        if (!_json.is_object()) Fail(_path, "expected an object");
    }

    [[noreturn]] static void Fail(const std::string& path, const char* what) {
        throw SaveDataDecodeError(DecodeStep::Json,
                                  "member " + (path.empty() ? std::string("(root)") : path) + ": " + what);
    }

    const Json* Find(const char* name) const {
        const auto it = _json.find(name);
        return it == _json.end() ? nullptr : &*it;
    }
    std::string PathOf(const char* name) const { return _path.empty() ? name : _path + "." + name; }

    Reader Child(const char* name) const {
        const Json* child = Find(name);
        return child != nullptr ? Reader(*child, PathOf(name)) : Reader(EmptyObject(), PathOf(name));
    }
    bool Has(const char* name) const { return Find(name) != nullptr; }

    void Read(const char* name, bool& out) const {
        if (const Json* v = Find(name)) {
            if (!v->is_boolean()) Fail(PathOf(name), "expected true or false");
            out = v->get<bool>();
        }
    }
    void Read(const char* name, int32_t& out) const {
        if (const Json* v = Find(name)) out = ToInt32(*v, PathOf(name));
    }
    void Read(const char* name, uint64_t& out) const {
        if (const Json* v = Find(name)) out = ToUInt64(*v, PathOf(name));
    }
    void Read(const char* name, float& out) const {
        if (const Json* v = Find(name)) {
            if (!v->is_number()) Fail(PathOf(name), "expected a number");
            // Converting a double beyond the float range is undefined, so such a number is damage.
            const double number = v->get<double>();
            if (std::fabs(number) > std::numeric_limits<float>::max()) {
                Fail(PathOf(name), "out of range for a float");
            }
            out = static_cast<float>(number);
        }
    }
    void Read(const char* name, std::vector<int32_t>& out) const {
        if (const Json* v = Find(name)) {
            const std::string path = PathOf(name);
            if (!v->is_array()) Fail(path, "expected an array");
            std::vector<int32_t> list;
            list.reserve(v->size());
            for (const Json& item : *v) list.push_back(ToInt32(item, path + "[]"));
            out = std::move(list);
        }
    }
    void Read(const char* name, LInt& out) const {
        if (!Has(name)) return;
        const Reader r = Child(name);
        uint64_t value = out._value;
        int32_t level = out._level;
        r.Read("_value", value);
        r.Read("_level", level);
        out = LInt(value, level);
    }

    const Json& GetJson() const { return _json; }
    const std::string& GetPath() const { return _path; }

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    static int32_t ToInt32(const Json& v, const std::string& path) {
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                return static_cast<int32_t>(v.get<uint64_t>());
            }
        } else if (v.is_number_integer()) {
            const int64_t x = v.get<int64_t>();
            if (x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max()) {
                return static_cast<int32_t>(x);
            }
        } else {
            Fail(path, "expected an integer");
        }
        Fail(path, "out of range for a signed 32-bit integer");
    }
    static uint64_t ToUInt64(const Json& v, const std::string& path) {
        if (v.is_number_unsigned()) return v.get<uint64_t>();
        if (v.is_number_integer()) Fail(path, "negative value for an unsigned 64-bit integer");
        Fail(path, "expected an unsigned integer");
    }

    const Json& _json;
    std::string _path;
};

void ReadElements(const Reader& merge, std::vector<MergeElementRuntimeSaveData>& out) {
    const Json* list = merge.Find("_elements");
    if (list == nullptr) return;
    const std::string path = merge.PathOf("_elements");
    if (!list->is_array()) Reader::Fail(path, "expected an array");
    std::vector<MergeElementRuntimeSaveData> elements(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Reader e((*list)[i], path + "[" + std::to_string(i) + "]");
        e.Read("_type", elements[i]._type);
        e.Read("_id", elements[i]._id);
        e.Read("_descriptorLevel", elements[i]._descriptorLevel);
        e.Read("_currentState", elements[i]._currentState);
    }
    out = std::move(elements);
}

}  // namespace

AllGameSaveData FromJson(const Json& json) {
    AllGameSaveData data;
    const Reader root(json, "");

    const Reader settings = root.Child("_gameSettings");
    settings.Read("_isSoundEnabled", data._gameSettings._isSoundEnabled);
    settings.Read("_isMusicEnabled", data._gameSettings._isMusicEnabled);
    settings.Read("_language", data._gameSettings._language);

    const Reader user = root.Child("_gameUserData");
    user.Read("_gameOriginTimeStamp", data._gameUserData._gameOriginTimeStamp);
    user.Read("_gamePlayTime", data._gameUserData._gamePlayTime);

    GameSpecificSaveData& g = data._gameSpecificData;
    const Reader specific = root.Child("_gameSpecificData");
    specific.Child("_nextElementId").Read("_nextId", g._nextElementId._nextId);
    const Reader merge = specific.Child("_mergeElementsRuntime");
    merge.Read("_playerLevel", g._mergeElementsRuntime._playerLevel);
    ReadElements(merge, g._mergeElementsRuntime._elements);
    specific.Child("_arena").Read("_currentCapacity", g._arena._currentCapacity);
    specific.Child("_storeSaveData").Read("_amountPurchases", g._storeSaveData._amountPurchases);
    specific.Child("_sofCurrency").Read("_currentAmount", g._sofCurrency._currentAmount);
    specific.Child("_hardCurrency").Read("_currentAmount", g._hardCurrency._currentAmount);
    const Reader skills = specific.Child("_skilPoints");
    skills.Read("_currentAmount", g._skilPoints._currentAmount);
    skills.Read("_unlockedSkillTreeNodes", g._skilPoints._unlockedSkillTreeNodes);
    specific.Child("_offlineEarningsSaveData")
        .Read("_lastSaveDataTimeStamp", g._offlineEarningsSaveData._lastSaveDataTimeStamp);
    const Reader ui = specific.Child("_miscUISaveData");
    MiscUISaveData& misc = *g._miscUISaveData;
    ui.Read("_hasPendingSkillPointCheckOut", misc._hasPendingSkillPointCheckOut);
    ui.Read("_storeScrollerXNormalizedPosition", misc._storeScrollerXNormalizedPosition);
    ui.Read("_hasFinishedTutorial", misc._hasFinishedTutorial);
    ui.Read("_hasFinishedGame", misc._hasFinishedGame);
    return data;
}

}  // namespace bramblewick::SaveTreeJson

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
    // Only a save with purchases has a ledger, so every other save reads as it always did.
    if (!data._purchaseLedger._creditedTransactions.empty()) {
        j["_purchaseLedger"] = Json{{"_creditedTransactions", data._purchaseLedger._creditedTransactions}};
    }
    return j;
}

// ---- reading ----

namespace {

// Where a value sits, as "a.b[3].c" or "a.b[]" (any item of a list): the parts are kept and put
// together only for a message, so that reading a sound save builds no text at all.
struct Where {
    static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);

    const Where* parent = nullptr;
    const char* name = nullptr;     // a member of the parent, or none
    std::size_t index = NO_INDEX;   // an item of the parent list
    bool anyItem = false;           // any item of the parent list

    std::string Text() const {
        std::string text = parent != nullptr ? parent->Text() : std::string();
        if (name != nullptr) text = text.empty() ? std::string(name) : text + "." + name;
        if (anyItem) text += "[]";
        if (index != NO_INDEX) text += "[" + std::to_string(index) + "]";
        return text;
    }
};

// One object being read, with where it is for messages.
class Reader {
public:
    // What `where` points at must outlive the reader; the readers of its members point at its own.
    Reader(const Json& json, Where where) : _json(json), _where(where) {
        if (!_json.is_object()) Fail(_where, "expected an object");
    }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    [[noreturn]] static void Fail(const Where& where, const char* what) {
        const std::string path = where.Text();
        throw SaveDataDecodeError(DecodeStep::Json,
                                  "member " + (path.empty() ? std::string("(root)") : path) + ": " + what);
    }

    const Json* Find(const char* name) const {
        const auto it = _json.find(name);
        return it == _json.end() ? nullptr : &*it;
    }
    Where Member(const char* name) const { return Where{&_where, name}; }

    Reader Child(const char* name) const {
        const Json* child = Find(name);
        return Reader(child != nullptr ? *child : EmptyObject(), Member(name));
    }
    bool Has(const char* name) const { return Find(name) != nullptr; }

    void Read(const char* name, bool& out) const {
        if (const Json* v = Find(name)) {
            if (!v->is_boolean()) Fail(Member(name), "expected true or false");
            out = v->get<bool>();
        }
    }
    void Read(const char* name, int32_t& out) const {
        if (const Json* v = Find(name)) out = ToInt32(*v, Member(name));
    }
    void Read(const char* name, uint64_t& out) const {
        if (const Json* v = Find(name)) out = ToUInt64(*v, Member(name));
    }
    void Read(const char* name, float& out) const {
        if (const Json* v = Find(name)) {
            if (!v->is_number()) Fail(Member(name), "expected a number");
            // Converting a double beyond the float range is undefined, so such a number is damage.
            const double number = v->get<double>();
            if (std::fabs(number) > std::numeric_limits<float>::max()) {
                Fail(Member(name), "out of range for a float");
            }
            out = static_cast<float>(number);
        }
    }
    void Read(const char* name, std::vector<int32_t>& out) const {
        if (const Json* v = Find(name)) {
            const Where list = Member(name);
            if (!v->is_array()) Fail(list, "expected an array");
            const Where item{&list, nullptr, Where::NO_INDEX, true};
            std::vector<int32_t> values;
            values.reserve(v->size());
            for (const Json& entry : *v) values.push_back(ToInt32(entry, item));
            out = std::move(values);
        }
    }
    void Read(const char* name, std::vector<uint64_t>& out) const {
        if (const Json* v = Find(name)) {
            const Where list = Member(name);
            if (!v->is_array()) Fail(list, "expected an array");
            const Where item{&list, nullptr, Where::NO_INDEX, true};
            std::vector<uint64_t> values;
            values.reserve(v->size());
            for (const Json& entry : *v) values.push_back(ToUInt64(entry, item));
            out = std::move(values);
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

private:
    static const Json& EmptyObject() {
        static const Json empty = Json::object();
        return empty;
    }
    static int32_t ToInt32(const Json& v, const Where& where) {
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
            Fail(where, "expected an integer");
        }
        Fail(where, "out of range for a signed 32-bit integer");
    }
    static uint64_t ToUInt64(const Json& v, const Where& where) {
        if (v.is_number_unsigned()) return v.get<uint64_t>();
        if (v.is_number_integer()) Fail(where, "negative value for an unsigned 64-bit integer");
        Fail(where, "expected an unsigned integer");
    }

    const Json& _json;
    const Where _where;
};

void ReadElements(const Reader& merge, std::vector<MergeElementRuntimeSaveData>& out) {
    const Json* list = merge.Find("_elements");
    if (list == nullptr) return;
    const Where where = merge.Member("_elements");
    if (!list->is_array()) Reader::Fail(where, "expected an array");
    std::vector<MergeElementRuntimeSaveData> elements(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Reader e((*list)[i], Where{&where, nullptr, i});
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
    const Reader root(json, Where{});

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
    root.Child("_purchaseLedger").Read("_creditedTransactions", data._purchaseLedger._creditedTransactions);
    return data;
}

}  // namespace bramblewick::SaveTreeJson

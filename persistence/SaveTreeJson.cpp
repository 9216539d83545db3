/*
 * Turns the save tree into JSON and back. Writing builds the JSON value record by record. Reading
 * builds none: FromJsonText runs a SaveJsonReader over the text, and PendingTree's Reader puts the
 * values straight into the records. A member of the wrong kind does not stop the reading; it
 * leaves a Problem under its Member number, which a later member of the same name can clear.
 * Broken JSON, too deep nesting and too long lists throw at once. The order is Read, then Finish,
 * then Take, which throws for the first problem left or gives the tree away.
 */
#include "persistence/SaveTreeJson.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

#include "persistence/DataValueText.h"
#include "persistence/SaveDataDecodeError.h"
#include "persistence/SaveLimits.h"

namespace bramblewick::SaveTreeJson {

using Json = nlohmann::ordered_json;

double FloatToJsonNumber(float value) {
    // JSON has no NaN or infinity; a scroll position that is not a number is as good as the start.
    if (!std::isfinite(value)) return 0.0;
    // Through text rather than by a cast: the cast turns 0.1f into the double 0.10000000149011612,
    // and those digits would land in the save. Here the result is the double nearest to the text
    // FormatFloat gives.
    const std::string text = DataValueText::FormatFloat(value);
    double result = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// ---- writing ----

namespace {

// ordered_json keeps keys in the order they are first set, so the order of these lines is the
// order in the text, here and in the overloads below.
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

// The key names must match those in Reader::Specific letter for letter, odd spellings included: a
// key spelled differently on one side would be skipped as unknown and its record would read back
// as defaults.
Json ToJson(const GameSpecificSaveData& g) {
    Json j = Json::object();
    // A braced list of one pair whose first part is a string becomes an object, here `{"_nextId":
    // n}`, not an array.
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
    // Without the record its defaults are written, so the text has `_miscUISaveData` either way.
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

using namespace std::string_view_literals;
using Kind = SaveJsonReader::Kind;

// The records and fields of a tree in the order they are checked, each record before its fields:
// of several members of the wrong kind, the first in this order is the one reported.
enum Member : std::size_t {
    ROOT,
    SETTINGS,
    SOUND,
    MUSIC,
    LANGUAGE,
    USER,
    ORIGIN,
    PLAY_TIME,
    SPECIFIC,
    NEXT_ID_RECORD,
    NEXT_ID,
    MERGE,
    PLAYER_LEVEL,
    ELEMENTS,
    ARENA,
    ARENA_CAPACITY,
    STORE,
    PURCHASES,
    SOFT,
    SOFT_AMOUNT,
    SOFT_VALUE,
    SOFT_LEVEL,
    HARD,
    HARD_AMOUNT,
    SKILLS,
    SKILL_AMOUNT,
    SKILL_NODES,
    OFFLINE,
    LAST_SAVE,
    MISC,
    PENDING_CHECKOUT,
    SCROLL,
    TUTORIAL,
    GAME_FINISHED,
    LEDGER,
    LEDGER_IDS,
    MEMBER_END
};
// A Member value is an index into both MEMBERS and the tree's problem list. A new field therefore
// goes in at the same place in the enum and in MEMBERS, the `end` of its neighbours may have to
// move, and PendingTree::MEMBER_COUNT grows with it.
static_assert(MEMBER_END == PendingTree::MEMBER_COUNT);

// A record and its fields fill one unbroken run of the enum, from the record itself up to `end`.
// USER ends at SPECIFIC and so covers USER, ORIGIN and PLAY_TIME; a plain field ends at the next
// member.
struct MemberInfo {
    const char* path;
    Member end;  // one past its last field
};

// Only its position ties a row to its Member, so the rows follow the enum exactly. The paths
// appear in error messages; the empty one of ROOT is shown as `(root)`.
constexpr MemberInfo MEMBERS[MEMBER_END] = {
    {"", MEMBER_END},
    {"_gameSettings", USER},
    {"_gameSettings._isSoundEnabled", MUSIC},
    {"_gameSettings._isMusicEnabled", LANGUAGE},
    {"_gameSettings._language", USER},
    {"_gameUserData", SPECIFIC},
    {"_gameUserData._gameOriginTimeStamp", PLAY_TIME},
    {"_gameUserData._gamePlayTime", SPECIFIC},
    {"_gameSpecificData", LEDGER},
    {"_gameSpecificData._nextElementId", MERGE},
    {"_gameSpecificData._nextElementId._nextId", MERGE},
    {"_gameSpecificData._mergeElementsRuntime", ARENA},
    {"_gameSpecificData._mergeElementsRuntime._playerLevel", ELEMENTS},
    {"_gameSpecificData._mergeElementsRuntime._elements", ARENA},
    {"_gameSpecificData._arena", STORE},
    {"_gameSpecificData._arena._currentCapacity", STORE},
    {"_gameSpecificData._storeSaveData", SOFT},
    {"_gameSpecificData._storeSaveData._amountPurchases", SOFT},
    {"_gameSpecificData._sofCurrency", HARD},
    {"_gameSpecificData._sofCurrency._currentAmount", HARD},
    {"_gameSpecificData._sofCurrency._currentAmount._value", SOFT_LEVEL},
    {"_gameSpecificData._sofCurrency._currentAmount._level", HARD},
    {"_gameSpecificData._hardCurrency", SKILLS},
    {"_gameSpecificData._hardCurrency._currentAmount", SKILLS},
    {"_gameSpecificData._skilPoints", OFFLINE},
    {"_gameSpecificData._skilPoints._currentAmount", SKILL_NODES},
    {"_gameSpecificData._skilPoints._unlockedSkillTreeNodes", OFFLINE},
    {"_gameSpecificData._offlineEarningsSaveData", MISC},
    {"_gameSpecificData._offlineEarningsSaveData._lastSaveDataTimeStamp", MISC},
    {"_gameSpecificData._miscUISaveData", LEDGER},
    {"_gameSpecificData._miscUISaveData._hasPendingSkillPointCheckOut", SCROLL},
    {"_gameSpecificData._miscUISaveData._storeScrollerXNormalizedPosition", TUTORIAL},
    {"_gameSpecificData._miscUISaveData._hasFinishedTutorial", GAME_FINISHED},
    {"_gameSpecificData._miscUISaveData._hasFinishedGame", LEDGER},
    {"_purchaseLedger", MEMBER_END},
    {"_purchaseLedger._creditedTransactions", MEMBER_END},
};

constexpr const char* ELEMENT_FIELDS[] = {"_type", "_id", "_descriptorLevel", "_currentState"};

}  // namespace

// Reads the members as they come, straight into the tree. A member of the wrong kind leaves its
// problem in the tree's list, which a later member of the same name clears again.
class PendingTree::Reader {
public:
    // `_newUser` is copied before any reading, so a second `_gameUserData` in the text starts
    // again from the tree's first state and not from what the earlier one left.
    Reader(PendingTree& tree, SaveJsonReader& in) : _tree(tree), _in(in), _newUser(tree._data._gameUserData) {}

    void Root() {
        AllGameSaveData& data = _tree._data;
        // Each lambda gets a name and must either read that member's value and return true, or
        // touch nothing and return false, on which Record skips the value. So names this code does
        // not know are passed over. A record missing from the text keeps the values the tree began
        // with.
        Record(ROOT, [&](std::string_view name) {
            if (name == "_gameSettings"sv) {
                // The reset comes before the reading, so a repeated record replaces the earlier
                // one and does not merge with it: `{"_language":3}` followed by
                // `{"_isSoundEnabled":true}` ends with the default language. The assignment yields
                // the record in the tree itself, which `s` then refers to.
                GameSettingsSaveData& s = data._gameSettings = GameSettingsSaveData();
                Record(SETTINGS, [&](std::string_view field) {
                    if (field == "_isSoundEnabled"sv) {
                        Put(SOUND, Bool(s._isSoundEnabled));
                    } else if (field == "_isMusicEnabled"sv) {
                        Put(MUSIC, Bool(s._isMusicEnabled));
                    } else if (field == "_language"sv) {
                        Put(LANGUAGE, Int32(s._language));
                    } else {
                        return false;
                    }
                    return true;
                });
            } else if (name == "_gameUserData"sv) {
                GameUserSaveData& u = data._gameUserData = _newUser;
                Record(USER, [&](std::string_view field) {
                    if (field == "_gameOriginTimeStamp"sv) {
                        Put(ORIGIN, UInt64(u._gameOriginTimeStamp));
                    } else if (field == "_gamePlayTime"sv) {
                        Put(PLAY_TIME, UInt64(u._gamePlayTime));
                    } else {
                        return false;
                    }
                    return true;
                });
            } else if (name == "_gameSpecificData"sv) {
                Specific(data._gameSpecificData = GameSpecificSaveData());
            } else if (name == "_purchaseLedger"sv) {
                data._purchaseLedger = PurchaseLedgerSaveData();
                Field(LEDGER, "_creditedTransactions"sv,
                      [&] { UInt64List(LEDGER_IDS, data._purchaseLedger._creditedTransactions); });
            } else {
                return false;
            }
            return true;
        });
    }

private:
    void Specific(GameSpecificSaveData& g) {
        Record(SPECIFIC, [&](std::string_view name) {
            if (name == "_nextElementId"sv) {
                g._nextElementId = NextElementIdSaveData();
                Field(NEXT_ID_RECORD, "_nextId"sv, [&] { Put(NEXT_ID, UInt64(g._nextElementId._nextId)); });
            } else if (name == "_mergeElementsRuntime"sv) {
                MergeElementsControllerSaveData& m = g._mergeElementsRuntime = MergeElementsControllerSaveData();
                Record(MERGE, [&](std::string_view field) {
                    if (field == "_playerLevel"sv) {
                        Put(PLAYER_LEVEL, Int32(m._playerLevel));
                    } else if (field == "_elements"sv) {
                        Elements(m._elements);
                    } else {
                        return false;
                    }
                    return true;
                });
            } else if (name == "_arena"sv) {
                g._arena = ArenaControllerSaveData();
                Field(ARENA, "_currentCapacity"sv, [&] { Put(ARENA_CAPACITY, Int32(g._arena._currentCapacity)); });
            } else if (name == "_storeSaveData"sv) {
                g._storeSaveData = StoreSaveData();
                Field(STORE, "_amountPurchases"sv, [&] { IntList(PURCHASES, g._storeSaveData._amountPurchases); });
            } else if (name == "_sofCurrency"sv) {
                g._sofCurrency = SoftCurrencyControllerSaveData();
                Field(SOFT, "_currentAmount"sv, [&] { Amount(g._sofCurrency._currentAmount); });
            } else if (name == "_hardCurrency"sv) {
                g._hardCurrency = HardCurrencySaveData();
                Field(HARD, "_currentAmount"sv, [&] { Put(HARD_AMOUNT, Int32(g._hardCurrency._currentAmount)); });
            } else if (name == "_skilPoints"sv) {
                SkillPointsControllerSaveData& s = g._skilPoints = SkillPointsControllerSaveData();
                Record(SKILLS, [&](std::string_view field) {
                    if (field == "_currentAmount"sv) {
                        Put(SKILL_AMOUNT, Int32(s._currentAmount));
                    } else if (field == "_unlockedSkillTreeNodes"sv) {
                        IntList(SKILL_NODES, s._unlockedSkillTreeNodes);
                    } else {
                        return false;
                    }
                    return true;
                });
            } else if (name == "_offlineEarningsSaveData"sv) {
                g._offlineEarningsSaveData = OfflineEarningsSaveData();
                Field(OFFLINE, "_lastSaveDataTimeStamp"sv,
                      [&] { Put(LAST_SAVE, UInt64(g._offlineEarningsSaveData._lastSaveDataTimeStamp)); });
            } else if (name == "_miscUISaveData"sv) {
                // Assigns into the object already held, so it counts on a default
                // GameSpecificSaveData holding one.
                MiscUISaveData& misc = *g._miscUISaveData = MiscUISaveData();
                Record(MISC, [&](std::string_view field) {
                    if (field == "_hasPendingSkillPointCheckOut"sv) {
                        Put(PENDING_CHECKOUT, Bool(misc._hasPendingSkillPointCheckOut));
                    } else if (field == "_storeScrollerXNormalizedPosition"sv) {
                        Put(SCROLL, Float(misc._storeScrollerXNormalizedPosition));
                    } else if (field == "_hasFinishedTutorial"sv) {
                        Put(TUTORIAL, Bool(misc._hasFinishedTutorial));
                    } else if (field == "_hasFinishedGame"sv) {
                        Put(GAME_FINISHED, Bool(misc._hasFinishedGame));
                    } else {
                        return false;
                    }
                    return true;
                });
            } else {
                return false;
            }
            return true;
        });
    }

    // The record's object at the reader; `member` reads the value of a member it knows and says so.
    // The record replaces any earlier one of its name, problems included.
    template <class ReadMember>
    void Record(Member record, ReadMember&& member) {
        // Clears the slots of the record and of what lies under it: for SOFT these are SOFT,
        // SOFT_AMOUNT, SOFT_VALUE and SOFT_LEVEL, and it stops before HARD. For ROOT it is the
        // whole list.
        for (std::size_t m = record; m < MEMBERS[record].end; ++m) _tree._problems[m] = Problem();
        if (_in.Peek() != Kind::Object) {
            _in.SkipValue();
            Put(record, "expected an object");
            return;
        }
        _in.EnterObject();
        bool first = true;
        std::string_view name;
        while (_in.NextMember(first, name)) {
            if (!member(name)) _in.SkipValue();
        }
    }

    // A record of one field.
    template <class ReadField>
    void Field(Member record, std::string_view field, ReadField&& read) {
        Record(record, [&](std::string_view name) {
            if (name != field) return false;
            read();
            return true;
        });
    }

    // Callers also pass the null of a value that was read well, and this clears the problem an
    // earlier member of the same name left.
    void Put(Member member, const char* what) { _tree._problems[member] = Problem{what}; }
    // The first problem among the items of one list.
    void PutFirst(Member list, const Problem& problem) {
        // Relies on the list's slot having been cleared before its first item, as NumberList and
        // Elements do.
        if (_tree._problems[list].what == nullptr) _tree._problems[list] = problem;
    }
    [[noreturn]] static void TooLong(Member list) {
        // Thrown at once and not kept as a problem, so reading stops before more entries are
        // stored; a later list of the same name cannot undo it.
        throw SaveDataDecodeError(DecodeStep::Json, std::string("member ") + MEMBERS[list].path + ": more than " +
                                                        std::to_string(SaveLimits::MAX_LIST_ENTRIES) + " entries");
    }

    // The value at the reader into `out`, or what is wrong with it.
    const char* Bool(bool& out) {
        // This reader and the three after it consume exactly one value whether it fits or not,
        // give null when it does, and write to `out` only then. The strings they return are
        // literals, so a Problem can keep the pointer.
        const Kind kind = _in.Peek();
        if (kind != Kind::True && kind != Kind::False) {
            _in.SkipValue();
            return "expected true or false";
        }
        out = _in.ReadBool();
        return nullptr;
    }
    const char* Int32(int32_t& out) {
        if (_in.Peek() != Kind::Number) {
            _in.SkipValue();
            return "expected an integer";
        }
        const JsonNumber number = _in.ReadNumber();
        switch (number.kind) {
            case JsonNumber::Kind::Unsigned:
                if (number.unsignedValue <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
                    out = static_cast<int32_t>(number.unsignedValue);
                    return nullptr;
                }
                break;
            case JsonNumber::Kind::Integer:
                // Integer is given only to numbers with a minus sign, so one bound is enough here,
                // as it is for Unsigned above.
                if (number.integerValue >= std::numeric_limits<int32_t>::min()) {
                    out = static_cast<int32_t>(number.integerValue);
                    return nullptr;
                }
                break;
            case JsonNumber::Kind::Float:
                // Also reached by `5.0` and `1e3`, whole as they are, and by integers beyond 64
                // bits.
                return "expected an integer";
        }
        return "out of range for a signed 32-bit integer";
    }
    const char* UInt64(uint64_t& out) {
        if (_in.Peek() != Kind::Number) {
            _in.SkipValue();
            return "expected an unsigned integer";
        }
        const JsonNumber number = _in.ReadNumber();
        // The kind goes by the minus sign, so `-0` is refused here too.
        if (number.kind == JsonNumber::Kind::Integer) return "negative value for an unsigned 64-bit integer";
        if (number.kind != JsonNumber::Kind::Unsigned) return "expected an unsigned integer";
        out = number.unsignedValue;
        return nullptr;
    }
    const char* Float(float& out) {
        if (_in.Peek() != Kind::Number) {
            _in.SkipValue();
            return "expected a number";
        }
        // Converting a double beyond the float range is undefined, so such a number is damage.
        const double number = _in.ReadNumber().AsDouble();
        // Whole numbers come this way too, through AsDouble. The largest float, about 3.4e38,
        // still passes; `1e39` does not.
        if (std::fabs(number) > std::numeric_limits<float>::max()) return "out of range for a float";
        out = static_cast<float>(number);
        return nullptr;
    }

    void Amount(LInt& out) {
        // The parts are gathered in locals that start from LInt's defaults, and the amount is
        // built once from both, whichever came first. A missing part thus keeps its default.
        uint64_t value = LInt()._value;
        int32_t level = LInt()._level;
        Record(SOFT_AMOUNT, [&](std::string_view field) {
            if (field == "_value"sv) {
                Put(SOFT_VALUE, UInt64(value));
            } else if (field == "_level"sv) {
                Put(SOFT_LEVEL, Int32(level));
            } else {
                return false;
            }
            return true;
        });
        out = LInt(value, level);
    }

    // A list of numbers, each read by `item` (Int32, UInt64); the first bad item is the list's problem.
    template <class T>
    void NumberList(Member list, std::vector<T>& out, const char* (Reader::*item)(T&)) {
        _tree._problems[list] = Problem();
        if (_in.Peek() != Kind::Array) {
            _in.SkipValue();
            Put(list, "expected an array");
            return;
        }
        out.clear();
        _in.EnterArray();
        bool first = true;
        while (_in.NextItem(first)) {
            // Asked before the next item is read: 4096 entries are taken, and the 4097th throws
            // without being read.
            if (out.size() == SaveLimits::MAX_LIST_ENTRIES) TooLong(list);
            T value = 0;
            // `true` marks a problem of some item without saying which, and Take writes it as
            // `[]`: `member _purchaseLedger._creditedTransactions[]: expected an unsigned
            // integer`.
            if (const char* what = (this->*item)(value)) PutFirst(list, Problem{what, true});
            // A bad item goes in as 0, so the size still counts the items read and the cap holds.
            out.push_back(value);
        }
    }
    void IntList(Member list, std::vector<int32_t>& out) { NumberList(list, out, &Reader::Int32); }
    void UInt64List(Member list, std::vector<uint64_t>& out) { NumberList(list, out, &Reader::UInt64); }

    void Elements(std::vector<MergeElementRuntimeSaveData>& out) {
        _tree._problems[ELEMENTS] = Problem();
        if (_in.Peek() != Kind::Array) {
            _in.SkipValue();
            Put(ELEMENTS, "expected an array");
            return;
        }
        out.clear();
        _in.EnterArray();
        bool first = true;
        while (_in.NextItem(first)) {
            if (out.size() == SaveLimits::MAX_LIST_ENTRIES) TooLong(ELEMENTS);
            const std::size_t index = out.size();
            // Added before its value is looked at, so a bad element takes up its index too. `e`
            // stays valid because `out` does not grow again until the next turn.
            MergeElementRuntimeSaveData& e = out.emplace_back();
            if (_in.Peek() != Kind::Object) {
                _in.SkipValue();
                PutFirst(ELEMENTS, Problem{"expected an object", false, index});
                continue;
            }
            // One slot for each field of this element: a repeated field overwrites its slot, so
            // its last value counts, problem or not.
            const char* problems[std::size(ELEMENT_FIELDS)] = {};
            _in.EnterObject();
            bool firstField = true;
            std::string_view name;
            while (_in.NextMember(firstField, name)) {
                if (name == "_type"sv) {
                    problems[0] = Int32(e._type);
                } else if (name == "_id"sv) {
                    problems[1] = UInt64(e._id);
                } else if (name == "_descriptorLevel"sv) {
                    problems[2] = Int32(e._descriptorLevel);
                } else if (name == "_currentState"sv) {
                    problems[3] = Int32(e._currentState);
                } else {
                    _in.SkipValue();
                }
            }
            for (std::size_t f = 0; f < std::size(ELEMENT_FIELDS); ++f) {
                if (problems[f] != nullptr) {
                    // Goes by ELEMENT_FIELDS and not by the text: if the third element is
                    // `{"_id":"x","_type":"y"}`, the problem kept is index 2, `_type`. PutFirst
                    // then lets the first bad element win.
                    PutFirst(ELEMENTS, Problem{problems[f], false, index, ELEMENT_FIELDS[f]});
                    break;
                }
            }
        }
    }

    PendingTree& _tree;
    SaveJsonReader& _in;
    const GameUserSaveData _newUser;  // what a record absent from the text keeps
};

// Throws only for broken JSON and passed limits; members of the wrong kind wait for Take. `in` is
// left right behind the value, so the tree may also stand inside a larger text whose reader goes
// on from there.
void PendingTree::Read(SaveJsonReader& in) { Reader(*this, in).Root(); }

// Ends the reading: any problem left means no tree. The loop follows the enum and not the text, so
// a record that is no object is reported before the fields of later records. The data is moved
// out, so call it once.
AllGameSaveData PendingTree::Take() {
    for (std::size_t m = 0; m < MEMBER_END; ++m) {
        const Problem& problem = _problems[m];
        if (problem.what == nullptr) continue;
        // Appended piece by piece: GCC's -O3 takes "text" + std::string for an overlapping copy.
        std::string message = "member ";
        message += *MEMBERS[m].path != '\0' ? MEMBERS[m].path : "(root)";
        if (problem.anyItem) message += "[]";
        if (problem.index != Problem::NO_INDEX) {
            message += '[';
            message += std::to_string(problem.index);
            message += ']';
            if (problem.field != nullptr) {
                message += '.';
                message += problem.field;
            }
        }
        message += ": ";
        message += problem.what;
        throw SaveDataDecodeError(DecodeStep::Json, message);
    }
    return std::move(_data);
}

AllGameSaveData FromJsonText(std::string_view text, std::string_view what) {
    SaveJsonReader in(text, what);
    PendingTree tree;
    tree.Read(in);
    // Finish comes before Take, so a text with something after the tree is reported as bad JSON
    // even if a member is of the wrong kind as well.
    in.Finish();
    return tree.Take();
}

// Goes by way of text so that a parsed value passes the same checks as a file. nlohmann-json
// writes NaN and infinity as null, so such a value is refused where a number is expected.
AllGameSaveData FromJson(const Json& json) {
    return FromJsonText(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace bramblewick::SaveTreeJson

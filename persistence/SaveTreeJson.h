#pragma once
// The JSON form of a save tree: every record an object whose members are its saved fields, named
// and ordered as the fields; a large number is an object with `_value` and `_level`.
#include <array>
#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/SaveData.h"
#include "persistence/SaveJsonReader.h"

namespace bramblewick {

namespace SaveTreeJson {

nlohmann::ordered_json ToJson(const AllGameSaveData& data);

// Reads a tree from its JSON text, straight into the records: no JSON tree is built, and a list
// longer than SaveLimits::MAX_LIST_ENTRIES is refused as soon as it gets there. Members that are
// absent keep the defaults of a new tree; unknown members are ignored; of two members of one name
// the last counts. A text that is not JSON is a SaveDataDecodeError (step Json) saying "<what> is
// not valid JSON (...)"; a member of the wrong kind is one naming its path.
AllGameSaveData FromJsonText(std::string_view text, std::string_view what = "the tree");
// The same for a tree already parsed: its text is read.
AllGameSaveData FromJson(const nlohmann::ordered_json& json);

// A float as the JSON number of its 7-significant-digit text, so 0.3333333f is written
// 0.3333333 and not 0.3333333432674408.
double FloatToJsonNumber(float value);

// A tree read from inside a larger text (the object of a debug package). A member of the wrong kind
// is reported only by Take, once the whole text has been read: a text that is not JSON is refused
// as such whatever its members hold, and a later member of the same name may still replace it.
class PendingTree {
public:
    // Reads the value at the reader's position as the tree.
    void Read(SaveJsonReader& in);
    // Throws the first member of the wrong kind, in the order of the records and their fields.
    AllGameSaveData Take();

    // The records and fields a tree reads, one problem at most each.
    static constexpr std::size_t MEMBER_COUNT = 36;

    struct Problem {
        const char* what = nullptr;      // none: no problem
        bool anyItem = false;            // an item of the list: "[]"
        std::size_t index = NO_INDEX;    // item `index` of the list: "[3]"
        const char* field = nullptr;     // a field of that item: "[3]._id"
        static constexpr std::size_t NO_INDEX = static_cast<std::size_t>(-1);
    };

private:
    class Reader;

    AllGameSaveData _data;
    std::array<Problem, MEMBER_COUNT> _problems{};
};

}  // namespace SaveTreeJson

}  // namespace bramblewick

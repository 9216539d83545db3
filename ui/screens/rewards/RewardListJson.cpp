/*
 * Turns a reward list into JSON text and back, so that it can travel as a string. Both directions
 * spell out the same member names, and a name changed on one side must change on the other. When
 * reading, the helpers leave their target untouched for a missing or null member and throw for a
 * wrong type or range. FromJson catches whatever is thrown and answers with an empty list.
 */
#include "ui/screens/rewards/RewardListJson.h"

#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <nlohmann/json.hpp>

namespace bramblewick::reward_list_json {

namespace {

using Json = nlohmann::ordered_json;

void ReadText(const Json& object, const char* member, std::string& target) {
    const auto it = object.find(member);
    // A value that is not a string makes get throw, which FromJson handles like its own errors.
    if (it != object.end() && !it->is_null()) target = it->get<std::string>();
}

void ReadUInt64(const Json& object, const char* member, uint64_t& target) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    // Refuses -1 and 1.5, and also 18446744073709551616, which the parser can hold only as a
    // floating-point number.
    if (!it->is_number_unsigned()) throw std::out_of_range(std::string(member) + " is not an unsigned integer");
    target = it->get<uint64_t>();
}

bool FitsInt32(const Json& value) {
    // Unsigned values come first because is_number_integer is true for them too. Read as int64_t,
    // 18446744073709551615 would turn into -1 and pass. Here 2147483647 fits and 2147483648 does
    // not.
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        return v >= INT32_MIN && v <= INT32_MAX;
    }
    return false;
}

void ReadInt32(const Json& object, const char* member, int32_t& target) {
    const auto it = object.find(member);
    if (it == object.end() || it->is_null()) return;
    if (!FitsInt32(*it)) throw std::out_of_range(std::string(member) + " is not a 32-bit integer");
    target = static_cast<int32_t>(it->get<int64_t>());
}

}  // namespace

std::string ToJson(const RewardList& rewardList) {
    // Created as an array, so that a list without rewards is written as [] and not as null.
    Json rewards = Json::array();
    for (const Reward& reward : rewardList._rewards) {
        Json points;
        points["_value"] = reward._points._value;
        points["_level"] = reward._points._level;
        Json entry;
        // The type travels as its number, so renumbering the enumerators changes the meaning of
        // texts already written.
        entry["_rewardType"] = static_cast<int32_t>(reward._rewardType);
        entry["_points"] = std::move(points);
        entry["_skillPoints"] = reward._skillPoints;
        entry["_HC"] = reward._HC;
        entry["_elementOfLevel"] = reward._elementOfLevel;
        rewards.push_back(std::move(entry));
    }
    Json list;
    list["_rewardListType"] = rewardList._rewardListType;
    list["_rewards"] = std::move(rewards);
    return list.dump();
}

RewardList FromJson(std::string_view text) {
    RewardList rewardList;
    // An empty text is the ordinary "no rewards" case and leaves no line on stderr; the parser
    // would reject it.
    if (text.empty()) return rewardList;
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) throw std::invalid_argument("not an object");
        ReadText(json, "_rewardListType", rewardList._rewardListType);
        const auto rewards = json.find("_rewards");
        // The list type read above is kept even when there are no rewards.
        if (rewards == json.end() || rewards->is_null()) return rewardList;
        if (!rewards->is_array()) throw std::invalid_argument("_rewards is not a list");
        for (const Json& entry : *rewards) {
            if (!entry.is_object()) throw std::invalid_argument("a reward is not an object");
            Reward reward;
            // Begins with the record's own default, which therefore survives a missing member.
            int32_t type = static_cast<int32_t>(reward._rewardType);
            ReadInt32(entry, "_rewardType", type);
            reward._rewardType = static_cast<Reward::RewardType>(type);
            const auto points = entry.find("_points");
            if (points != entry.end() && !points->is_null()) {
                if (!points->is_object()) throw std::invalid_argument("_points is not an object");
                // These zeros fill gaps inside a _points object that is present; if the whole
                // object is missing, the reward keeps its default points.
                uint64_t value = 0;
                int32_t level = 0;
                ReadUInt64(*points, "_value", value);
                ReadInt32(*points, "_level", level);
                reward._points = LInt(value, level);
            }
            ReadInt32(entry, "_skillPoints", reward._skillPoints);
            ReadInt32(entry, "_HC", reward._HC);
            ReadInt32(entry, "_elementOfLevel", reward._elementOfLevel);
            rewardList._rewards.push_back(reward);
        }
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: unreadable reward list (" << e.what() << ")" << std::endl;
        // A fresh list, because rewardList may already hold the entries read before the bad one.
        // One unreadable reward thus discards them all.
        return RewardList{};
    }
    return rewardList;
}

}  // namespace bramblewick::reward_list_json

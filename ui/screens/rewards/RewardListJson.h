#pragma once
// A reward list as the reward screens receive it in their data map ("rewardList"): members named
// after the record's fields, a points value as an object of its mantissa and exponent.
#include <string>
#include <string_view>

#include "core/RewardList.h"

namespace bramblewick::reward_list_json {

std::string ToJson(const RewardList& rewardList);
// Missing members keep their defaults. A text that is no reward list (malformed JSON, wrong
// shapes, numbers out of range) gives an empty list and a line on stderr: a screen then shows no
// rewards rather than stopping the frame.
RewardList FromJson(std::string_view text);

}  // namespace bramblewick::reward_list_json

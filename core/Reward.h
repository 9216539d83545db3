#pragma once
#include <cstdint>
#include <string>

#include "core/LInt.h"

namespace bramblewick {

// One reward: points, skill points, hard currency or a creature of a level. Only the field of its
// kind is used.
class Reward {
public:
    enum RewardType : int32_t { Points = 0, SkillPoints = 1, HC = 2, Element = 3, MAX = 4 };

    static Reward OfPoints(const LInt& points);
    static Reward OfSkillPoints(int32_t skillPoints);
    static Reward OfHC(int32_t hc);
    static Reward OfElement(int32_t level);

    std::string GetStringValue() const;

    RewardType _rewardType = Points;
    LInt _points;
    int32_t _skillPoints = 0;
    int32_t _HC = 0;
    int32_t _elementOfLevel = 0;
};

}  // namespace bramblewick

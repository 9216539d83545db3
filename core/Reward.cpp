/*
 * Builds rewards through one factory per kind, each setting the kind and its matching field
 * together, so that GetStringValue and other readers can pick the field from the kind.
 */
#include "core/Reward.h"

namespace bramblewick {

Reward Reward::OfPoints(const LInt& points) {
    Reward reward;
    reward._rewardType = Points;
    reward._points = points;
    return reward;
}

Reward Reward::OfSkillPoints(int32_t skillPoints) {
    Reward reward;
    reward._rewardType = SkillPoints;
    reward._skillPoints = skillPoints;
    return reward;
}

Reward Reward::OfHC(int32_t hc) {
    Reward reward;
    reward._rewardType = HC;
    reward._HC = hc;
    return reward;
}

Reward Reward::OfElement(int32_t level) {
    Reward reward;
    reward._rewardType = Element;
    reward._elementOfLevel = level;
    return reward;
}

// An element shows only its bare level number. A kind outside the four real ones, such as MAX,
// gives an empty text.
std::string Reward::GetStringValue() const {
    switch (_rewardType) {
        case Points: return _points.GetStringValue(false, true);
        case SkillPoints: return std::to_string(_skillPoints);
        case HC: return std::to_string(_HC);
        case Element: return std::to_string(_elementOfLevel);
        default: return std::string();
    }
}

}  // namespace bramblewick

#include "core/MergeElementDescriptor.h"

#include "core/ActiveBoosters.h"
#include "core/GameCore.h"
#include "base/Singleton.h"

namespace bramblewick {

namespace {
// A speed booster of 100 % or more would bring the shown cycle to zero or below and the per-second
// rate to a division by zero; the cycle never drops below this.
constexpr float MIN_PRODUCTION_TIME_MS = 1.0f;
}  // namespace

float MergeElementDescriptor::GetProductionScTimeMs(const ActiveBoosters& activeBoosters) const {
    const float speed = activeBoosters.GetBoosterValue(BoostersType::Speed);
    const float time = _productionScTimeMs + (_productionScTimeMs * speed) / -100.0f;
    if (_productionScTimeMs > 0.0f && time < MIN_PRODUCTION_TIME_MS) return MIN_PRODUCTION_TIME_MS;
    return time;
}

LInt MergeElementDescriptor::GetProductionSc(const ActiveBoosters& activeBoosters) const {
    const float productivity =
        WeakSingleton<GameCore>::Get()->GetSkillPointsController().GetSkillValue(SkillPerk::Productivity);
    const LInt perkBonus = (_productionSc * productivity) / 100.0f;
    const LInt boosterBonus = (_productionSc * activeBoosters.GetBoosterValue(BoostersType::Points)) / 100.0f;
    return (_productionSc + perkBonus) + boosterBonus;
}

LInt MergeElementDescriptor::GetProductionPerSecondRatio(const ActiveBoosters& activeBoosters) const {
    const float seconds = GetProductionScTimeMs(activeBoosters) / 1000.0f;
    return GetProductionSc(activeBoosters) / seconds;
}

}  // namespace bramblewick

/*
 * Takes the store discount off the stored price at each call, without changing the stored price.
 */
#include "core/ElementPurchase.h"

#include "core/GameCore.h"
#include "base/Singleton.h"

namespace bramblewick {

LInt ElementPurchase::GetCurrentCost() const {
    const float discount =
        WeakSingleton<GameCore>::Get()->GetSkillPointsController().GetSkillValue(SkillPerk::StoreDiscount);
    // A discount of 20 on 500 leaves 400.
    return _currentCost - ((_currentCost * discount) / 100.0f);
}

}  // namespace bramblewick

/*
 * Sells a chosen number of skill points for hard currency. The amount buttons change the count,
 * and RefreshCost then prices it from the player's level before RefreshVisuals writes both numbers
 * to the labels. Buying runs in two stages: the button opens a popup, and its accept callback
 * takes the currency, adds the points and saves. The count and the cost are shared by all these
 * steps, so a change to the count has to be followed by RefreshCost.
 */
#include "ui/screens/stores/UISkillPointsStore.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include "core/GameCore.h"
#include "data/DataMap.h"
#include "base/Singleton.h"

namespace bramblewick {

namespace {

// Gives null while no GameCore is alive, so callers can skip their work instead of touching a
// missing singleton.
GameCore* Core() { return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr; }

}  // namespace

void UISkillPointsStore::Start() {
    if (GameCore* core = Core()) {
        _skillPointsController = &core->GetSkillPointsController();
        _HCController = &core->GetHardCurrencyController();
    }
    RefreshCost();
    RefreshVisuals();
}

void UISkillPointsStore::Update() {
    if (_skillPointsController != nullptr && _currentSkillPointsText) {
        _currentSkillPointsText->SetText(std::to_string(_skillPointsController->GetAmount()));
    }
    if (_HCController != nullptr && _currentHCText) _currentHCText->SetText(std::to_string(_HCController->GetAmount()));
}

void UISkillPointsStore::RefreshVisuals() {
    if (_amount) _amount->SetText(std::to_string(_currentSkillPoints));
    if (_HCCost) _HCCost->SetText(std::to_string(_currentHCCost));
}

// Each point bought is priced at twice the cost of one level, starting at the player's own. At
// level 5 with 3 points the loop visits levels 5, 6 and 7; costs of 10, 12 and 15 would give 2 *
// 37 = 74. Without a core the previous cost stays.
void UISkillPointsStore::RefreshCost() {
    GameCore* core = Core();
    if (core == nullptr) return;
    const int32_t playerLevel = core->GetElementsController().GetPlayerLevel();
    const MergeElementDescriptors& descriptors = core->GetDescriptors();
    int64_t price = 0;
    // The counter is 64-bit because the level plus a very large amount can pass the int32_t range.
    for (int64_t i = playerLevel; i < static_cast<int64_t>(playerLevel) + _currentSkillPoints; ++i) {
        // Below level 1 the level-1 price applies, beyond the last level the last level's.
        const auto level = static_cast<int32_t>(std::clamp<int64_t>(i, 1, CoreConstants::MAX_LEVELS - 1));
        const MergeElementDescriptor* d = descriptors.GetDescriptorByLevel(MergeElementDescriptor::Element, level);
        if (d != nullptr) price += 2 * static_cast<int64_t>(d->_hardCurrecyCost);
    }
    // The sum is capped before narrowing, so a huge amount shows the largest int32_t rather than a
    // wrapped, possibly negative price.
    _currentHCCost = static_cast<int32_t>(std::min<int64_t>(price, std::numeric_limits<int32_t>::max()));
}

void UISkillPointsStore::OnIncreaseAmountClick() {
    if (_currentSkillPoints == std::numeric_limits<int32_t>::max()) return;
    ++_currentSkillPoints;
    RefreshCost();
    RefreshVisuals();
}

void UISkillPointsStore::OnDecreaseAmountClick() {
    if (_currentSkillPoints <= 1) return;
    --_currentSkillPoints;
    RefreshCost();
    RefreshVisuals();
}

void UISkillPointsStore::OnPurchaseButtonClick() {
    if (_purchasePopup.IsOpen() || _HCController == nullptr) return;
    if (_HCController->GetAmount() >= _currentHCCost) {
        auto map = std::make_shared<DataMap>();
        map->Set("DynamicDescriptionPrefab", CONFIRM_CONTENT_PATH);
        map->Set("HC", _currentHCCost);
        map->Set("SP", _currentSkillPoints);
        // The callbacks hold a Ref and resolve it when called, so an answer that comes after the
        // store is gone does nothing.
        const Ref<UISkillPointsStore> self(this);
        map->SetCallback("OnAccept", [self] {
            if (UISkillPointsStore* store = self.Get()) store->OnPurchaseAccepted();
        });
        map->SetCallback("OnCancel", [self] {
            if (UISkillPointsStore* store = self.Get()) store->OnPurchaseCancelled();
        });
        _purchasePopup.Open(currency_store::CONFIRM_PREFAB_PATH, std::move(map));
    } else {
        _purchasePopup.Open(currency_store::IAP_SHOP_PREFAB_PATH, nullptr);
    }
}

void UISkillPointsStore::OnPurchaseAccepted() {
    GameCore* core = Core();
    if (core == nullptr || _HCController == nullptr || _skillPointsController == nullptr) return;
    // The spending comes first and can fail; then no sound plays, no points are added and nothing
    // is saved.
    if (!currency_store::SpendHardCurrency(*_HCController, _currentHCCost)) return;
    currency_store::PlayPurchaseSound();
    _skillPointsController->AddAmount(_currentSkillPoints);
    currency_store::AllowUpload();
    core->Save();
    RefreshVisuals();
}

}  // namespace bramblewick

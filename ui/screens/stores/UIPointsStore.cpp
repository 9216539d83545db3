/*
 * Sells points for _purchaseHCAmount hard currency. RefreshVisuals draws an offer into
 * _currentReward, and that one value is shown, passed to the confirmation and finally paid out.
 * Accepting takes the hard currency, adds the points, saves, and draws the next offer.
 */
#include "ui/screens/stores/UIPointsStore.h"

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include "core/GameCore.h"
#include "data/DataMap.h"
#include "base/Singleton.h"
#include "data/databases/DataBase.h"

namespace bramblewick {

namespace {

GameCore* Core() { return WeakSingleton<GameCore>::IsValid() ? WeakSingleton<GameCore>::Get() : nullptr; }

}  // namespace

void UIPointsStore::Start() {
    if (GameCore* core = Core()) {
        _SCController = &core->GetSoftCurrencyController();
        _HCCnntroller = &core->GetHardCurrencyController();
    }
    RefreshVisuals();
}

void UIPointsStore::Update() {
    if (_SCController != nullptr && _currentSCText)
        _currentSCText->SetText(_SCController->GetAmount().GetStringValue(false, false));
    if (_HCCnntroller != nullptr && _currentHCText) _currentHCText->SetText(std::to_string(_HCCnntroller->GetAmount()));
}

void UIPointsStore::RefreshVisuals() {
    // Each call draws a new random reward, so this runs at the start and after a sale but not in
    // Update; a redraw while the confirmation is open would pay out another amount than it shows.
    _currentReward = GetCurrentReward();
    if (_amount) _amount->SetText(_currentReward.GetStringValue(false, false));
    if (_price) _price->SetText(std::to_string(_purchaseHCAmount));
}

LInt UIPointsStore::GetCurrentReward() {
    GameCore* core = Core();
    if (core == nullptr) return LInt();
    Store& store = core->GetStore();
    const MergeElementDescriptor* d = store.GetFirstElementPurchasbleWithHC();
    // A cost of 0 would divide by zero below, so the offer is then an empty LInt.
    if (d == nullptr || d->_hardCurrecyCost <= 0) return LInt();
    // The element's cost per unit of hard currency: a cost of 1000 against 10 hard currency gives
    // 100.
    const LInt unit = store.GetMergeElementCost(d->_level) / static_cast<float>(d->_hardCurrecyCost);

    float percent = 80.0f;
    float variation = 1.0f;
    if (Singleton<DataBase>::IsValid()) {
        const LevelsDB& levels = Singleton<DataBase>::Get()->_levelsDB;
        percent = levels._storePointsRewardPercent;
        // The distribution needs its lower bound not to exceed its upper one, which a negative
        // variation would break.
        variation = std::fabs(levels._storePointsRewardPercentVariation);
    }
    // Both ends of the range can be drawn.
    std::uniform_real_distribution<float> draw(-variation,
                                               std::nextafter(variation, std::numeric_limits<float>::max()));
    const float v = draw(_random);
    // A percent of 80 and a draw of 0.5 give a factor of 0.805; with a variation of 1 the factor
    // lies between 0.79 and 0.81.
    const float factor = (v + percent) / 100.0f;
    return unit * factor;
}

void UIPointsStore::OnPurchaseButtonClick() {
    if (_purchasePopup.IsOpen() || _HCCnntroller == nullptr) return;
    if (_HCCnntroller->GetAmount() >= _purchaseHCAmount) {
        auto map = std::make_shared<DataMap>();
        map->Set("DynamicDescriptionPrefab", CONFIRM_CONTENT_PATH);
        map->Set("HC", _purchaseHCAmount);
        map->Set("SC", _currentReward);
        const Ref<UIPointsStore> self(this);
        map->SetCallback("OnAccept", [self] {
            if (UIPointsStore* store = self.Get()) store->OnPurchaseAccepted();
        });
        map->SetCallback("OnCancel", [self] {
            if (UIPointsStore* store = self.Get()) store->OnPurchaseCancelled();
        });
        _purchasePopup.Open(currency_store::CONFIRM_PREFAB_PATH, std::move(map));
    } else {
        _purchasePopup.Open(currency_store::IAP_SHOP_PREFAB_PATH, nullptr);
    }
}

void UIPointsStore::OnPurchaseAccepted() {
    GameCore* core = Core();
    if (core == nullptr || _HCCnntroller == nullptr || _SCController == nullptr) return;
    // The balance may have changed since the confirmation opened, so payment is checked here again
    // and comes first: if it fails, no points are added and nothing is saved.
    if (!currency_store::SpendHardCurrency(*_HCCnntroller, _purchaseHCAmount)) return;
    currency_store::PlayPurchaseSound();
    _SCController->AddAmount(_currentReward);
    // Precedes Save, since it affects the save that follows.
    currency_store::AllowUpload();
    core->Save();
    RefreshVisuals();
}

}  // namespace bramblewick

#include "core/Store.h"

#include <algorithm>

#include "core/GameCore.h"
#include "core/MergeElementsController.h"
#include "shell/base/Singleton.h"

namespace bramblewick {

void Store::Init() { _storeProperties = WeakSingleton<GameCore>::Get()->GetData()._storeProperties; }

void Store::InitPurchaseCosts() {
    for (const MergeElementDescriptor& descriptor : WeakSingleton<GameCore>::Get()->GetDescriptors().GetDescriptors()) {
        if (descriptor._type != MergeElementDescriptor::Element) continue;
        if (_mergeElementPurchases.count(descriptor._level) != 0) continue;
        ElementPurchase purchase;
        purchase._currentCost = descriptor._initCost;
        _mergeElementPurchases.emplace(descriptor._level, purchase);
    }
}

LInt Store::GetMergeElementCost(int32_t level) { return _mergeElementPurchases[level].GetCurrentCost(); }

LInt Store::RaisedPrice(const LInt& cost, float factor) { return LIntPercentRise(factor).Apply(cost); }

void Store::RaisePrice(ElementPurchase& purchase) const {
    const float factor = WeakSingleton<GameCore>::Get()->GetData()._generalProperties._purchaseCostIncreaseFactor;
    purchase._currentCost = RaisedPrice(purchase._currentCost, factor);
}

void Store::MakePurchase(int32_t level) {
    auto it = _mergeElementPurchases.find(level);
    if (it == _mergeElementPurchases.end()) return;
    RaisePrice(it->second);
    if (it->second._amountPurchased < INT32_MAX) ++it->second._amountPurchased;
}

void Store::ReplayPurchases(ElementPurchase& purchase, int32_t count) const {
    // The factor is read once for the whole replay: a late save replays hundreds of purchases.
    const float factor = WeakSingleton<GameCore>::Get()->GetData()._generalProperties._purchaseCostIncreaseFactor;
    const LIntPercentRise rise(factor);
    LInt cost = purchase._currentCost;
    for (int32_t i = 0; i < count; ++i) {
        const LInt raised = rise.Apply(cost);
        if (raised == cost) break;
        cost = raised;
    }
    purchase._currentCost = cost;
    const int64_t total = static_cast<int64_t>(purchase._amountPurchased) + count;
    purchase._amountPurchased = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void Store::SetMergeCost(int32_t level, int32_t amountPurchased) {
    auto it = _mergeElementPurchases.find(level);
    if (it == _mergeElementPurchases.end() || amountPurchased <= 0) return;
    ReplayPurchases(it->second, amountPurchased);
}

bool Store::IsElementBlocked(const MergeElementDescriptor& descriptor) const {
    const int32_t playerLevel = _gameElementsController->GetPlayerLevel();
    if (playerLevel >= CoreConstants::MAX_LEVELS - 1) return false;
    const int32_t locked = _storeProperties._maxLockedElements;
    return descriptor._level >= locked + _storeProperties._minLevelPurchasableWithHC &&
           descriptor._level > playerLevel - locked;
}

bool Store::IsElementPurchasableWithHC(const MergeElementDescriptor& descriptor) const {
    const int32_t playerLevel = _gameElementsController->GetPlayerLevel();
    return descriptor._level >= _storeProperties._minLevelPurchasableWithHC && !IsElementBlocked(descriptor) &&
           descriptor._level > playerLevel - _storeProperties._maxLockedElements - _storeProperties._maxPurchasableWithHC;
}

bool Store::IsElementPurchasableWithSC(const MergeElementDescriptor& descriptor) const {
    return !IsElementBlocked(descriptor) && !IsElementPurchasableWithHC(descriptor);
}

const MergeElementDescriptor* Store::GetFirstElementPurchasbleWithHC() const {
    for (const MergeElementDescriptor& descriptor : WeakSingleton<GameCore>::Get()->GetDescriptors().GetDescriptors()) {
        if (descriptor._type == MergeElementDescriptor::Element && IsElementPurchasableWithHC(descriptor)) return &descriptor;
    }
    return nullptr;
}

const MergeElementDescriptor* Store::GetCheapestPurchasableElement() {
    const MergeElementDescriptor* best = nullptr;
    LInt lowest = LInt::MAX();
    for (const MergeElementDescriptor& descriptor : WeakSingleton<GameCore>::Get()->GetDescriptors().GetDescriptors()) {
        if (descriptor._type != MergeElementDescriptor::Element || !IsElementPurchasableWithSC(descriptor)) continue;
        const LInt cost = GetMergeElementCost(descriptor._level);
        if (!(cost < lowest)) break;
        lowest = cost;
        best = &descriptor;
    }
    return best;
}

StoreSaveData Store::GetSaveData() const {
    StoreSaveData record;
    record._amountPurchases.reserve(CoreConstants::MAX_LEVELS);
    for (int32_t level = 0; level < CoreConstants::MAX_LEVELS; ++level) {
        auto it = _mergeElementPurchases.find(level);
        record._amountPurchases.push_back(it != _mergeElementPurchases.end() ? it->second._amountPurchased : 0);
    }
    return record;
}

void Store::LoadFromSaveData(const StoreSaveData& record) {
    // Prices are never saved: they are replayed from the counts.
    _mergeElementPurchases.clear();
    InitPurchaseCosts();
    const size_t levels = std::min(record._amountPurchases.size(), static_cast<size_t>(CoreConstants::MAX_LEVELS));
    for (size_t level = 0; level < levels; ++level) {
        // A negative count can only come from a damaged save.
        SetMergeCost(static_cast<int32_t>(level), std::max(record._amountPurchases[level], 0));
    }
}

}  // namespace bramblewick

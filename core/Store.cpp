/*
 * Keeps a price and a purchase count for each element level, and decides which levels are blocked,
 * sold for hard currency or sold for points. Each purchase raises the price by a factor from the
 * game data. Only the counts are saved, so a load returns to the initial costs and replays the
 * rises. Init must run before the selling rules are asked, as they read the properties it copies,
 * and InitPurchaseCosts before a purchase, since a level without an entry is ignored.
 */
#include "core/Store.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/GameCore.h"
#include "core/MergeElementsController.h"
#include "base/Singleton.h"

namespace bramblewick {

void Store::Init() { _storeProperties = WeakSingleton<GameCore>::Get()->GetData()._storeProperties; }

void Store::InitPurchaseCosts() {
    for (const MergeElementDescriptor& descriptor : WeakSingleton<GameCore>::Get()->GetDescriptors().GetDescriptors()) {
        if (descriptor._type != MergeElementDescriptor::Element) continue;
        // A level already present keeps its price and count, so a repeated call only adds missing
        // levels.
        if (_mergeElementPurchases.count(descriptor._level) != 0) continue;
        ElementPurchase purchase;
        purchase._currentCost = descriptor._initCost;
        _mergeElementPurchases.emplace(descriptor._level, purchase);
    }
}

// Indexing a level without an entry inserts a default one, so this cannot be const. ResetPurchases
// removes such extra entries.
LInt Store::GetMergeElementCost(int32_t level) { return _mergeElementPurchases[level].GetCurrentCost(); }

LInt Store::RaisedPrice(const LInt& cost, float factor) { return LIntPercentRise(factor).Apply(cost); }

void Store::RaisePrice(ElementPurchase& purchase) const {
    purchase._currentCost = RaisedPrice(purchase._currentCost, PriceRisePercent());
}

void Store::MakePurchase(int32_t level) {
    auto it = _mergeElementPurchases.find(level);
    if (it == _mergeElementPurchases.end()) return;
    RaisePrice(it->second);
    // The count stops at INT32_MAX, as signed overflow is undefined.
    if (it->second._amountPurchased < INT32_MAX) ++it->second._amountPurchased;
}

float Store::PriceRisePercent() {
    return WeakSingleton<GameCore>::Get()->GetData()._generalProperties._purchaseCostIncreaseFactor;
}

void Store::CountPurchases(ElementPurchase& purchase, int32_t count) {
    // Only the upper end needs a limit, because both callers pass counts above zero.
    const int64_t total = static_cast<int64_t>(purchase._amountPurchased) + count;
    purchase._amountPurchased = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

void Store::ReplayPurchases(ElementPurchase& purchase, int32_t count) const {
    LIntPercentRise(PriceRisePercent()).ApplyRepeatedly(&purchase._currentCost, &count, 1);
    CountPurchases(purchase, count);
}

// Adds to the present state: on a level with 2 purchases, an amount of 3 raises the price three
// more times and makes the count 5.
void Store::SetMergeCost(int32_t level, int32_t amountPurchased) {
    auto it = _mergeElementPurchases.find(level);
    if (it == _mergeElementPurchases.end() || amountPurchased <= 0) return;
    ReplayPurchases(it->second, amountPurchased);
}

bool Store::IsElementBlocked(const MergeElementDescriptor& descriptor) const {
    const int32_t playerLevel = _gameElementsController->GetPlayerLevel();
    // Saved levels run from 0 to MAX_LEVELS - 1, so for a player at the last one nothing is
    // blocked.
    if (playerLevel >= CoreConstants::MAX_LEVELS - 1) return false;
    const int32_t locked = _storeProperties._maxLockedElements;
    // With 4 locked elements and a hard currency minimum of 5, a player at level 15 has levels
    // from 12 up blocked. At level 6 the first condition decides, and blocking starts at 9.
    return descriptor._level >= locked + _storeProperties._minLevelPurchasableWithHC &&
           descriptor._level > playerLevel - locked;
}

bool Store::IsElementPurchasableWithHC(const MergeElementDescriptor& descriptor) const {
    const int32_t playerLevel = _gameElementsController->GetPlayerLevel();
    // With those numbers and at most 2 sold for hard currency, a player at level 15 gets levels 10
    // and 11 here, since 15 - 4 - 2 is 9. At level 6 the minimum decides, giving 5 to 8.
    return descriptor._level >= _storeProperties._minLevelPurchasableWithHC && !IsElementBlocked(descriptor) &&
           descriptor._level > playerLevel - _storeProperties._maxLockedElements - _storeProperties._maxPurchasableWithHC;
}

bool Store::IsElementPurchasableWithSC(const MergeElementDescriptor& descriptor) const {
    // What neither other rule claims, so each descriptor falls under exactly one of the three.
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
        // The walk ends at the first cost not below the lowest so far: with 50, 40, 60 it stops at
        // 60 and returns the element costing 40. On a tie the earlier one stays.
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
        // The position in the list is the level, so a level without an entry still writes a 0 to
        // keep later ones in place.
        record._amountPurchases.push_back(it != _mergeElementPurchases.end() ? it->second._amountPurchased : 0);
    }
    return record;
}

void Store::ResetPurchases() {
    // What clear() and InitPurchaseCosts() give. When the map holds the levels sold already (as it
    // does from the core's start on), its entries are reset where they are: a load allocates nothing.
    const std::vector<MergeElementDescriptor>& descriptors =
        WeakSingleton<GameCore>::Get()->GetDescriptors().GetDescriptors();
    // Map and descriptors are walked in step, which works only while the element descriptors rise
    // in level without repeats. A mismatch leads to the full rebuild, which also discards entries
    // already reset.
    auto entry = _mergeElementPurchases.begin();
    bool same = true;
    for (const MergeElementDescriptor& descriptor : descriptors) {
        if (descriptor._type != MergeElementDescriptor::Element) continue;
        if (entry == _mergeElementPurchases.end() || entry->first != descriptor._level) {
            same = false;
            break;
        }
        entry->second = ElementPurchase();
        entry->second._currentCost = descriptor._initCost;
        ++entry;
    }
    // Entries left over are levels with no element descriptor, so the map is rebuilt then too.
    if (same && entry == _mergeElementPurchases.end()) return;
    _mergeElementPurchases.clear();
    InitPurchaseCosts();
}

void Store::LoadFromSaveData(const StoreSaveData& record) {
    // Prices are never saved: they are replayed from the counts.
    ResetPurchases();
    // Every level's purchases replayed in one go: a late save replays hundreds, and the levels' prices
    // rise side by side (what SetMergeCost does for each level, faster).
    constexpr size_t LEVELS = static_cast<size_t>(CoreConstants::MAX_LEVELS);
    // A record longer than the level count is cut here, which keeps the fixed arrays below within
    // bounds.
    const size_t levels = std::min(record._amountPurchases.size(), LEVELS);
    std::array<ElementPurchase*, LEVELS> replayed{};
    std::array<LInt, LEVELS> prices{};
    std::array<int32_t, LEVELS> counts{};
    size_t n = 0;
    // The map is in level order: one walk finds every level's entry.
    auto it = _mergeElementPurchases.lower_bound(0);
    for (size_t level = 0; level < levels; ++level) {
        const auto key = static_cast<int32_t>(level);
        while (it != _mergeElementPurchases.end() && it->first < key) ++it;
        if (it == _mergeElementPurchases.end()) break;
        // A negative count can only come from a damaged save.
        const int32_t count = record._amountPurchases[level];
        if (count <= 0 || it->first != key) continue;
        // Levels with purchases are packed together: counts of 0, 3, 0, 2 fill two slots, for
        // levels 1 and 3. The pointer remembers which entry each slot belongs to, and the map must
        // not lose entries before the results are written back.
        replayed[n] = &it->second;
        prices[n] = it->second._currentCost;
        counts[n] = count;
        ++n;
    }
    LIntPercentRise(PriceRisePercent()).ApplyRepeatedly(prices.data(), counts.data(), n);
    for (size_t i = 0; i < n; ++i) {
        replayed[i]->_currentCost = prices[i];
        // The reset left each count at 0, so this restores the saved number.
        CountPurchases(*replayed[i], counts[i]);
    }
}

}  // namespace bramblewick

#pragma once
#include <cstdint>
#include <map>

#include "core/Data.h"
#include "core/ElementPurchase.h"
#include "core/MergeElementDescriptor.h"
#include "core/SaveData.h"

namespace bramblewick {

class MergeElementsController;

// Which creature levels are sold, for which currency, and at what price. Every level has its own
// price that rises with each purchase.
class Store {
public:
    explicit Store(MergeElementsController& gameElementsController) : _gameElementsController(&gameElementsController) {}

    void Init();
    void InitPurchaseCosts();

    // Discounted price of one element; a level without an entry gets one priced at zero.
    LInt GetMergeElementCost(int32_t level);
    void MakePurchase(int32_t level);
    void SetMergeCost(int32_t level, int32_t amountPurchased);

    bool IsElementBlocked(const MergeElementDescriptor& descriptor) const;
    bool IsElementPurchasableWithHC(const MergeElementDescriptor& descriptor) const;
    bool IsElementPurchasableWithSC(const MergeElementDescriptor& descriptor) const;
    const MergeElementDescriptor* GetFirstElementPurchasbleWithHC() const;
    // The first local minimum of the prices in level order among the levels sold for points.
    const MergeElementDescriptor* GetCheapestPurchasableElement();

    StoreSaveData GetSaveData() const;
    void LoadFromSaveData(const StoreSaveData& record);

    std::map<int32_t, ElementPurchase> _mergeElementPurchases;
    MergeElementsController* _gameElementsController;
    StoreProperties _storeProperties;

private:
    // Every level sold at its first price, nothing bought.
    void ResetPurchases();
    // Raises the price `count` times; stops early once the price no longer moves (it has reached
    // MAX, or is too small for the rise to show), so a huge count from a damaged save cannot hang.
    void ReplayPurchases(ElementPurchase& purchase, int32_t count) const;
    static float PriceRisePercent();
    // Adds `count` purchases to the count, which stops at INT32_MAX.
    static void CountPurchases(ElementPurchase& purchase, int32_t count);
    void RaisePrice(ElementPurchase& purchase) const;
    // The price after one more purchase: the price rises by `factor` percent.
    static LInt RaisedPrice(const LInt& cost, float factor);
};

}  // namespace bramblewick

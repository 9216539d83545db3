/*
 * Supplies what the save records cannot get from plain defaults: a start time from the clock, a
 * descriptor looked up from the saved type and level, and a bounded list of credited purchases
 * without duplicates.
 */
#include "core/SaveData.h"

#include <algorithm>

#include "core/MergeElementDescriptors.h"
#include "base/GameTime.h"

namespace bramblewick {

GameUserSaveData::GameUserSaveData() : _gameOriginTimeStamp(GameTime::GetTimestampMiliseconds()) {}

void MergeElementRuntimeSaveData::LoadDescriptor(const MergeElementDescriptors& descriptorsDB) {
    _mergeElementDescriptor =
        descriptorsDB.GetDescriptorByLevel(static_cast<MergeElementDescriptor::Type>(_type), _descriptorLevel);
}

bool PurchaseLedgerSaveData::Contains(uint64_t transaction) const {
    return std::find(_creditedTransactions.begin(), _creditedTransactions.end(), transaction) !=
           _creditedTransactions.end();
}

void PurchaseLedgerSaveData::Add(uint64_t transaction) {
    if (Contains(transaction)) return;
    _creditedTransactions.push_back(transaction);
    if (_creditedTransactions.size() > MAX_ENTRIES) {
        // New entries go to the back, so the front is oldest. With 101 entries, one is erased.
        _creditedTransactions.erase(_creditedTransactions.begin(),
                                    _creditedTransactions.end() - static_cast<std::ptrdiff_t>(MAX_ENTRIES));
    }
}

}  // namespace bramblewick

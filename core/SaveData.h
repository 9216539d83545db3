#pragma once
// The saved state of a player: one tree of plain records. The controllers make fresh records with
// GetSaveData and take them back with LoadFromSaveData; the persistence layer packs and encodes the
// tree. Defaults here are the defaults of a new record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/LInt.h"
#include "core/MergeElementDescriptor.h"

namespace bramblewick {

class MergeElementDescriptors;

struct GameSettingsSaveData {
    // Language given to new settings records: English until the device language is read at start-up.
    static inline int32_t LANGUAGE = 10;
    static void Init(int32_t deviceLanguageCode) { LANGUAGE = deviceLanguageCode; }

    bool _isSoundEnabled = true;
    bool _isMusicEnabled = true;
    int32_t _language = LANGUAGE;
};

struct GameUserSaveData {
    GameUserSaveData();
    uint64_t _gameOriginTimeStamp;
    uint64_t _gamePlayTime = 0;
};

struct NextElementIdSaveData {
    uint64_t _nextId = 0;
};

struct MergeElementRuntimeSaveData {
    int32_t _type = 0;
    uint64_t _id = 0;
    int32_t _descriptorLevel = -1;
    int32_t _currentState = -1;

    void LoadDescriptor(const MergeElementDescriptors& descriptorsDB);
    const MergeElementDescriptor* GetDescriptor() const { return _mergeElementDescriptor; }

private:
    const MergeElementDescriptor* _mergeElementDescriptor = nullptr;
};

struct MergeElementsControllerSaveData {
    int32_t _playerLevel = 0;
    std::vector<MergeElementRuntimeSaveData> _elements;
};

struct ArenaControllerSaveData {
    int32_t _currentCapacity = 0;
};

struct StoreSaveData {
    std::vector<int32_t> _amountPurchases;
};

struct SoftCurrencyControllerSaveData {
    LInt _currentAmount;
};

struct HardCurrencySaveData {
    int32_t _currentAmount = 0;
};

struct SkillPointsControllerSaveData {
    int32_t _currentAmount = 0;
    std::vector<int32_t> _unlockedSkillTreeNodes;
};

struct OfflineEarningsSaveData {
    uint64_t _lastSaveDataTimeStamp = 0;
};

struct MiscUISaveData {
    bool _hasPendingSkillPointCheckOut = false;
    float _storeScrollerXNormalizedPosition = 0.0f;
    bool _hasFinishedTutorial = false;
    bool _hasFinishedGame = false;
};

struct GameSpecificSaveData {
    NextElementIdSaveData _nextElementId;
    MergeElementsControllerSaveData _mergeElementsRuntime;
    ArenaControllerSaveData _arena;
    StoreSaveData _storeSaveData;
    SoftCurrencyControllerSaveData _sofCurrency;
    HardCurrencySaveData _hardCurrency;
    SkillPointsControllerSaveData _skilPoints;
    OfflineEarningsSaveData _offlineEarningsSaveData;
    // Shared from one game-specific record to the next, so screens holding it keep writing into
    // the record that is saved.
    std::shared_ptr<MiscUISaveData> _miscUISaveData = std::make_shared<MiscUISaveData>();
};

// The store purchases whose hard currency this save already holds. A store reports a purchase
// until the game has finished it, so after a restart, or when it answers twice, the same purchase
// comes again: found here, it is never paid a second time. Each purchase is kept as a digest of
// its transaction id; the oldest are dropped beyond MAX_ENTRIES, long after their store has
// stopped reporting them.
struct PurchaseLedgerSaveData {
    static constexpr std::size_t MAX_ENTRIES = 100;

    std::vector<uint64_t> _creditedTransactions;

    bool Contains(uint64_t transaction) const;
    void Add(uint64_t transaction);
};

struct AllGameSaveData {
    GameSettingsSaveData _gameSettings;
    GameUserSaveData _gameUserData;
    GameSpecificSaveData _gameSpecificData;
    // Beside the game-specific records, which are rebuilt from the controllers at every save: the
    // ledger is written where it is, in the same save as the currency it accounts for.
    PurchaseLedgerSaveData _purchaseLedger;
};

}  // namespace bramblewick

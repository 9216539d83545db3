#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/Data.h"
#include "core/LInt.h"
#include "core/RewardList.h"
#include "core/SaveData.h"

namespace bramblewick {

// Pays points for the time the player was away: a percentage, growing in tiers with the time
// away, of the current price of an element of the player's level. Owned by the application, not by
// the core; the screens, the tutorial state and the persistency system are reached through the
// seams set below, so the rules run without any of them.
class OfflineEarningsController {
public:
    using TutorialFinishedQuery = std::function<bool()>;
    // Stamp of the offline record of the save the persistency system currently holds.
    using SavedStampQuery = std::function<uint64_t()>;
    // Opens the offline earnings screen with the rewards and the alert with the hours away.
    using ShowScreens = std::function<void(const RewardList& rewardList, int hours)>;

    explicit OfflineEarningsController(std::vector<OffLineEarningDB> offlineEarningsDB = {});

    void SetOfflineEarningsDB(std::vector<OffLineEarningDB> offlineEarningsDB);
    void SetTutorialFinishedQuery(TutorialFinishedQuery query) { _isTutorialFinished = std::move(query); }
    void SetSavedStampQuery(SavedStampQuery query) { _savedStamp = std::move(query); }
    void SetShowScreens(ShowScreens show) { _showScreens = std::move(show); }

    // Stamped now: every save marks the moment the player was last seen.
    OfflineEarningsSaveData GetSaveData() const;
    void LoadFromSaveData(const OfflineEarningsSaveData& record);

    // A clock set back before the stamp counts as no time away.
    uint64_t GetTimeDifferenceSeconds() const;
    std::optional<OffLineEarningDB> GetOfflineEarning() const;
    bool HasOfflineEarning() const { return GetOfflineEarning().has_value(); }
    bool HasPendingOfflineEarning() const { return _pendingOfflineEarning.has_value(); }
    LInt ApplySkillBonus(const LInt& offlineEarnings) const;
    // The percentage added by each tier up to the given one; they sum to its percentage.
    std::vector<float> GetPercentageRewards(const OffLineEarningDB& offlineEarnings) const;

    // When the game regains focus: measures from the last save again.
    void RefreshStatus();
    // Pays the pending tier at once (immediate save) and then shows it; nothing when none is pending.
    void CheckOfflineEarnings();
    void OnAcceptOfflineEarnings();

    uint64_t _lastSaveDataTimeStamp;
    std::optional<OffLineEarningDB> _pendingOfflineEarning;

private:
    std::vector<OffLineEarningDB> _offlineEarningsDB;
    TutorialFinishedQuery _isTutorialFinished;
    SavedStampQuery _savedStamp;
    ShowScreens _showScreens;
};

}  // namespace bramblewick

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
// the core; the screens and the tutorial state are reached through the seams set below, so the
// rules run without any of them.
//
// The time away runs from the moment the player was last seen to the moment they come back. A save
// records that moment: the current time while the player is here, but the moment the player left
// while the game is in the background, so that the saves written on the way out and on the way
// back (focus lost, pause, resume) do not move it. An earning measured and not yet paid keeps it
// too, so that a game ended before the payment pays it at the next start, once.
class OfflineEarningsController {
public:
    using TutorialFinishedQuery = std::function<bool()>;
    // Opens the offline earnings screen with the rewards and the alert with the hours away.
    using ShowScreens = std::function<void(const RewardList& rewardList, int hours)>;

    explicit OfflineEarningsController(std::vector<OffLineEarningDB> offlineEarningsDB = {});

    void SetOfflineEarningsDB(std::vector<OffLineEarningDB> offlineEarningsDB);
    void SetTutorialFinishedQuery(TutorialFinishedQuery query) { _isTutorialFinished = std::move(query); }
    void SetShowScreens(ShowScreens show) { _showScreens = std::move(show); }

    // The moment the player was last seen: now, or the start of a time away not yet paid for.
    OfflineEarningsSaveData GetSaveData() const;
    // A stamp of 0 was never written by a save (a record left at its default): no time away.
    void LoadFromSaveData(const OfflineEarningsSaveData& record);

    // The game goes to the background (focus lost, paused): the first of these marks the moment the
    // time away begins; the ones after it do not move it.
    void OnLeave();
    // The game is back (resumed, focus regained): the time since the player left decides the
    // pending tier. Nothing when the player had not left.
    void OnReturn();
    bool IsAway() const { return _isAway; }

    // A clock set back before the stamp counts as no time away.
    uint64_t GetTimeDifferenceSeconds() const;
    std::optional<OffLineEarningDB> GetOfflineEarning() const;
    bool HasOfflineEarning() const { return GetOfflineEarning().has_value(); }
    bool HasPendingOfflineEarning() const { return _pendingOfflineEarning.has_value(); }
    LInt ApplySkillBonus(const LInt& offlineEarnings) const;
    // The percentage added by each tier up to the given one; they sum to its percentage.
    std::vector<float> GetPercentageRewards(const OffLineEarningDB& offlineEarnings) const;

    // When the game regains focus on the board: ends the time away (OnReturn), then pays.
    void RefreshStatus();
    // Pays the pending tier at once (immediate save) and then shows it; nothing when none is pending.
    void CheckOfflineEarnings();
    void OnAcceptOfflineEarnings();

    uint64_t _lastSaveDataTimeStamp;
    std::optional<OffLineEarningDB> _pendingOfflineEarning;
    // Between leaving and coming back.
    bool _isAway = false;

private:
    // Whether _lastSaveDataTimeStamp is the start of a time away that has not been paid for.
    bool HoldsTimeAway() const { return _isAway || _pendingOfflineEarning.has_value(); }

    std::vector<OffLineEarningDB> _offlineEarningsDB;
    TutorialFinishedQuery _isTutorialFinished;
    ShowScreens _showScreens;
};

}  // namespace bramblewick

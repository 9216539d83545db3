#include "core/OfflineEarningsController.h"
#include "base/MessageNames.h"

#include <cmath>

#include "core/GameCore.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "platform/math/FloatToInteger.h"

namespace bramblewick {

// Starting from the current time means no absence is counted before a save is loaded.
OfflineEarningsController::OfflineEarningsController(std::vector<OffLineEarningDB> offlineEarningsDB)
    : _lastSaveDataTimeStamp(GameTime::GetTimestampMiliseconds()), _offlineEarningsDB(std::move(offlineEarningsDB)) {}

void OfflineEarningsController::SetOfflineEarningsDB(std::vector<OffLineEarningDB> offlineEarningsDB) {
    _offlineEarningsDB = std::move(offlineEarningsDB);
}

OfflineEarningsSaveData OfflineEarningsController::GetSaveData() const {
    return OfflineEarningsSaveData{HoldsTimeAway() ? _lastSaveDataTimeStamp : GameTime::GetTimestampMiliseconds()};
}

void OfflineEarningsController::LoadFromSaveData(const OfflineEarningsSaveData& record) {
    // The loaded save's stamp is when that game was last seen (whether the player is in front of
    // this device is not part of a save, so a load while away leaves that as it is).
    _lastSaveDataTimeStamp =
        record._lastSaveDataTimeStamp != 0 ? record._lastSaveDataTimeStamp : GameTime::GetTimestampMiliseconds();
    _pendingOfflineEarning = GetOfflineEarning();
}

void OfflineEarningsController::OnLeave() {
    if (_isAway) return;
    _isAway = true;
    // An earlier time away still unpaid has not ended for the player: it goes on from its start.
    if (!_pendingOfflineEarning.has_value()) _lastSaveDataTimeStamp = GameTime::GetTimestampMiliseconds();
}

void OfflineEarningsController::OnReturn() {
    if (!_isAway) return;
    _isAway = false;
    // Measured from the moment the player left (or from an unpaid earlier time away), which the
    // saves of the way out and back have kept.
    if (std::optional<OffLineEarningDB> earned = GetOfflineEarning()) _pendingOfflineEarning = earned;
}

uint64_t OfflineEarningsController::GetTimeDifferenceSeconds() const {
    const uint64_t now = GameTime::GetTimestampMiliseconds();
    // The subtraction is unsigned and would wrap to a huge time without this check.
    if (now < _lastSaveDataTimeStamp) return 0;
    const float seconds = static_cast<float>(now - _lastSaveDataTimeStamp) / 1000.0f;
    // Rounds to the nearest second; by default halves go to the even one, so 2500 ms gives 2.
    return static_cast<uint64_t>(std::nearbyint(seconds));
}

std::optional<OffLineEarningDB> OfflineEarningsController::GetOfflineEarning() const {
    if (!_isTutorialFinished || !_isTutorialFinished()) return std::nullopt;
    const uint64_t seconds = GetTimeDifferenceSeconds();
    // Searching from the back finds the highest tier only if tiers are stored by rising time. With
    // tiers at 60 and 3600 seconds, 3600 away earns the first and 3601 the second.
    for (auto it = _offlineEarningsDB.rbegin(); it != _offlineEarningsDB.rend(); ++it) {
        // Strictly longer than the tier's time is needed; a negative tier time is always passed.
        if (it->_offlineSeconds < 0 || static_cast<uint64_t>(it->_offlineSeconds) < seconds) return *it;
    }
    return std::nullopt;
}

// The perk is a percentage on top: 200 with a perk of 10 becomes 220.
LInt OfflineEarningsController::ApplySkillBonus(const LInt& offlineEarnings) const {
    const float perk =
        WeakSingleton<GameCore>::Get()->GetSkillPointsController().GetSkillValue(SkillPerk::OfflineProductivity);
    return offlineEarnings + ((offlineEarnings * perk) / 100.0f);
}

// For tiers of 5, 12 and 20 percent, asking for the 12 percent tier gives 5 and 7.
std::vector<float> OfflineEarningsController::GetPercentageRewards(const OffLineEarningDB& offlineEarnings) const {
    std::vector<float> increments;
    float previous = 0.0f;
    for (const OffLineEarningDB& tier : _offlineEarningsDB) {
        increments.push_back(tier._percentageMaxLevelElementReward - previous);
        previous = tier._percentageMaxLevelElementReward;
        if (tier._offlineSeconds == offlineEarnings._offlineSeconds &&
            tier._percentageMaxLevelElementReward == offlineEarnings._percentageMaxLevelElementReward) {
            break;
        }
    }
    return increments;
}

void OfflineEarningsController::RefreshStatus() {
    OnReturn();
    CheckOfflineEarnings();
}

void OfflineEarningsController::CheckOfflineEarnings() {
    if (!_pendingOfflineEarning.has_value()) return;
    const OffLineEarningDB tier = *_pendingOfflineEarning;
    _pendingOfflineEarning.reset();

    GameCore& core = *WeakSingleton<GameCore>::Get();
    const uint64_t seconds = GetTimeDifferenceSeconds();
    // Paid from here on: the save the rewards make, and every later one, marks the player as seen
    // now, so the same time away is never paid twice.
    _lastSaveDataTimeStamp = GameTime::GetTimestampMiliseconds();
    const LInt base = core.GetStore().GetMergeElementCost(core.GetElementsController().GetPlayerLevel());
    const float percentage = tier._percentageMaxLevelElementReward;
    const LInt total = ApplySkillBonus((base * percentage) / 100.0f);

    RewardList rewardList;
    for (float increment : GetPercentageRewards(tier)) {
        rewardList._rewards.push_back(Reward::OfPoints((total * increment) / percentage));
    }
    core.GetRewardController().GiveRewards(rewardList);

    const int hours = SaturatingCast<int>(std::floor(static_cast<float>(seconds) / 3600.0f));
    if (_showScreens) _showScreens(rewardList, hours);
}

void OfflineEarningsController::OnAcceptOfflineEarnings() { Messenger::Broadcast(Messages::ON_ACCEPT_OFFLINE_EARNINGS); }

}  // namespace bramblewick

#pragma once
// Holds the features that live beside the gameplay core; today the offline earnings.
#include "core/OfflineEarningsController.h"

namespace bramblewick {

class FeaturesController {
public:
    FeaturesController() = default;

    OfflineEarningsController& GetOfflineEarningsController() { return _offlineEarningsController; }
    // The offline earnings are offered when the player enters the board.
    void Start() { _offlineEarningsController.CheckOfflineEarnings(); }
    void RefreshStatus() { _offlineEarningsController.RefreshStatus(); }

private:
    OfflineEarningsController _offlineEarningsController;
};

}  // namespace bramblewick

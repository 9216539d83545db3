#pragma once
// What one simulated run measured: the time each player level was first reached, a time series of
// the economy and the final state.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/LInt.h"
#include "core/MergeElementDescriptor.h"

namespace bramblewick {

struct SimSample {
    enum class Event : int32_t { None, LevelUp, OfflineEarnings };

    double _gameHours = 0.0;
    int32_t _playerLevel = -1;
    LInt _points;
    LInt _productionPerSecond;
    int32_t _hardCurrency = 0;
    int32_t _skillPoints = 0;
    Event _event = Event::None;
};

// A stretch of calendar time the player spent away from the game.
struct SimAwayPeriod {
    double _startHours = 0.0;
    double _endHours = 0.0;
};

// Counts of what the simulated player did, for judging the strategy and the tuning.
struct SimActivity {
    uint64_t _eggsBoughtWithSC = 0;
    uint64_t _eggsBoughtWithHC = 0;
    uint64_t _merges = 0;
    uint64_t _boostersApplied = 0;
    uint64_t _giftsOpened = 0;
    uint64_t _creaturesDropped = 0;
    uint64_t _perksBought = 0;
    uint64_t _offlinePayments = 0;
    uint64_t _hcSpentOnEggs = 0;
};

struct SimResult {
    static constexpr double NOT_REACHED = -1.0;

    uint64_t _seed = 0;
    double _awayHours = 0.0;
    double _gameHours = 0.0;
    int32_t _playerLevel = -1;
    LInt _points;
    int32_t _hardCurrency = 0;
    int32_t _skillPoints = 0;
    uint64_t _ticks = 0;
    double _wallSeconds = 0.0;
    // Game hours (calendar) at which each level was first reached.
    std::array<double, CoreConstants::MAX_LEVELS> _levelReachedHours{};
    // Perks owned when each level was first reached.
    std::array<int32_t, CoreConstants::MAX_LEVELS> _perksAtLevel{};
    std::vector<SimSample> _samples;
    std::vector<SimAwayPeriod> _awayPeriods;
    SimActivity _activity;
    int32_t _perksUnlocked = 0;
    int32_t _perksInTree = 0;
    int32_t _warehouseCapacity = 0;
    int32_t _arenaCapacity = 0;

    SimResult() { _levelReachedHours.fill(NOT_REACHED); }
};

}  // namespace bramblewick

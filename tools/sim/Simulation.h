#pragma once
// One simulated run: loads the databases, plays the headless core day after day with the steady
// player and pays the offline earnings for the hours away.
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"
#include "tools/sim/SimResult.h"

namespace bramblewick {

class Simulation {
public:
    // Where the calendar of every run starts (2024-01-01 00:00 UTC): runs never read the real clock.
    static constexpr double EPOCH_MS = 1704067200000.0;
    // The player looks at the board this often, in ms of game time.
    static constexpr double DECISION_INTERVAL_MS = 250.0;
    // The tutorial's welcome gift: the simulated player starts where the tutorial leaves a new one.
    static constexpr uint64_t TUTORIAL_POINTS = 200;

    explicit Simulation(SimOptions options) : _options(std::move(options)) {}

    // Throws DatabaseLoadError for unreadable data and std::invalid_argument for a bad --data folder.
    SimResult Run();
    // Problems of the loaded content (CheckGameContent), filled by Run.
    const std::vector<std::string>& GetContentProblems() const { return _contentProblems; }

private:
    SimOptions _options;
    std::vector<std::string> _contentProblems;
};

}  // namespace bramblewick

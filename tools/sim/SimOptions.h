#pragma once
// Command line of the balancing simulator.
#include <cstdint>
#include <string>
#include <vector>

namespace bramblewick {

struct SimOptions {
    double _hours = 24.0;       // calendar time to play, away periods included
    uint64_t _seed = 1;
    double _awayHours = 16.0;   // each day the player is away this long, after playing the rest
    double _ticksPerSecond = 60.0;
    std::string _csvPath;
    std::string _plotPath;
    std::string _markdownPath;
    std::string _dataDir;       // assets root holding Data/*.json; empty: the shipped assets
    bool _quiet = false;        // no per-level lines
    bool _help = false;
};

// Throws std::invalid_argument with a one-line reason on a bad command line.
SimOptions ParseSimOptions(const std::vector<std::string>& args);

const char* SimUsage();

}  // namespace bramblewick

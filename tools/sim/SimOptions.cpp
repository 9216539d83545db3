/*
 * Turns the simulator's argument list into a SimOptions, or throws std::invalid_argument at the
 * first argument it cannot accept. Arguments are read left to right: the help and quiet switches
 * stand alone, and any other flag takes the next argument as its value, which is parsed as a
 * number or kept as text. An option left out keeps the member initializer in SimOptions. The usage
 * text repeats those defaults and the ranges by hand, so they have to change together.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>

namespace bramblewick {

namespace {

// The whole value as a finite number (no trailing text, no "nan" or "inf").
double ParseNumber(const std::string& flag, const std::string& text, const char* range) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "1.5h" parses as 1.5 but stops before the end, and "1e999" sets ec. "nan" and "inf" parse
    // without an error, so only isfinite turns them away.
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) {
        throw std::invalid_argument(flag + " needs a number " + range + ", not '" + text + "'");
    }
    return value;
}

// Kept apart from ParseNumber because a double holds whole numbers exactly only up to 2^53. The
// unsigned parse rejects "-1" and anything above 2^64-1.
uint64_t ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument("--seed needs a whole number from 0 to " +
                                    std::to_string(std::numeric_limits<uint64_t>::max()) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

const char* SimUsage() {
    return "usage: bramblewick-sim --hours H [--seed N] [--away-hours A] [--csv FILE] [--plot FILE.svg]\n"
           "                       [--data DIR] [--markdown FILE.md] [--ticks-per-second T] [--quiet]\n"
           "  --hours H           calendar hours to simulate, above 0 (away time included)\n"
           "  --seed N            seed of the free-gift factory, 0 to 2^64-1 (default 1); equal seeds give\n"
           "                      equal runs\n"
           "  --away-hours A      hours away from the game each day, 0 up to 24, paid as offline earnings\n"
           "                      (default 16)\n"
           "  --csv FILE          write the economy over time as CSV\n"
           "  --plot FILE.svg     draw points and player level over time\n"
           "  --data DIR          read the databases from DIR/Data instead of the shipped assets\n"
           "  --markdown FILE     write the time to each level as a Markdown table\n"
           "  --ticks-per-second  game ticks per second of game time, 1 to 1000 (default 60; lower is faster\n"
           "                      and rougher)\n"
           "  --quiet             print only the final JSON line\n";
}

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    // _hours starts at 24, so its value cannot tell whether --hours was given.
    bool hasHours = false;
    std::set<std::string> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Returns before the --hours check, so help works alone; arguments after it are not looked
        // at.
        if (flag == "--help" || flag == "-h") {
            options._help = true;
            return options;
        }
        if (flag == "--quiet") {
            options._quiet = true;
            continue;
        }
        if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
        // A value may start with a dash, so "--away-hours -1" reaches the range check below.
        const std::string& value = args[++i];
        // Each option once: a second value would silently replace the first.
        if (!given.insert(flag).second) throw std::invalid_argument(flag + " is given more than once");
        if (flag == "--hours") {
            constexpr const char* RANGE = "of hours above 0";
            options._hours = ParseNumber(flag, value, RANGE);
            if (!(options._hours > 0.0)) throw std::invalid_argument(flag + " needs a number " + RANGE + ", not '" + value + "'");
            hasHours = true;
        } else if (flag == "--seed") {
            options._seed = ParseSeed(value);
        } else if (flag == "--away-hours") {
            constexpr const char* RANGE = "of hours from 0 up to (not including) 24";
            options._awayHours = ParseNumber(flag, value, RANGE);
            // Simulation::Run plays 24 minus this many hours a day: 23.5 leaves half an hour, 24
            // would leave none.
            if (options._awayHours < 0.0 || options._awayHours >= 24.0) {
                throw std::invalid_argument(flag + " needs a number " + RANGE + ", not '" + value + "'");
            }
        } else if (flag == "--ticks-per-second") {
            constexpr const char* RANGE = "from 1 to 1000";
            options._ticksPerSecond = ParseNumber(flag, value, RANGE);
            // Simulation::Run divides 1000 ms by this, so the limits give ticks of 1000 ms down to
            // 1 ms.
            if (options._ticksPerSecond < 1.0 || options._ticksPerSecond > 1000.0) {
                throw std::invalid_argument(flag + " needs a number " + RANGE + ", not '" + value + "'");
            }
        } else if (flag == "--csv") {
            options._csvPath = value;
        } else if (flag == "--plot") {
            options._plotPath = value;
        } else if (flag == "--markdown") {
            options._markdownPath = value;
        } else if (flag == "--data") {
            // Only stored here; the folder is looked up when the databases load.
            options._dataDir = value;
        } else {
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    // Checked after the loop, so --hours may stand anywhere.
    if (!hasHours) throw std::invalid_argument("--hours is required");
    return options;
}

}  // namespace bramblewick

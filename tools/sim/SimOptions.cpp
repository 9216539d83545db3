/*
 * Turns the simulator's arguments into a SimOptions, starting from the defaults in the struct and
 * overwriting what the flags name. Values are converted and range-checked as they are met, so the
 * first bad argument ends parsing with an exception whose text names it. The only check left for
 * the end is that the hours were given.
 */
#include "tools/sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bramblewick {

namespace {

// The whole text must be used up, so "12x" fails because only 2 of its 3 characters are read.
// "1e999" is out of range and makes stod throw, while "inf" and "nan" parse but are turned away as
// not finite.
double ParseNumber(const std::string& flag, const std::string& text) {
    size_t used = 0;
    double value = 0.0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != text.size() || !std::isfinite(value)) {
        throw std::invalid_argument(flag + " expects a number, got '" + text + "'");
    }
    return value;
}

// Covers the full unsigned 64-bit range, which a double could not hold exactly. from_chars takes
// no sign or leading space, so "-1" is refused instead of wrapping to a huge seed; overflow and
// trailing characters are refused too.
uint64_t ParseSeed(const std::string& text) {
    uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument("--seed expects a non-negative integer, got '" + text + "'");
    }
    return value;
}

}  // namespace

// The defaults named in this text are written by hand and must be kept in step with the
// initialisers in SimOptions.
const char* SimUsage() {
    return "usage: bramblewick-sim --hours H [--seed N] [--away-hours A] [--csv FILE] [--plot FILE.svg]\n"
           "                       [--data DIR] [--markdown FILE.md] [--ticks-per-second T] [--quiet]\n"
           "  --hours H           calendar hours to simulate (away time included)\n"
           "  --seed N            seed of the free-gift factory (default 1); equal seeds give equal runs\n"
           "  --away-hours A      hours away from the game each day, paid as offline earnings (default 16)\n"
           "  --csv FILE          write the economy over time as CSV\n"
           "  --plot FILE.svg     draw points and player level over time\n"
           "  --data DIR          read the databases from DIR/Data instead of the shipped assets\n"
           "  --markdown FILE     write the time to each level as a Markdown table\n"
           "  --ticks-per-second  game ticks per second of game time (default 60; lower is faster and rougher)\n"
           "  --quiet             print only the final JSON line\n";
}

SimOptions ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    bool hasHours = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--help" || flag == "-h") {
            options._help = true;
            // Returns at once, so help works without --hours and later arguments are not looked
            // at; a bad argument before it still throws.
            return options;
        }
        // Handled before a value is fetched, because this flag has none and may come last.
        if (flag == "--quiet") {
            options._quiet = true;
            continue;
        }
        if (i + 1 >= args.size()) throw std::invalid_argument(flag + " needs a value");
        // Steps past the value so that the loop does not read it as a flag. When a flag is
        // repeated, the last value wins.
        const std::string& value = args[++i];
        if (flag == "--hours") {
            options._hours = ParseNumber(flag, value);
            if (options._hours <= 0.0) throw std::invalid_argument("--hours must be greater than 0");
            hasHours = true;
        } else if (flag == "--seed") {
            options._seed = ParseSeed(value);
        } else if (flag == "--away-hours") {
            options._awayHours = ParseNumber(flag, value);
            // 24 is excluded because it would leave no time to play in a day; 0 means the player
            // never leaves.
            if (options._awayHours < 0.0 || options._awayHours >= 24.0) {
                throw std::invalid_argument("--away-hours must be at least 0 and below 24");
            }
        } else if (flag == "--ticks-per-second") {
            options._ticksPerSecond = ParseNumber(flag, value);
            // Both ends are allowed, so 1 and 1000 pass.
            if (options._ticksPerSecond < 1.0 || options._ticksPerSecond > 1000.0) {
                throw std::invalid_argument("--ticks-per-second must be between 1 and 1000");
            }
        } else if (flag == "--csv") {
            options._csvPath = value;
        } else if (flag == "--plot") {
            options._plotPath = value;
        } else if (flag == "--markdown") {
            options._markdownPath = value;
        } else if (flag == "--data") {
            options._dataDir = value;
        } else {
            throw std::invalid_argument("unknown option '" + flag + "'");
        }
    }
    // A separate flag is needed because the default of 24 hours looks just like a given value.
    if (!hasHours) throw std::invalid_argument("--hours is required");
    return options;
}

}  // namespace bramblewick

#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace bramblewick {
namespace {

const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    if (i + 1 >= arguments.size()) throw std::invalid_argument(arguments[i] + " needs a value");
    return arguments[++i];
}

// A path option given empty (an unset variable in a script) is an error, never "not given": an
// empty --data-dir would otherwise mean the player's own folder.
const std::string& PathOf(const std::vector<std::string>& arguments, std::size_t& i) {
    const std::string& name = arguments[i];
    const std::string& value = ValueOf(arguments, i);
    if (value.empty()) throw std::invalid_argument(name + " needs a path, not an empty value");
    return value;
}

// ---- Any stage on demand: --screenshots DIR, --shot-every MINUTES, --start-from SAVE ----

// True when arguments[i] is one of these options (its value is read); throws on a bad value.
bool ParseStageOption(const std::vector<std::string>& arguments, std::size_t& i, AppOptions& options) {
    const std::string& argument = arguments[i];
    if (argument == "--screenshots") {
        options._screenshotsDir = PathOf(arguments, i);
    } else if (argument == "--start-from") {
        options._startFrom = PathOf(arguments, i);
    } else if (argument == "--shot-every") {
        const std::string& text = ValueOf(arguments, i);
        int minutes = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
        if (error != std::errc() || end != text.data() + text.size() || minutes < MIN_SHOT_EVERY_MINUTES ||
            minutes > MAX_SHOT_EVERY_MINUTES) {
            throw std::invalid_argument("--shot-every needs a whole number of game minutes from " +
                                        std::to_string(MIN_SHOT_EVERY_MINUTES) + " to " +
                                        std::to_string(MAX_SHOT_EVERY_MINUTES) + ", not '" + text + "'");
        }
        options._shotEveryMinutes = minutes;
    } else {
        return false;
    }
    return true;
}

void CheckStageOptions(const AppOptions& options) {
    if (!options._screenshotsDir.empty() && !options._autoplaySeconds) {
        throw std::invalid_argument("--screenshots is a part of --autoplay");
    }
    if (options._shotEveryMinutes && options._screenshotsDir.empty()) {
        throw std::invalid_argument("--shot-every needs --screenshots DIR");
    }
}

// ---- end of any stage on demand ----

}  // namespace

// ---- Any stage on demand ----
int ShotEveryMinutes(const AppOptions& options) {
    if (options._shotEveryMinutes) return *options._shotEveryMinutes;
    const double seconds = options._autoplaySeconds.value_or(0.0);
    const double minutes = std::ceil(seconds / 60.0 / 12.0);
    return static_cast<int>(std::clamp(minutes, static_cast<double>(MIN_SHOT_EVERY_MINUTES),
                                       static_cast<double>(MAX_SHOT_EVERY_MINUTES)));
}
// ---- end of any stage on demand ----

const char* AppUsage() {
    return "Usage: bramblewick [options]\n"
           "  --data-dir DIR     keep the player's files (saves, screenshots) in DIR\n"
           "                     (default: the per-user data folder)\n"
           "  --config FILE      deployment settings (default: the shipped assets/deployment.json)\n"
           "  --headless         no window: SDL's dummy video and audio, software drawing\n"
           "  --frames N         run N frames, then save and quit\n"
           "  --screenshot FILE  save the last frame as a PNG (with --frames)\n"
           "  --autoplay SECONDS the game plays itself for SECONDS of game time, then saves\n"
           "                     (headless: prints one JSON line with the result)\n"
           "  --speed X          game time runs X times faster (default 1)\n"
           "  --account EMAIL    the account the built-in player signs in with; its password is\n"
           "                     read from the environment variable BRAMBLEWICK_ACCOUNT_PASSWORD\n"
           "  --sign-in-at S     the built-in player signs in (or signs up) through the account\n"
           "                     screen after S seconds of board time (may be repeated)\n"
           "  --sign-out-at S    ... and signs out after S seconds (may be repeated)\n"
           "  --screenshots DIR  with --autoplay: a screenshot of each screen the first time it\n"
           "                     shows and of the board every few game minutes, into DIR\n"
           "  --shot-every M     ... every M game minutes, 1 to 1440 (default: a twelfth of the\n"
           "                     --autoplay time, at least 1)\n"
           "  --start-from SAVE  start a new data folder from a copy of the save file SAVE; a\n"
           "                     save that does not decode is refused, and so is a data folder\n"
           "                     that already holds a save (exit status 1)\n"
           "  --help             this text\n"
           "Without a display and without --frames the game plays a short tour by itself and\n"
           "says where its screenshots and the save went.\n";
}

AppOptions ParseAppOptions(const std::vector<std::string>& arguments) {
    AppOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            options._help = true;
        } else if (argument == "--headless") {
            options._headless = true;
        } else if (argument == "--data-dir") {
            options._dataDir = PathOf(arguments, i);
        } else if (argument == "--config") {
            options._configFile = PathOf(arguments, i);
        } else if (argument == "--screenshot") {
            options._screenshot = PathOf(arguments, i);
        } else if (argument == "--frames") {
            const std::string& text = ValueOf(arguments, i);
            int frames = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), frames);
            if (error != std::errc() || end != text.data() + text.size() || frames < 0) {
                throw std::invalid_argument("--frames needs a whole number of frames, not '" + text + "'");
            }
            options._frames = frames;
        } else if (argument == "--account") {
            options._accountEmail = ValueOf(arguments, i);
            if (options._accountEmail.empty()) throw std::invalid_argument("--account needs an e-mail address");
        } else if (argument == "--sign-in-at" || argument == "--sign-out-at") {
            const std::string& text = ValueOf(arguments, i);
            double value = -1.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || !(value >= 0.0) || value > 1e9) {
                throw std::invalid_argument(argument + " needs a number of seconds, not '" + text + "'");
            }
            (argument == "--sign-in-at" ? options._signInAt : options._signOutAt).push_back(value);
        } else if (argument == "--autoplay" || argument == "--speed") {
            const std::string& text = ValueOf(arguments, i);
            double value = 0.0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0) || value > 1e7) {
                throw std::invalid_argument(argument + " needs a positive number, not '" + text + "'");
            }
            if (argument == "--autoplay") {
                options._autoplaySeconds = value;
            } else {
                options._speed = value;
            }
        } else if (ParseStageOption(arguments, i, options)) {
            // --screenshots, --shot-every, --start-from
        } else {
            throw std::invalid_argument("unknown option '" + argument + "'");
        }
    }
    CheckStageOptions(options);
    if (!options._signInAt.empty() && options._accountEmail.empty()) {
        throw std::invalid_argument("--sign-in-at needs --account EMAIL");
    }
    if ((!options._signInAt.empty() || !options._signOutAt.empty()) && !options._autoplaySeconds) {
        throw std::invalid_argument("--sign-in-at and --sign-out-at are steps of --autoplay");
    }
    return options;
}

}  // namespace bramblewick

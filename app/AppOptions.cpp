/*
 * Turns the program's arguments into a checked AppOptions, or throws std::invalid_argument at the
 * first problem it meets. ParseAppOptions walks the list once with an index that the value helpers
 * share by reference: reading a value moves the index onto it, so the loop's own step lands on the
 * next option. Each value is checked alone as it is read. Rules between options wait until the
 * whole line is known, so the order in which the player writes them makes no difference.
 * ShotEveryMinutes later works out the screenshot interval when none was given.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "app/AutoPlayer.h"
#include "online/signin/SignInController.h"

namespace bramblewick {
namespace {

// Moves i onto the value and returns a reference into the list, so the list must outlive the
// result. The next argument is taken as it stands, even if it starts with a dash: in "--frames -5"
// the -5 reaches the range check and gets its message.
const std::string& ValueOf(const std::vector<std::string>& arguments, std::size_t& i) {
    if (i + 1 >= arguments.size()) throw std::invalid_argument(arguments[i] + " needs a value");
    return arguments[++i];
}

// A path option given empty (an unset variable in a script) is an error, never "not given": an
// empty --data-dir would otherwise mean the player's own folder.
const std::string& PathOf(const std::vector<std::string>& arguments, std::size_t& i) {
    // Bound before ValueOf moves i, so the message below names the option and not its value.
    const std::string& name = arguments[i];
    const std::string& value = ValueOf(arguments, i);
    if (value.empty()) throw std::invalid_argument(name + " needs a path, not an empty value");
    return value;
}

// A limit as the player would write it: 600, 0.01, 10000000.
std::string Shown(double value) {
    char text[32];
    // Without a precision, to_chars writes the shortest digits that read back as the same number:
    // 0.01 stays 0.01, where to_string would give 0.010000. The buffer is ample for the limits,
    // but a tiny value such as 1e-40 needs 42 characters in fixed form and falls back to
    // to_string.
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return error == std::errc() ? std::string(text, end) : std::to_string(value);
}

// The whole value as a number, or none (trailing text, "nan", "inf", an empty value).
std::optional<double> NumberIn(const std::string& text) {
    double value = 0.0;
    // from_chars ignores the locale and skips neither a leading space nor a plus sign, so both are
    // refused. An exponent is accepted (1e3 is 1000), and 1e999 fails as out of range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// low <= value <= high, or above low when lowIsOpen.
double NumberOf(const std::string& name, const std::string& text, double low, double high, bool lowIsOpen,
                const char* unit) {
    const std::optional<double> value = NumberIn(text);
    // The empty result is tested first, since the comparisons read *value. With low at 0, the text
    // "0" passes for --sign-in-at, whose range is closed, and fails for --autoplay, whose range is
    // open.
    if (!value || (lowIsOpen ? !(*value > low) : !(*value >= low)) || !(*value <= high)) {
        // For example: --autoplay needs a number of seconds above 0 up to 10000000, not '0'.
        throw std::invalid_argument(name + " needs " + unit + (lowIsOpen ? " above " : " from ") + Shown(low) +
                                    (lowIsOpen ? " up to " : " to ") + Shown(high) + ", not '" + text + "'");
    }
    return *value;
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
        // Reading stops at the first character that is not part of a whole number, so "1.5" ends
        // at the point and is refused by the end check rather than cut to 1.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minutes);
        if (error != std::errc() || end != text.data() + text.size() || minutes < MIN_SHOT_EVERY_MINUTES ||
            minutes > MAX_SHOT_EVERY_MINUTES) {
            throw std::invalid_argument("--shot-every needs a whole number of game minutes from " +
                                        std::to_string(MIN_SHOT_EVERY_MINUTES) + " to " +
                                        std::to_string(MAX_SHOT_EVERY_MINUTES) + ", not '" + text + "'");
        }
        options._shotEveryMinutes = minutes;
    } else {
        // i has not moved here, so the caller can still report the argument as unknown.
        return false;
    }
    return true;
}

// The two rules form a chain: --shot-every needs --screenshots, which needs --autoplay.
// --start-from has no rule because it may go with any kind of run.
void CheckStageOptions(const AppOptions& options) {
    // An empty path can stand for "not given" because PathOf refuses an empty value.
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
    // 7200 seconds are 120 minutes, a twelfth of which is 10. 180 seconds give 0.25, rounded up to
    // 1. The longest run, 10000000 seconds, gives 13889, which the clamp brings down to 1440.
    // Without --autoplay the result is the minimum, 1.
    const double minutes = std::ceil(seconds / 60.0 / 12.0);
    return static_cast<int>(std::clamp(minutes, static_cast<double>(MIN_SHOT_EVERY_MINUTES),
                                       static_cast<double>(MAX_SHOT_EVERY_MINUTES)));
}
// ---- end of any stage on demand ----

const char* AppUsage() {
    // The limits and defaults are written out by hand in this text, so a change to a constant such
    // as MAX_AUTOPLAY_SECONDS or MAX_SHOT_EVERY_MINUTES has to be made here too.
    return "Usage: bramblewick [options]\n"
           "  --data-dir DIR     keep the player's files (saves, screenshots) in DIR\n"
           "                     (default: the per-user data folder)\n"
           "  --config FILE      deployment settings (default: the shipped assets/deployment.json)\n"
           "  --headless         no window: SDL's dummy video and audio, software drawing\n"
           "  --frames N         run N frames (0 to 2147483647), then save and quit\n"
           "  --screenshot FILE  save the last frame as a PNG (needs --frames)\n"
           "  --autoplay SECONDS the game plays itself for SECONDS of game time (up to 10000000),\n"
           "                     then saves (headless: prints one JSON line with the result)\n"
           "  --speed X          game time runs X times faster, 0.01 to 600 (default 1, the tour 5);\n"
           "                     for --autoplay and the tour\n"
           "  --account EMAIL    the account the built-in player signs in with; its password is\n"
           "                     read from the environment variable BRAMBLEWICK_ACCOUNT_PASSWORD\n"
           "  --sign-in-at S     the built-in player signs in (or signs up) through the account\n"
           "                     screen after S seconds of board time, within --autoplay (may be\n"
           "                     repeated)\n"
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
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // Refers to the option's name for the whole pass, even after a helper has moved i to the
        // value; the branches below still compare and report it.
        const std::string& argument = arguments[i];
        // A second value would silently replace the first; only the account steps repeat.
        const bool repeats = argument == "--sign-in-at" || argument == "--sign-out-at" || argument == "--headless" ||
                             argument == "--help" || argument == "-h";
        // insert reports false in second when the name is already in the set. Values never get
        // here, because the helpers step over them, so a folder that happens to share an option's
        // name is not counted.
        if (!repeats && argument.starts_with("--") && !given.insert(argument).second) {
            throw std::invalid_argument(argument + " is given more than once");
        }
        if (argument == "--help" || argument == "-h") {
            // Parsing goes on after this, so a bad option elsewhere on the line still throws.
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
            // A number above INT_MAX, such as 2147483648, sets error instead of wrapping round.
            // Zero is a valid count.
            if (error != std::errc() || end != text.data() + text.size() || frames < 0) {
                throw std::invalid_argument("--frames needs a whole number from 0 to " + std::to_string(INT_MAX) +
                                            ", not '" + text + "'");
            }
            options._frames = frames;
        } else if (argument == "--account") {
            options._accountEmail = ValueOf(arguments, i);
            // An empty address would look like a missing --account to the check after the loop.
            if (options._accountEmail.empty()) throw std::invalid_argument("--account needs an e-mail address");
            // The account screen takes no longer address; the player would be refused there.
            if (options._accountEmail.size() > SignInController::MAX_EMAIL_LENGTH) {
                throw std::invalid_argument("--account needs an address of at most " +
                                            std::to_string(SignInController::MAX_EMAIL_LENGTH) + " characters");
            }
        } else if (argument == "--sign-in-at" || argument == "--sign-out-at") {
            // Zero is allowed. The times are kept in the order given; AutoPlayer's constructor
            // sorts its account steps by time.
            const double value = NumberOf(argument, ValueOf(arguments, i), 0.0, MAX_AUTOPLAY_SECONDS, false, "a number of seconds");
            (argument == "--sign-in-at" ? options._signInAt : options._signOutAt).push_back(value);
        } else if (argument == "--autoplay") {
            options._autoplaySeconds = NumberOf(argument, ValueOf(arguments, i), 0.0, MAX_AUTOPLAY_SECONDS, true, "a number of seconds");
        } else if (argument == "--speed") {
            // These are the bounds AutoPlayer's constructor enforces by throwing, so a bad speed
            // is reported here in terms of the option.
            options._speed =
                NumberOf(argument, ValueOf(arguments, i), AutoPlayer::MIN_SPEED, AutoPlayer::MAX_SPEED, false, "a speed");
        } else if (ParseStageOption(arguments, i, options)) {
            // --screenshots, --shot-every, --start-from
        } else {
            // Also reached by a plain word that no option took as its value.
            throw std::invalid_argument("unknown option '" + argument + "'");
        }
    }
    CheckStageOptions(options);
    // Signing out needs no address, so --sign-out-at alone does not ask for --account.
    if (!options._signInAt.empty() && options._accountEmail.empty()) {
        throw std::invalid_argument("--sign-in-at needs --account EMAIL");
    }
    // Has to come before the loop below, which reads *_autoplaySeconds for each step; once this
    // has passed, a step implies that the value is there.
    if ((!options._signInAt.empty() || !options._signOutAt.empty()) && !options._autoplaySeconds) {
        throw std::invalid_argument("--sign-in-at and --sign-out-at are steps of --autoplay");
    }
    for (const std::vector<double>* steps : {&options._signInAt, &options._signOutAt}) {
        for (const double at : *steps) {
            // A step exactly at the end is accepted: with --autoplay 600, a step at 600 passes and
            // one at 600.5 is refused.
            if (at > *options._autoplaySeconds) {
                throw std::invalid_argument("an account step at " + Shown(at) + " seconds comes after the end of --autoplay " +
                                            Shown(*options._autoplaySeconds));
            }
        }
    }
    // --frames runs the game as it is; nothing else of the run applies to it.
    if (options._frames && options._autoplaySeconds) {
        throw std::invalid_argument("--frames and --autoplay are two kinds of run; give one of them");
    }
    // --speed with neither --frames nor --autoplay is accepted, because the tour uses it too.
    if (options._frames && options._speed) {
        throw std::invalid_argument("--speed is the built-in player's; --frames runs at the normal speed");
    }
    // Tests whether --frames was given, not its value, so --frames 0 satisfies it. --screenshot
    // with --autoplay ends here as well, since the two kinds of run cannot be combined.
    if (!options._screenshot.empty() && !options._frames) {
        throw std::invalid_argument("--screenshot saves the last of --frames N; give --frames too");
    }
    return options;
}

}  // namespace bramblewick

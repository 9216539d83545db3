#pragma once
// The command line of the program.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bramblewick {

struct AppOptions {
    std::filesystem::path _dataDir;     // empty: the per-user data folder
    std::filesystem::path _configFile;  // empty: the shipped deployment settings
    bool _headless = false;
    std::optional<int> _frames;
    std::filesystem::path _screenshot;
    // The built-in player: plays this many seconds of game time through the input path, then saves.
    std::optional<double> _autoplaySeconds;
    // Game time runs this many times faster (AutoPlayer::MIN_SPEED to MAX_SPEED); none: the
    // built-in player's own pace (1, the tour 5).
    std::optional<double> _speed;
    // Account steps of the built-in player, at these board seconds: it signs in (creating the
    // account the first time) or out through the account screen, as a player does. The password
    // comes from the environment (ACCOUNT_PASSWORD_VARIABLE), never from the command line, which
    // every user of the machine can read.
    std::string _accountEmail;
    std::vector<double> _signInAt;
    std::vector<double> _signOutAt;
    bool _help = false;

    // ---- Any stage on demand: screenshots of an --autoplay run, a start from a given save ----
    std::filesystem::path _screenshotsDir;  // empty: none (the tour keeps its own folder)
    std::optional<int> _shotEveryMinutes;   // none: ShotEveryMinutes chooses
    std::filesystem::path _startFrom;       // empty: the data folder as it is
    // ---- end of any stage on demand ----
};

inline constexpr const char* ACCOUNT_PASSWORD_VARIABLE = "BRAMBLEWICK_ACCOUNT_PASSWORD";

// The numbers a run uses when the command line gives none, and the limits of what it may give.
inline constexpr double AUTOPLAY_SPEED = 1.0;
inline constexpr double TOUR_SPEED = 5.0;
inline constexpr double MAX_AUTOPLAY_SECONDS = 1e7;

// ---- Any stage on demand ----
inline constexpr int MIN_SHOT_EVERY_MINUTES = 1;
inline constexpr int MAX_SHOT_EVERY_MINUTES = 24 * 60;
// The game minutes between two screenshots of the board: --shot-every, else a twelfth of the
// --autoplay time rounded up to whole minutes, within the option's range (a dozen pictures of a
// run, one a minute for a run of a few minutes).
int ShotEveryMinutes(const AppOptions& options);
// ---- end of any stage on demand ----

// Throws std::invalid_argument with a message for the player on a bad command line: a value out of
// its range is refused with the range, and an option that the rest of the line would leave unused
// is refused with the reason, so that nothing given is changed or ignored without a word.
AppOptions ParseAppOptions(const std::vector<std::string>& arguments);
const char* AppUsage();

}  // namespace bramblewick

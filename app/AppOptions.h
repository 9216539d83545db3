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
    double _speed = 1.0;  // game time runs this many times faster
    // Account steps of the built-in player, at these board seconds: it signs in (creating the
    // account the first time) or out through the account screen, as a player does. The password
    // comes from the environment (ACCOUNT_PASSWORD_VARIABLE), never from the command line, which
    // every user of the machine can read.
    std::string _accountEmail;
    std::vector<double> _signInAt;
    std::vector<double> _signOutAt;
    bool _help = false;
};

inline constexpr const char* ACCOUNT_PASSWORD_VARIABLE = "BRAMBLEWICK_ACCOUNT_PASSWORD";

// Throws std::invalid_argument with a message for the player on a bad command line.
AppOptions ParseAppOptions(const std::vector<std::string>& arguments);
const char* AppUsage();

}  // namespace bramblewick

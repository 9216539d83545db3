#pragma once
// The game playing itself: the built-in player for `--autoplay`, and the tour a machine without a
// display gets when no frame count is given (the same player, with screenshots of each screen).
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"

namespace bramblewick {

class Engine;

struct AutoplayRun {
    double seconds = 60.0;  // game time on the board
    double speed = 1.0;
    bool draw = false;      // draw every frame (a window shows the play)
    bool tour = false;      // tell what happens and where the screenshots and the save went
    bool printJson = false; // one JSON line with the result at the end
    std::filesystem::path shotsFolder;  // empty: no screenshots
    double shotEverySeconds = 0.0;      // of the board, in game time; 0: the tour's own choice
    // Account steps on the way (seconds of board time), and the account they use.
    std::vector<AutoPlayer::Options::AccountStep> accountSteps;
    std::string accountEmail;
    std::string accountPassword;
    // After each frame the player steps (AutoPlayer::Options::betweenFrames).
    std::function<void()> betweenFrames;
    // Where a save is kept only once it has been copied on after it was written (the page copies
    // its files into the browser's storage): called after the closing save has been written, it
    // returns once that copy has ended, with why it failed (none: kept). Empty: written is kept.
    std::function<std::optional<std::string>()> keepClosingSave;
    // Takes the JSON line in place of the standard output.
    std::function<void(const std::string&)> printLine;
};

int RunAutoplay(Engine& engine, const AutoplayRun& run, std::chrono::steady_clock::time_point launched);

// Resident memory of this process in megabytes (0 where it cannot be read).
double ResidentMegabytes();

}  // namespace bramblewick

#pragma once
// What the program does on a machine without a display when no frame count is given: it plays
// through the start-up screen, the main menu and into the game scene by itself, saving a
// screenshot of each step, and tells where they and the save went.
#include <chrono>
#include <filesystem>

namespace bramblewick {

class Engine;

int RunGameTour(Engine& engine, const std::filesystem::path& folder, std::chrono::steady_clock::time_point launched);

// Resident memory of this process in megabytes (0 where it cannot be read).
double ResidentMegabytes();

}  // namespace bramblewick

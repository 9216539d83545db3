#pragma once
// The game scene as a busy player sees it, for measuring a frame: every tile of the board holds a
// creature, all of them produce (some boosted), their progress bars and booster badges float over
// them, stars fly to the HUD, and the HUD and the store strip are on screen.
//
// The scene is reached as a player reaches it (loader, start-up screen, main menu, board) by a
// headless engine of the game's own frame size, with the player's folder in a temporary folder of
// its own; the tutorial is marked as seen on the way (a returning player). The desktop benchmark
// and the page's measurement build the very same scene from here, so their figures compare.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/Engine.h"

namespace bramblewick {

class AutoPlayer;
class TweenSystem;

class FullBoard {
public:
    // One game frame of the measurement, in seconds.
    static constexpr float STEP = 1.0f / 60.0f;

    // The engine reads the game's files from `assetRoots`, and its texts in `fonts` (empty: the
    // system's, as EngineConfig says). Throws std::runtime_error when the board cannot be reached
    // or filled.
    explicit FullBoard(std::vector<std::filesystem::path> assetRoots, std::vector<std::filesystem::path> fonts = {});
    ~FullBoard();
    FullBoard(const FullBoard&) = delete;
    FullBoard& operator=(const FullBoard&) = delete;

    Engine& GetEngine() { return *_engine; }

    // Before each measurement: the boosters start afresh and every creature produces, so every
    // run sees the same kind of frame.
    void KeepBusy();
    // The boosters last 90 or 120 s of game time; a long run renews them on the way (untimed).
    void RenewBoosters();

    struct Contents {
        int creatures = 0;
        int producing = 0;
        int boosted = 0;
        int stars = 0;  // stars in flight to the HUD
        int activeObjects = 0;
        int components = 0;
    };
    // What the frame shows now.
    Contents Describe() const;

private:
    class TempFolder {
    public:
        TempFolder();
        ~TempFolder();
        TempFolder(const TempFolder&) = delete;
        TempFolder& operator=(const TempFolder&) = delete;
        const std::filesystem::path& Path() const { return _path; }

    private:
        std::filesystem::path _path;
    };

    bool InScene(const char* name) const;
    int StarsInFlight() const;
    void EnterBoard();
    void FillBoard();
    void StartProducing();
    void Check() const;

    TempFolder _folder;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TweenSystem> _tweens;
    std::unique_ptr<AutoPlayer> _player;
};

}  // namespace bramblewick

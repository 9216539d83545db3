/*
 * Lets the built-in player run the game once and reports how it went. The run goes from reaching
 * the board, through the timed play, to closing the engine, and ends in an exit code with optional
 * console text and a JSON line. Results that come from live game objects are gathered before the
 * engine shuts down, while the outcome of the save can be known after it, so the report is put
 * together in two halves around that call. Memory figures come from the Linux process status file.
 */
#include "app/GameTour.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "frame/FrameTemplates.h"
#include "core/GameCore.h"
#include "online/AuthenticatorManager.h"
#include "online/OnlineServices.h"
#include "persistence/GamePersistencySystem.h"
#include "platform/engine/Engine.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "frame/Game.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {

double ResidentMegabytes() {
    std::istringstream status;
    try {
        status.str(ReadRegularFile("/proc/self/status", 1024 * 1024));
    } catch (const FileReadError&) {
        // An unreadable status file gives 0, the same answer as a file without a VmRSS line, so
        // memory figures cannot stop a run.
        return 0.0;
    }
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The label is 6 characters long; the stream then skips the blanks and stops before
            // the unit. A line with 204800 kB gives 200 megabytes.
            std::istringstream fields(line.substr(6));
            double kilobytes = 0.0;
            fields >> kilobytes;
            return kilobytes / 1024.0;
        }
    }
    return 0.0;
}

// Returns 0 when the save was kept and no account step reported a problem, otherwise 1. A quit
// request before the board is reached is not an error in itself. The launched time is the zero
// point for the start-up figures.
int RunAutoplay(Engine& engine, const AutoplayRun& run, std::chrono::steady_clock::time_point launched) {
    if (run.tour) {
        std::cout << "No display here: Bramblewick plays " << run.seconds << " seconds of game time by itself ("
                  << run.speed << "x speed).\n";
        if (!run.shotsFolder.empty()) std::cout << "Screenshots:\n";
    }
    AutoPlayer::Options options;
    options.seconds = run.seconds;
    options.speed = run.speed;
    options.shotsFolder = run.shotsFolder;
    options.drawEveryFrame = run.draw;
    // Without a folder the interval is 0. A given interval is used as it stands; otherwise it is a
    // sixth of the run but at least 10 seconds, so 300 seconds give 50, while 30 seconds would
    // give 5 and are raised to 10.
    options.shotEvery = run.shotsFolder.empty()       ? 0.0
                        : run.shotEverySeconds > 0.0 ? run.shotEverySeconds
                                                     : std::max(10.0, run.seconds / 6.0);
    options.accountSteps = run.accountSteps;
    options.accountEmail = run.accountEmail;
    options.accountPassword = run.accountPassword;
    options.betweenFrames = run.betweenFrames;
    AutoPlayer player(engine, options);
    if (run.tour) player.onScreenshot = [](const std::filesystem::path& file) { std::cout << "  " << file.string() << '\n'; };

    // When the first frame and the first frame of the main menu are done, and memory then.
    struct Milestone {
        // A negative time means not reached yet, which lets the hook mark each milestone once and
        // lets the report leave out a main menu that was not seen.
        double milliseconds = -1.0;
        double megabytes = 0.0;
    };
    Milestone firstFrame;
    Milestone mainMenu;
    const auto mark = [launched](Milestone& milestone) {
        milestone.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched).count();
        milestone.megabytes = ResidentMegabytes();
    };
    // Zero stands for no hook, and the removal below relies on that.
    std::uint64_t hook = 0;
    if (run.tour) {
        // The hook captures local variables by reference, so it is removed as soon as ReachBoard
        // returns. Until then it watches the frames stepped on the way to the board.
        hook = engine.AddUpdateHook([&] {
            if (firstFrame.milliseconds < 0.0) mark(firstFrame);
            if (mainMenu.milliseconds < 0.0 && engine.GetScenes().GetActiveScene().name == FrameScenes::MAIN_MENU) {
                mark(mainMenu);
            }
        });
    }
    const bool reached = player.ReachBoard();
    if (hook != 0) engine.RemoveUpdateHook(hook);
    // Time and memory are taken before the play starts, so they describe the opening of the board
    // alone.
    const auto boardOpened = std::chrono::steady_clock::now();
    const double boardMegabytes = ResidentMegabytes();
    // Asked to quit on the way (SIGINT, SIGTERM): the run ends as it would at its end, with its save.
    if (!reached && !engine.IsQuitRequested()) {
        std::cerr << "bramblewick: " << player.Error();
        if (Game::HasStartupError()) std::cerr << " (" << Game::GetStartupError() << ")";
        std::cerr << '\n';
        return 1;
    }
    // After a quit request on the way there is no play, but the run still goes on to the result
    // and the closing save.
    if (reached) player.Play(run.seconds);
    for (const std::string& problem : player.AccountProblems()) std::cerr << "bramblewick: account: " << problem << '\n';

    // The state the run ends with, read before the game closes.
    GameCore* core = WeakSingleton<GameCore>::Get();
    GamePersistencySystem* persistency = GamePersistencySystem::Get();
    // The path is copied into a string because it is printed after the shutdown, when persistency
    // should no longer be used.
    const std::string savePath = persistency != nullptr ? persistency->GetSaveDataFilePath() : std::string();
    const AutoPlayer::Counts counts = player.GetCounts();
    const int64_t frames = player.GetFrames();
    // Remembers whether there was a core, so the pointer itself is not needed after the shutdown.
    // Without one the JSON line is not printed.
    const bool haveCore = core != nullptr;
    // The ordered type keeps the keys in the order they are added here.
    nlohmann::ordered_json line;
    if (haveCore) {
        line["playerLevel"] = core->GetElementsController().GetPlayerLevel();
        line["points"] = core->GetSoftCurrencyController().GetAmount().ToPackedString();
        line["hardCurrency"] = core->GetHardCurrencyController().GetAmount();
        line["skillPoints"] = core->GetSkillPointsController().GetAmount();
        line["elements"] = core->GetElementsController().GetElementsCount();
    }
    line["frames"] = frames;
    line["saveFile"] = savePath;
    if (!run.accountSteps.empty()) {
        OnlineServices* online = OnlineServices::Get();
        // signedIn can be true only with online set, so the next line may use the pointer without
        // another test.
        const bool signedIn = online != nullptr && online->GetAuthenticatorManager().IsAuthenticated();
        line["signedInAs"] = signedIn ? online->GetAuthenticatorManager().GetUserEmail() : std::string();
        line["signIns"] = counts.signIns;
        line["signUps"] = counts.signUps;
        line["signOuts"] = counts.signOuts;
    }

    // Closing saves, and that save is the one the result must tell about.
    engine.Shutdown();
    // Read after Shutdown, so that it covers the closing save. The further copy is waited for only
    // if the writing itself succeeded, and its failure then counts as a save error too.
    std::optional<std::string> saveError = Game::GetLastSaveError();
    if (!saveError && run.keepClosingSave) saveError = run.keepClosingSave();
    line["saved"] = !saveError.has_value();

    if (run.tour) {
        const auto toBoard = std::chrono::duration<double, std::milli>(boardOpened - launched).count();
        std::cout << "Played " << frames << " frames: " << counts.taps << " taps, " << counts.drags << " drags, "
                  << counts.merges << " merges, " << counts.purchases << " eggs bought, " << counts.boosters
                  << " boosters, " << counts.skills << " skills learnt.\n";
        if (saveError) {
            std::cout << "The save could not be written to " << savePath << ": " << *saveError << '\n';
        } else {
            std::cout << "The save went to " << savePath << '\n';
        }
        std::cout << "Start-up to the first frame: " << static_cast<int>(firstFrame.milliseconds)
                  << " ms; resident memory there: " << static_cast<int>(firstFrame.megabytes) << " MB\n";
        if (mainMenu.milliseconds >= 0.0) {
            std::cout << "Start-up to the main menu: " << static_cast<int>(mainMenu.milliseconds)
                      << " ms; resident memory there: " << static_cast<int>(mainMenu.megabytes) << " MB\n";
        }
        // If a quit was requested on the way, this is the moment ReachBoard gave up.
        std::cout << "Start-up to the first interactive board: " << static_cast<int>(toBoard)
                  << " ms; resident memory there: " << static_cast<int>(boardMegabytes) << " MB\n";
    }
    if (run.printJson && haveCore) {
        if (run.printLine) {
            run.printLine(line.dump());
        } else {
            // endl also flushes, so the line is out as soon as it is written.
            std::cout << line.dump() << std::endl;
        }
    }
    // A failed save gives 1 even when the play itself went well; the JSON line has already gone
    // out with saved set to false.
    if (saveError) return 1;
    return player.AccountProblems().empty() ? 0 : 1;
}

}  // namespace bramblewick

// Bramblewick: the command line, the window or headless frame, and the loop.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AssetRoots.h"
#include "app/GameTour.h"
#include "app/StartFromSave.h"
#include "frame/GameContent.h"
#include "frame/FrameTemplates.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/SaveFolderLock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "data/databases/GameDatabaseLoader.h"
#include "frame/Game.h"
#include "data/localization/LocalizationDB.h"

namespace fs = std::filesystem;

namespace bramblewick {
namespace {

// Installed: beside the program (share/bramblewick next to bin/ or the program's own folder);
// otherwise the source tree and the build folder this program was built in.
AssetRoots FindProgramAssetRoots() {
    // Stays empty when SDL cannot name the program's folder; FindAssetRoots then gets an empty
    // path.
    fs::path programFolder;
    if (char* base = SDL_GetBasePath()) {
        programFolder = base;
        SDL_free(base);
    }
    return FindAssetRoots(programFolder, {.data = BRAMBLEWICK_APP_ASSETS_DIR, .generated = BRAMBLEWICK_APP_GENERATED_DIR});
}

// A folder given in the options wins. Otherwise SDL names the per-user folder in a string that the
// caller must release with SDL_free. A failure throws and ends the run through the handler in
// main.
fs::path PlayerFolder(const AppOptions& options) {
    if (!options._dataDir.empty()) return options._dataDir;
    char* pref = SDL_GetPrefPath("Bramblewick", "Bramblewick");
    if (pref == nullptr) throw std::runtime_error(std::string("no per-user data folder: ") + SDL_GetError());
    fs::path folder(pref);
    SDL_free(pref);
    return folder;
}

// The deployment settings file: the one given, else the shipped one if it exists; empty for
// the built-in defaults.
fs::path DeploymentFile(const AppOptions& options, const fs::path& dataRoot) {
    // A file named by the user is returned without a look at the disk, so a wrong name is not
    // quietly replaced by the shipped file or the defaults.
    if (!options._configFile.empty()) return options._configFile;
    const fs::path shipped = dataRoot / "deployment.json";
    std::error_code ec;
    // Whatever is there is read, so that a pipe or a device at the name is refused with a message.
    return fs::exists(fs::status(shipped, ec)) ? shipped : fs::path();
}

// Runs the game once and returns the exit status, 0 or 1. The order matters: the player folder is
// locked before anything touches a save, the settings are loaded before a save is copied in, and
// the launch options are handed to Game before the first scene loads. An exception leaves through
// main, with the engine and the lock released on the way.
int Play(const AppOptions& options, std::chrono::steady_clock::time_point launched) {
    const AssetRoots roots = FindProgramAssetRoots();
    std::error_code ec;
    // Only reported: the run goes on without the generated files.
    if (!fs::is_directory(roots.generated, ec)) {
        std::cerr << "bramblewick: the generated art and sound are missing (" << roots.generated.string() << "); "
                  << (roots.installed ? "the installation is incomplete" : "build the 'art' and 'sound' targets") << '\n';
    }
    GameDatabaseLoaderBase::SetAssetsRoot(roots.data);
    LocalizationDB::SetAssetsRoot(roots.data);

    const fs::path playerFolder = PlayerFolder(options);
    // The folder has to exist before the lock on it can be taken; a failure here throws.
    fs::create_directories(playerFolder);
    // Held until the end of the run, past the save made as the game closes.
    SaveFolderLock folderLock;
    std::string lockProblem;
    if (!folderLock.Acquire(playerFolder, lockProblem)) {
        std::cerr << "bramblewick: " << lockProblem << '\n';
        return 1;
    }
    // Acquire can succeed and still leave a text, which is then a warning and does not stop the
    // run.
    if (!lockProblem.empty()) std::cerr << "bramblewick: " << lockProblem << '\n';
    GameLaunchOptions launch;
    launch._saveFolder = playerFolder;
    launch._deploymentFile = DeploymentFile(options, roots.data);
    if (!launch._deploymentFile.empty()) {
        launch._deploymentSettings = DeploymentSettings::LoadFromFile(launch._deploymentFile);
    }
    // Done under the lock and before the engine exists, so the game finds the copied save when it
    // starts.
    if (!options._startFrom.empty()) {
        std::string problem;
        if (!StartFromSave(options._startFrom, playerFolder, launch._deploymentSettings, problem)) {
            std::cerr << "bramblewick: --start-from: " << problem << '\n';
            return 1;
        }
    }
    Game::SetLaunchOptions(std::move(launch));

    EngineConfig config;
    config.title = "Bramblewick";
    config.headless = options._headless;
    config.width = 540;
    config.height = 960;
    config.assetRoots = {roots.data, roots.generated};
    Engine engine(config);
    // Declared after the engine it is built on, and therefore destroyed before it.
    TweenSystem tweens(engine);
    RegisterGameContent(engine);
    engine.GetScenes().LoadScene(FrameScenes::LOADER);

    int status = 0;
    // Three ways to run, the first match winning: a fixed number of frames, even if autoplay was
    // asked for too; an automatic run; or the normal interactive loop. Once set to 1 below this
    // choice, the status is not put back to 0.
    if (options._frames) {
        engine.RunFrames(*options._frames);
        if (!options._screenshot.empty() && !engine.SaveFrame(options._screenshot)) status = 1;
    } else if (options._autoplaySeconds || engine.IsHeadless()) {
        // Reached with an autoplay time, or without one when the engine is headless, which makes
        // the run a tour.
        AutoplayRun run;
        run.speed = options._speed.value_or(AUTOPLAY_SPEED);
        run.draw = !engine.IsHeadless();
        if (options._autoplaySeconds) {
            run.seconds = *options._autoplaySeconds;
            run.printJson = engine.IsHeadless();
            using Step = AutoPlayer::Options::AccountStep;
            // All sign-ins go in before the sign-outs, so the list is not sorted by time: sign-ins
            // at 30 and 90 with a sign-out at 60 give 30, 90, 60.
            for (double at : options._signInAt) run.accountSteps.push_back({Step::Kind::SignIn, at});
            for (double at : options._signOutAt) run.accountSteps.push_back({Step::Kind::SignOut, at});
            run.accountEmail = options._accountEmail;
            if (!options._screenshotsDir.empty()) {
                run.shotsFolder = options._screenshotsDir;
                // Minutes to seconds: a shot every 2 minutes gives 120.
                run.shotEverySeconds = 60.0 * ShotEveryMinutes(options);
            }
            // main has already refused sign-in steps without this variable, so it can be missing
            // here only when there are none.
            if (const char* password = std::getenv(ACCOUNT_PASSWORD_VARIABLE)) run.accountPassword = password;
        } else {
            // The tour of a machine without a display: a few minutes of play with screenshots.
            run.seconds = 300.0;
            run.speed = options._speed.value_or(TOUR_SPEED);
            run.tour = true;
            run.printJson = true;
            run.shotsFolder = playerFolder / "tour";
        }
        status = RunAutoplay(engine, run, launched);
    } else {
        if (options._speed) std::cerr << "bramblewick: --speed is for --autoplay and the tour; this game runs at normal speed\n";
        engine.Run();
    }
    if (Game::HasStartupError()) status = 1;
    // Saves and tears the services down while the tweens still exist.
    engine.Shutdown();
    // Asked after Shutdown, because the closing save happens in there and its failure would
    // otherwise go unnoticed.
    if (const std::optional<std::string>& saveError = Game::GetLastSaveError()) {
        std::cerr << "bramblewick: the last save of this run failed, so its progress is not on the disk: " << *saveError
                  << '\n';
        status = 1;
    }
    return status;
}

}  // namespace
}  // namespace bramblewick

int main(int argc, char** argv) {
    // Read before anything else, so that the moment passed on to RunAutoplay lies ahead of option
    // parsing and start-up.
    const auto launched = std::chrono::steady_clock::now();
    bramblewick::AppOptions options;
    try {
        options = bramblewick::ParseAppOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "bramblewick: " << e.what() << "\n\n" << bramblewick::AppUsage();
        // Status 2 stands for a command line that cannot be used, 1 for a run that failed.
        return 2;
    }
    if (options._help) {
        std::cout << bramblewick::AppUsage();
        return 0;
    }
    // Checked before Play, so that a run which could not sign in ends before it creates a folder
    // or takes the lock.
    if (!options._signInAt.empty() && std::getenv(bramblewick::ACCOUNT_PASSWORD_VARIABLE) == nullptr) {
        std::cerr << "bramblewick: --sign-in-at needs the account's password in "
                  << bramblewick::ACCOUNT_PASSWORD_VARIABLE << "\n";
        return 2;
    }
    try {
        // An invalid_argument thrown from inside Play also lands in the handler below: status 1
        // and no usage text.
        return bramblewick::Play(options, launched);
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: " << e.what() << std::endl;
        return 1;
    }
}

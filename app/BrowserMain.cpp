// Bramblewick in a web page: the same game as the desktop program, its frames driven by the
// browser. The page calls bw_frame, which runs Engine::Step, the step the desktop loop
// (Engine::Run) calls, once per animation frame, so the two loops cannot drift apart. The page's
// own requestAnimationFrame loop calls it rather than emscripten_set_main_loop, because that loop
// stops whenever a network job waits for its answer (platform/web/PageJobs.h), and the game must go
// on meanwhile. What the page reads at start is packed into its file system (cmake/WebSite.cmake).
#include <SDL.h>
#include <emscripten.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>

#include "data/databases/GameDatabaseLoader.h"
#include "data/localization/LocalizationDB.h"
#include "frame/FrameTemplates.h"
#include "frame/Game.h"
#include "frame/GameContent.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/SaveFolderLock.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"

namespace fs = std::filesystem;

namespace bramblewick {
namespace {

// Folders of the page's file system.
const fs::path DATA_ROOT = "/assets";
const fs::path GENERATED_ROOT = "/assets-gen";
const fs::path FONT_FILE = "/fonts/DejaVuSans.ttf";
// IndexedDB holds it across visits (IDBFS; platform/web/FolderSyncWeb.cpp copies each save in).
const fs::path PLAYER_FOLDER = "/save";

// Everything the frames use lives here, on the heap: the browser calls each frame after main()
// has returned, so nothing of main()'s stack is left by then.
struct Page {
    SaveFolderLock folderLock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenSystem> tweens;
};
Page* g_page = nullptr;

// One frame; false when there are to be no more.
bool Frame() {
    Engine& engine = *g_page->engine;
    if (engine.IsQuitRequested()) {
        engine.Shutdown();
        return false;
    }
    try {
        engine.Step();
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: " << e.what() << std::endl;
        return false;
    }
    return true;
}

void Start() {
    // SDL would wait in SDL_Delay by putting the stack aside, which only a network job may do.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    GameDatabaseLoaderBase::SetAssetsRoot(DATA_ROOT);
    LocalizationDB::SetAssetsRoot(DATA_ROOT);
    fs::create_directories(PLAYER_FOLDER);

    auto page = std::make_unique<Page>();
    std::string lockProblem;
    if (!page->folderLock.Acquire(PLAYER_FOLDER, lockProblem)) throw std::runtime_error(lockProblem);
    GameLaunchOptions launch;
    launch._saveFolder = PLAYER_FOLDER;
    std::error_code ec;
    if (const fs::path shipped = DATA_ROOT / "deployment.json"; fs::exists(fs::status(shipped, ec))) {
        launch._deploymentFile = shipped;
        launch._deploymentSettings = DeploymentSettings::LoadFromFile(shipped);
    }
    Game::SetLaunchOptions(std::move(launch));

    EngineConfig config;
    config.title = "Bramblewick";
    config.width = 540;
    config.height = 960;
    config.assetRoots = {DATA_ROOT, GENERATED_ROOT};
    config.fonts = {FONT_FILE};
    page->engine = std::make_unique<Engine>(config);
    page->tweens = std::make_unique<TweenSystem>(*page->engine);
    RegisterGameContent(*page->engine);
    page->engine->GetScenes().LoadScene(FrameScenes::LOADER);
    g_page = page.release();
}

}  // namespace
}  // namespace bramblewick

// Called by the page once the player folder has been read back from IndexedDB.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_page_start() {
    try {
        bramblewick::Start();
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: " << e.what() << std::endl;
        return;
    }
    // One step per animation frame of the browser, and none in a hidden tab, which gets none.
    EM_ASM({
        function frame() {
            if (Module['_bw_frame']()) requestAnimationFrame(frame);
        }
        requestAnimationFrame(frame);
    });
}

// One frame of the game; 0 once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int bw_frame() {
    return bramblewick::g_page != nullptr && bramblewick::Frame() ? 1 : 0;
}

int main() {
    // The player's folder is IndexedDB's copy: read back before the game looks for its save.
    EM_ASM({
        FS.mkdir('/save');
        FS.mount(IDBFS, {}, '/save');
        FS.syncfs(true, function (error) {
            if (error) console.warn('bramblewick: the saved game could not be read from IndexedDB: ' + error);
            Module._bw_page_start();
        });
    });
    return 0;
}

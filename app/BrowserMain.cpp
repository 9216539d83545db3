// Bramblewick in a web page: the same game as the desktop program, its frames driven by the
// browser. The page calls bw_frame, which runs Engine::Step, the step the desktop loop
// (Engine::Run) calls, once per animation frame, so the two loops cannot drift apart. The page's
// own requestAnimationFrame loop calls it rather than emscripten_set_main_loop, because that loop
// stops whenever a network job waits for its answer (platform/web/PageJobs.h), and the game must go
// on meanwhile. What the page reads at start is packed into its file system (cmake/WebSite.cmake);
// the site's deployment settings are fetched by the page (app/web/index.html) and written here.
//
// The page's life as the desktop window's: hidden is the pause (and its save), shown again the
// resume, and leaving the page the quit with its save. The page's address query runs the built-in
// player as the desktop's --autoplay does (app/PageQuery.h).
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/GameTour.h"
#include "app/PageQuery.h"
#include "data/databases/GameDatabaseLoader.h"
#include "data/localization/LocalizationDB.h"
#include "frame/FrameTemplates.h"
#include "frame/Game.h"
#include "frame/GameContent.h"
#include "persistence/DeploymentSettings.h"
#include "persistence/SaveFolderLock.h"
#include "platform/engine/Engine.h"
#include "platform/files/FolderSync.h"
#include "platform/tween/TweenSystem.h"
#include "platform/web/PageJobs.h"

// Waits for the page's next animation frame: the built-in player's frames are the page's frames,
// so that the play is drawn and the page goes on between them.
EM_ASYNC_JS(void, bw_next_animation_frame, (), {
    await new Promise(function (wake) { requestAnimationFrame(function () { wake(); }); });
});

// The run's JSON line, to the console and to the page's script.
EM_JS(void, bw_report_result, (const char* line), {
    var text = UTF8ToString(line);
    console.log("bramblewick-result " + text);
    window.bramblewickResult = JSON.parse(text);
});

// A message for the player on the page (app/web/index.html shows it above the canvas).
// The player's "Exit": a page cannot close its own tab, so once the closing save is in IndexedDB
// (or its copy has failed, which the game has said) the page starts the game afresh at its title.
EM_JS(void, bw_page_quit, (), {
    var wait = function () {
        var saves = Module.bwSaves;
        if (!saves || (!saves.running && (saves.kept >= saves.written || saves.error !== null))) location.reload();
        else setTimeout(wait, 50);
    };
    wait();
});

EM_JS(void, bw_page_say, (const char* text), {
    Module.bwPage.say(UTF8ToString(text));
});

// The built-in player's run has ended, with the desktop program's exit status.
EM_JS(void, bw_autoplay_ended, (int status), {
    window.bramblewickAutoplayStatus = status;
});

// What the page's script set as the account's password; empty when it set none.
EM_JS(char*, bw_account_password, (), {
    var password = window.bramblewickAccountPassword;
    return typeof password === "string" ? allocateUTF8(password) : 0;
});

EM_JS(char*, bw_page_query, (), {
    return allocateUTF8(location.search);
});

EM_JS(char*, bw_browser_language, (), {
    return allocateUTF8((navigator.language || "").slice(0, 2).toLowerCase());
});

namespace fs = std::filesystem;

namespace bramblewick {
namespace {

// Folders of the page's file system.
const fs::path DATA_ROOT = "/assets";
const fs::path GENERATED_ROOT = "/assets-gen";
const fs::path FONT_FILE = "/fonts/DejaVuSans.ttf";
// IndexedDB holds it across visits (IDBFS; platform/web/FolderSyncWeb.cpp copies each save in).
const fs::path PLAYER_FOLDER = "/save";
// The site's deployment.json, as the page fetched it (none written when it could not).
const fs::path SITE_DEPLOYMENT_FILE = "/site/deployment.json";

// One frame of the page's own, for the events of the page's life: a hidden tab gets no animation
// frames, so what the game does at a pause must happen at the event itself.
constexpr float EVENT_FRAME_SECONDS = 1.0f / 60.0f;

std::string TakeString(char* text) {
    if (text == nullptr) return {};
    std::string out = text;
    std::free(text);
    return out;
}

// Everything the frames use lives here, on the heap: the browser calls each frame after main()
// has returned, so nothing of main()'s stack is left by then.
struct Page {
    SaveFolderLock folderLock;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<TweenSystem> tweens;
    std::chrono::steady_clock::time_point launched;
    std::optional<AutoplayRun> autoplay;  // the built-in player's run, when the address asks for one
    bool autoplaying = false;
    bool closed = false;  // the game has quit and made its closing save
};
Page* g_page = nullptr;

bool Running() { return g_page != nullptr && g_page->engine && !g_page->closed; }

// The closing save (Engine::Shutdown), which also starts its copy into IndexedDB.
void Close() {
    g_page->closed = true;
    g_page->engine->Shutdown();
    if (const std::optional<std::string>& saveError = Game::GetLastSaveError()) {
        std::cerr << "bramblewick: the last save of this run failed, so its progress is not kept: " << *saveError
                  << std::endl;
    }
}

// One frame; false when there are to be no more.
bool Frame() {
    if (!Running() || g_page->autoplaying) return false;
    Engine& engine = *g_page->engine;
    if (engine.IsQuitRequested()) {
        Close();
        bw_page_quit();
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

// The built-in player's run from the address, or none; throws std::invalid_argument for a bad
// one, as the desktop's command line is refused.
std::optional<AutoplayRun> AutoplayOfAddress() {
    const AppOptions options = ParsePageQuery(TakeString(bw_page_query()));
    const std::string password = TakeString(bw_account_password());
    if (!options._signInAt.empty() && password.empty()) {
        throw std::invalid_argument("signInAt needs the account's password in window.bramblewickAccountPassword");
    }
    if (!options._autoplaySeconds) {
        if (options._speed) std::cerr << "bramblewick: speed is for autoplay; this game runs at normal speed\n";
        return std::nullopt;
    }
    AutoplayRun run;
    run.seconds = *options._autoplaySeconds;
    run.speed = options._speed.value_or(AUTOPLAY_SPEED);
    // Every frame drawn, so that the play can be watched; the result as the headless desktop's.
    run.draw = true;
    run.printJson = true;
    using Step = AutoPlayer::Options::AccountStep;
    for (double at : options._signInAt) run.accountSteps.push_back({Step::Kind::SignIn, at});
    for (double at : options._signOutAt) run.accountSteps.push_back({Step::Kind::SignOut, at});
    run.accountEmail = options._accountEmail;
    run.accountPassword = password;
    return run;
}

void Start() {
    const auto launched = std::chrono::steady_clock::now();
    // SDL would wait in SDL_Delay by putting the stack aside, which only a network job may do.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    auto page = std::make_unique<Page>();
    page->launched = launched;
    try {
        page->autoplay = AutoplayOfAddress();
    } catch (const std::invalid_argument& e) {
        // As the desktop's command line: said, and nothing is played.
        const std::string message = std::string("bramblewick: ") + e.what();
        std::cerr << message << std::endl;
        bw_page_say(message.c_str());
        return;
    }
    GameDatabaseLoaderBase::SetAssetsRoot(DATA_ROOT);
    LocalizationDB::SetAssetsRoot(DATA_ROOT);
    fs::create_directories(PLAYER_FOLDER);

    std::string lockProblem;
    if (!page->folderLock.Acquire(PLAYER_FOLDER, lockProblem)) throw std::runtime_error(lockProblem);
    GameLaunchOptions launch;
    launch._saveFolder = PLAYER_FOLDER;
    // The site's own settings, read and checked as the desktop's --config file is: one that is
    // missing or broken stops the start here with the reason.
    launch._deploymentFile = SITE_DEPLOYMENT_FILE;
    launch._deploymentSettings = DeploymentSettings::LoadFromFile(SITE_DEPLOYMENT_FILE);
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

// The refusal of a second tab, in the language of the browser (the player's own is in the save,
// which this tab must not read), else English.
std::string AlreadyOpenText() {
    struct Entry {
        const char* code;
        int32_t language;
    };
    static constexpr Entry TABLE[] = {
        {"fr", SystemLanguage::FRENCH},  {"de", SystemLanguage::GERMAN},     {"it", SystemLanguage::ITALIAN},
        {"pt", SystemLanguage::PORTUGUESE}, {"es", SystemLanguage::SPANISH},
    };
    LocalizationDB::SetAssetsRoot(DATA_ROOT);
    const std::string browser = TakeString(bw_browser_language());
    std::string document = LocalizationDB::FALLBACK_LANGUAGE_CODE;
    for (const Entry& entry : TABLE) {
        if (browser == entry.code) document = LocalizationDB::LanguageTypeToString(entry.language);
    }
    for (const std::string& code : {document, std::string(LocalizationDB::FALLBACK_LANGUAGE_CODE)}) {
        try {
            const LocalizationJsonDoc doc = LocalizationDB::ReadDocument(LocalizationDB::ResolveResourceFile(
                LocalizationDB::RESOURCE_PATH, "." + code + ".json"));
            for (const auto& element : doc.localizations) {
                if (element.id == "Page_already_open" && !element.value.empty()) return element.value;
            }
        } catch (const std::exception&) {
            // The next language, then the words below.
        }
    }
    return "Bramblewick is already open in another tab or window of this browser.";
}

}  // namespace
}  // namespace bramblewick

using bramblewick::g_page;

// Called by the page once the player folder has been read back from IndexedDB. 1: the page runs
// the frames (bw_frame); 2: the page starts the built-in player (bw_autoplay); 0: nothing runs.
extern "C" EMSCRIPTEN_KEEPALIVE int bw_page_start() {
    try {
        bramblewick::Start();
    } catch (const std::exception& e) {
        const std::string message = std::string("bramblewick: the game could not start: ") + e.what();
        std::cerr << message << std::endl;
        bw_page_say(message.c_str());
        return 0;
    }
    if (g_page == nullptr) return 0;
    return g_page->autoplay ? 2 : 1;
}

// One frame of the game; 0 once the game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE int bw_frame() { return bramblewick::Frame() ? 1 : 0; }

// The built-in player's run. It steps the frames itself and waits for the page's next animation
// frame between them, so it is the page's driver: the network jobs run on its stack, between its
// frames, and the page's own frame loop does not run meanwhile.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_autoplay() {
    using namespace bramblewick;
    if (!Running() || !g_page->autoplay || g_page->autoplaying) return;
    g_page->autoplaying = true;
    AutoplayRun run = *g_page->autoplay;
    run.betweenFrames = [] {
        page_jobs::RunWaitingHere();
        bw_next_animation_frame();
    };
    // The closing save counts once the copy after it is in IndexedDB.
    run.keepClosingSave = [] { return WaitForFolderSync(); };
    run.printLine = [](const std::string& line) { bw_report_result(line.c_str()); };
    page_jobs::SetDriven(true);
    int status = 1;
    try {
        status = RunAutoplay(*g_page->engine, run, g_page->launched);
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: " << e.what() << std::endl;
    }
    page_jobs::SetDriven(false);
    if (Game::HasStartupError()) status = 1;
    if (!g_page->closed) Close();
    g_page->autoplaying = false;
    bw_autoplay_ended(status);
}

// The page was hidden (1) or shown again (0): the pause and its save, or the resume (which pays
// what was earned meanwhile), as the desktop window's minimising and restoring send them.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_page_visibility(int hidden) {
    using namespace bramblewick;
    if (!Running()) return;
    Engine& engine = *g_page->engine;
    if (hidden != 0) {
        engine.SendFocus(false);
        engine.SendPause(true);
    } else {
        engine.SendPause(false);
        engine.SendFocus(true);
    }
    try {
        engine.StepFrame(EVENT_FRAME_SECONDS, false);
    } catch (const std::exception& e) {
        std::cerr << "bramblewick: " << e.what() << std::endl;
    }
}

// The page is going (closed, reloaded, navigated away): the game quits at once, with the save the
// desktop game makes as it closes, and its copy into IndexedDB starts.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_page_hide() {
    using namespace bramblewick;
    if (!Running()) return;
    g_page->engine->Quit();
    Close();
}

// Another tab of this site holds the game: this one says so and never touches the save.
extern "C" EMSCRIPTEN_KEEPALIVE void bw_page_refused() {
    const std::string text = bramblewick::AlreadyOpenText();
    std::cerr << "bramblewick: " << text << std::endl;
    bw_page_say(text.c_str());
}

int main() {
    // The page's script has taken the one-tab lock and fetched the site's settings
    // (Module.bwPage.ready); then the player's folder, IndexedDB's copy, is read back before the
    // game looks for its save.
    EM_ASM({
        Module.bwPage.ready.then(function (ready) {
            if (ready.refused) {
                Module["_bw_page_refused"]();
                return;
            }
            FS.mkdir("/site");
            if (ready.deployment) FS.writeFile("/site/deployment.json", ready.deployment);
            FS.mkdir("/save");
            FS.mount(IDBFS, {}, "/save");
            FS.syncfs(true, function (error) {
                if (error) console.warn("bramblewick: the saved game could not be read from IndexedDB: " + error);
                Module.bwPage.started(Module["_bw_page_start"]());
            });
        });
    });
    return 0;
}

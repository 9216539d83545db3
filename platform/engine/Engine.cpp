#include "platform/engine/Engine.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <iostream>
#include <stdexcept>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/Camera.h"
#include "platform/engine/PageScreen.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TextInput.h"

namespace bramblewick {
namespace {

// The new scene starts in the frame after it is laid out; its music starts then too.
constexpr int TRIM_DELAY_FRAMES = 3;

// Set at the end of the constructor and put back at the end of the destructor, so callbacks during
// shutdown can still reach their engine.
Engine* g_current = nullptr;

// Ctrl-C (SIGINT), `kill` (SIGTERM) and a closed terminal (SIGHUP) end the game as closing its
// window does: the loop ends after the frame and the quit notification saves. The handler only
// notes the signal, the one thing a handler may safely do; every frame reads the note, with a
// window or without, so the quit comes a frame later. SDL's own handlers would only post a quit
// event, which nothing reads without a window, so SDL is told to install none.
constexpr int QUIT_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
std::atomic<int> g_quitSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may touch lock-free atomics only");

void NoteQuitSignal(int signal) { g_quitSignal.store(signal); }

// The handlers stand while any engine exists (tests nest engines); the actions found before the
// first engine come back when the last one goes.
struct QuitSignalHandlers {
    int engines = 0;
    struct sigaction previous[std::size(QUIT_SIGNALS)] = {};
    bool installed[std::size(QUIT_SIGNALS)] = {};
};
QuitSignalHandlers g_quitSignalHandlers;

void InstallQuitSignalHandlers() {
    if (g_quitSignalHandlers.engines++ > 0) return;
    g_quitSignal.store(0);
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        g_quitSignalHandlers.installed[i] = false;
        struct sigaction current {};
        if (sigaction(QUIT_SIGNALS[i], nullptr, &current) != 0) continue;
        // A signal ignored from the start (nohup, a background job of a script) stays ignored, as
        // whoever started the game asked.
        if ((current.sa_flags & SA_SIGINFO) == 0 && current.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = &NoteQuitSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;  // reads and writes in progress go on; the frame loop quits
        if (sigaction(QUIT_SIGNALS[i], &action, &g_quitSignalHandlers.previous[i]) == 0) {
            g_quitSignalHandlers.installed[i] = true;
        }
    }
}

void RestoreQuitSignalHandlers() {
    if (--g_quitSignalHandlers.engines > 0) return;
    for (std::size_t i = 0; i < std::size(QUIT_SIGNALS); ++i) {
        if (g_quitSignalHandlers.installed[i]) sigaction(QUIT_SIGNALS[i], &g_quitSignalHandlers.previous[i], nullptr);
        g_quitSignalHandlers.installed[i] = false;
    }
}

const char* QuitSignalName(int signal) {
    switch (signal) {
        case SIGINT: return "SIGINT";
        case SIGTERM: return "SIGTERM";
        case SIGHUP: return "SIGHUP";
        default: return "a signal";
    }
}

std::vector<std::filesystem::path> SystemFonts() {
    // DejaVu Sans first (Latin, Greek, Cyrillic, Arabic); then fonts for the scripts it lacks.
    static const char* const CANDIDATES[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    std::vector<std::filesystem::path> fonts;
    std::error_code ec;
    for (const char* candidate : CANDIDATES) {
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing. Fonts that are found keep the order above, which is their priority.
        if (std::filesystem::is_regular_file(candidate, ec)) fonts.emplace_back(candidate);
    }
    return fonts;
}

}  // namespace

Engine& Engine::Current() {
    if (!g_current) throw std::logic_error("no engine exists");
    return *g_current;
}

Engine* Engine::TryCurrent() { return g_current; }

Engine::Engine(EngineConfig config)
    : _config(std::move(config)),
      _headless(_config.headless),
      _images(_paths),
      _world(this),
      _scenes(_world, _templates),
      _events(_world),
      _physics(_world) {
    _paths.SetRoots(_config.assetRoots);
    _scenes.SceneLoaded().AddListener([this](const Scene&, LoadSceneMode) { _framesUntilTrim = TRIM_DELAY_FRAMES; });
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Touches and the mouse stay apart: each reaches the game as itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!_headless) OpenWindow();
    if (_headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        _videoReady = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (!_videoReady) SDL_InitSubSystem(SDL_INIT_EVENTS);
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    _audio = std::make_unique<AudioSystem>(_config.audio);
    if (_config.render) {
        std::vector<std::filesystem::path> fonts = _config.fonts.empty() ? SystemFonts() : _config.fonts;
        if (fonts.empty()) std::cerr << "bramblewick: no font found; texts will not show\n";
        _renderer = std::make_unique<Renderer>(
            _window, Vector2{static_cast<float>(_config.width), static_cast<float>(_config.height)}, _paths,
            std::move(fonts));
    }
    InstallQuitSignalHandlers();
    _previous = g_current;
    g_current = this;
}

Engine::~Engine() {
    Shutdown();
    RestoreQuitSignalHandlers();
    _renderer.reset();
    _audio.reset();
    if (_window) SDL_DestroyWindow(_window);
    if (_videoReady) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    if (g_current == this) g_current = _previous;
}

void Engine::OpenWindow() {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::cerr << "bramblewick: no display (" << SDL_GetError() << "); running headless\n";
        _headless = true;
        return;
    }
    // Without a display SDL may settle for a driver that shows nothing; that is headless too.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy") {
        std::cerr << "bramblewick: no display; running headless\n";
        // Balances the successful init above. _videoReady stays false, and the constructor then
        // starts video again with the dummy driver.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _headless = true;
        return;
    }
    _window = SDL_CreateWindow(_config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               _config.width, _config.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        std::cerr << "bramblewick: cannot open a window (" << SDL_GetError() << "); running headless\n";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _headless = true;
        return;
    }
    _videoReady = true;
}

Camera* Engine::GetMainCamera() const {
    // The awake cameras are few; the tree is walked only to tell which of two live main cameras
    // comes first in tree order.
    Camera* found = nullptr;
    for (Camera* camera : _world.GetCameras()) {
        // Cameras that are not marked main, are switched off, or whose object is not in this world
        // do not count.
        if (!camera->IsMain() || !camera->IsActiveAndEnabled() || camera->GetGameObject().GetWorld() != &_world) {
            continue;
        }
        if (found != nullptr) {
            for (Camera* inOrder : _world.FindObjectsOfType<Camera>()) {
                if (inOrder->IsMain() && inOrder->IsEnabled()) return inOrder;
            }
            return nullptr;
        }
        found = camera;
    }
    return found;
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    return _world.CreateObject(std::move(name), parent);
}

GameObject& Engine::Instantiate(std::string_view templatePath, GameObject* parent, bool worldPositionStays) {
    // The template's tree is built completely before the world adopts it, so no Awake runs on a
    // half-built tree.
    return _world.Adopt(_templates.Build(templatePath), parent, worldPositionStays);
}

std::uint64_t Engine::AddUpdateHook(std::function<void()> hook) {
    // Ids are counted up before use, so the first is 1, 0 never names a hook, and a removed hook's
    // id is not given out again.
    _hooks.emplace_back(++_nextHook, std::move(hook));
    return _nextHook;
}

void Engine::RemoveUpdateHook(std::uint64_t id) {
    std::erase_if(_hooks, [id](const auto& h) { return h.first == id; });
}

void Engine::Run() {
    while (!_quitRequested) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Step();
        const int fps = _time.GetTargetFrameRate();
        if (!_headless && fps > 0) {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            // Only the rest of the frame is slept, cut to whole milliseconds: at 60 fps a step
            // that took 4 ms leaves 12.67 ms, so the delay is 12 ms. A step that overran its share
            // does not wait.
            const double wait = 1.0 / fps - elapsed;
            if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    Shutdown();
}

void Engine::RunFrames(int count) {
    // Stops early on a quit request but, unlike Run, does not shut down, so the objects can still
    // be inspected afterwards.
    for (int i = 0; i < count && !_quitRequested; ++i) Step();
}

void Engine::Step() {
    if (_headless) {
        // Headless frames ignore the clock, so the same number of frames always advances by the
        // same amount of time.
        StepFrame(_config.fixedTimeStep);
        return;
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first windowed frame has no earlier reading to measure from and takes the fixed step
    // instead.
    const float elapsed = _lastFrameCounter == 0
                              ? _config.fixedTimeStep
                              : static_cast<float>(static_cast<double>(now - _lastFrameCounter) /
                                                   static_cast<double>(SDL_GetPerformanceFrequency()));
    _lastFrameCounter = now;
    StepFrame(elapsed);
}

void Engine::StepFrame(float seconds, bool draw) {
    if (_shutDown) return;
    World::CallbackScope scope(_world);  // nothing destroyed this frame is freed before its end
    _scenes.SetInFrame(true);
    _time.BeginFrame(seconds);
    PumpWindowEvents();
    if (const int signal = g_quitSignal.exchange(0); signal != 0) {
        std::cerr << "bramblewick: " << QuitSignalName(signal) << " received; quitting\n";
        Quit();
    }
    _input.BeginFrame();
    std::vector<AppEvent> appEvents;
    appEvents.swap(_appEvents);
    for (const AppEvent& e : appEvents) {
        if (e.kind == AppEvent::Kind::Focus) {
            _world.SendApplicationFocus(e.value);
        } else {
            _world.SendApplicationPause(e.value);
        }
    }
    _events.Process(_input.GetPointerEvents());
    _world.RunStart();
    _world.RunUpdate();
    const auto hooks = _hooks;
    for (const auto& [id, hook] : hooks) hook();
    _world.RunLateUpdate();
    _world.FlushPendingDestroys();
    _scenes.EndFrame();
    _world.FlushPendingDestroys();
    _audio->AdvanceSilently(_time.UnscaledDeltaTime());
    if (_renderer && draw && !_minimized) {
        _renderer->Render(_world, GetMainCamera(), _time.FrameCount());
        std::vector<std::filesystem::path> captures;
        captures.swap(_captures);
        for (const auto& file : captures) _renderer->SaveFrame(file);
        _renderer->Present();
        page_screen::FramePresented();
    }
    _time.EndFrame();
    _scenes.SetInFrame(false);
    if (_framesUntilTrim > 0 && --_framesUntilTrim == 0) ReturnFreedMemory();
}

// A scene change frees one scene's objects and pictures and the music track it played, and the new
// scene's start loads others: the allocator keeps most of what was freed in its pools, so resident
// memory would stay tens of megabytes above what the game uses. Once the new scene has started,
// the unused pool pages go back to the system (a few milliseconds, once per scene change).
void Engine::ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void Engine::Shutdown() {
    if (_shutDown) return;
    // Set before any callback runs, so a nested Shutdown returns at once and StepFrame does
    // nothing from here on.
    _shutDown = true;
    {
        World::CallbackScope scope(_world);
        _world.SendApplicationQuit();
    }
    _world.DestroyAll();
}

// Only a finger going down allocates an id. Moves and releases of an unknown finger get -1 and are
// dropped by the caller. With fingers 0 and 1 down, lifting 0 makes the next touch 0 again.
int Engine::FingerId(SDL_FingerID sdlFinger, bool allocate) {
    if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest id no finger holds, as phones number their touches.
    int id = 0;
    while (std::any_of(_fingers.begin(), _fingers.end(), [id](const auto& f) { return f.second == id; })) ++id;
    _fingers[sdlFinger] = id;
    return id;
}

void Engine::PumpWindowEvents() {
    // Without a window SDL's queue is not read here; a headless engine gets its input only by
    // injection.
    if (!_window) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleWindowEvent(event);
}

void Engine::HandleWindowEvent(const SDL_Event& event) {
    // Mouse coordinates arrive in screen units (the renderer maps them), y down; finger
    // coordinates as shares of the screen area.
    const auto fromMouse = [](int x, int y) {
        return Vector2{static_cast<float>(x), static_cast<float>(SCREEN_HEIGHT - y)};
    };
    // SDL counts y from the top, the game from the bottom: a touch at (0.25, 0.25) lands at a
    // quarter of the width and three quarters of the height.
    const auto fromFinger = [](float x, float y) {
        return Vector2{x * static_cast<float>(SCREEN_WIDTH), (1.0f - y) * static_cast<float>(SCREEN_HEIGHT)};
    };
    switch (event.type) {
        case SDL_QUIT: Quit(); break;
        case SDL_APP_WILLENTERBACKGROUND: SendPause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SendPause(false); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: SendFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: SendFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    _minimized = true;
                    SendPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // A restore also follows a maximized window, where no pause was sent, so the
                    // resume is sent only after a minimize.
                    if (_minimized) SendPause(false);
                    _minimized = false;
                    break;
                default: break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) _input.InjectMouseMove(fromMouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                               : event.button.button == SDL_BUTTON_RIGHT ? 1
                               : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                          : -1;
            // Buttons other than left, right and middle are ignored.
            if (button < 0) break;
            const Vector2 p = fromMouse(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                _input.InjectMouseDown(p, button);
            } else {
                _input.InjectMouseUp(p, button);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // The precise value keeps the fractions of smooth scrolling; when it is 0 the
                // whole steps are used. A flipped wheel reports the opposite sign, which is turned
                // back below.
                const float steps = event.wheel.preciseY != 0.0f ? event.wheel.preciseY : static_cast<float>(event.wheel.y);
                _input.InjectMouseWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -steps : steps);
            }
            break;
        case SDL_FINGERDOWN:
            _input.InjectTouchDown(FingerId(event.tfinger.fingerId, true), fromFinger(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            const int id = FingerId(event.tfinger.fingerId, false);
            if (id >= 0) _input.InjectTouchMove(id, fromFinger(event.tfinger.x, event.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int id = FingerId(event.tfinger.fingerId, false);
            if (id >= 0) _input.InjectTouchUp(id, fromFinger(event.tfinger.x, event.tfinger.y));
            // Erased only after the id was looked up for the release; from now on a new touch may
            // take that id.
            _fingers.erase(event.tfinger.fingerId);
            break;
        }
        case SDL_KEYDOWN:
            // Held backspace keeps erasing, like every text field a player knows.
            if (event.key.keysym.sym == SDLK_BACKSPACE) TextInput::PushBackspace();
            // Key repeats are kept out of the input state, so holding a key counts as one press.
            if (!event.key.repeat) _input.InjectKeyDown(event.key.keysym.sym);
            break;
        case SDL_TEXTINPUT: TextInput::Push(event.text.text); break;
        case SDL_KEYUP: _input.InjectKeyUp(event.key.keysym.sym); break;
        default: break;
    }
}

bool Engine::SaveFrame(const std::filesystem::path& file) {
    if (!_renderer) {
        std::cerr << "bramblewick: nothing is drawn, so '" << file.string() << "' cannot be written\n";
        return false;
    }
    return _renderer->SaveFrame(file);
}

Color Engine::ReadPixel(Vector2 screenPoint) {
    return _renderer ? _renderer->ReadPixel(screenPoint) : Color::Clear();
}

std::string Engine::GetSystemLanguage() const {
    std::string code = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // SDL ends the list with an entry whose language is null, so this also covers an empty
        // list. The list is one allocation, released by a single SDL_free.
        if (locales[0].language) {
            code = locales[0].language;
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        }
        SDL_free(locales);
    }
    return code;
}

}  // namespace bramblewick

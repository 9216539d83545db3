#pragma once
// The engine: a window (or a headless software frame), the object world with its lifecycle,
// scenes, templates, input, UI events, 2D queries, rendering, audio and time, driven one frame at
// a time. One engine exists at a time; Engine::Current() reaches it.
//
// A frame, in order: time, window events, quit signals and input, application focus and pause, UI
// pointer events (button clicks), Start of new components, Update, update hooks (tweens),
// LateUpdate, destruction asked for during the frame, scene loads asked for during the frame,
// silent audio time, drawing and presenting.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/ImageLibrary.h"
#include "platform/engine/Input.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace bramblewick {

class Camera;

struct EngineConfig {
    std::string title = "Bramblewick";
    // No window: SDL's dummy drivers and the software renderer on a surface. A windowed engine
    // that cannot open a display falls back to this.
    bool headless = false;
    // The window, or the headless frame, in pixels (portrait phone proportions).
    int width = 540;
    int height = 960;
    bool audio = true;   // false: never open an audio device (silent)
    bool render = true;  // false: no drawing at all (logic only)
    // The step of every headless frame, in seconds.
    float fixedTimeStep = 1.0f / 60.0f;
    std::vector<std::filesystem::path> assetRoots;
    // The default font chain (first has priority); empty: the system's DejaVu Sans and any
    // installed fallback fonts for other scripts.
    std::vector<std::filesystem::path> fonts;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that exists now; throws when there is none.
    static Engine& Current();
    static Engine* TryCurrent();

    World& GetWorld() { return _world; }
    SceneManager& GetScenes() { return _scenes; }
    TemplateRegistry& GetTemplates() { return _templates; }
    Time& GetTime() { return _time; }
    Input& GetInput() { return _input; }
    EventSystem& GetEventSystem() { return _events; }
    Physics2D& GetPhysics() { return _physics; }
    AudioSystem& GetAudio() { return *_audio; }
    AssetPaths& GetAssetPaths() { return _paths; }
    ImageLibrary& GetImages() { return _images; }
    // Null when drawing is off.
    Renderer* GetRenderer() { return _renderer.get(); }
    // The first enabled, active camera marked main; null when there is none.
    Camera* GetMainCamera() const;
    bool IsHeadless() const { return _headless; }
    SDL_Window* GetWindow() const { return _window; }

    // Objects.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A template instance under `parent` (or a root of the active scene), keeping its local
    // placement unless asked to keep its world placement.
    GameObject& Instantiate(std::string_view templatePath, GameObject* parent = nullptr,
                            bool worldPositionStays = false);
    void Destroy(GameObject& object) { _world.Destroy(object); }
    void DestroyImmediate(GameObject& object) { _world.DestroyImmediate(object); }
    void DontDestroyOnLoad(GameObject& object) { _world.DontDestroyOnLoad(object); }

    // The loop. Step runs one frame: the fixed step when headless, the real elapsed time in a
    // window (which Run paces to the target frame rate).
    void Run();
    void Step();
    void StepFrame(float seconds, bool draw = true);
    void RunFrames(int count);
    // Ends Run after the current frame; components get OnApplicationQuit before everything is
    // destroyed. SIGINT, SIGTERM and SIGHUP ask for it too, with a window or without: while an
    // engine exists they are noted and read at the start of the next frame (a signal ignored when
    // the first engine was made, as nohup does, stays ignored).
    void Quit() { _quitRequested = true; }
    bool IsQuitRequested() const { return _quitRequested; }
    // Quit notification and destruction of every object; done by the destructor if not before.
    void Shutdown();

    // Application events as a window sends them, for tests and platforms without one.
    void SendFocus(bool hasFocus) { _appEvents.push_back({AppEvent::Kind::Focus, hasFocus}); }
    void SendPause(bool paused) { _appEvents.push_back({AppEvent::Kind::Pause, paused}); }

    // Called every frame after the Update pass (the tween facility drives itself from here).
    std::uint64_t AddUpdateHook(std::function<void()> hook);
    void RemoveUpdateHook(std::uint64_t id);

    // The last drawn frame to a PNG or JPEG file, now.
    bool SaveFrame(const std::filesystem::path& file);
    // The next drawn frame to a file, just before it is presented (what a window needs).
    void CaptureScreenshot(std::filesystem::path file) { _captures.push_back(std::move(file)); }
    Color ReadPixel(Vector2 screenPoint);
    // The user's preferred language as a two-letter code ("en"); "en" when unknown.
    std::string GetSystemLanguage() const;

private:
    struct AppEvent {
        enum class Kind { Focus, Pause };
        Kind kind;
        bool value;
    };

    void OpenWindow();
    void PumpWindowEvents();
    void HandleWindowEvent(const SDL_Event& event);
    int FingerId(SDL_FingerID sdlFinger, bool allocate);

    EngineConfig _config;
    bool _headless;
    Engine* _previous = nullptr;
    bool _videoReady = false;
    SDL_Window* _window = nullptr;
    bool _minimized = false;
    bool _quitRequested = false;
    bool _shutDown = false;
    // Frames left until the memory a scene change freed goes back to the system (0: none pending).
    int _framesUntilTrim = 0;
    static void ReturnFreedMemory();
    Uint64 _lastFrameCounter = 0;

    AssetPaths _paths;
    ImageLibrary _images;
    TemplateRegistry _templates;
    Time _time;
    Input _input;
    std::unique_ptr<AudioSystem> _audio;
    std::unique_ptr<Renderer> _renderer;
    World _world;
    SceneManager _scenes;
    EventSystem _events;
    Physics2D _physics;

    std::vector<AppEvent> _appEvents;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> _hooks;
    std::uint64_t _nextHook = 0;
    std::vector<std::filesystem::path> _captures;
    std::map<SDL_FingerID, int> _fingers;
};

}  // namespace bramblewick

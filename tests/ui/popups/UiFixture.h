/*
 * Lets a popup test drive time and input by hand and read the results back from the object tree.
 * Construction hands the canvas and the sound to UiServices and creates the settings and text
 * singletons, so popups opened later find them there. A test then steps frames of a fixed 1/60 s,
 * injects taps at screen points and looks objects up by name. The tap helpers step the frames
 * their input needs; otherwise a test has to step frames itself. Calls to the sound end up as
 * strings in a list, in the order they were made.
 */
#pragma once
// A headless engine with the tween facility, a game canvas, the screen templates, the English
// texts and a recording sound stand-in: everything the popups need, nothing else.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include "tests/support/TestScope.h"
#include "content/templates/ui/UiTemplates.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/IUiSound.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/screens/menus/UiMainMenu.h"
#include "ui/popups/UiServices.h"

namespace bramblewick::testing {

class RecordingSound : public IUiSound {
public:
    // The entry with the false flag sits at index 1, so positions in the full list and among the
    // true entries differ after it: Berry Waltz is 2 in the one and 1 in the other.
    std::vector<Track> playlist = {{"Mossy Morning", "Bramble Band", true},
                                   {"Unfinished Tune", "Nobody", false},
                                   {"Berry Waltz", "Bramble Band", true},
                                   {"Firefly Lullaby", "Owl Quartet", true},
                                   {"Acorn Polka", "Hedgehog Trio", true},
                                   {"Moonlit Brook", "Owl Quartet", true}};
    std::vector<std::string> calls;

    std::vector<Track> GetPlaylist() const override { return playlist; }
    void StopMusic() override { calls.push_back("StopMusic"); }
    void PlayPlaylistTrack(std::size_t index, float volume) override {
        // std::to_string writes six decimals, so track 2 at half volume is recorded as "Play 2
        // once 0.500000".
        calls.push_back("Play " + std::to_string(index) + " once " + std::to_string(volume));
    }
    void PlayMainMenuMusic() override { calls.push_back("PlayMainMenuMusic"); }
    void SetPlaylistEnabled(bool enabled) override { calls.push_back(enabled ? "PlaylistOn" : "PlaylistOff"); }
    void PlayClickSound() override { calls.push_back("Click"); }
};

class UiFixture : public testing_support::ScopedTest {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    UiFixture() : engine(Config()), tweens(engine) {
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        RegisterUiTemplates(engine.GetTemplates());
        // Reads the canvas when called, through this, so the function must not be used after the
        // fixture is gone.
        UiServices::Get().getGameCanvas = [this] { return canvas; };
        UiServices::Get().sound = &sound;
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        UiMainMenu::ResetHasSeen();
    }

    ~UiFixture() override {
        // The engine shuts down in the destructor's body, while the sound, the tween system and
        // the canvas pointer still exist; members are destroyed only afterwards.
        engine.Shutdown();
        testing_support::TestScope::End();
    }

    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.fixedTimeStep = STEP;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }

    UIManager& Manager() { return UIManager::Instance(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.StepFrame(STEP, false);
    }
    // Long enough for any show or hide transition of the templates.
    void Settle() { Frames(40); }

    // Press and release fall into the same frame here, while TouchTap gives each its own frame and
    // must use the same finger number for both.
    void Tap(Vector2 point) {
        engine.GetInput().InjectMouseDown(point);
        engine.GetInput().InjectMouseUp(point);
        Frames(1);
    }
    void TouchTap(Vector2 point) {
        engine.GetInput().InjectTouchDown(1, point);
        Frames(1);
        engine.GetInput().InjectTouchUp(1, point);
        Frames(1);
    }
    // The centre of an object's rectangle on the screen.
    static Vector2 CenterOf(const GameObject& object) {
        const Vector3 p = object.GetPosition();
        return {p.x, p.y};
    }
    void TapObject(const GameObject& object) { Tap(CenterOf(object)); }

    GameObject& Find(UIPopup& popup, std::string_view name) {
        // The popup must have a descendant of this name, since the result is returned as a
        // reference; the name goes into the failure message.
        GameObject* found = popup.GetGameObject().FindDescendant(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    // Has to be declared before tweens, which is built from it and destroyed before it.
    Engine engine;
    TweenSystem tweens;
    GameObject* canvas = nullptr;
    RecordingSound sound;
};

}  // namespace bramblewick::testing

#pragma once
// A headless engine with the popup frame, the gem shop, the English texts, a game core whose saves
// are counted, the delayed calls on a wall clock the test moves, and the purchase controller with
// the test store on a game-systems object.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/TestScope.h"
#include "content/templates/ui/UiTemplates.h"
#include "core/GameCore.h"
#include "online/iap/IAPController.h"
#include "online/iap/IAPStore.h"
#include "content/templates/online/IapTemplates.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "base/DelayedCallbackController.h"
#include "base/GameTime.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "services/ComponentSingleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick::testing {

class IapFixture : public testing_support::ScopedTest {
protected:
    static constexpr float STEP = 1.0f / 60.0f;

    IapFixture() : engine(Config()), tweens(engine) {
        GameTime::SetWallClockOverride([this] { return nowMs; });
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        RegisterUiTemplates(engine.GetTemplates());
        RegisterIapTemplates(engine.GetTemplates());
        UiServices::Get().getGameCanvas = [this] { return canvas; };
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
        Singleton<DelayedCallbackController>::CreateInstance();
        core.SetSaveDelegate(Callback<>([this] { ++saves; }), Callback<>([] {}));
        GameObject& systems = engine.CreateObject("GameSystems");
        iap = &systems.AddComponent<IAPController>();
        ComponentSingleton<IAPController>::InitInstance(iap);
    }

    ~IapFixture() override {
        ComponentSingleton<IAPController>::UninitInstance();
        engine.Shutdown();
        testing_support::TestScope::End();
        GameTime::SetWallClockOverride(nullptr);
    }

    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.fixedTimeStep = STEP;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }

    // One frame of the game loop: the engine, then the delayed calls, as the frame's Game does.
    void Frames(int count, bool draw = false) {
        for (int i = 0; i < count; ++i) {
            engine.StepFrame(STEP, draw);
            Singleton<DelayedCallbackController>::Get()->Update();
        }
    }
    void Settle() { Frames(40); }
    void Wait(double seconds) {
        nowMs += seconds * 1000.0;
        Frames(1);
    }

    void Tap(const GameObject& object) {
        const Vector3 p = object.GetPosition();
        engine.GetInput().InjectMouseDown({p.x, p.y});
        engine.GetInput().InjectMouseUp({p.x, p.y});
        Frames(1);
    }

    TestStore& Store() { return *iap->GetStore(); }
    GameObject* Dialog() { return Store().GetDialog(); }
    GameObject& DialogPart(std::string_view name) {
        GameObject* dialog = Dialog();
        EXPECT_NE(dialog, nullptr);
        GameObject* part = dialog != nullptr ? dialog->FindDescendant(name) : nullptr;
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }

    std::size_t Popups() const { return UIManager::Instance().GetDisplayedCount(); }
    // The message of the alert on top, or "" when the top is no alert.
    std::string TopAlertText() {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        if (top == nullptr || top->GetPrefabContentName() != UIAlert::PREFAB_PATH) return {};
        auto* alert = dynamic_cast<UIAlert*>(top->GetContent());
        return alert != nullptr && alert->_message ? alert->_message->GetText() : std::string();
    }
    static std::string Localized(const std::string& key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }

    // Screenshots for looking at the screens by eye, only when a folder is given.
    void Screenshot(const std::string& name) {
        const char* dir = std::getenv("BW_SCREENSHOT_DIR");
        if (dir == nullptr) return;
        Frames(1, true);
        engine.SaveFrame(std::filesystem::path(dir) / (name + ".png"));
    }

    double nowMs = 1.8e12;
    Engine engine;
    TweenSystem tweens;
    GameObject* canvas = nullptr;
    GameCore core;
    int saves = 0;
    IAPController* iap = nullptr;
};

}  // namespace bramblewick::testing

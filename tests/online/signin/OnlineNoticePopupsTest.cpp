// The cloud save's notices as popups: shown once a screen can show them, in the player's language,
// and the question answered once by the button the player taps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/templates/ui/UiTemplates.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "online/signin/OnlineNoticePopups.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/tween/TweenSystem.h"
#include "tests/support/TestScope.h"
#include "ui/popups/UIAlert.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UIPopup.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {
namespace {

// Drives the online notices through a headless engine: a test raises a notice, steps frames, and
// reads the popup that UIManager then has on top. Each frame updates the notices before it steps
// the engine, so a notice raised between frames gets its chance at the start of the next one.
// Whether there is a screen is up to ShowScreen, which creates the canvas and hands it to
// UiServices. Questions are answered by mouse input injected at a button's position, so the
// callback is reached only through the popup itself.
constexpr float STEP = 1.0f / 60.0f;

EngineConfig HeadlessConfig() {
    EngineConfig config;
    config.headless = true;
    config.audio = false;
    config.fixedTimeStep = STEP;
    config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
    return config;
}

class OnlineNoticePopupsTest : public testing_support::ScopedTest {
protected:
    // The tween system takes the engine, so the engine member has to stay declared before it.
    // Templates and texts must be in place before a popup is built or Localized is asked for a
    // text.
    OnlineNoticePopupsTest() : engine(HeadlessConfig()), tweens(engine) {
        RegisterUiTemplates(engine.GetTemplates());
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    }
    // The engine shuts down while the test scope is still open; ending the scope comes after it.
    ~OnlineNoticePopupsTest() override {
        engine.Shutdown();
        testing_support::TestScope::End();
    }
    // The screen with the game's canvas comes up.
    void ShowScreen() {
        canvas = &engine.CreateObject("GameCanvas");
        canvas->AddComponent<Canvas>();
        UiServices::Get().getGameCanvas = [this] { return canvas; };
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            notices.Update();
            engine.StepFrame(STEP, false);
        }
    }
    // Gives an empty string both when no popup is up and when the top one is neither an alert nor
    // a question, so a wrong popup fails the text comparison.
    std::string TopText() {
        UIPopup* top = UIManager::Instance().GetTopPopup();
        if (top == nullptr) return {};
        if (auto* alert = dynamic_cast<UIAlert*>(top->GetContent())) return alert->_message->GetText();
        if (auto* confirm = dynamic_cast<UIConfirm*>(top->GetContent())) return confirm->_message->GetText();
        return {};
    }
    void Tap(const char* button) {
        GameObject* object = UIManager::Instance().GetTopPopup()->GetGameObject().FindDescendant(button);
        ASSERT_NE(object, nullptr) << button;
        const Vector3 p = object->GetPosition();
        engine.GetInput().InjectMouseDown({p.x, p.y});
        engine.GetInput().InjectMouseUp({p.x, p.y});
        Frames(40);
    }
    static std::string Localized(const char* key) { return Singleton<LocalizationDB>::Get()->GetLocalization(key); }

    Engine engine;
    TweenSystem tweens;
    GameObject* canvas = nullptr;
    OnlineNoticePopups notices;
};

TEST_F(OnlineNoticePopupsTest, ANoticeBeforeAnyScreenWaitsForTheFirstOne) {
    notices.TellSaveNotSynced();
    Frames(5);
    EXPECT_EQ(UIManager::Instance().GetDisplayedCount(), 0u);
    ShowScreen();
    Frames(40);
    ASSERT_EQ(UIManager::Instance().GetDisplayedCount(), 1u);
    EXPECT_EQ(UIManager::Instance().GetTopPopup()->GetPrefabContentName(), UIAlert::PREFAB_PATH);
    EXPECT_EQ(TopText(), Localized(OnlineNoticePopups::NOT_SYNCED_TEXT));
    // If the key had no translation and came back as it is, the check above would compare the key
    // with itself; this one proves a real text was found.
    EXPECT_NE(TopText(), OnlineNoticePopups::NOT_SYNCED_TEXT);
}

TEST_F(OnlineNoticePopupsTest, TheQuestionIsAnsweredOnceByTheButtonTapped) {
    ShowScreen();
    struct Case {
        const char* button;
        bool replace;
    };
    // Both rounds share one UIManager, so the first question must be gone before the second is
    // asked; the count of zero at the end of each round checks that.
    for (const Case& c : {Case{"AcceptButton", true}, Case{"CancelButton", false}}) {
        SCOPED_TRACE(c.button);
        int answers = 0;
        // Empty until the callback runs, so a question never answered is not mistaken for one
        // answered with false.
        std::optional<bool> answer;
        notices.AskToReplaceUnreadableCloudSave([&](bool replace) {
            ++answers;
            answer = replace;
        });
        Frames(40);
        ASSERT_EQ(UIManager::Instance().GetTopPopup()->GetPrefabContentName(), UIConfirm::PREFAB_PATH);
        EXPECT_EQ(TopText(), Localized(OnlineNoticePopups::REPLACE_QUESTION_TEXT));
        Tap(c.button);
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(answer, c.replace);
        EXPECT_EQ(UIManager::Instance().GetDisplayedCount(), 0u);
    }
}

}  // namespace
}  // namespace bramblewick

// Named tween actions: what runs, and when (and whether) the listener hears the action's name.
#include "tests/ui/popups/UiFixture.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "ui/popups/TweenComponent.h"
#include "ui/popups/UIElement.h"

namespace bramblewick::testing {
namespace {

// The time pointer has to be set before the first report, because OnTweenFinished reads it without
// a check. Reports pile up until a test clears them.
struct Heard : ITweenerListener {
    std::vector<std::pair<std::string, float>> actions;  // name, time heard
    const Time* time = nullptr;
    void OnTweenFinished(const std::string& action) override {
        actions.emplace_back(action, static_cast<float>(time->UnscaledTime()));
    }
};

class TweenTest : public UiFixture {
protected:
    TweenTest() {
        object = &canvas->AddChild("Tweened");
        object->AddComponent<RectTransform>();
        image = &object->AddComponent<Image>();
        tweens_ = &object->AddComponent<TweenComponent>();
        heard.time = &engine.GetTime();
    }
    // Runs the action and reports after how many seconds it was heard (-1: never within 3 s).
    float ReportTime(const std::string& action) {
        // Needs an empty heard.actions: an entry left over would skip the loop and give back its
        // old time. The loop ends in the frame of the first report, and 180 frames of 1/60 s make
        // up the 3 s limit.
        const double start = engine.GetTime().UnscaledTime();
        tweens_->ExecuteTween(action, &heard);
        for (int i = 0; i < 180 && heard.actions.empty(); ++i) Frames(1);
        if (heard.actions.empty()) return -1.0f;
        return heard.actions.front().second - static_cast<float>(start);
    }

    GameObject* object = nullptr;
    Image* image = nullptr;
    TweenComponent* tweens_ = nullptr;
    Heard heard;
};

TEST_F(TweenTest, AnActionReportsOnceWhenItsLongestTweenEnds) {
    struct Case {
        const char* what;
        float scale;  // 0: not used
        float position;
        float alpha;
        float reportedAfter;  // -1: never
    };
    // A tie for the longest time is reported when scale and position share it, but position and
    // alpha sharing 0.5 above a scale of 0.2 is expected to stay silent, as is an action with
    // nothing enabled.
    const Case cases[] = {
        {"alpha only", 0.0f, 0.0f, 0.5f, 0.5f},
        {"scale 0.5 position 1", 0.5f, 1.0f, 0.0f, 1.0f},
        {"equal scale and position", 0.5f, 0.5f, 0.0f, 0.5f},
        {"position and alpha tie above scale", 0.2f, 0.5f, 0.5f, -1.0f},
        {"nothing enabled", 0.0f, 0.0f, 0.0f, -1.0f},
    };
    for (const Case& c : cases) {
        heard.actions.clear();
        Tweener& t = tweens_->AddTweener(c.what);
        t._scaleProps._tween = c.scale > 0.0f;
        t._scaleProps._time = c.scale;
        t._positionProps._tween = c.position > 0.0f;
        t._positionProps._time = c.position;
        t._alphaProps._tween = c.alpha > 0.0f;
        t._alphaProps._time = c.alpha;
        const float after = ReportTime(c.what);
        if (c.reportedAfter < 0.0f) {
            EXPECT_LT(after, 0.0f) << c.what;
        } else {
            // Reports land on whole frames, so the time may be off by up to 2.5 frames, about
            // 0.042 s.
            EXPECT_NEAR(after, c.reportedAfter, 2.5f * STEP) << c.what;
            EXPECT_EQ(heard.actions.size(), 1u) << c.what;
            EXPECT_EQ(heard.actions.front().first, c.what);
        }
    }
}

TEST_F(TweenTest, TheFirstEntryOfANameRunsAndUnknownNamesDoNothing) {
    // Each entry is filled before the next is added, so no reference is used after the list has
    // grown.
    Tweener& first = tweens_->AddTweener("Show");
    first._scaleProps = {true, Ease::Linear, 0.1f, true, 0.0f, 2.0f};
    Tweener& second = tweens_->AddTweener("Show");
    // Differs from the first entry only in its last value, so a final scale of 2 means the first
    // ran and 3 the second.
    second._scaleProps = {true, Ease::Linear, 0.1f, true, 0.0f, 3.0f};
    tweens_->ExecuteTween("Show");
    tweens_->ExecuteTween("show");  // names are exact
    Frames(12);
    EXPECT_FLOAT_EQ(object->GetLocalScale().x, 2.0f);
}

TEST_F(TweenTest, AlphaReachesChildrenOnlyWhenAsked) {
    GameObject& child = object->AddChild("Child");
    child.AddComponent<RectTransform>();
    Image& childImage = child.AddComponent<Image>();
    Tweener& fade = tweens_->AddTweener("Fade");
    // The second flag decides about the children: false here leaves the child at 1 while the
    // object goes to 0.25, true in FadeAll brings both to 0.5.
    fade._alphaProps = {true, false, Ease::Linear, 0.1f, false, 0.0f, 0.25f};
    Tweener& fadeAll = tweens_->AddTweener("FadeAll");
    fadeAll._alphaProps = {true, true, Ease::Linear, 0.1f, true, 1.0f, 0.5f};
    tweens_->ExecuteTween("Fade");
    Frames(10);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.25f);
    EXPECT_FLOAT_EQ(childImage.GetAlpha(), 1.0f);
    tweens_->ExecuteTween("FadeAll");
    Frames(10);
    EXPECT_FLOAT_EQ(image->GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(childImage.GetAlpha(), 0.5f);
}

TEST_F(TweenTest, ACallbackHearsTheActionWithItsObject) {
    Tweener& t = tweens_->AddTweener("Pop");
    t._scaleProps = {true, Ease::OutBack, 0.1f, false, 0.0f, 1.2f};
    std::string action;
    GameObject* from = nullptr;
    tweens_->SetOnTweenFinishedCallback([&](const std::string& a, GameObject& o) {
        action = a;
        from = &o;
    });
    // No listener is passed, so the name and the object can only arrive through the callback.
    tweens_->ExecuteTween("Pop");
    Frames(10);
    EXPECT_EQ(action, "Pop");
    EXPECT_EQ(from, object);
}

TEST_F(TweenTest, APanelRegistersItselfAndHidesOnClickIntoItsOutsidePlace) {
    GameObject& outside = canvas->AddChild("Outside");
    outside.SetPosition({540.0f, -400.0f, 0.0f});
    GameObject& panelObject = canvas->AddChild("Panel");
    panelObject.AddComponent<RectTransform>();
    auto& panelTweens = panelObject.AddComponent<TweenComponent>();
    // The panel's transitions are the tweeners named Show and Hide, 0.1 s each, so both end within
    // the 10 frames stepped for them.
    panelTweens.AddTweener("Show")._alphaProps = {true, true, Ease::Linear, 0.1f, true, 0.0f, 1.0f};
    panelTweens.AddTweener("Hide")._alphaProps = {true, true, Ease::Linear, 0.1f, false, 1.0f, 0.0f};
    auto& panel = panelObject.AddComponent<UIElement>();
    panel._pivotOutside = outside;
    int shown = 0;
    // Set before the first frame, as the panel shows itself unasked and a callback set later could
    // miss the end of that show.
    panel.SetShowCompleteCallback([&] { ++shown; });
    Frames(10);
    EXPECT_EQ(shown, 1);
    panel.OnUiElementClick();
    EXPECT_TRUE(panelObject.ActiveSelf());  // stays until its tween ends
    Frames(10);
    EXPECT_FALSE(panelObject.ActiveSelf());
    EXPECT_FLOAT_EQ(panelObject.GetPosition().y, -400.0f);
    // The test never hands the panel to the manager, so ShowAll can reach it only because the
    // panel registered itself, and it must still do so while the panel is inactive.
    Manager().ShowAll();
    EXPECT_TRUE(panelObject.ActiveSelf());
}

}  // namespace
}  // namespace bramblewick::testing

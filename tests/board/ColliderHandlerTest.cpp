// The two touch handlers on one object with a collider, without the board: taps against drags at
// the 10-unit threshold, the drag states, drops on nothing, the finger lock, the mouse, popups.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>

#include "board/ClickableColliderHandler.h"
#include "board/ColliderInput.h"
#include "board/DragableColliderHandler.h"
#include "board/IClickableColliderListener.h"
#include "board/IDragableColliderListener.h"
#include "content/templates/ui/UiTemplates.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/tween/TweenSystem.h"
#include "data/DataMap.h"
#include "base/Messenger.h"
#include "base/Singleton.h"
#include "data/localization/LocalizationDB.h"
#include "data/settings/GameSettings.h"
#include "ui/popups/UIManager.h"
#include "ui/popups/UiServices.h"

namespace bramblewick {
namespace {

using State = DragableColliderHandler::State;

// Feeds injected touches and mouse events to a drag handler and a tap handler that sit on the same
// element, and checks what they report. Both handlers call one recorder, which turns their
// callbacks into strings in a shared list, so a test sees the order in which the two spoke. The
// fixture builds the scene and steps the engine once after each touch it injects. Tests then
// compare the list, the handler states, the held finger and the element's position.
class Recorder : public Component, public IClickableColliderListener, public IDragableColliderListener {
public:
    void OnClickUp(GameObject& /*gameObject*/) override { calls.push_back("ClickUp"); }
    void OnClickMovingDrag(GameObject& /*gameObject*/) override { calls.push_back("ClickMovingDrag"); }
    void OnStartDrag(Vector3 /*point*/) override { calls.push_back("StartDrag"); }
    bool OnMovingDrag(GameObject* target, Vector3 /*point*/) override {
        calls.push_back("MovingDrag " + (target != nullptr ? target->GetName() : std::string("none")));
        return target != nullptr;
    }
    void OnStopDrag(Vector3 /*point*/) override { calls.push_back("StopDrag none"); }
    bool OnStopDrag(GameObject* target, Vector3 /*point*/) override {
        calls.push_back("StopDrag " + target->GetName());
        return true;
    }
    std::vector<std::string> calls;
};

// Member order matters: the tween system is built from the engine, so the engine has to be
// declared before it. The raw pointers below refer to objects the engine created, and are of no
// use once the destructor has shut it down.
class ColliderHandlerTest : public ::testing::Test {
protected:
    ColliderHandlerTest() : engine(Config()), tweens(engine) {
        // Messenger and UI services are process-wide, so they are cleared here and again in the
        // destructor to keep one test's listeners out of the next.
        Messenger::Cleanup();
        UiServices::Reset();
        Singleton<GameSettings>::CreateInstance();
        Singleton<LocalizationDB>::CreateInstance();
        RegisterUiTemplates(engine.GetTemplates());
        GameObject& cameraObject = engine.CreateObject("Main Camera");
        cameraObject.AddComponent<Camera>();
        GameObject& canvas = engine.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        // World = screen / 100, as on the board.
        cameraObject.GetComponent<Camera>()->SetOrthographicSize(9.6f);
        // An orthographic size of 9.6 is half the view's height, so the view is 19.2 units tall
        // and its lower edge lies at y = 0. Screen (500, 1000) is then world (5, 10).
        cameraObject.SetPosition({5.4f, 9.6f, 0.0f});
        // A "tile" behind, an element in front of it at screen (500, 1000).
        GameObject& tile = engine.CreateObject("Tile");
        tile.SetPosition({5.0f, 10.0f, 0.0f});
        // Covers screen x 420 to 580 and y 920 to 1080. The sideways drags of 11, 40 and 60 units
        // end inside it and report "Tile" as their target.
        tile.AddComponent<BoxCollider2D>().SetSize({1.6f, 1.6f});
        element = &engine.CreateObject("Element");
        element->SetPosition({5.0f, 10.0f, -1.0f});
        element->AddComponent<CircleCollider2D>().SetRadius(0.5f);
        recorder = &element->AddComponent<Recorder>();
        drag = &element->AddComponent<DragableColliderHandler>();
        click = &element->AddComponent<ClickableColliderHandler>();
        drag->SetDragObject(element, recorder);
        click->SetClickableObject(element, recorder);
        // One frame passes before a test injects its first press, so the engine has already
        // stepped with these objects in place.
        engine.StepFrame(STEP, false);
    }
    ~ColliderHandlerTest() override {
        // The engine goes down first, while the singletons its objects may still reach exist.
        // UIManager is not created in the constructor; the popup test brings it up through
        // Instance().
        engine.Shutdown();
        Singleton<UIManager>::DestroyInstance();
        Singleton<LocalizationDB>::DestroyInstance();
        Singleton<GameSettings>::DestroyInstance();
        UiServices::Reset();
        Messenger::Cleanup();
    }
    static constexpr float STEP = 1.0f / 60.0f;
    static EngineConfig Config() {
        EngineConfig config;
        config.headless = true;
        config.audio = false;
        config.render = false;
        config.fixedTimeStep = STEP;
        config.assetRoots = {BRAMBLEWICK_ASSETS_DIR, BRAMBLEWICK_GENERATED_ASSETS_DIR};
        return config;
    }
    void Frame() { engine.StepFrame(STEP, false); }
    // Each of these three helpers injects one event and then steps one frame, so a press, its
    // moves and its release reach the handlers in separate frames.
    void Down(Vector2 p, int finger = 1) { engine.GetInput().InjectTouchDown(finger, p); Frame(); }
    void Move(Vector2 p, int finger = 1) { engine.GetInput().InjectTouchMove(finger, p); Frame(); }
    void Up(Vector2 p, int finger = 1) { engine.GetInput().InjectTouchUp(finger, p); Frame(); }
    // Swapping leaves the recorder empty, so the next case in a loop starts with no calls from the
    // one before.
    std::vector<std::string> Take() {
        std::vector<std::string> calls;
        calls.swap(recorder->calls);
        return calls;
    }

    const Vector2 centre{500.0f, 1000.0f};
    Engine engine;
    TweenSystem tweens;
    GameObject* element = nullptr;
    Recorder* recorder = nullptr;
    DragableColliderHandler* drag = nullptr;
    ClickableColliderHandler* click = nullptr;
};

TEST_F(ColliderHandlerTest, TenUnitsSeparateATapFromADrag) {
    struct Case {
        float moveBy;
        std::vector<std::string> calls;
    };
    // The limit is exclusive: a move of exactly 10 is still a tap, 11 is a drag. A tap also
    // records StartDrag, because the drag handler reports the press at once, but it gets no
    // StopDrag.
    const std::vector<Case> cases = {
        {0.0f, {"StartDrag", "ClickUp"}},
        {10.0f, {"StartDrag", "ClickUp"}},
        {11.0f, {"StartDrag", "MovingDrag Tile", "ClickMovingDrag", "StopDrag Tile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveBy);
        // The previous case may have left the element where the finger took it, which would put
        // the next press off its centre.
        element->SetPosition({5.0f, 10.0f, -1.0f});
        Down(centre);
        EXPECT_EQ(drag->GetState(), State::StartDrag);
        const Vector2 to = centre + Vector2(c.moveBy, 0.0f);
        Move(to);
        // Up to the limit the state still advances to Dragging and the element follows, though no
        // MovingDrag is recorded.
        EXPECT_EQ(drag->GetState(), c.moveBy > 10.0f ? State::Moving : State::Dragging);
        // The element follows the finger, keeping where it was grabbed.
        EXPECT_NEAR(element->GetPosition().x * 100.0f, 500.0f + c.moveBy, 0.01f);
        // The drag changes x and y only; at z = -1 the element stays in front of the tile at z =
        // 0.
        EXPECT_FLOAT_EQ(element->GetPosition().z, -1.0f);
        Up(to);
        EXPECT_EQ(drag->GetState(), State::None);
        EXPECT_EQ(drag->GetCurrentTouchId(), collider_input::NO_TOUCH);
        EXPECT_EQ(Take(), c.calls);
    }
}

TEST_F(ColliderHandlerTest, ReleasingOverNothingIsADropOnNothing) {
    Down(centre);
    // World (8, 3), well outside the tile, which ends at x = 5.8. With no target, the drop arrives
    // through the OnStopDrag overload that takes only a point.
    Move({800.0f, 300.0f});
    Up({800.0f, 300.0f});
    // The element moves with the finger, so the press also stopped being a tap on it.
    EXPECT_EQ(Take(), (std::vector<std::string>{"StartDrag", "MovingDrag none", "ClickMovingDrag", "StopDrag none"}));
}

TEST_F(ColliderHandlerTest, APressBesideTheObjectStartsNothingButHoldsTheFinger) {
    Down({100.0f, 100.0f});
    EXPECT_EQ(drag->GetState(), State::None);
    // Both handlers take the finger although it hit nothing. That is what shuts out finger 2 until
    // finger 1 is lifted.
    EXPECT_EQ(drag->GetCurrentTouchId(), 1);
    EXPECT_EQ(click->GetCurrentTouchId(), 1);
    // A second finger on the object is ignored while the first is down.
    Down(centre, 2);
    Up(centre, 2);
    EXPECT_TRUE(Take().empty());
    Up({100.0f, 100.0f});
    Down(centre, 2);
    Up(centre, 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"StartDrag", "ClickUp"}));
}

TEST_F(ColliderHandlerTest, TheMouseDrivesThemWithoutTouches) {
    engine.GetInput().InjectMouseDown(centre);
    Frame();
    // The mouse is tracked under touch id 0, which is distinct from NO_TOUCH.
    EXPECT_EQ(drag->GetCurrentTouchId(), 0);
    engine.GetInput().InjectMouseMove(centre + Vector2(40.0f, 0.0f));
    Frame();
    engine.GetInput().InjectMouseUp(centre + Vector2(40.0f, 0.0f));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"StartDrag", "MovingDrag Tile", "ClickMovingDrag", "StopDrag Tile"}));
}

TEST_F(ColliderHandlerTest, ADisabledDragLeavesTheTapsAlone) {
    drag->SetDragEnabled(false);
    Down(centre);
    // A disabled drag handler does not even take the finger, while the tap handler goes on
    // measuring the move: 20 is over 10, so it reports ClickMovingDrag and no ClickUp.
    EXPECT_EQ(drag->GetCurrentTouchId(), collider_input::NO_TOUCH);
    Move(centre + Vector2(20.0f, 0.0f));
    Up(centre + Vector2(20.0f, 0.0f));
    EXPECT_EQ(Take(), (std::vector<std::string>{"ClickMovingDrag"}));
    EXPECT_FLOAT_EQ(element->GetPosition().x, 5.0f);
}

TEST_F(ColliderHandlerTest, AfterATapThatStopsItsDragsTheObjectStaysPutWhenThePlayerDragsElsewhere) {
    // A tap that sets the creature producing switches its drag off; the player's next drag, which
    // starts somewhere else, must not carry it along.
    Down(centre);
    Up(centre);
    EXPECT_EQ(drag->GetState(), State::None);
    // Switched off only after the release has brought the state back to None, so no drag is under
    // way when the next press lands far from the element.
    drag->SetDragEnabled(false);
    Down({100.0f, 100.0f});
    Move({300.0f, 300.0f});
    Up({300.0f, 300.0f});
    EXPECT_FLOAT_EQ(element->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(element->GetPosition().y, 10.0f);
    EXPECT_EQ(drag->GetState(), State::None);
}

TEST_F(ColliderHandlerTest, ADragThatComesBackStillEndsAsADrop) {
    Down(centre);
    Move(centre + Vector2(60.0f, 0.0f));
    // Only 3 units from the press, under the limit of 10, yet the earlier move of 60 has already
    // made this a drag, and coming back does not undo that.
    Move(centre + Vector2(3.0f, 0.0f));
    Up(centre + Vector2(3.0f, 0.0f));
    const std::vector<std::string> calls = Take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "StopDrag Tile");
    // Only the last call and the absence of a tap are checked, so the test does not depend on how
    // many MovingDrag calls came in between.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ClickUp"), 0);
}

TEST_F(ColliderHandlerTest, AnOpenPopupFreezesBothHandlers) {
    Down(centre);
    auto dataMap = std::make_shared<DataMap>();
    dataMap->Set("Description", "?");
    // Opened between the press and the move, so StartDrag is already recorded when the handlers
    // freeze.
    UIManager::Instance().DisplayOnTop("Prefabs/UI/UIConfirm", dataMap);
    Move(centre + Vector2(60.0f, 0.0f));
    Up(centre + Vector2(60.0f, 0.0f));
    EXPECT_EQ(Take(), (std::vector<std::string>{"StartDrag"}));
    // The release went unseen as well: the state stays at StartDrag and finger 1 is still held
    // after it has been lifted.
    EXPECT_EQ(drag->GetState(), State::StartDrag);
    EXPECT_EQ(drag->GetCurrentTouchId(), 1);
    EXPECT_FLOAT_EQ(element->GetPosition().x, 5.0f);
}

}  // namespace
}  // namespace bramblewick

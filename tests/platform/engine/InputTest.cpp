/*
 * Feeds touches, mouse clicks and keys into a headless engine and checks what buttons, the input
 * state and colliders make of them. Injected events take effect in the next frame, so the tests
 * inject, run a frame and then look. Positions are in screen units with the centre at (540, 960),
 * not in pixels of the 540 by 960 configuration. SetUp gives each test a camera and an empty
 * canvas.
 */
#include <SDL.h>

#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Collider2D.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "tests/platform/engine/EngineFixture.h"

namespace bramblewick::test {
namespace {

class InputTest : public EngineTest {
protected:
    void SetUp() override {
        GameObject& eye = engine.CreateObject("Main Camera");
        // The camera stands 10 units in front of the plane z = 0, which is where the depth of 10
        // in the collider test comes from.
        eye.SetLocalPosition({0, 0, -10});
        camera = &eye.AddComponent<Camera>();
        canvas = &engine.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    // Places the button with its middle at center, in the same units as the touches. The Image is
    // what the raycast hits. The listener keeps the raw pointer, so the counter must live for as
    // long as clicks can arrive. Later buttons lie on top of earlier ones.
    Button& MakeButton(const char* name, Vector2 center, Vector2 size, int* clicks) {
        GameObject& o = canvas->AddChild(name);
        o.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, center, size);
        o.AddComponent<Image>();
        auto& button = o.AddComponent<Button>();
        button.OnClick().AddListener([clicks] { ++*clicks; });
        return button;
    }
    // Press and release get a frame each, so a tap takes two frames and the click has been
    // delivered when this returns.
    void Tap(Vector2 p, int finger = 0) {
        engine.GetInput().InjectTouchDown(finger, p);
        Frames(1);
        engine.GetInput().InjectTouchUp(finger, p);
        Frames(1);
    }
    Camera* camera = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(InputTest, ATapOrAMouseClickOnAButtonClicksIt) {
    int clicks = 0;
    MakeButton("start", {540, 600}, {300, 120}, &clicks);
    Tap({540, 600});
    EXPECT_EQ(clicks, 1);
    // Off centre but still inside: the button spans 390 to 690 across and 540 to 660 in y.
    engine.GetInput().InjectMouseDown({600, 620});
    engine.GetInput().InjectMouseUp({600, 620});  // both within one frame still clicks
    Frames(1);
    EXPECT_EQ(clicks, 2);
    Tap({540, 800});  // beside it
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, NoClickWhenReleasedElsewhereOrWhileNotInteractable) {
    int clicks = 0;
    Button& button = MakeButton("start", {540, 600}, {300, 120}, &clicks);
    engine.GetInput().InjectTouchDown(0, {540, 600});
    Frames(1);
    // The press lands on the button, but the release at y = 900 is far outside it, so the pair
    // makes no click.
    engine.GetInput().InjectTouchMove(0, {540, 900});
    engine.GetInput().InjectTouchUp(0, {540, 900});
    Frames(1);
    EXPECT_EQ(clicks, 0);
    button.SetInteractable(false);
    Tap({540, 600});
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, TheTopmostRaycastTargetTakesThePress) {
    int board = 0;
    int background = 0;
    MakeButton("boardButton", {540, 960}, {300, 300}, &board);
    // A popup: a full-screen background drawn after the board's button.
    MakeButton("popupBackground", {540, 960}, {1080, 1920}, &background);
    Tap({540, 960});
    EXPECT_EQ(board, 0);
    EXPECT_EQ(background, 1);
    EXPECT_EQ(engine.GetEventSystem().Raycast({540, 960})->GetName(), "popupBackground");
    // Without its raycast target the background is still there but lets the press through to the
    // board's button beneath.
    canvas->Find("popupBackground")->GetComponent<Image>()->SetRaycastTarget(false);
    Tap({540, 960});
    EXPECT_EQ(board, 1);
}

TEST_F(InputTest, TouchPhasesFollowTheFingerFrameByFrame) {
    Input& input = engine.GetInput();
    input.InjectTouchDown(3, {100, 100});
    Frames(1);
    ASSERT_EQ(input.TouchCount(), 1u);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    // GetTouch takes a position in the list of current touches, not a finger id; finger 3 is at
    // index 0 because it is the sole touch.
    EXPECT_EQ(input.GetTouch(0).fingerId, 3);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    input.InjectTouchMove(3, {130, 140});
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vector2{30, 40}));
    input.InjectTouchUp(3, {130, 140});
    Frames(1);
    // An ended touch stays in the list for one frame, so that its end can be seen, and is gone in
    // the next.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    EXPECT_EQ(input.TouchCount(), 0u);
    // Down and up inside one frame: Began shows first, Ended the frame after.
    input.InjectTouchDown(0, {1, 1});
    // The release is held back for a frame; otherwise code that polls once per frame would miss
    // the start of a quick tap.
    input.InjectTouchUp(0, {1, 1});
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    Frames(1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseButtonsAndKeysReportPressedHeldAndReleased) {
    Input& input = engine.GetInput();
    input.InjectMouseDown({10, 20});
    input.InjectKeyDown(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_EQ(input.MousePosition(), (Vector2{10, 20}));
    EXPECT_TRUE(input.GetKeyDown(SDLK_ESCAPE));
    Frames(1);
    // The Down queries are true just in the frame of the press, while the plain ones stay true
    // until the frame of the release.
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetKeyDown(SDLK_ESCAPE));
    EXPECT_TRUE(input.GetKey(SDLK_ESCAPE));
    input.InjectMouseUp({10, 20});
    input.InjectKeyUp(SDLK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));
    EXPECT_TRUE(input.GetKeyUp(SDLK_ESCAPE));
    EXPECT_EQ(input.TouchCount(), 0u);  // the mouse is no touch
}

TEST_F(InputTest, CollidersAnswerPointQueriesNearestFirst) {
    GameObject& tile = engine.CreateObject("tile");
    tile.AddComponent<BoxCollider2D>().SetSize({2, 2});
    GameObject& creature = engine.CreateObject("creature");
    creature.SetLocalPosition({0.5f, 0, 0});
    creature.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // Behind the other two and larger, so it covers every point they cover but must come last in
    // the results.
    GameObject& far = engine.CreateObject("far");
    far.SetLocalPosition({0, 0, 5});
    far.AddComponent<BoxCollider2D>().SetSize({4, 4});

    const Physics2D& physics = engine.GetPhysics();
    // No frame has run since the objects were made, so queries see new colliders and positions at
    // once. The point is within 0.5 of the creature's centre and inside both boxes.
    const auto all = physics.OverlapPointAll({0.6f, 0.1f});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[0]->GetGameObject(), &creature);  // later in the tree at the same z
    EXPECT_EQ(&all[1]->GetGameObject(), &tile);
    EXPECT_EQ(&all[2]->GetGameObject(), &far);       // farther from the camera
    EXPECT_EQ(&physics.OverlapPoint({-0.9f, 0.9f})->GetGameObject(), &tile);
    EXPECT_EQ(&physics.OverlapPoint({1.5f, 1.5f})->GetGameObject(), &far);
    EXPECT_EQ(physics.OverlapPoint({3, 3}), nullptr);
    // Switching the object off also takes effect at once; the two boxes remain.
    creature.SetActive(false);
    EXPECT_EQ(physics.OverlapPointAll({0.6f, 0.1f}).size(), 2u);

    // Through the camera: the screen centre is the world origin, 192 screen units per unit.
    const Vector3 screen = camera->WorldToScreenPoint({1.0f, -0.5f, 0});
    EXPECT_EQ(screen, (Vector3{540 + 192, 960 - 96, 10}));
    // The z of a screen point is its depth from the camera, so the round trip needs that 10 to
    // land on z = 0 again.
    EXPECT_EQ(camera->ScreenToWorldPoint(screen), (Vector3{1.0f, -0.5f, 0}));
    // 150 screen units left of centre is about -0.78 in the world, inside both boxes; the nearer
    // one wins.
    EXPECT_EQ(&physics.GetRayIntersection(*camera, {540 - 150, 960})->GetGameObject(), &tile);
}

}  // namespace
}  // namespace bramblewick::test

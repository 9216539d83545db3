// The overlays of a producing creature, the flying stars and the creature's eyes, from the real
// templates on a headless game canvas.
#include <gtest/gtest.h>

#include <string>

#include "board/MonsterAnimatorController.h"
#include "board/MonsterEyesController.h"
#include "board/UIBoosterIndicator.h"
#include "board/UIPointsProgressBar.h"
#include "board/UIProgressBar.h"
#include "board/UISCAnimationController.h"
#include "content/templates/board/OverlayTemplates.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "services/utils/Utils.h"
#include "tests/board/HudFixture.h"

namespace bramblewick::hud_test {
namespace {

namespace ot = overlay_templates;

// Opens the HUD and puts one producing creature in slot 0 before each test. There is no board
// here, so nothing creates overlays on its own and the tests spawn the ones they need with the
// helpers below.
class OverlayTest : public HudTest {
protected:
    OverlayTest() {
        OpenHud();
        element = core->GetElementsController().AddGameElementAt(MergeElementDescriptor::Element, 4, 0);
        element->SetState(MergeElementRuntime::Producing);
    }

    // Init ties the bar to the creature before Show makes it visible. Each call spawns another bar
    // on the gameplay layer, so a test that needs a single one must destroy the old bar first.
    UIPointsProgressBar& ProgressBar() {
        auto* bar = Utils::SpawnInObject<UIPointsProgressBar>(ot::PROGRESS_BAR_PATH, *gameCanvas->_UIGameplay);
        bar->Init(element);
        bar->Show();
        return *bar;
    }
    // Unlike the bar it is not shown here. It appears when DisplayBooster is called.
    UIBoosterIndicator& Indicator() {
        auto* indicator =
            Utils::SpawnInObject<UIBoosterIndicator>(ot::BOOSTER_INDICATOR_PATH, *gameCanvas->_UIGameplay);
        indicator->Init(element);
        return *indicator;
    }
    void Boost(BoostersType::BoosterType type) { element->ActivateBooster(type, 0); }
    // Declaring Shown here hides the version of the base class that takes a plain object, so code
    // in this class and its tests passes references. An empty reference counts as not shown.
    static bool Shown(const Ref<GameObject>& object) { return object && object->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const Ref<T>& component) {
        return component && component->GetGameObject().ActiveInHierarchy();
    }
    // The children of the star layer in sibling order, landed ones included. The tests rely on
    // that order when they pick a star by index.
    std::vector<GameObject*> Stars() {
        std::vector<GameObject*> stars;
        GameObject& layer = *gameCanvas->_UISCIndicators;
        for (std::size_t i = 0; i < layer.GetChildCount(); ++i) stars.push_back(layer.GetChild(i));
        return stars;
    }

    std::shared_ptr<MergeElementRuntime> element;
};

// Sets the production time to a share of the cycle and reads the fill one frame later. A share of
// 1.7 must stay at 1.0.
TEST_F(OverlayTest, TheRingFillsWithTheProductionAndStopsFull) {
    UIPointsProgressBar& bar = ProgressBar();
    UIProgressBar& ring = *bar._progressBar;
    EXPECT_FLOAT_EQ(ring.GetFill(), 0.0f);
    EXPECT_FLOAT_EQ(ring._maxValue, element->GetProductionTime());
    const struct {
        float share;
        float fill;
    } rows[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
    for (const auto& row : rows) {
        element->_runtimeProductionScTime = row.share * element->GetProductionTime();
        Frames(1);
        // The normal and the red ring are filled alike although one of them is hidden, so a
        // booster can swap them in the middle of a cycle without a jump.
        EXPECT_NEAR(ring._roundProgressBar->GetFillAmount(), row.fill, 0.02f) << row.share;
        EXPECT_NEAR(ring._roundProgressBarRed->GetFillAmount(), row.fill, 0.02f) << row.share;
    }
}

// With a cycle of P when the bar is made, the descriptor then says P/2 and the time stands at P/4.
// Against the old length that is 0.25, against the new one it would be 0.5.
TEST_F(OverlayTest, TheRingKeepsTheLengthItWasMadeWith) {
    UIPointsProgressBar& bar = ProgressBar();
    const float madeWith = element->GetProductionTime();
    // A skill shortens the cycle later on; this overlay still counts against the old length.
    auto descriptor = *element->GetDescriptor();
    descriptor._productionScTimeMs = madeWith / 2.0f;
    // Points the creature at a changed copy on the stack, which leaves the shared descriptor as it
    // was.
    element->_descriptor = &descriptor;
    element->_runtimeProductionScTime = madeWith / 4.0f;
    Frames(1);
    EXPECT_NEAR(bar._progressBar->GetFill(), 0.25f, 0.02f);
    // The copy dies at the end of the test while the creature lives on, so the real descriptor has
    // to be put back.
    element->_descriptor = core->GetDescriptors().GetDescriptorByLevel(MergeElementDescriptor::Element, 4);
}

// The two colours are independent: speed turns the ring red, points turn the rim red, and with
// both boosters running both are red.
TEST_F(OverlayTest, BoostersTurnTheRingAndTheRimRedWhileTheyRun) {
    UIPointsProgressBar& bar = ProgressBar();
    UIProgressBar& ring = *bar._progressBar;
    Frames(1);
    EXPECT_TRUE(Shown(ring._roundProgressBar));
    EXPECT_FALSE(Shown(ring._roundProgressBarRed));
    EXPECT_TRUE(Shown(ring._edge));
    EXPECT_FALSE(Shown(ring._edgeRed));

    Boost(BoostersType::Speed);
    Frames(1);
    EXPECT_FALSE(Shown(ring._roundProgressBar));
    EXPECT_TRUE(Shown(ring._roundProgressBarRed));
    EXPECT_TRUE(Shown(ring._edge)) << "the rim belongs to the points booster";

    Boost(BoostersType::Points);
    Frames(1);
    EXPECT_FALSE(Shown(ring._edge));
    EXPECT_TRUE(Shown(ring._edgeRed));

    // Both run out.
    element->GetActiveBoosters()._activeBooster = {};
    Frames(1);
    EXPECT_TRUE(Shown(ring._roundProgressBar));
    EXPECT_FALSE(Shown(ring._roundProgressBarRed));
    EXPECT_TRUE(Shown(ring._edge));
    EXPECT_FALSE(Shown(ring._edgeRed));
}

// The plain row has to come first, because the points booster of the second row is not taken off
// again.
TEST_F(OverlayTest, APaidProductionPopsUpInTheBoostersColourAndGoesAgain) {
    struct Row {
        bool pointsBooster;
        const char* value;
    };
    for (const Row& row : {Row{false, "1.234 K"}, Row{true, "2.468 K"}}) {
        SCOPED_TRACE(row.value);
        if (row.pointsBooster) Boost(BoostersType::Points);
        UIPointsProgressBar& bar = ProgressBar();
        Frames(1);
        EXPECT_FALSE(Shown(bar._pointsAwardedContent)) << "hidden until a production";
        bar.DisplayPoints(row.value);
        Frames(2);
        EXPECT_TRUE(Shown(bar._pointsAwardedContent));
        // The bar has one text object per colour. The right one must be visible and the other
        // hidden, or two numbers would lie on top of each other.
        const Text& shown = row.pointsBooster ? *bar._pointsRedText : *bar._pointsText;
        const Text& other = row.pointsBooster ? *bar._pointsText : *bar._pointsRedText;
        EXPECT_TRUE(shown.GetGameObject().ActiveInHierarchy());
        EXPECT_FALSE(other.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(shown.GetText(), row.value);
        EXPECT_TRUE(Playing().contains("points_gained"));
        // 80 frames are about 1.33 s, long enough for the pop-up to end. Just its content hides,
        // because the ring goes on showing the production.
        Frames(80);
        EXPECT_FALSE(Shown(bar._pointsAwardedContent)) << "the pop-up hides when its show ends";
        EXPECT_TRUE(bar.GetGameObject().ActiveSelf()) << "the ring stays";
        // The next row spawns its own bar, and this one would otherwise stay on the layer beside
        // it.
        engine.DestroyImmediate(bar.GetGameObject());
    }
}

TEST_F(OverlayTest, TheBoosterIndicatorShowsThePercentageAndTheBoostersIcon) {
    struct Row {
        BoostersType::BoosterType type;
        int value;
        const char* text;
    };
    UIBoosterIndicator& indicator = Indicator();
    Frames(1);
    // Accepts either way of being hidden before the first use: the whole indicator inactive, or
    // just its content.
    EXPECT_FALSE(indicator.GetGameObject().ActiveInHierarchy() && Shown(indicator._boosterAwardedContent));
    for (const Row& row : {Row{BoostersType::Points, 50, "+50%"}, Row{BoostersType::Speed, 125, "+125%"}}) {
        SCOPED_TRACE(row.text);
        // The second row uses the same indicator after it has switched itself off, so
        // DisplayBooster must also wake it again.
        indicator.DisplayBooster(row.type, row.value);
        Frames(2);
        EXPECT_TRUE(indicator.GetGameObject().ActiveSelf());
        EXPECT_TRUE(Shown(indicator._boosterAwardedContent));
        EXPECT_EQ(indicator._boosterText->GetText(), row.text);
        EXPECT_EQ(Shown(indicator._boosterPointsIndicator), row.type == BoostersType::Points);
        EXPECT_EQ(Shown(indicator._boosterSpeedIndicator), row.type == BoostersType::Speed);
        EXPECT_TRUE(Playing().contains("booster_applied"));
        Frames(110);
        // 110 frames are about 1.83 s. Here the whole object goes inactive, whereas the points bar
        // keeps its ring.
        EXPECT_FALSE(indicator.GetGameObject().ActiveSelf()) << "gone when its pop-up ends";
    }
}

TEST_F(OverlayTest, OverlaysStandAtTheCamerasScreenPointOfTheirWorldPoint) {
    UIPointsProgressBar& bar = ProgressBar();
    UIBoosterIndicator& indicator = Indicator();
    // The default camera: at the origin, 5 world units from the centre to the top of the screen,
    // so 192 screen units per world unit around the screen's centre (540, 960).
    bar.UpdatePosition({1.0f, 1.0f, 0.0f});
    indicator.UpdatePosition({-2.0f, 0.5f, 0.0f});
    // World x 1 gives 540 + 192 = 732 and y 1 gives 960 + 192 = 1152. For the indicator, x -2
    // gives 540 - 384 = 156 and y 0.5 gives 960 + 96 = 1056.
    EXPECT_NEAR(bar.GetGameObject().GetPosition().x, 732.0f, 0.5f);
    EXPECT_NEAR(bar.GetGameObject().GetPosition().y, 1152.0f, 0.5f);
    EXPECT_NEAR(indicator.GetGameObject().GetPosition().x, 156.0f, 0.5f);
    EXPECT_NEAR(indicator.GetGameObject().GetPosition().y, 1056.0f, 0.5f);
}

TEST_F(OverlayTest, OverlaysAndStarsNeverCatchTheBoardsTouches) {
    UIPointsProgressBar& bar = ProgressBar();
    UIBoosterIndicator& indicator = Indicator();
    // Starts a flight so that there is a star to check, and shows both pop-ups so that their
    // content is in use.
    gameCanvas->_scAnimationController->StartAnimation({300.0f, 900.0f, 0.0f});
    indicator.DisplayBooster(BoostersType::Points, 50);
    bar.DisplayPoints("12");
    Frames(2);
    for (GameObject* root : {&bar.GetGameObject(), &indicator.GetGameObject(), Stars()[0]}) {
        // The argument includes inactive children, so the hidden colour variants are checked too.
        // A graphic that accepts touches would keep them from the board below it.
        for (Graphic* graphic : root->GetComponentsInChildren<Graphic>(true)) {
            EXPECT_FALSE(graphic->IsRaycastTarget()) << graphic->GetGameObject().GetName();
        }
    }
}

// Stars are kept after landing: a new flight takes an inactive one and adds a star when none is
// free.
TEST_F(OverlayTest, StarsFlyToThePointsCounterAndAreReusedOnceLanded) {
    UISCAnimationController& flights = *gameCanvas->_scAnimationController;
    const Vector3 target = hud->GetWorldPosSCTargetPivot()->GetPosition();
    const Vector3 start{300.0f, 900.0f, 0.0f};

    // Three quick productions: each new star while the others are still in flight.
    for (int i = 0; i < 3; ++i) {
        // Nine frames pass in all, too few for the first star to land, so no star is free and each
        // call has to add one.
        flights.StartAnimation(start);
        Frames(3);
    }
    ASSERT_EQ(Stars().size(), 3u);
    for (GameObject* star : Stars()) EXPECT_TRUE(star->ActiveSelf());
    const float turned = Stars()[0]->GetLocalRotation();
    EXPECT_GT(turned, 0.0f) << "a flying star spins";
    EXPECT_GT(Stars()[0]->GetPosition().y, start.y) << "on its way up to the HUD";

    Settle();
    for (GameObject* star : Stars()) {
        EXPECT_FALSE(star->ActiveSelf()) << "landed";
        // A landed star is switched off but stays at the counter, so its position can still be
        // read.
        EXPECT_NEAR(star->GetPosition().x, target.x, 1.0f);
        EXPECT_NEAR(star->GetPosition().y, target.y, 1.0f);
    }
    flights.StartAnimation(start);
    flights.StartAnimation(start);
    // Two flights start with no frame in between. They take the first two of the three landed
    // stars, and no fourth one appears.
    EXPECT_EQ(Stars().size(), 3u) << "landed stars fly again";
    EXPECT_TRUE(Stars()[0]->ActiveSelf());
    EXPECT_TRUE(Stars()[1]->ActiveSelf());
    EXPECT_FALSE(Stars()[2]->ActiveSelf());
    // The position is reset inside StartAnimation, before any frame. Otherwise a reused star would
    // flash at the counter first.
    EXPECT_NEAR(Stars()[0]->GetPosition().x, start.x, 0.01f) << "a reused star starts at its creature";
}

class EyesTest : public OverlayTest {
protected:
    // Makes the creature from the level 4 template, without a board or a runtime element, so the
    // tests drive its animator directly.
    MonsterAnimatorController& Creature() {
        return *engine.Instantiate(creature_templates::CreaturePath(4)).GetComponent<MonsterAnimatorController>();
    }
    // Names each visible eye picture, left side first, with a space after each word. Normal open
    // eyes read "open open ", and two pictures showing on one side would add a word and fail the
    // comparison.
    static std::string Look(const MonsterEyesController& eyes) {
        std::string look;
        for (int side : {MonsterEyesController::LEFT, MonsterEyesController::RIGHT}) {
            if (eyes._openEyes[side]->ActiveSelf()) look += "open ";
            if (eyes._closedEyes[side]->ActiveSelf()) look += "closed ";
            if (eyes._happyEyes[side]->ActiveSelf()) look += "happy ";
        }
        return look;
    }
};

// The first production would end at 0.5 s and the second, made at 0.3 s, ends at 0.8 s. The check
// at 0.6 s fails if the first end is still pending, and those at 0.79 s and 0.81 s close in on the
// later one.
TEST_F(EyesTest, TwoProductionsWithinHalfASecondKeepTheEyesHappyUntilHalfASecondAfterTheLater) {
    MonsterAnimatorController& creature = Creature();
    const MonsterEyesController& eyes = *creature._eyesController;
    creature.SetProducing(true);
    EXPECT_EQ(Look(eyes), "open open ");

    creature.SetJumpPoints(true);
    EXPECT_EQ(Look(eyes), "happy happy ");
    AdvanceWallClock(0.3);
    Frames(1);
    creature.SetJumpPoints(true);  // the second production, 0.3 s after the first
    AdvanceWallClock(0.3);         // 0.6 s: the first one's end has passed
    Frames(1);
    EXPECT_EQ(Look(eyes), "happy happy ");
    AdvanceWallClock(0.19);  // 0.79 s: still within the later one's half second
    Frames(1);
    EXPECT_EQ(Look(eyes), "happy happy ");
    AdvanceWallClock(0.02);  // 0.81 s
    Frames(1);
    EXPECT_EQ(Look(eyes), "open open ");
}

TEST_F(EyesTest, StoppingOrGoingAwayEndsTheHappyEyesAtOnce) {
    MonsterAnimatorController& creature = Creature();
    const MonsterEyesController& eyes = *creature._eyesController;
    creature.SetProducing(true);
    creature.SetJumpPoints(true);
    // No frame runs before the check, so SetProducing has to close the eyes itself and drop the
    // pending end of the happy look.
    creature.SetProducing(false);
    EXPECT_EQ(Look(eyes), "closed closed ");
    // A full second is past the half second of the happy look, so an end that was not cancelled
    // would fire in the next frame.
    AdvanceWallClock(1.0);
    Frames(1);
    EXPECT_EQ(Look(eyes), "closed closed ") << "the cancelled end does not open the eyes";

    // Leaves a new end pending when the creature is destroyed in the next line. From there
    // creature and eyes refer to dead objects and must not be read.
    creature.SetJumpPoints(true);
    engine.DestroyImmediate(creature.GetGameObject());
    AdvanceWallClock(1.0);
    Frames(1);  // the pending end must not reach the destroyed eyes
    // Counts the callbacks of the whole session, so nothing else may be waiting at this point
    // either.
    EXPECT_EQ(Singleton<DelayedCallbackController>::Get()->GetPendingCount(), 0u);
}

}  // namespace
}  // namespace bramblewick::hud_test

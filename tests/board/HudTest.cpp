// The HUD band on a headless game canvas: the values it shows, the skill-point mark, the
// tutorial start, the buttons and the capacity strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ArenaCapacityElement.h"
#include "base/MessageNames.h"
#include "board/UIArenaCapacity.h"
#include "platform/engine/Animator.h"
#include "tests/board/HudFixture.h"

namespace bramblewick::hud_test {
namespace {

// The flags as the file on disk holds them.
MiscUISaveData SavedMisc() {
    // Loads the package afresh instead of asking for the flags in memory, so a test can tell a
    // change that was saved from one that is still waiting. Without a save the failure is recorded
    // and default flags come back.
    GamePersistencySystem& persistency = *GamePersistencySystem::Get();
    auto loaded = persistency._gameDataPackage.Load(persistency.GetDeploymentSettings(), 0);
    EXPECT_TRUE(loaded._data != nullptr) << "no save on disk";
    return loaded._data ? *loaded._data->_gameSpecificData._miscUISaveData : MiscUISaveData{};
}

int CountTutorials(Engine& engine) {
    return static_cast<int>(engine.GetWorld().FindObjectsOfType<StandInTutorial>().size());
}

// The core's fields are set directly, without any message, and one frame later the texts must
// match. The HUD therefore has to read the values as frames go by.
TEST_F(HudTest, TheBandShowsTheCoresValuesWithThousandsLetters) {
    struct Row {
        int32_t playerLevel;
        LInt points;
        int32_t skillPoints;
        int32_t gems;
        const char* level;
        const char* pointsText;
        const char* skillPointsText;
        const char* gemsText;
    };
    // The level counts from 0 in the core and from 1 on the screen, so 11 shows as 12. Points show
    // their two leading groups of three digits, padded with zeros, and a letter for the groups
    // left out: 1234567 is 001 234 567, so it loses 567 and reads 001.234K. The rest is cut, not
    // rounded: 123456789012 gives 123.456M although 789012 follows.
    const Row rows[] = {
        {0, LInt(0), 0, 0, "1", "000.000", "0", "0"},
        {11, LInt(1234567), 3, 250, "12", "001.234K", "3", "250"},
        {59, LInt(123456789012), 42, 9999, "60", "123.456M", "42", "9999"},
    };
    OpenHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        core->GetElementsController()._playerLevel = row.playerLevel;
        SoftCurrencyController& sc = core->GetSoftCurrencyController();
        sc._currentAmount = row.points;
        core->GetSkillPointsController()._currentAmount = row.skillPoints;
        core->GetHardCurrencyController()._currentAmount = row.gems;
        Frames(1);
        EXPECT_EQ(TextOf("HudLevel"), row.level);
        EXPECT_EQ(TextOf("HudPoints"), row.pointsText);
        EXPECT_EQ(TextOf("HudSkillPoints"), row.skillPointsText);
        EXPECT_EQ(TextOf("HudHC"), row.gemsText);
    }
}

// The expected text comes from the core's own sum and formatter, so this checks that the HUD shows
// that sum and not which digits it has.
TEST_F(HudTest, PointsPerSecondFollowTheProducingCreatures) {
    OpenHud();
    EXPECT_EQ(TextOf("HudPointsPerSecond"), "0  / sec");
    // Three creatures produce; an idle one does not count.
    for (int slot = 0; slot < 4; ++slot) {
        auto element = core->GetElementsController().AddGameElementAt(MergeElementDescriptor::Element, 20, slot);
        // Slots 0 to 2 produce and slot 3 is idle.
        element->SetState(slot < 3 ? MergeElementRuntime::Producing : MergeElementRuntime::Idle);
    }
    Frames(1);
    const LInt perSecond = core->GetElementsController().GetProductionPerSecond();
    const std::string shown = TextOf("HudPointsPerSecond");
    // Without this a production of zero on both sides would let the next comparison pass.
    EXPECT_NE(shown, "0  / sec");
    EXPECT_EQ(shown, perSecond.GetStringValue(false, true) + " / sec");
}

// Follows one flag through three places: the mark on the screen, the flags in memory and the file
// on disk. Setting it reaches the disk at once, clearing it only after a delay.
TEST_F(HudTest, ASkillPointShowsTheMarkUntilTheSkillTreeIsOpenedAndBothAreSaved) {
    OpenHud();
    GameObject& mark = Find("SkillPointNotification");
    EXPECT_FALSE(Shown(mark));

    // No frame runs between the message and the checks, so the HUD must show the mark and write
    // the save inside the broadcast itself.
    Messenger::Broadcast(Messages::ON_SKILL_POINT_ADDED);
    EXPECT_TRUE(Shown(mark));
    EXPECT_TRUE(Misc()._hasPendingSkillPointCheckOut);
    EXPECT_TRUE(SavedMisc()._hasPendingSkillPointCheckOut) << "saved at once";

    // The tap runs two frames, but frames do not move the wall clock, so the delayed save is still
    // pending at the checks below.
    TapObject("ButtonSkillTree");
    EXPECT_EQ(TopPopupContent(), HudController::SKILL_TREE_PATH);
    EXPECT_FALSE(Shown(mark));
    EXPECT_FALSE(Misc()._hasPendingSkillPointCheckOut);
    EXPECT_TRUE(SavedMisc()._hasPendingSkillPointCheckOut) << "the clearing is a delayed save";
    // By 31 seconds the delayed save has come due, and the frame after it lets the callback run.
    AdvanceWallClock(31.0);
    Frames(1);
    EXPECT_FALSE(SavedMisc()._hasPendingSkillPointCheckOut);
}

TEST_F(HudTest, TheMarkOfAnEarlierRunShowsOnArrival) {
    // Set before the HUD is built, so no message announces it and the HUD has to look at the flag
    // when it starts.
    Misc()._hasPendingSkillPointCheckOut = true;
    OpenHud();
    EXPECT_TRUE(Shown(Find("SkillPointNotification")));
}

// The HUD can arrive after loading has ended or before it. In the first case it has missed the
// message and must ask for the state, in the second it must wait for the message.
TEST_F(HudTest, ANewPlayerGetsExactlyOneTutorialOnceLoadingIsComplete) {
    struct Row {
        const char* what;
        bool finished;
        bool loadedBeforeTheBoard;
        int tutorials;
    };
    const Row rows[] = {
        {"new player, loading already done", false, true, 1},
        {"new player, loading ends on the board", false, false, 1},
        {"tutorial finished before", true, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts with loading undone. OpenHud then loads the scene again, which takes the
        // previous row's tutorial away, so the counts do not add up across rows.
        LoadingController::Get()->Reset();
        Misc()._hasFinishedTutorial = row.finished;
        if (row.loadedBeforeTheBoard) FinishLoading();
        OpenHud();
        Frames(2);
        if (!row.loadedBeforeTheBoard) {
            EXPECT_EQ(CountTutorials(engine), 0) << "not before loading is complete";
            FinishLoading();
        }
        // A second announcement (a scene reload of the loading flow) must not stack another.
        Messenger::Broadcast(Messages::ON_LOAD_COMPLETE);
        Frames(2);
        EXPECT_EQ(CountTutorials(engine), row.tutorials);
        if (row.tutorials > 0) {
            // The overlay hangs directly under the canvas, not under the HUD.
            EXPECT_EQ(engine.GetWorld().FindObjectsOfType<StandInTutorial>()[0]->GetGameObject().GetParent(), canvas);
        }
    }
}

// Goes through one full round per button: tap, refused second press, close, and an empty screen
// before the next row.
TEST_F(HudTest, EachButtonOpensItsScreenOnceUntilThatScreenHasClosed) {
    struct Row {
        const char* button;
        const char* screen;
    };
    const Row rows[] = {
        {"ButtonPoints", HudController::POINTS_STORE_PATH},
        {"ButtonSkillPoints", HudController::SKILL_TREE_PATH},
        {"ButtonSkillTree", HudController::SKILL_TREE_PATH},
        {"ButtonAddSkillPoints", HudController::SKILL_POINTS_STORE_PATH},
        {"ButtonHC", HudController::IAP_SHOP_PATH},
    };
    OpenHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.button);
        TapObject(row.button);
        EXPECT_TRUE(Playing().contains("button_click"));
        // Stops the test if the popup is missing, as the code below closes the top popup through
        // its pointer.
        ASSERT_EQ(OpenPopups(), 1u);
        EXPECT_EQ(TopPopupContent(), row.screen);
        // A second press before the screen is gone (a quick double tap reaches the button before
        // the popup covers it) opens nothing more.
        for (const char* any : {"ButtonPoints", "ButtonSkillPoints", "ButtonAddSkillPoints", "ButtonHC"}) {
            // The click is invoked directly because the open popup would catch a real touch. The
            // list holds buttons of other screens too, so one open screen has to block them as
            // well.
            Button* button = Find(any).GetComponent<Button>();
            button->OnClick().Invoke();
        }
        EXPECT_EQ(OpenPopups(), 1u);
        Settle();
        // The first Settle lets the opening transition end before the popup is told to hide, and
        // the second lets the hiding end before the count is read.
        UIManager::Instance().GetTopPopup()->HideWithAnimation();
        Settle();
        EXPECT_EQ(OpenPopups(), 0u);
    }
    // Closed: the button works again.
    TapObject("ButtonPoints");
    EXPECT_EQ(OpenPopups(), 1u);
}

// The count rises through the hook that runs after a save. The menu hook checks it at the moment
// it is called, which proves the order and not just that both happened.
TEST_F(HudTest, TheHomeButtonSavesAndGoesToTheMainMenu) {
    int menus = 0;
    int saves = 0;
    UiServices::Get().goToMainMenu = [&] {
        // The save comes first.
        EXPECT_EQ(saves, 1);
        ++menus;
    };
    GamePersistencySystem::Get()->SetUploadAfterSave([&] { ++saves; });
    OpenHud();
    TapObject("ButtonOptions");
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(OpenPopups(), 0u);
}

// The menu hook stays unset here, and the button must still save.
TEST_F(HudTest, WithoutAMainMenuHookTheHomeButtonOnlySaves) {
    int saves = 0;
    GamePersistencySystem::Get()->SetUploadAfterSave([&] { ++saves; });
    OpenHud();
    TapObject("ButtonOptions");
    EXPECT_EQ(saves, 1);
}

TEST_F(HudTest, TheCapacityStripShowsTheProducingCreaturesAgainstTheCapacity) {
    struct Row {
        int producing;
        int idle;
        int32_t capacity;
        int shown;
        const char* value;
    };
    // The number of visible slots is the capacity up to 16, so 20 shows 16 slots, while the text
    // keeps the real capacity and reads 8/20.
    const Row rows[] = {
        {3, 2, 5, 5, "3/5"},
        {0, 1, 1, 1, "0/1"},
        {8, 0, 20, 16, "8/20"},  // never more than 16 slots
    };
    OpenHud();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        MergeElementsController& warehouse = core->GetElementsController();
        // Empties the warehouse directly, so creatures of the previous row are not counted again.
        for (int slot = 0; slot < warehouse.GetCapacity(); ++slot) warehouse.GetSlot(slot)._element.reset();
        for (int i = 0; i < row.producing + row.idle; ++i) {
            auto element = warehouse.AddGameElementAt(MergeElementDescriptor::Element, 2, i);
            element->SetState(i < row.producing ? MergeElementRuntime::Producing : MergeElementRuntime::Idle);
        }
        core->GetArenaController().SetCapacity(row.capacity);
        Frames(1);
        for (int i = 0; i < UIArenaCapacity::SLOT_COUNT; ++i) {
            char name[24];
            // Slot names carry two digits, from CapacitySlot_00 on.
            std::snprintf(name, sizeof name, "CapacitySlot_%02d", i);
            GameObject& slot = Find(name);
            EXPECT_EQ(Shown(slot), i < row.shown) << name;
            if (i < row.shown) {
                // Lit slots come first: with 3 producing out of 5, slots 0 to 2 show On, slots 3
                // and 4 show Off, and the rest are hidden. The two pictures of a slot exclude each
                // other.
                EXPECT_EQ(Shown(*slot.Find("On")), i < row.producing) << name;
                EXPECT_EQ(Shown(*slot.Find("Off")), i >= row.producing) << name;
            }
        }
        EXPECT_EQ(TextOf("CapacityValue"), row.value);
    }
}

TEST_F(HudTest, AFullArenaBouncesTheShownSlotsWithItsSound) {
    OpenHud();
    Frames(1);
    hud->PlayCapacityReachedAnimation();
    Frames(1);
    EXPECT_TRUE(Playing().contains("capacity_reached"));
    // The first and the last of the five slots shown at the fixture's arena capacity.
    for (const char* name : {"CapacitySlot_00", "CapacitySlot_04"}) {
        EXPECT_TRUE(Find(name).GetComponent<Animator>()->IsInState(ArenaCapacityElement::CAPACITY_REACHED_ANIMATION))
            << name;
    }
    Frames(40);
    EXPECT_TRUE(Find("CapacitySlot_00").GetComponent<Animator>()->IsInState("Idle"));
    // After 40 frames, about 0.67 s, the bounce must have put the slot back to its normal size, or
    // repeated bounces would leave it distorted.
    EXPECT_FLOAT_EQ(Find("CapacitySlot_00").GetLocalScale().x, 1.0f);
}

TEST_F(HudTest, TheHudLeavesTheMessageBusWhenItGoes) {
    OpenHud();
    // From here on hud points to a destroyed object and must not be used.
    engine.DestroyImmediate(hud->GetGameObject());
    // Nobody is left to hear them: neither throws nor reaches the destroyed HUD.
    Messenger::Broadcast(Messages::ON_SKILL_POINT_ADDED);
    Messenger::Broadcast(Messages::ON_LOAD_COMPLETE);
    // The HUD was the one listener for this message in the scene, so its entry has to vanish with
    // it. The flag below would be set if the old handler still ran.
    EXPECT_FALSE(Messenger::HasEntry(Messages::ON_SKILL_POINT_ADDED));
    EXPECT_FALSE(Misc()._hasPendingSkillPointCheckOut);
}

TEST_F(HudTest, TheCanvasKnowsTheHudAndTheStarsFlyAboveIt) {
    OpenHud();
    EXPECT_EQ(gameCanvas->_HUD, hud);
    ASSERT_NE(gameCanvas->_scAnimationController, nullptr);
    // The flight controller is a component of the canvas object itself and not of a child.
    EXPECT_EQ(&gameCanvas->_scAnimationController->GetGameObject(), canvas);
    const GameObject& stars = *gameCanvas->_UISCIndicators;
    // A later sibling is drawn over an earlier one, so the star layer must come after both the HUD
    // and the strip.
    EXPECT_GT(stars.GetSiblingIndex(), hud->GetGameObject().GetSiblingIndex());
    EXPECT_GT(stars.GetSiblingIndex(), Find("ArenaCapacity").GetSiblingIndex());
    // Where the tutorial is told the skill-point button is.
    EXPECT_NEAR(CentreOf("ButtonSkillPoints").x, hud_templates::SKILL_POINTS_BUTTON_X, 0.5f);
    // The button's centre is compared with constants, so moving the button in the layout without
    // changing them fails here.
    EXPECT_NEAR(CentreOf("ButtonSkillPoints").y, hud_templates::SKILL_POINTS_BUTTON_Y, 0.5f);
}

}  // namespace
}  // namespace bramblewick::hud_test

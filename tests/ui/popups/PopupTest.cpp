// The popup manager: opening, the queue, the transitions, background taps and the back key.
#include <SDL.h>

#include "tests/ui/popups/UiFixture.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/TemplateRegistry.h"
#include "platform/engine/Text.h"
#include "ui/popups/DynamicPopupContent.h"
#include "ui/popups/IUiPopupContainer.h"
#include "ui/popups/UIAlert.h"

namespace bramblewick::testing {
namespace {

// Where a tap lands on the dimmed background and on nothing else.
constexpr Vector2 BESIDE_PANELS{60.0f, 80.0f};

// Makes a fresh map on each call, so popups built from two calls never share data. The tests can
// then tell popups apart by text or by map pointer, and can add callbacks to the map before
// opening one.
std::shared_ptr<DataMap> Described(const std::string& text) {
    auto map = std::make_shared<DataMap>();
    map->Set("Description", text);
    return map;
}

class PopupTest : public UiFixture {};

TEST_F(PopupTest, TwoPopupsOpenedInOneFrameAreBothShownTheLaterOnTop) {
    UIPopup& first = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("first"));
    UIPopup& second = Manager().DisplayOnTop(UIAlert::PREFAB_PATH, Described("second"));
    // Three states differ here: a popup counts as displayed from the call itself, is not enabled
    // while it waits for its show transition, and becomes enabled once that has ended.
    EXPECT_TRUE(Manager().IsAnyPopupDisplayed());  // before any transition ran
    EXPECT_FALSE(first.IsEnabled());
    Settle();
    EXPECT_TRUE(first.IsEnabled());
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_EQ(Manager().GetTopPopup(), &second);
    // The manager's own order and the order of the scene objects are separate facts. Both must
    // agree, or the popup that answers as the top one would not be the last among its siblings.
    EXPECT_GT(second.GetGameObject().GetSiblingIndex(), first.GetGameObject().GetSiblingIndex());
    // The alert shows its description.
    auto* text = Find(second, "Message").GetComponent<Text>();
    EXPECT_EQ(text->GetText(), "second");
}

TEST_F(PopupTest, PopupGoesThroughShowingShownHidingAndIsDestroyed) {
    UIPopup& popup = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("hello"));
    // Taken while the popup is alive. The plain reference must not be used once the hide
    // transition has destroyed the popup, while this Ref can still be tested and then reads as
    // false.
    Ref<GameObject> object(popup.GetGameObject());
    Frames(1);
    EXPECT_TRUE(popup.IsAnimating());
    EXPECT_FALSE(popup.IsEnabled());
    Settle();
    EXPECT_FALSE(popup.IsAnimating());
    EXPECT_TRUE(popup.IsEnabled());
    popup.OnCloseButtonClick();
    // No frame runs between the close call and this check, so the hide transition has to be marked
    // as running inside the call itself.
    EXPECT_TRUE(popup.IsAnimating());
    EXPECT_TRUE(Manager().IsAnyPopupDisplayed());  // open until the hide transition ends
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
    EXPECT_FALSE(object);
}

TEST_F(PopupTest, TapsDuringTheShowTransitionAreIgnoredAndAfterItClose) {
    UIPopup& popup = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("x"));
    // Two frames leave the popup in the middle of its show transition. The tap and the direct
    // close call that follow must both be dropped rather than remembered: after settling the popup
    // is still enabled, and no click sound was recorded.
    Frames(2);
    Tap(BESIDE_PANELS);
    popup.OnCloseButtonClick();
    Settle();
    EXPECT_TRUE(popup.IsEnabled());
    EXPECT_TRUE(sound.calls.empty());
    // The same tap at the same point now counts. The click is recorded before the hide transition
    // has run its course, which is why the sound is checked ahead of the second settle.
    Tap(BESIDE_PANELS);
    EXPECT_EQ(sound.calls, std::vector<std::string>{"Click"});
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(PopupTest, BackgroundTapsCanBeSwitchedOff) {
    UIPopup& popup = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("x"));
    Settle();
    // The one switch covers the back key as well as the tap. Neither may close the popup or play
    // the click sound.
    popup.SetBackgroundClickEnabled(false);
    Tap(BESIDE_PANELS);
    engine.GetInput().InjectKeyDown(SDLK_ESCAPE);
    Settle();
    EXPECT_TRUE(popup.IsEnabled());
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(PopupTest, TheBackKeyClosesOnlyTheTopPopup) {
    UIPopup& below = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("below"));
    Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("top"));
    Settle();
    engine.GetInput().InjectKeyDown(SDLK_ESCAPE);
    engine.GetInput().InjectKeyUp(SDLK_ESCAPE);
    Settle();
    // Two popups were open and one press must take away exactly one, so the count goes from 2 to 1
    // and the older popup becomes the top one again.
    EXPECT_EQ(Manager().GetDisplayedCount(), 1u);
    EXPECT_EQ(Manager().GetTopPopup(), &below);
}

TEST_F(PopupTest, TheBackgroundKeepsTouchesFromWhatLiesBelow) {
    GameObject& boardButton = canvas->AddChild("BoardButton");
    boardButton.AddComponent<RectTransform>().Set({0, 0}, {0.5f, 0.5f}, BESIDE_PANELS, {100, 100});
    boardButton.AddComponent<Image>();
    int presses = 0;
    boardButton.AddComponent<Button>().OnClick().AddListener([&] { ++presses; });
    // Moves the button behind what the canvas already holds, and the popup opened later must cover
    // it as well.
    boardButton.SetAsFirstSibling();
    Tap(BESIDE_PANELS);
    // Proves that the tap reaches the button while no popup is open. Without this, the later check
    // would also pass if the button could not be pressed at all.
    EXPECT_EQ(presses, 1);
    Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("x"));
    // A single frame keeps the popup in its show transition, so the background has to hold back
    // touches from the start and not just once the popup is enabled.
    Frames(1);
    Tap(BESIDE_PANELS);
    EXPECT_EQ(presses, 1);
}

TEST_F(PopupTest, AcceptRunsTheCallbackThenCloses) {
    int accepted = 0;
    auto map = Described("Proceed?");
    // The callback goes into the map before the popup is opened with it. The counter must end at
    // exactly 1, so a button that reported its tap twice would fail here.
    map->SetCallback("OnAccept", [&] { ++accepted; });
    UIPopup& popup = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, map);
    Settle();
    TapObject(Find(popup, "AcceptButton"));
    Settle();
    EXPECT_EQ(accepted, 1);
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(PopupTest, TappingBesideAConfirmationOrPressingBackRunsItsCancelOnce) {
    // Both ways of dismissing run in one test against the same manager. Each pass has to end with
    // no popup open, or the next would start with a leftover one; the streamed flag prints which
    // way failed, 0 for the tap and 1 for the key.
    for (const bool backKey : {false, true}) {
        int cancelled = 0;
        int accepted = 0;
        auto map = Described("Delete it?");
        map->SetCallback("OnCancel", [&] { ++cancelled; });
        map->SetCallback("OnAccept", [&] { ++accepted; });
        Manager().DisplayUIPopup(UIConfirm::PREFAB_PATH, map);
        Settle();
        if (backKey) {
            engine.GetInput().InjectKeyDown(SDLK_ESCAPE);
            engine.GetInput().InjectKeyUp(SDLK_ESCAPE);
        } else {
            Tap(BESIDE_PANELS);
        }
        Settle();
        EXPECT_EQ(cancelled, 1) << backKey;
        EXPECT_EQ(accepted, 0) << backKey;
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << backKey;
    }
}

TEST_F(PopupTest, AConfirmationWithoutDescriptionOrBlockHidesBoth) {
    // The map is empty, not null, so the popup has data to read but finds neither a description
    // nor a block path in it.
    UIPopup& popup = Manager().DisplayUIPopup(UIConfirm::PREFAB_PATH, std::make_shared<DataMap>());
    Settle();
    EXPECT_FALSE(Find(popup, "Message").ActiveSelf());
    EXPECT_FALSE(Find(popup, "DynamicContent").ActiveSelf());
    // Which of the two pictures appears is left open: 1 + 0 and 0 + 1 both pass, while none or
    // both at once give 0 or 2 and fail.
    int shownPictures = 0;
    for (const char* name : {"Guide0", "Guide1"}) shownPictures += Find(popup, name).ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownPictures, 1);
}

// An extra block that writes the amount it was handed.
class AmountBlock : public DynamicPopupContent {
public:
    // Needs a Text on the same object and a data map already handed over by the time it is called,
    // since it uses both without a check.
    void Show() override { GetGameObject().GetComponent<Text>()->SetText("x " + GetDataMap()->GetString("HC")); }
};

TEST_F(PopupTest, AConfirmationFillsItsExtraBlockFromTheSameDataMap) {
    // The template has to be registered before the popup opens, because the popup looks it up by
    // the path stored in the data map.
    engine.GetTemplates().Register("Prefabs/UI/DynamicContent/TestAmount", [](GameObject& root) {
        root.AddComponent<RectTransform>();
        root.AddComponent<Text>();
        root.AddComponent<AmountBlock>();
    });
    auto map = std::make_shared<DataMap>();
    map->Set("DynamicDescriptionPrefab", "Prefabs/UI/DynamicContent/TestAmount");
    // Stored as a number but read back through GetString, so 25 turns into "25" and the block
    // writes "x 25".
    map->Set("HC", 25);
    UIPopup& popup = Manager().DisplayUIPopup(UIConfirm::PREFAB_PATH, map);
    Settle();
    GameObject& holder = Find(popup, "DynamicContent");
    EXPECT_TRUE(holder.ActiveSelf());
    EXPECT_FALSE(Find(popup, "Message").ActiveSelf());
    ASSERT_EQ(holder.GetChildCount(), 1u);
    EXPECT_EQ(holder.GetChild(0)->GetComponent<Text>()->GetText(), "x 25");
    // Compares pointers, not contents: the block must receive the popup's own map, so an equal
    // copy would fail.
    EXPECT_EQ(holder.GetChild(0)->GetComponent<AmountBlock>()->GetDataMap(), map);
}

TEST_F(PopupTest, PathsWithoutATemplateLeaveNothingBehind) {
    // The count is compared twice, right after the failures and again two frames later, so neither
    // an object left at once nor one that turns up late goes unnoticed.
    const std::size_t before = canvas->GetChildCount();
    EXPECT_THROW(Manager().DisplayUIPopup("Prefabs/UI/NoSuchScreen"), MissingTemplate);
    // A template whose root is no popup content is refused the same way.
    engine.GetTemplates().Register("Prefabs/UI/NotAScreen", [](GameObject& root) { root.AddChild("Plain"); });
    EXPECT_THROW(Manager().DisplayUIPopup("Prefabs/UI/NotAScreen"), std::runtime_error);
    EXPECT_EQ(canvas->GetChildCount(), before);
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
    Frames(2);
    EXPECT_EQ(canvas->GetChildCount(), before);
}

TEST_F(PopupTest, QueuedPopupsOpenOneAtATimeOnceTheScreenIsClear) {
    UIPopup& open = Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("open"));
    Manager().DisplayWhenPossible(UIAlert::PREFAB_PATH, Described("queued 1"));
    Manager().DisplayWhenPossible(UIAlert::PREFAB_PATH, Described("queued 2"));
    // Pairs the manager's Update with one engine frame, so the queue gets a chance to move on in
    // each round.
    const auto frame = [&] {
        Manager().Update();
        Frames(1);
    };
    for (int i = 0; i < 40; ++i) frame();
    // Forty rounds pass with the first popup still open and both entries keep waiting. Time alone
    // must not release them.
    EXPECT_EQ(Manager().GetPendingCount(), 2u);
    open.OnCloseButtonClick();
    for (int i = 0; i < 40; ++i) frame();
    // Once the screen is clear only one entry may leave the queue, giving one displayed and one
    // pending. The assertion also stops the test before the top popup is dereferenced when there
    // is none.
    ASSERT_EQ(Manager().GetDisplayedCount(), 1u);
    EXPECT_EQ(Manager().GetTopPopup()->GetDataMap()->GetString("Description"), "queued 1");
    EXPECT_EQ(Manager().GetPendingCount(), 1u);
    Manager().GetTopPopup()->OnCloseButtonClick();
    for (int i = 0; i < 40; ++i) frame();
    ASSERT_EQ(Manager().GetDisplayedCount(), 1u);
    EXPECT_EQ(Manager().GetTopPopup()->GetDataMap()->GetString("Description"), "queued 2");
}

TEST_F(PopupTest, AnExclusivePopupHidesTheOthersWhichComeBackTogetherAfterIt) {
    // The maps are kept as the identity of the two popups. The final check compares maps instead
    // of popup references, so it holds whether or not the same objects come back.
    auto a = Described("A");
    auto b = Described("B");
    Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, a);
    Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, b);
    Settle();
    UIPopup& exclusive = Manager().DisplayExclusiveOnTop(UIAlert::PREFAB_PATH, Described("alone"));
    for (int i = 0; i < 40; ++i) {
        Manager().Update();
        Frames(1);
    }
    // The hidden popups do not count as displayed, and updating for 40 rounds must not bring them
    // back while the exclusive one is open.
    EXPECT_EQ(Manager().GetDisplayedCount(), 1u);
    exclusive.OnCloseButtonClick();
    // Fifteen rounds must be enough for the exclusive popup to leave and both others to be listed
    // again, so they return as a pair and not one by one as queued popups do. B on top shows that
    // their order is kept.
    for (int i = 0; i < 15; ++i) {
        Manager().Update();
        Frames(1);
    }
    ASSERT_EQ(Manager().GetDisplayedCount(), 2u);
    EXPECT_EQ(Manager().GetTopPopup()->GetDataMap(), b);
}

TEST_F(PopupTest, ASceneUnloadEmptiesTheLists) {
    Manager().DisplayUIPopup(UIAlert::PREFAB_PATH, Described("x"));
    Manager().DisplayWhenPossible(UIAlert::PREFAB_PATH, Described("y"));
    // No frame runs between this call and the checks, so both the displayed and the waiting popup
    // must leave the lists at once, without a hide transition.
    Manager().OnSceneLoaded();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
    EXPECT_EQ(Manager().GetPendingCount(), 0u);
}

}  // namespace
}  // namespace bramblewick::testing

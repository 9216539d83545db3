// The menu screens: options, soundtrack list, loading popup and main menu, driven by taps.
#include <cstdlib>
#include <filesystem>

#include "tests/ui/popups/UiFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Text.h"
#include "ui/popups/LocalizationComponent.h"
#include "ui/popups/UIAlert.h"
#include "ui/screens/menus/UILanguageSelector.h"
#include "base/Messenger.h"
#include "ui/screens/menus/UILoading.h"
#include "ui/screens/menus/UIOptions.h"
#include "ui/screens/menus/UIOst.h"
#include "ui/popups/UiUtils.h"
#include "services/sound/SoundCatalog.h"

namespace bramblewick::testing {
namespace {

class ScreensTest : public UiFixture {
protected:
    // Dereferences the singleton without a check, so the settings must exist before a test calls
    // this.
    GameSettings& Settings() { return *Singleton<GameSettings>::Get(); }

    // Opens a popup without a data map and waits out its show transition, because taps made during
    // that transition are ignored. The reference is good only until the popup is closed and
    // destroyed.
    UIPopup& OpenShown(const std::string& path) {
        UIPopup& popup = Manager().DisplayUIPopup(path);
        Settle();
        return popup;
    }

    // Takes the first Text that the search returns. An object without one gives an empty string,
    // so the comparison in the test fails with a message instead of crashing on a null pointer.
    static std::string TextOf(GameObject& object) {
        auto* text = object.GetComponentInChildren<Text>(true);
        return text != nullptr ? text->GetText() : std::string();
    }
};

TEST_F(ScreensTest, OptionsShowTheSettingsAndApplyTapsAtOnce) {
    // Set before the popup opens, so the switcher can show "off" only by reading the settings. The
    // sound switcher, left alone, must show "on".
    Settings().SetMusicEnabled(false);
    UIPopup& popup = OpenShown(UIOptions::PREFAB_PATH);
    GameObject& music = Find(popup, "MusicSwitcher");
    EXPECT_FALSE(music.Find("On")->ActiveSelf());
    EXPECT_TRUE(Find(popup, "SoundSwitcher").Find("On")->ActiveSelf());

    TapObject(music);
    EXPECT_TRUE(Settings().IsMusicEnabled());
    // Just the last recorded call is compared, which leaves room for other sounds made by the tap.
    // The music has to start as part of the tap, without closing the options first.
    EXPECT_EQ(sound.calls.back(), "PlayMainMenuMusic");
    // Fingers work like the mouse.
    TouchTap(CenterOf(Find(popup, "SoundSwitcher")));
    EXPECT_FALSE(Settings().IsSoundEnabled());
}

TEST_F(ScreensTest, ALanguageTapRewritesEveryTextInTheSameFrameAndIsSavedOnClose) {
    GameSettingsSaveData saved;
    int saves = 0;
    // The save data and the counter stand in for real storage: the settings write into the local
    // object, and each save raises the count.
    Settings().SetSaveDataProvider([&] { return &saved; });
    Settings().SetSaveAction([&] { ++saves; });
    UIPopup& popup = OpenShown(UIOptions::PREFAB_PATH);
    GameObject& title = Find(popup, "MusicLabel");
    // Copied before the tap, since the label itself is about to be rewritten.
    const std::string english = TextOf(title);
    EXPECT_EQ(english, Singleton<LocalizationDB>::Get()->GetLocalization("UIOptions_music"));

    TapObject(Find(popup, "Language_fr"));
    EXPECT_EQ(Settings().GetLanguage(), SystemLanguage::FRENCH);
    // Two checks are needed. Comparing with the database alone would also pass if both it and the
    // label had stayed English; differing from the English copy rules that out.
    EXPECT_NE(TextOf(title), english);
    EXPECT_EQ(TextOf(title), Singleton<LocalizationDB>::Get()->GetLocalization("UIOptions_music"));
    EXPECT_TRUE(Find(popup, "Language_fr").Find("On")->ActiveSelf());
    EXPECT_FALSE(Find(popup, "Language_en").Find("On")->ActiveSelf());
    // The language is already in use but not stored yet. Saving waits for the close, after which
    // at least one save must have written French.
    EXPECT_EQ(saves, 0);

    popup.OnCloseButtonClick();
    Settle();
    EXPECT_GE(saves, 1);
    EXPECT_EQ(saved._language, SystemLanguage::FRENCH);
}

TEST_F(ScreensTest, OptionsWithALanguageNoSwitcherOffersSelectTheFirst) {
    // Korean has no switcher among the options, so no entry matches the current language and the
    // English one has to be lit instead of none.
    Settings().SetLanguage(SystemLanguage::KOREAN);
    UIPopup& popup = OpenShown(UIOptions::PREFAB_PATH);
    EXPECT_TRUE(Find(popup, "Language_en").Find("On")->ActiveSelf());
}

TEST_F(ScreensTest, TheSoundtrackButtonSavesClosesOptionsAndOpensTheList) {
    int saves = 0;
    GameSettingsSaveData saved;
    Settings().SetSaveDataProvider([&] { return &saved; });
    Settings().SetSaveAction([&] { ++saves; });
    UIPopup& options = OpenShown(UIOptions::PREFAB_PATH);
    TapObject(Find(options, "SoundtrackButton"));
    // Checked before the hide transition has been waited out, so the one save has to come from the
    // tap and not from the popup's end.
    EXPECT_EQ(saves, 1);
    Settle();
    // After settling, exactly one popup may remain: the options are gone and the list has taken
    // their place, rather than lying on top of them.
    ASSERT_EQ(Manager().GetDisplayedCount(), 1u);
    EXPECT_EQ(Manager().GetTopPopup()->GetPrefabContentName(), UIOptions::OST_PREFAB_PATH);
}

TEST_F(ScreensTest, TheSoundtrackListsTracksWithClipsAndPlaysTheChosenOne) {
    UIPopup& popup = OpenShown(UIOptions::OST_PREFAB_PATH);
    // Opening the list silences the menu music and turns the playlist off, in that order. Closing
    // it must undo both, as the last check of this test shows.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"StopMusic", "PlaylistOff"}));
    GameObject& content = Find(popup, "Content");
    ASSERT_EQ(content.GetChildCount(), sound.playlist.size() - 1);  // the entry without a clip has no row
    EXPECT_EQ(TextOf(*content.GetChild(1)), "Berry Waltz - Bramble Band");
    // Larger y lies higher on the screen, so the rows run downwards in playlist order.
    EXPECT_GT(content.GetChild(0)->GetPosition().y, content.GetChild(1)->GetPosition().y);
    const float margin = popup.GetContent()->GetGameObject().GetComponent<UIOst>()->_marginY;
    // The height counts every playlist entry, even the one without a row, plus one margin. With 5
    // entries there would be 4 rows and a height of 6 margins.
    EXPECT_FLOAT_EQ(content.GetComponent<RectTransform>()->GetHeight(),
                    margin + margin * static_cast<float>(sound.playlist.size()));

    sound.calls.clear();
    TapObject(*content.GetChild(1));
    // The running music is stopped before the new track starts. The number passed on is the
    // track's and not the row's: row 1 asks for 2.
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"StopMusic", "Play 2 once 1.000000"}));
    TapObject(*content.GetChild(2));
    // One row at most carries the playing mark, so starting another track has to clear the mark on
    // the row that had it.
    EXPECT_TRUE(content.GetChild(2)->Find("Enabled")->ActiveSelf());
    EXPECT_FALSE(content.GetChild(1)->Find("Enabled")->ActiveSelf());
    // A second tap on the playing track stops the music.
    sound.calls.clear();
    TapObject(*content.GetChild(2));
    EXPECT_EQ(sound.calls, std::vector<std::string>{"StopMusic"});

    sound.calls.clear();
    popup.OnCloseButtonClick();
    Settle();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"PlayMainMenuMusic", "PlaylistOn"}));
}

TEST_F(ScreensTest, LoadingCannotBeTappedAwayAndClosesOnTheHideMessage) {
    UiUtils::ShowLoading();
    // ShowLoading is called here without a result to keep, so the popup is fetched from the
    // manager, where it is listed as soon as it is displayed.
    UIPopup* popup = Manager().GetTopPopup();
    ASSERT_NE(popup, nullptr);
    Settle();
    // The same kind of tap that closes an alert must leave this popup enabled. It goes away
    // through HideLoading, which is not given the popup.
    Tap({60.0f, 80.0f});
    Settle();
    EXPECT_TRUE(popup->IsEnabled());
    UiUtils::HideLoading();
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(ScreensTest, AHideSentAsLoadingOpensIsCarriedOutOnceItHasAppeared) {
    UiUtils::ShowLoading();
    UIPopup* popup = Manager().GetTopPopup();
    // One frame puts the popup in the middle of its show transition, a moment at which an ordinary
    // close request would be dropped. This hide has to be remembered instead.
    Frames(1);
    UiUtils::HideLoading();
    Frames(3);
    // Three frames later the popup is still open and moving, so the hide has not cut the show
    // transition short. The settle below then has to cover the rest of the show and the whole
    // hide.
    EXPECT_TRUE(Manager().IsAnyPopupDisplayed());
    EXPECT_TRUE(popup->IsAnimating());
    Settle();
    EXPECT_FALSE(Manager().IsAnyPopupDisplayed());
}

TEST_F(ScreensTest, TheMenuButtonsOpenTheirPopupsAndStartTheGame) {
    int started = 0;
    // Replaces the real start of the game with a counter, so the Start button can be tapped
    // without leaving the menu.
    UiServices::Get().startGame = [&] { ++started; };
    GameObject& menu = engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
    // Puts the menu behind the other children of the canvas, so that popups opened from it cover
    // it.
    menu.SetAsFirstSibling();
    Settle();
    struct Case {
        const char* button;
        const char* opens;
    };
    // Each pass closes its popup and waits before the next tap, because an open popup's background
    // would keep that tap from the menu.
    for (const Case& c : {Case{"OptionsButton", UIOptions::PREFAB_PATH},
                          Case{"ContactButton", UiMainMenu::CONTACT_PREFAB_PATH},
                          // No sign-in screen in this build: the player is told so.
                          Case{"SignInButton", UIAlert::PREFAB_PATH}}) {
        TapObject(*menu.FindDescendant(c.button));
        ASSERT_EQ(Manager().GetDisplayedCount(), 1u) << c.button;
        EXPECT_EQ(Manager().GetTopPopup()->GetPrefabContentName(), c.opens);
        Settle();
        Manager().GetTopPopup()->OnCloseButtonClick();
        Settle();
    }
    TapObject(*menu.FindDescendant("StartButton"));
    EXPECT_EQ(started, 1);
}

TEST_F(ScreensTest, TheAccountButtonFollowsTheSignInState) {
    bool signedIn = false;
    // The lambda reads the local flag by reference, so changing the flag later changes the answer
    // without setting the service again.
    UiServices::Get().isAuthenticated = [&] { return signedIn; };
    GameObject& menu = engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
    Frames(2);
    EXPECT_TRUE(menu.FindDescendant("SignInButton")->ActiveSelf());
    EXPECT_FALSE(menu.FindDescendant("AccountButton")->ActiveSelf());
    signedIn = true;
    // Nothing tells the menu about the change. It has to ask again by itself within this one frame
    // and swap the two buttons.
    Frames(1);
    EXPECT_FALSE(menu.FindDescendant("SignInButton")->ActiveSelf());
    EXPECT_TRUE(menu.FindDescendant("AccountButton")->ActiveSelf());
}

TEST_F(ScreensTest, TheTitleDropsInOnlyTheFirstTimeInARun) {
    GameObject& first = engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
    Frames(2);
    GameObject* title = first.FindDescendant("Title");
    // Copied because the first menu is destroyed before the value is used again for the second
    // one.
    const Vector3 rest = first.FindDescendant("TitlePivot")->GetPosition();
    EXPECT_GT(title->GetPosition().y, rest.y + 50.0f);  // still falling
    engine.Destroy(first);
    Frames(1);
    GameObject& second = engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
    Frames(2);
    // Both menus are measured after the same two frames. If the rest height were 1000, the first
    // title would have to be above 1050 and the second between 999.5 and 1000.5. The memory of the
    // first drop must therefore outlive the destroyed menu.
    EXPECT_NEAR(second.FindDescendant("Title")->GetPosition().y, rest.y, 0.5f);
}

// Renders every screen in every language, the soundtrack with the game's own tracks; with
// BW_UI_SCREENSHOT_DIR set the frames are kept for a look.
class ScreensInEveryLanguageTest : public ScreensTest, public ::testing::WithParamInterface<int32_t> {};

TEST_P(ScreensInEveryLanguageTest, EveryScreenDrawsItsPanelOverTheMenu) {
    Singleton<GameSettings>::Get()->SetLanguage(GetParam());
    Singleton<LocalizationDB>::Get()->Load(LocalizationDB::RESOURCE_PATH);
    const std::string code = LocalizationDB::LanguageTypeToString(GetParam());
    sound.playlist.clear();
    const SoundCatalog catalog = SoundCatalog::Load(engine.GetAssetPaths());
    // Replaces the fixture's playlist with the catalogue's names and authors. Every entry is
    // marked as having a clip, so each track gets a row to measure.
    for (const MusicData& track : catalog.GetPlaylist()) sound.playlist.push_back({track._name, track._author, true});
    ASSERT_FALSE(sound.playlist.empty());
    GameObject& menu = engine.Instantiate(UiMainMenu::PREFAB_PATH, canvas);
    menu.SetAsFirstSibling();
    const char* dir = std::getenv("BW_UI_SCREENSHOT_DIR");
    // Draws one frame even when no directory is set, because the pixel checks read from a drawn
    // frame. English files carry no suffix, so "main_menu" becomes main_menu.png, while the code
    // "fr" gives main_menu_fr.png.
    const auto shot = [&](const std::string& name) {
        engine.StepFrame(STEP, true);
        if (dir != nullptr) engine.SaveFrame(std::filesystem::path(dir) / (name + (code == "en" ? "" : "_" + code) + ".png"));
    };
    // Steps without drawing to let the menu's opening movement play out before its picture and
    // reference pixel are taken.
    for (int i = 0; i < 90; ++i) engine.StepFrame(STEP, false);
    shot("main_menu");
    // The bare menu's colour at this point is the reference. A screen whose panel is not drawn
    // there would leave the colour unchanged and fail.
    const Color menuCenter = engine.ReadPixel({540.0f, 960.0f});

    auto alert = std::make_shared<DataMap>();
    // Looked up after the language has been set, so the alert and the confirmation show their text
    // in the language under test.
    alert->Set("Description", Singleton<LocalizationDB>::Get()->GetLocalization("OnlineServices_Offline"));
    auto confirm = std::make_shared<DataMap>();
    confirm->Set("Description", Singleton<LocalizationDB>::Get()->GetLocalization("Alert_delete_element"));
    struct Screen {
        const char* name;
        std::string path;
        std::shared_ptr<DataMap> map;
    };
    for (const Screen& s : {Screen{"options", UIOptions::PREFAB_PATH, nullptr},
                            Screen{"soundtrack", UIOptions::OST_PREFAB_PATH, nullptr},
                            Screen{"loading", UiUtils::LOADING_PREFAB, nullptr},
                            Screen{"contact", UiMainMenu::CONTACT_PREFAB_PATH, nullptr},
                            Screen{"alert", UIAlert::PREFAB_PATH, alert},
                            Screen{"confirm", UIConfirm::PREFAB_PATH, confirm}}) {
        UIPopup& popup = Manager().DisplayUIPopup(s.path, s.map);
        Settle();
        // The list is shown with a track playing, as a player sees it after a tap.
        if (std::string(s.name) == "soundtrack") {
            TapObject(*Find(popup, "Content").GetChild(1));
            Settle();
            // Every track's name and author read whole on its row, all rows at one size.
            float shared = 0.0f;
            for (const Text* name : Find(popup, "Content").GetComponentsInChildren<Text>()) {
                SCOPED_TRACE(name->GetText());
                const Rect row = name->GetGameObject().GetParent()->GetComponent<RectTransform>()->GetWorldRect();
                const Rect drawn = name->GetDrawnRect();
                // All four edges must lie inside the row, so text that is too wide and text that
                // is too tall are both caught.
                EXPECT_TRUE(drawn.x >= row.x && drawn.XMax() <= row.XMax() && drawn.y >= row.y && drawn.YMax() <= row.YMax());
                if (shared == 0.0f) shared = name->GetShownFontSize();
                EXPECT_EQ(name->GetShownFontSize(), shared);
            }
            EXPECT_GT(shared, 0.0f);
        }
        shot(s.name);
        const Color c = engine.ReadPixel({540.0f, 960.0f});
        EXPECT_NE(c, menuCenter) << s.name;
        // The loading popup does not react to background taps, so they are switched on for every
        // screen before the common close. Each pass must end with no popup open, or the next
        // screen would be drawn over the last one.
        popup.SetBackgroundClickEnabled(true);
        popup.OnCloseButtonClick();
        Settle();
        EXPECT_FALSE(Manager().IsAnyPopupDisplayed()) << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensInEveryLanguageTest,
                         ::testing::Values(SystemLanguage::ENGLISH, SystemLanguage::FRENCH, SystemLanguage::GERMAN,
                                           SystemLanguage::ITALIAN, SystemLanguage::SPANISH, SystemLanguage::PORTUGUESE),
                         [](const ::testing::TestParamInfo<int32_t>& param) {
                             // Names each case by its language code instead of an index.
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits or underscores.
                             return LocalizationDB::LanguageTypeToString(param.param);
                         });

TEST_F(ScreensTest, ScriptsTheDecoratedFontCannotDrawUseThePlainRendering) {
    // Set up as a layout is, before the tree joins the world.
    engine.GetTemplates().Register("Prefabs/Test/Label", [](GameObject& root) {
        GameObject& rich = root.AddChild("Rich");
        // The height of 42 is a recognisable resting place: the selector has to bring the label
        // back to exactly this value after hiding it.
        rich.SetLocalPosition({0.0f, 42.0f, 0.0f});
        rich.AddComponent<Text>();
        rich.AddComponent<LocalizationComponent>().SetLocalizationKey("UIMainMenu_start");
        GameObject& plain = root.AddChild("Plain");
        plain.AddComponent<Text>();
        // Left without a key on purpose of the check below: the selector must copy the key from
        // the decorated label, so that both show the same entry.
        plain.AddComponent<LocalizationComponent>();
        auto& selector = root.AddComponent<UILanguageSelector>();
        selector.richTextObject = rich;
        selector.regularTextObject = plain;
    });
    GameObject& root = engine.Instantiate("Prefabs/Test/Label", canvas);
    GameObject& rich = *root.Find("Rich");
    GameObject& plain = *root.Find("Plain");
    EXPECT_EQ(plain.GetComponent<LocalizationComponent>()->GetLocalizationKey(), "UIMainMenu_start");
    struct Case {
        int32_t language;
        bool special;
    };
    // The order matters. Japanese followed by Traditional Chinese hides a label that is already
    // hidden, and French must then restore 42. A selector that took the hidden height for the
    // resting one on the second switch would fail there.
    for (const Case c : {Case{SystemLanguage::ENGLISH, false}, Case{SystemLanguage::JAPANESE, true},
                         Case{SystemLanguage::CHINESE_TRADITIONAL, true}, Case{SystemLanguage::FRENCH, false},
                         Case{SystemLanguage::ARABIC, true}}) {
        Settings().SetLanguage(c.language);
        Frames(1);
        EXPECT_EQ(plain.ActiveSelf(), c.special) << c.language;
        // The decorated label is moved away to HIDDEN_Y rather than judged by its active state,
        // whereas the plain one is switched on and off.
        EXPECT_FLOAT_EQ(rich.GetLocalPosition().y, c.special ? UILanguageSelector::HIDDEN_Y : 42.0f) << c.language;
    }
}

}  // namespace
}  // namespace bramblewick::testing

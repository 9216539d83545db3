/*
 * Drives GameSettings against an in-memory save record, a save counter and a sound listener that
 * writes down its calls. Setters and switches change the working values and reach the sound
 * listener at once, while the record changes and the save action runs on CommitChanges. Load and
 * DiscartChanges go the other way and replace the working values with those of the record. The
 * record is fetched through a provider, so pointing `_current` elsewhere and calling Load acts as
 * an account switch.
 */
#include "data/settings/GameSettings.h"
#include "base/MessageNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Messenger.h"

namespace bramblewick {
namespace {

using Calls = std::vector<std::string>;

// Keeps the calls in order of arrival, so that comparing the whole list also catches a call too
// many, a missing one or a wrong order.
class RecordingSound : public ISoundSettingsListener {
public:
    void StopMusic() override { calls.push_back("StopMusic"); }
    void SetMusicMinVolume() override { calls.push_back("SetMusicMinVolume"); }
    void SetMusicMaxVolume() override { calls.push_back("SetMusicMaxVolume"); }
    void StopAllFX() override { calls.push_back("StopAllFX"); }
    void SetFxMinVolume() override { calls.push_back("SetFxMinVolume"); }
    void SetFxMaxVolume() override { calls.push_back("SetFxMaxVolume"); }
    Calls calls;
};

// Settings wired to a save record that the test can swap (an account switch) and a save counter.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The lambda reads `_current` when it is called, not when it is wired, so a test can swap
        // the record or set it to null later.
        _settings.SetSaveDataProvider([this] { return _current; });
        _settings.SetSaveAction([this] { ++_saves; });
        _settings.SetSoundListener(&_sound);
    }

    GameSettingsSaveData _saved;
    GameSettingsSaveData* _current = &_saved;
    int _saves = 0;
    RecordingSound _sound;
    // Declared last and so destroyed first, while the record, the counter and the listener it was
    // wired to still exist.
    GameSettings _settings;
};

// A switch that is off stops what is playing before the volume goes to minimum. One that is on
// just gets its maximum volume, with no stop call.
TEST_F(GameSettingsTest, SoundSystemGetsMusicFirstThenEffects) {
    const struct {
        bool music;
        bool sound;
        Calls expected;
    } cases[] = {
        {true, true, {"SetMusicMaxVolume", "SetFxMaxVolume"}},
        {false, true, {"StopMusic", "SetMusicMinVolume", "SetFxMaxVolume"}},
        {true, false, {"SetMusicMaxVolume", "StopAllFX", "SetFxMinVolume"}},
        {false, false, {"StopMusic", "SetMusicMinVolume", "StopAllFX", "SetFxMinVolume"}},
    };
    for (const auto& row : cases) {
        _saved._isMusicEnabled = row.music;
        _saved._isSoundEnabled = row.sound;
        // The same listener serves all four rows, so the calls of the previous Load must go first.
        _sound.calls.clear();
        _settings.Load();
        EXPECT_EQ(_sound.calls, row.expected) << row.music << row.sound;
    }
}

// No provider is wired here, so the values are those the object is constructed with.
TEST_F(GameSettingsTest, NewSettingsStartWithBothSwitchesOnAndTheDefaultLanguage) {
    const GameSettings fresh;
    EXPECT_TRUE(fresh.IsMusicEnabled());
    EXPECT_TRUE(fresh.IsSoundEnabled());
    EXPECT_EQ(fresh.GetLanguage(), GameSettingsSaveData::LANGUAGE);
}

TEST_F(GameSettingsTest, SwitchesApplyAtOnceAndTwiceLeavesThemAsTheyWere) {
    _settings.SwitchSound();
    EXPECT_FALSE(_settings.IsSoundEnabled());
    // Switching the effects applies the music state again as well, so a music call leads the list
    // though the music did not change.
    EXPECT_EQ(_sound.calls, (Calls{"SetMusicMaxVolume", "StopAllFX", "SetFxMinVolume"}));
    _sound.calls.clear();
    _settings.SwitchSound();
    EXPECT_TRUE(_settings.IsSoundEnabled());
    EXPECT_EQ(_sound.calls, (Calls{"SetMusicMaxVolume", "SetFxMaxVolume"}));

    _settings.SwitchMusic();
    _settings.SwitchMusic();
    EXPECT_TRUE(_settings.IsMusicEnabled());

    _sound.calls.clear();
    _settings.SetMusicEnabled(false);
    EXPECT_EQ(_sound.calls, (Calls{"StopMusic", "SetMusicMinVolume", "SetFxMaxVolume"}));
    _sound.calls.clear();
    _settings.SetLanguage(14);
    // A change of language does not touch the sound system.
    EXPECT_TRUE(_sound.calls.empty());
}

TEST_F(GameSettingsTest, ChangesReachTheSaveOnlyOnCommit) {
    _settings.SetMusicEnabled(false);
    _settings.SetSoundEnabled(false);
    _settings.SetLanguage(14);
    EXPECT_TRUE(_saved._isMusicEnabled);
    EXPECT_TRUE(_saved._isSoundEnabled);
    EXPECT_EQ(_saved._language, GameSettingsSaveData::LANGUAGE);
    EXPECT_EQ(_saves, 0);

    // Three changes go out with a single commit, and the save action runs once, not once per
    // value.
    _settings.CommitChanges();
    EXPECT_FALSE(_saved._isMusicEnabled);
    EXPECT_FALSE(_saved._isSoundEnabled);
    EXPECT_EQ(_saved._language, 14);
    EXPECT_EQ(_saves, 1);
}

TEST_F(GameSettingsTest, DiscardGoesBackToTheSavedValues) {
    // The record differs from the defaults, so going back to the saved values cannot be mistaken
    // for a reset to defaults.
    _saved._isSoundEnabled = false;
    _saved._language = 34;
    _settings.Load();

    _settings.SetSoundEnabled(true);
    _settings.SetMusicEnabled(false);
    _settings.SetLanguage(15);
    _sound.calls.clear();
    _settings.DiscartChanges();

    EXPECT_FALSE(_settings.IsSoundEnabled());
    EXPECT_TRUE(_settings.IsMusicEnabled());
    EXPECT_EQ(_settings.GetLanguage(), 34);
    // Discarding applies the restored values to the sound system too: the effects, switched on a
    // moment ago, are stopped again.
    EXPECT_EQ(_sound.calls, (Calls{"SetMusicMaxVolume", "StopAllFX", "SetFxMinVolume"}));
    EXPECT_EQ(_saves, 0);
}

TEST_F(GameSettingsTest, AccountSwitchReplacesUncommittedChanges) {
    _settings.Load();
    _settings.SwitchMusic();
    _settings.SwitchMusic();
    // This change is never committed. It must reach neither account: the new one loads with
    // effects on, and the first record keeps its value.
    _settings.SetSoundEnabled(false);

    GameSettingsSaveData otherAccount;
    otherAccount._isMusicEnabled = false;
    otherAccount._isSoundEnabled = true;
    otherAccount._language = 21;
    _current = &otherAccount;
    _settings.Load();

    EXPECT_FALSE(_settings.IsMusicEnabled());
    EXPECT_TRUE(_settings.IsSoundEnabled());
    EXPECT_EQ(_settings.GetLanguage(), 21);
    _settings.CommitChanges();
    EXPECT_TRUE(_saved._isSoundEnabled);  // the first account's record is left alone
    EXPECT_EQ(_saves, 1);
}

// With a null record Load keeps the values in memory, and CommitChanges returns without running
// the save action, since there is nothing to write into.
TEST_F(GameSettingsTest, WithoutASaveRecordValuesStayInMemoryAndNothingIsSaved) {
    _current = nullptr;
    _settings.SetMusicEnabled(false);
    _settings.Load();
    EXPECT_FALSE(_settings.IsMusicEnabled());
    _settings.CommitChanges();
    EXPECT_EQ(_saves, 0);

    GameSettings unwired;  // no seams at all: still usable
    unwired.SwitchSound();
    unwired.Load();
    unwired.CommitChanges();
    EXPECT_FALSE(unwired.IsSoundEnabled());
}

TEST_F(GameSettingsTest, RefreshLocalizationAnnouncesTheReload) {
    // The Messenger is shared by the whole process, so listeners of earlier tests are dropped
    // before counting.
    Messenger::Cleanup();
    int announcements = 0;
    Messenger::AddListener(Messages::LOCALIZATION_SETTINGS_CHANGED, Callback<>([&] { ++announcements; }));
    _settings.RefreshLocalization();
    EXPECT_EQ(announcements, 1);
    // The callback holds a reference to the local counter and must be gone before the function
    // returns.
    Messenger::Cleanup();
}

}  // namespace
}  // namespace bramblewick

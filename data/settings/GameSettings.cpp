/*
 * Keeps working copies of the sound, music and language values and moves them to and from the save
 * record. Switch changes reach the sound listener at once, whereas the record changes only on
 * CommitChanges; discarding is simply another Load.
 */
#include "data/settings/GameSettings.h"
#include "base/MessageNames.h"

#include "base/Messenger.h"

namespace bramblewick {

// Asks the provider on each call instead of keeping the pointer, so a replaced save is picked up.
GameSettingsSaveData* GameSettings::CurrentSaveData() const {
    return _saveDataProvider ? _saveDataProvider() : nullptr;
}

void GameSettings::Load() {
    if (const GameSettingsSaveData* saved = CurrentSaveData()) {
        _isSoundEnabled = saved->_isSoundEnabled;
        _isMusicEnabled = saved->_isMusicEnabled;
        _language = saved->_language;
    }
    // Runs without a save record too, so the listener is brought in line with the values in
    // memory.
    RefreshSoundSystem();
}

void GameSettings::CommitChanges() {
    GameSettingsSaveData* saved = CurrentSaveData();
    if (saved == nullptr) return;
    saved->_isMusicEnabled = _isMusicEnabled;
    saved->_isSoundEnabled = _isSoundEnabled;
    saved->_language = _language;
    // The save action comes after the three copies, so it writes the new values.
    if (_saveAction) _saveAction();
}

// Without a save record there is nothing to return to, and the changed values stay.
void GameSettings::DiscartChanges() { Load(); }

void GameSettings::SetMusicEnabled(bool enabled) {
    _isMusicEnabled = enabled;
    RefreshSoundSystem();
}

void GameSettings::SetSoundEnabled(bool enabled) {
    _isSoundEnabled = enabled;
    RefreshSoundSystem();
}

void GameSettings::SwitchMusic() { SetMusicEnabled(!_isMusicEnabled); }

void GameSettings::SwitchSound() { SetSoundEnabled(!_isSoundEnabled); }

void GameSettings::RefreshSoundSystem() {
    if (_soundListener == nullptr) return;
    // A switched-off channel is stopped, not only muted, so that switching it back on starts afresh
    // instead of resuming a track that ran on in silence.
    if (_isMusicEnabled) {
        _soundListener->SetMusicMaxVolume();
    } else {
        _soundListener->StopMusic();
        _soundListener->SetMusicMinVolume();
    }
    if (_isSoundEnabled) {
        _soundListener->SetFxMaxVolume();
    } else {
        _soundListener->StopAllFX();
        _soundListener->SetFxMinVolume();
    }
}

void GameSettings::RefreshLocalization() { Messenger::Broadcast(Messages::LOCALIZATION_SETTINGS_CHANGED); }

}  // namespace bramblewick

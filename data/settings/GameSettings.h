#pragma once
// The player's preferences while the game runs: sound effects, music and language. The two sound
// switches reach the sound manager at once; the save sees the values only on CommitChanges.
//
// The settings record of the current save, the save action and the sound manager are plugged in
// by whoever owns them, so this class knows neither the persistency system nor the audio engine.
// Without a save record, Load keeps the values in memory and CommitChanges writes nothing.
#include <cstdint>
#include <functional>
#include <utility>

#include "core/SaveData.h"
#include "data/settings/ISoundSettingsListener.h"

namespace bramblewick {

class GameSettings {
public:
    // The settings record of the save currently held, or nullptr while there is none.
    using SaveDataProvider = std::function<GameSettingsSaveData*()>;
    // Writes the current save now.
    using SaveAction = std::function<void()>;

    void SetSaveDataProvider(SaveDataProvider provider) { _saveDataProvider = std::move(provider); }
    void SetSaveAction(SaveAction save) { _saveAction = std::move(save); }
    // Not owned; nullptr detaches.
    void SetSoundListener(ISoundSettingsListener* soundListener) { _soundListener = soundListener; }

    void Load();
    void CommitChanges();
    void DiscartChanges();

    void SetMusicEnabled(bool enabled);
    void SetSoundEnabled(bool enabled);
    void SwitchMusic();
    void SwitchSound();
    bool IsMusicEnabled() const { return _isMusicEnabled; }
    bool IsSoundEnabled() const { return _isSoundEnabled; }

    // Only stores the language; texts change with the next localization reload.
    void SetLanguage(int32_t language) { _language = language; }
    int32_t GetLanguage() const { return _language; }

    void RefreshSoundSystem();
    // Needs no settings state, so the localization can announce a reload even before the
    // settings exist.
    static void RefreshLocalization();

private:
    bool _isSoundEnabled = true;
    bool _isMusicEnabled = true;
    int32_t _language = GameSettingsSaveData::LANGUAGE;

    SaveDataProvider _saveDataProvider;
    SaveAction _saveAction;
    ISoundSettingsListener* _soundListener = nullptr;

    GameSettingsSaveData* CurrentSaveData() const;
};

}  // namespace bramblewick

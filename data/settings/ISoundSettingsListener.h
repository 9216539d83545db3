#pragma once
// What the game settings need from the sound manager to apply the music and effects switches.
// The sound manager implements it with its own operations of the same names.

namespace bramblewick {

class ISoundSettingsListener {
public:
    virtual ~ISoundSettingsListener() = default;

    virtual void StopMusic() = 0;
    virtual void SetMusicMinVolume() = 0;
    virtual void SetMusicMaxVolume() = 0;
    virtual void StopAllFX() = 0;
    virtual void SetFxMinVolume() = 0;
    virtual void SetFxMaxVolume() = 0;
};

}  // namespace bramblewick

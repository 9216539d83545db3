#pragma once
// Short effects on a fixed pool of audio sources and music on one dedicated source. The game
// settings switch each volume between its maximum and zero through ISoundSettingsListener. With
// no audio device everything behaves the same, silently.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "data/settings/ISoundSettingsListener.h"
#include "services/sound/MusicController.h"
#include "services/sound/MusicData.h"

namespace bramblewick {

class AudioSource;
class GameObject;
class SoundCatalog;

class SoundManager : public Component, public ISoundSettingsListener {
public:
    SoundManager();

    // Effects.
    void PlayFX(const AudioClipPtr& clip, bool loop);
    void PlayFX(const std::string& name, bool loop);
    void StopAllFX() override;

    // Music.
    void PlayMusic(const AudioClipPtr& clip, bool loop, float overrideVolume);
    // The playlist entry whose clip has that name, once, at the current music volume.
    void PlayMusic(const std::string& name);
    void PlayMusic();
    void StopMusic() override;
    // Stops the music and lets go of its track, so the next one is not decoded while the last
    // one is still held (a track is tens of megabytes).
    void ReleaseMusic();
    void StopAllSounds();
    bool IsPlayingMusic() const;
    void SetPlaylistEnabled(bool enabled) { _musicController.SetPlaylistEnabled(enabled); }

    // Volumes: the current one is either zero or its maximum.
    void SetMusicMinVolume() override { _musicVolume = 0.0f; }
    void SetMusicMaxVolume() override { _musicVolume = _musicMaxVolume; }
    void SetFxMinVolume() override { _soundVolume = 0.0f; }
    void SetFxMaxVolume() override { _soundVolume = _fxMaxVolume; }
    float GetSoundVolume() const { return _soundVolume; }
    float GetMusicVolume() const { return _musicVolume; }

    MusicController& GetMusicController() { return _musicController; }
    const std::vector<MusicData>& GetAllMusicClips() const { return _musicClips; }
    AudioClipPtr GetMainMenuMusicClip() const { return _mainMenuMusicClips.GetMusicClip(); }
    AudioClipPtr GetTutorialMusicClip() const { return _tutorialMusicClips.GetMusicClip(); }
    const std::vector<AudioSource*>& GetEffectSources() const { return _audioSources; }
    AudioSource* GetMusicSource() const { return _musicSource; }
    const std::vector<AudioClipPtr>& GetAudioClips() const { return _audioClips; }

    // Debug jumps within the playing track.
    void Cheat_MusicGoToTime(float seconds);
    void Cheat_MusicGoToEndTime();

    // Layout, set by the template before the manager joins the world.
    std::vector<AudioSource*> _audioSources;
    std::vector<AudioClipPtr> _audioClips;
    AudioSource* _musicSource = nullptr;
    std::vector<MusicData> _musicClips;
    // One clip each; kept as track records so that they too are read only when they play.
    MusicData _mainMenuMusicClips;
    MusicData _tutorialMusicClips;
    bool _muteFX = false;
    bool _muteMusic = false;
    float _fxMaxVolume = 1.0f;
    float _musicMaxVolume = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    MusicController _musicController;
};

// Lays out a sound manager on `object`: `poolSize` effect sources and the music source on child
// objects, the effects, tracks and the two special tracks from the catalogue.
SoundManager& AddSoundManager(GameObject& object, const SoundCatalog& catalog, std::size_t poolSize = 8);

}  // namespace bramblewick

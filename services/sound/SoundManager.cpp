/*
 * Plays effects on whichever pooled source is idle and music on one source of its own, setting the
 * volume as each clip starts. Lookups by name search the clip lists and hand the match to the
 * overload that takes a clip. AddSoundManager creates the sources and fills the lists from the
 * catalogue; after that, Start and Update drive the music controller.
 */
#include "services/sound/SoundManager.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "base/DebugUtils.h"
#include "services/sound/SoundCatalog.h"

namespace bramblewick {

SoundManager::SoundManager() : _musicController(*this) {}

void SoundManager::Start() {
    // The main-menu track greets the player the first time the manager runs.
    _musicController.PlayMainMenuMusic();
}

void SoundManager::Update() { _musicController.Update(); }

void SoundManager::PlayFX(const AudioClipPtr& clip, bool loop) {
    if (!clip) return;
    for (AudioSource* source : _audioSources) {
        if (source == nullptr || source->IsPlaying()) continue;
        source->SetClip(clip);
        // SetFxMinVolume and SetFxMaxVolume change only the stored value, so a new volume counts
        // from the next effect on.
        source->SetVolume(_muteFX ? 0.0f : _soundVolume);
        source->SetPitch(1.0f);
        source->SetLoop(loop);
        source->Play();
        return;
    }
    // Every source is busy: this effect is dropped rather than cutting one short.
}

void SoundManager::PlayFX(const std::string& name, bool loop) {
    for (const AudioClipPtr& clip : _audioClips) {
        if (clip && clip->GetName() == name) {
            PlayFX(clip, loop);
            return;
        }
    }
    Logger::Log("audio clip not found: " + name);
}

void SoundManager::StopAllFX() {
    for (AudioSource* source : _audioSources) {
        if (source != nullptr) source->Stop();
    }
}

void SoundManager::PlayMusic(const AudioClipPtr& clip, bool loop, float overrideVolume) {
    if (_musicSource == nullptr) return;
    // An override of 0.5 is used as it is, whatever _musicVolume holds, while 0 or -1 falls back
    // to _musicVolume. _muteMusic beats both.
    const float volume = overrideVolume > 0.0f ? overrideVolume : _musicVolume;
    _musicSource->SetTime(0.0f);
    _musicSource->SetClip(clip);
    _musicSource->SetVolume(_muteMusic ? 0.0f : volume);
    _musicSource->SetPitch(1.0f);
    _musicSource->SetLoop(loop);
    // A null clip still replaces the previous one, but nothing is started.
    if (_musicSource->GetClip()) _musicSource->Play();
}

void SoundManager::PlayMusic(const std::string& name) {
    // An unknown name leaves the current music as it is.
    for (const MusicData& track : _musicClips) {
        if (track.GetClipName() == name) {
            PlayMusic(track.GetMusicClip(), false, -1.0f);
            return;
        }
    }
}

void SoundManager::PlayMusic() {
    // Starts the clip already assigned, so after ReleaseMusic this does nothing until another clip
    // is set.
    if (_musicSource != nullptr && _musicSource->GetClip()) _musicSource->Play();
}

void SoundManager::StopMusic() {
    if (_musicSource != nullptr) _musicSource->Stop();
}

void SoundManager::ReleaseMusic() {
    if (_musicSource == nullptr) return;
    _musicSource->Stop();
    _musicSource->SetClip(nullptr);
}

void SoundManager::StopAllSounds() {
    StopMusic();
    StopAllFX();
}

bool SoundManager::IsPlayingMusic() const {
    return _musicSource != nullptr && _musicSource->GetClip() && _musicSource->IsPlaying();
}

void SoundManager::Cheat_MusicGoToTime(float seconds) {
    if (IsPlayingMusic()) _musicSource->SetTime(seconds);
}

void SoundManager::Cheat_MusicGoToEndTime() {
    if (!IsPlayingMusic()) return;
    // Five seconds before the end: a track of 180 seconds jumps to 175, one of 3 seconds to 0.
    const float end = _musicSource->GetClip()->GetLength() - 5.0f;
    _musicSource->SetTime(end > 0.0f ? end : 0.0f);
}

SoundManager& AddSoundManager(GameObject& object, const SoundCatalog& catalog, std::size_t poolSize) {
    GameObject& effects = object.AddChild("Effects");
    std::vector<AudioSource*> pool;
    for (std::size_t i = 0; i < poolSize; ++i) pool.push_back(&effects.AddComponent<AudioSource>());
    GameObject& music = object.AddChild("Music");
    AudioSource& musicSource = music.AddComponent<AudioSource>();

    SoundManager& manager = object.AddComponent<SoundManager>();
    // PlayMusic returns without playing while _musicSource is null, and Start asks for music at
    // once, so these fields must be filled before Start runs.
    manager._audioSources = std::move(pool);
    manager._musicSource = &musicSource;
    manager._audioClips = catalog.GetEffects();
    manager._musicClips = catalog.GetPlaylist();
    manager._mainMenuMusicClips = catalog.GetMainMenuTrack();
    manager._tutorialMusicClips = catalog.GetTutorialTrack();
    return manager;
}

}  // namespace bramblewick

#include "frame/UiSoundBridge.h"

#include "services/ComponentSingleton.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {
namespace {

SoundManager* Sound() { return ComponentSingleton<SoundManager>::Get(); }

}  // namespace

std::vector<IUiSound::Track> UiSoundBridge::GetPlaylist() const {
    std::vector<Track> tracks;
    if (const SoundManager* sound = Sound()) {
        for (const MusicData& music : sound->GetAllMusicClips()) {
            tracks.push_back({music.GetName(), music.GetAuthor(), music.HasMusicClip()});
        }
    }
    return tracks;
}

void UiSoundBridge::StopMusic() {
    if (SoundManager* sound = Sound()) sound->StopMusic();
}

void UiSoundBridge::PlayPlaylistTrack(std::size_t index, bool loop, float volume) {
    SoundManager* sound = Sound();
    if (sound == nullptr || index >= sound->GetAllMusicClips().size()) return;
    sound->PlayMusic(sound->GetAllMusicClips()[index].GetMusicClip(), loop, volume);
}

void UiSoundBridge::PlayMainMenuMusic() {
    if (SoundManager* sound = Sound()) sound->PlayMusic(sound->GetMainMenuMusicClip(), true, -1.0f);
}

void UiSoundBridge::SetPlaylistEnabled(bool enabled) {
    if (SoundManager* sound = Sound()) sound->SetPlaylistEnabled(enabled);
}

void UiSoundBridge::PlayClickSound() {
    if (SoundManager* sound = Sound()) sound->PlayFX(CLICK_SOUND, false);
}

}  // namespace bramblewick

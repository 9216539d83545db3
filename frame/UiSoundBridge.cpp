/*
 * Forwards sound requests to the SoundManager singleton, which is looked up again on each call, so
 * without one a request does nothing and the playlist is empty. Positions in GetPlaylist's result
 * serve as indices for PlayPlaylistTrack, because both follow the order of GetAllMusicClips.
 */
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
            // Entries without a clip stay in the list, flagged by the last field; skipping them
            // would shift the later indices.
            tracks.push_back({music.GetName(), music.GetAuthor(), music.HasMusicClip()});
        }
    }
    return tracks;
}

void UiSoundBridge::StopMusic() {
    if (SoundManager* sound = Sound()) sound->StopMusic();
}

// Every track plays once: a looping one would keep the playlist from ever taking over again.
void UiSoundBridge::PlayPlaylistTrack(std::size_t index, float volume) {
    SoundManager* sound = Sound();
    // With three clips, indices 0 to 2 pass and 3 is ignored.
    if (sound == nullptr || index >= sound->GetAllMusicClips().size()) return;
    sound->PlayMusic(sound->GetAllMusicClips()[index].GetMusicClip(), false, volume);
}

void UiSoundBridge::PlayMainMenuMusic() {
    if (SoundManager* sound = Sound()) sound->GetMusicController().PlayMainMenuMusic();
}

void UiSoundBridge::SetPlaylistEnabled(bool enabled) {
    if (SoundManager* sound = Sound()) sound->SetPlaylistEnabled(enabled);
}

void UiSoundBridge::PlayClickSound() {
    if (SoundManager* sound = Sound()) sound->PlayFX(CLICK_SOUND, false);
}

}  // namespace bramblewick

#include "services/sound/MusicController.h"

#include "platform/engine/AudioSource.h"
#include "services/utils/MyExtensions.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {

void MusicController::Update() {
    if (_isPlaylistEnabled && !_soundManager->IsPlayingMusic()) PlayNextPlaylistTrack();
}

void MusicController::PlayMainMenuMusic() { PlayTrack(_soundManager->_mainMenuMusicClips); }

void MusicController::PlayTutorialMusic() { PlayTrack(_soundManager->_tutorialMusicClips); }

void MusicController::PlayTrack(const MusicData& track) {
    // The track the music source already holds starts again from the top: decoding it anew would
    // hold up the frame as long as the first time did, for the same sound.
    if (const AudioSource* source = _soundManager->GetMusicSource()) {
        const AudioClipPtr& held = source->GetClip();
        if (held && !track.GetClipName().empty() && held->GetName() == track.GetClipName()) {
            const AudioClipPtr again = held;
            _soundManager->PlayMusic(again, false, -1.0f);
            return;
        }
    }
    // Any other track is decoded only once the last one is let go (nothing here holds it either),
    // so two are never held at once.
    _soundManager->ReleaseMusic();
    _soundManager->PlayMusic(track.GetMusicClip(), false, -1.0f);
}

void MusicController::PlayNextPlaylistTrack() {
    _soundManager->ReleaseMusic();
    const std::vector<MusicData>& tracks = _soundManager->GetAllMusicClips();
    if (tracks.empty()) return;
    if (_randomMusicIndexes.empty()) CreateRandomPlaylist();
    const int index = _randomMusicIndexes.front();
    _randomMusicIndexes.erase(_randomMusicIndexes.begin());
    _soundManager->PlayMusic(tracks[static_cast<std::size_t>(index)].GetMusicClip(), false, -1.0f);
}

void MusicController::CreateRandomPlaylist() {
    const std::size_t count = _soundManager->GetAllMusicClips().size();
    _randomMusicIndexes.clear();
    for (std::size_t i = 0; i < count; ++i) _randomMusicIndexes.push_back(static_cast<int>(i));
    MyExtensions::Shuffle(_randomMusicIndexes);
}

}  // namespace bramblewick

#include "services/sound/MusicController.h"

#include "services/utils/MyExtensions.h"
#include "services/sound/SoundManager.h"

namespace bramblewick {

void MusicController::Update() {
    if (_isPlaylistEnabled && !_soundManager->IsPlayingMusic()) PlayNextPlaylistTrack();
}

void MusicController::PlayMainMenuMusic() {
    _soundManager->ReleaseMusic();
    _soundManager->PlayMusic(_soundManager->GetMainMenuMusicClip(), false, -1.0f);
}

void MusicController::PlayTutorialMusic() {
    _soundManager->ReleaseMusic();
    _soundManager->PlayMusic(_soundManager->GetTutorialMusicClip(), false, -1.0f);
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

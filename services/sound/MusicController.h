#pragma once
// Keeps music going: when nothing plays and the playlist is on, the next track of a shuffled
// playlist starts. Every track plays once per cycle, in a fresh order each cycle.
#include <vector>

namespace bramblewick {

class MusicData;
class SoundManager;

class MusicController {
public:
    explicit MusicController(SoundManager& soundManager) : _soundManager(&soundManager) {}

    void SetPlaylistEnabled(bool enabled) { _isPlaylistEnabled = enabled; }
    bool IsPlaylistEnabled() const { return _isPlaylistEnabled; }
    // Once per frame, from the manager.
    void Update();
    void PlayMainMenuMusic();
    void PlayTutorialMusic();
    void PlayNextPlaylistTrack();

    // The indexes still to play in this cycle, next first.
    const std::vector<int>& GetRemainingPlaylist() const { return _randomMusicIndexes; }

private:
    void PlayTrack(const MusicData& track);
    void CreateRandomPlaylist();

    std::vector<int> _randomMusicIndexes;
    SoundManager* _soundManager;
    bool _isPlaylistEnabled = true;
};

}  // namespace bramblewick

#pragma once
// The few sound operations the screens need. The composition root plugs in the sound manager and
// the music controller; the screens never reach the audio engine themselves, so they can be
// driven silently in tests.
#include <cstddef>
#include <string>
#include <vector>

namespace bramblewick {

class IUiSound {
public:
    // One entry of the playlist as the soundtrack list shows it.
    struct Track {
        std::string _name;
        std::string _author;
        bool _hasClip = false;
    };

    virtual ~IUiSound() = default;
    virtual std::vector<Track> GetPlaylist() const = 0;
    virtual void StopMusic() = 0;
    // Plays a playlist entry by its index in GetPlaylist, once: music never loops, so that the
    // playlist takes over when a track ends.
    virtual void PlayPlaylistTrack(std::size_t index, float volume) = 0;
    // The main-menu track, once, as the music controller starts it.
    virtual void PlayMainMenuMusic() = 0;
    virtual void SetPlaylistEnabled(bool enabled) = 0;
    // The soft tap of a popup background.
    virtual void PlayClickSound() = 0;
};

}  // namespace bramblewick

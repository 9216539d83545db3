#pragma once
// The generated sounds as the game knows them: Audio/manifest.json under the asset roots names
// every effect (by the name the game plays it by) and every track with its title and author,
// and says which tracks form the playlist and which greet the main menu and the tutorial.
// Effects (WAV) are read at once; tracks (Ogg Vorbis) only when they play (see MusicData).
#include <cstddef>
#include <memory>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/AssetPaths.h"
#include "platform/engine/AudioClip.h"
#include "services/sound/MusicData.h"

namespace bramblewick {

class SoundCatalogError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SoundCatalog {
public:
    static constexpr const char* MANIFEST_PATH = "Audio/manifest.json";
    // The manifest lists a few dozen files.
    static constexpr std::size_t MAX_MANIFEST_BYTES = 1024 * 1024;

    SoundCatalog() = default;
    // Reads the manifest and every effect. A missing manifest gives an empty catalogue (the
    // game then runs without sound) and a message naming it; one that is malformed, not a
    // regular file or larger than MAX_MANIFEST_BYTES throws SoundCatalogError naming the file
    // and why, and so does an effect whose file is missing, refused or unreadable (naming each
    // such effect and file). A track whose file is missing or refused is left out with a message
    // naming it; one that turns out unreadable when it is first played is reported then and
    // skipped.
    static SoundCatalog Load(const AssetPaths& paths);

    bool IsEmpty() const { return _effects.empty() && _playlist.empty(); }
    const std::vector<AudioClipPtr>& GetEffects() const { return _effects; }
    AudioClipPtr FindEffect(const std::string& name) const;
    const std::vector<MusicData>& GetPlaylist() const { return _playlist; }
    const MusicData& GetMainMenuTrack() const { return _mainMenu; }
    const MusicData& GetTutorialTrack() const { return _tutorial; }
    // Every track by clip name (the playlist and the special tracks).
    const std::map<std::string, MusicData>& GetTracks() const { return _tracks; }

private:
    std::vector<AudioClipPtr> _effects;
    std::map<std::string, MusicData> _tracks;
    std::vector<MusicData> _playlist;
    MusicData _mainMenu;
    MusicData _tutorial;
};

}  // namespace bramblewick

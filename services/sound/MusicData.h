#pragma once
// One entry of the playlist and of the soundtrack list. Tracks are long, so the clip is read from
// its file only when the track is about to play and is let go once nothing plays it any more;
// only the track that sounds stays in memory.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/AudioClip.h"

namespace bramblewick {

class MusicData {
public:
    using Loader = std::function<AudioClipPtr()>;

    MusicData() = default;
    // A clip already in memory.
    MusicData(AudioClipPtr clip, std::string name, std::string author);
    // A clip read on demand; `clipName` is the name the clip will carry.
    MusicData(std::string clipName, Loader loader, std::string name, std::string author);

    // The clip, loaded if needed; empty when there is none or it cannot be read.
    AudioClipPtr GetMusicClip() const;
    bool HasMusicClip() const { return _musicClip != nullptr || static_cast<bool>(_loader); }
    const std::string& GetClipName() const { return _clipName; }
    const std::string& GetName() const { return _name; }
    const std::string& GetAuthor() const { return _author; }

    AudioClipPtr _musicClip;  // held when given in memory
    std::string _name;
    std::string _author;

private:
    std::string _clipName;
    Loader _loader;
    mutable std::weak_ptr<const AudioClip> _loaded;
};

}  // namespace bramblewick

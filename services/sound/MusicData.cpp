/*
 * Hands out a track's clip from one of two sources: a clip the entry itself holds, or a loader run
 * when no earlier result is still alive.
 */
#include "services/sound/MusicData.h"

#include <utility>

namespace bramblewick {

MusicData::MusicData(AudioClipPtr clip, std::string name, std::string author)
    : _musicClip(std::move(clip)), _name(std::move(name)), _author(std::move(author)) {
    if (_musicClip) _clipName = _musicClip->GetName();
}

MusicData::MusicData(std::string clipName, Loader loader, std::string name, std::string author)
    : _name(std::move(name)), _author(std::move(author)), _clipName(std::move(clipName)), _loader(std::move(loader)) {}

AudioClipPtr MusicData::GetMusicClip() const {
    if (_musicClip) return _musicClip;
    if (!_loader) return nullptr;
    if (AudioClipPtr alive = _loaded.lock()) return alive;
    AudioClipPtr clip = _loader();
    // Kept weakly, so this entry does not prolong the clip's life; after a null result the next
    // call runs the loader again.
    _loaded = clip;
    return clip;
}

}  // namespace bramblewick

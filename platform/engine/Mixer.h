#pragma once
// Mixes the playing voices into the output. The audio callback thread and the main thread share
// the voice states under one mutex; clips are immutable and shared, so the mix only reads them.
// Pitch resamples by stepping through the clip at that rate (linear interpolation).
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/engine/AudioClip.h"

namespace bramblewick {

struct VoiceState {
    AudioClipPtr clip;
    double position = 0.0;  // in frames of the clip
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
    bool paused = false;
};

class Mixer {
public:
    using VoiceId = std::uint32_t;

    VoiceId AddVoice(const VoiceState& initial = {});
    void RemoveVoice(VoiceId id);
    // A copy of the voice's state (as the mix left it).
    VoiceState Read(VoiceId id) const;
    // Changes a voice under the lock; `edit` takes a VoiceState&.
    template <class Fn>
    void Edit(VoiceId id, Fn&& edit) {
        std::lock_guard lock(_mutex);
        if (VoiceState* v = Find(id)) edit(*v);
    }
    std::size_t VoiceCount() const;

    // Adds every playing voice into `out` (interleaved stereo, `frames` frames), which is
    // cleared first. Called from the audio thread.
    void Mix(float* out, std::size_t frames);
    // Moves the playing voices on by `frames` without making sound (no device).
    void Advance(std::size_t frames);

private:
    VoiceState* Find(VoiceId id);
    const VoiceState* Find(VoiceId id) const;
    static void MixVoice(VoiceState& v, float* out, std::size_t frames);

    mutable std::mutex _mutex;
    std::vector<std::pair<VoiceId, VoiceState>> _voices;
    VoiceId _nextId = 0;
};

}  // namespace bramblewick

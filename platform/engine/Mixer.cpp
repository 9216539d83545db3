/*
 * Keeps a list of voices and sums them into an interleaved stereo buffer, or only moves their
 * positions on when there is no device. Each public method takes _mutex itself, and the private
 * helpers rely on the caller holding it. The mutex is not recursive, so a callback given to Edit
 * must not call back into the mixer.
 */
#include "platform/engine/Mixer.h"

#include <algorithm>
#include <cmath>

namespace bramblewick {

Mixer::VoiceId Mixer::AddVoice(const VoiceState& initial) {
    std::lock_guard lock(_mutex);
    _voices.emplace_back(++_nextId, initial);
    return _nextId;
}

void Mixer::RemoveVoice(VoiceId id) {
    // Declared outside the inner block so that it is destroyed after the lock is released; freeing
    // a clip's samples would otherwise hold up the audio thread.
    VoiceState removed;  // the clip is let go outside the lock
    {
        std::lock_guard lock(_mutex);
        auto it = std::find_if(_voices.begin(), _voices.end(), [id](const auto& v) { return v.first == id; });
        if (it == _voices.end()) return;
        removed = std::move(it->second);
        _voices.erase(it);
    }
}

VoiceState Mixer::Read(VoiceId id) const {
    std::lock_guard lock(_mutex);
    const VoiceState* v = Find(id);
    // An unknown id reads as a default state: no clip and not playing.
    return v ? *v : VoiceState{};
}

std::size_t Mixer::VoiceCount() const {
    std::lock_guard lock(_mutex);
    return _voices.size();
}

// The result is valid only while the lock is held, since adding or removing voices can move the
// elements.
VoiceState* Mixer::Find(VoiceId id) {
    for (auto& [vid, state] : _voices) {
        if (vid == id) return &state;
    }
    return nullptr;
}

const VoiceState* Mixer::Find(VoiceId id) const {
    for (const auto& [vid, state] : _voices) {
        if (vid == id) return &state;
    }
    return nullptr;
}

void Mixer::MixVoice(VoiceState& v, float* out, std::size_t frames) {
    if (!v.playing || v.paused || !v.clip) return;
    const std::vector<float>& s = v.clip->GetSamples();
    const std::size_t count = v.clip->FrameCount();
    if (count == 0) {
        v.playing = false;
        return;
    }
    // The lower bound keeps the position moving forward even for a zero or negative pitch.
    const double step = std::clamp(static_cast<double>(v.pitch), 0.01, 4.0);
    const auto total = static_cast<double>(count);
    for (std::size_t i = 0; i < frames; ++i) {
        if (out) {
            const auto i0 = static_cast<std::size_t>(v.position);
            std::size_t i1 = i0 + 1;
            // The last frame has no successor: a loop blends into frame 0, a single play repeats
            // the last frame.
            if (i1 >= count) i1 = v.loop ? 0 : i0;
            const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
            // At position 2.25, i0 is 2 and frac 0.25, so left samples of 0.4 and 0.8 give 0.5.
            const float l = s[2 * i0] + (s[2 * i1] - s[2 * i0]) * frac;
            const float r = s[2 * i0 + 1] + (s[2 * i1 + 1] - s[2 * i0 + 1]) * frac;
            out[2 * i] += l * v.volume;
            out[2 * i + 1] += r * v.volume;
        }
        v.position += step;
        if (v.position >= total) {
            if (v.loop) {
                // Keeps the overshoot so the loop stays in time: 101.5 in a clip of 100 frames
                // becomes 1.5.
                v.position = std::fmod(v.position, total);
            } else {
                v.position = 0.0;
                v.playing = false;
                return;
            }
        }
    }
}

void Mixer::Mix(float* out, std::size_t frames) {
    std::fill(out, out + frames * AudioClip::CHANNELS, 0.0f);
    {
        std::lock_guard lock(_mutex);
        for (auto& [id, v] : _voices) MixVoice(v, out, frames);
    }
    // Clamped only after all voices are summed: two at 0.8 make 1.6, which becomes 1.
    for (std::size_t i = 0; i < frames * AudioClip::CHANNELS; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(std::size_t frames) {
    std::lock_guard lock(_mutex);
    for (auto& [id, v] : _voices) {
        if (!v.playing || v.paused || !v.clip) continue;
        const auto total = static_cast<double>(v.clip->FrameCount());
        if (total <= 0.0) {
            v.playing = false;
            continue;
        }
        // Takes the block in one step; fmod then covers several loops at once, as 1000 frames at
        // pitch 1.5 in a 400-frame loop lead from 0 to 1500 and so to 300.
        v.position += static_cast<double>(frames) * std::clamp(static_cast<double>(v.pitch), 0.01, 4.0);
        if (v.position >= total) {
            if (v.loop) {
                v.position = std::fmod(v.position, total);
            } else {
                v.position = 0.0;
                v.playing = false;
            }
        }
    }
}

}  // namespace bramblewick

/*
 * Controls one mixer voice on behalf of a component. Edits go through Change, which works on the
 * local state until Awake creates the voice from it, so settings made earlier carry over. Time and
 * playing are read back from the mixer, because playback moves them on without this class.
 */
#include "platform/engine/AudioSource.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace bramblewick {

// Covers a source destroyed without OnDestroy, which otherwise clears the pointer so that the
// voice is removed once.
AudioSource::~AudioSource() {
    if (_mixer) _mixer->RemoveVoice(_voice);
}

void AudioSource::Awake() {
    _mixer = &GetEngine().GetAudio().GetMixer();
    _voice = _mixer->AddVoice(_state);
}

void AudioSource::OnDestroy() {
    if (_mixer) _mixer->RemoveVoice(_voice);
    _mixer = nullptr;
}

template <class Fn>
void AudioSource::Change(Fn&& edit) {
    if (_mixer) {
        _mixer->Edit(_voice, [&](VoiceState& v) {
            edit(v);
            // Copies the whole voice back, so the volume, pitch and loop getters match the edit.
            _state = v;
        });
    } else {
        edit(_state);
    }
}

void AudioSource::SetClip(AudioClipPtr clip) {
    _clip = clip;
    Change([&](VoiceState& v) {
        v.clip = clip;
        v.position = 0.0;
        v.playing = false;
        v.paused = false;
    });
}

void AudioSource::SetVolume(float volume) {
    Change([&](VoiceState& v) { v.volume = std::clamp(volume, 0.0f, 1.0f); });
}

void AudioSource::SetPitch(float pitch) {
    Change([&](VoiceState& v) { v.pitch = pitch; });
}

void AudioSource::SetLoop(bool loop) {
    Change([&](VoiceState& v) { v.loop = loop; });
}

float AudioSource::GetTime() const {
    const VoiceState v = _mixer ? _mixer->Read(_voice) : _state;
    return static_cast<float>(v.position / AudioClip::SAMPLE_RATE);
}

void AudioSource::SetTime(float seconds) {
    Change([&](VoiceState& v) {
        const double frames = v.clip ? static_cast<double>(v.clip->FrameCount()) : 0.0;
        // Stops at the last frame: for a clip of 48000 frames, 2 seconds asks for 96000 and gives
        // 47999. No clip or an empty one gives 0.
        v.position = std::clamp(static_cast<double>(seconds) * AudioClip::SAMPLE_RATE, 0.0,
                                std::max(0.0, frames - 1.0));
    });
}

bool AudioSource::IsPlaying() const {
    const VoiceState v = _mixer ? _mixer->Read(_voice) : _state;
    return v.playing && !v.paused;
}

void AudioSource::Play() {
    Change([](VoiceState& v) {
        // Without a clip nothing changes, so a later SetClip does not start by itself.
        if (!v.clip) return;
        v.playing = true;
        v.paused = false;
    });
}

void AudioSource::Stop() {
    Change([](VoiceState& v) {
        v.playing = false;
        v.paused = false;
        v.position = 0.0;
    });
}

void AudioSource::Pause() {
    Change([](VoiceState& v) {
        // The voice still counts as playing underneath, which lets UnPause resume it; a stopped
        // voice never becomes paused.
        if (v.playing) v.paused = true;
    });
}

void AudioSource::UnPause() {
    Change([](VoiceState& v) { v.paused = false; });
}

}  // namespace bramblewick

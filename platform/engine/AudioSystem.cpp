/*
 * Moves the mixer on by one of two clocks, chosen in the constructor: SDL's callback once a device
 * is open, otherwise the frame time given to AdvanceSilently, so a failed open is logged rather
 * than thrown.
 */
#include "platform/engine/AudioSystem.h"

#include <cmath>
#include <iostream>

namespace bramblewick {

AudioSystem::AudioSystem(bool openDevice) {
    if (!openDevice) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::cerr << "bramblewick: no audio (" << SDL_GetError() << "); playing silently\n";
        return;
    }
    _subsystem = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::SAMPLE_RATE;
    want.format = AUDIO_F32SYS;
    want.channels = AudioClip::CHANNELS;
    want.samples = 1024;
    want.callback = &AudioSystem::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware takes, with the converters it
    // chooses once for every conversion (clips may be decoding on other threads).
    AudioClip::PrepareDecoding();
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        std::cerr << "bramblewick: no audio device (" << SDL_GetError() << "); playing silently\n";
        // _subsystem stays true here, so the destructor still shuts the audio subsystem down.
        return;
    }
    if (const char* driver = SDL_GetCurrentAudioDriver()) _driver = driver;
    // SDL opens devices paused; the callback asks for sound only from here on.
    SDL_PauseAudioDevice(_device, 0);
}

AudioSystem::~AudioSystem() {
    if (_device != 0) SDL_CloseAudioDevice(_device);  // the callback has stopped after this
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioSystem::Callback(void* userdata, Uint8* stream, int length) {
    auto* self = static_cast<AudioSystem*>(userdata);
    // SDL gives the length in bytes: 8192 bytes are 1024 stereo float frames.
    const auto frames = static_cast<std::size_t>(length) / (sizeof(float) * AudioClip::CHANNELS);
    self->_mixer.Mix(reinterpret_cast<float*>(stream), frames);
}

void AudioSystem::AdvanceSilently(float seconds) {
    if (_device != 0 || seconds <= 0.0f) return;
    // The fraction of a frame is kept for the next call, so silent time does not drift: 10.1 ms is
    // 484.8 frames, so 484 are advanced and about 0.8 carried.
    _carry += static_cast<double>(seconds) * AudioClip::SAMPLE_RATE;
    const double whole = std::floor(_carry);
    _carry -= whole;
    _mixer.Advance(static_cast<std::size_t>(whole));
}

}  // namespace bramblewick

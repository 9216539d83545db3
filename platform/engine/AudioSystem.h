#pragma once
// The audio output: SDL's audio device fed from the mixer on SDL's audio thread. When no device
// can be opened (or none is wanted) the game runs silently: the voices still move on with the
// frame time, so "is playing" and the track time behave the same.
#include <SDL.h>

#include <string>

#include "platform/engine/Mixer.h"

namespace bramblewick {

class AudioSystem {
public:
    explicit AudioSystem(bool openDevice);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    Mixer& GetMixer() { return _mixer; }
    bool HasDevice() const { return _device != 0; }
    const std::string& GetDriverName() const { return _driver; }
    // Called once per frame with the real elapsed time; only acts without a device.
    void AdvanceSilently(float seconds);

private:
    static void Callback(void* userdata, Uint8* stream, int length);

    Mixer _mixer;
    SDL_AudioDeviceID _device = 0;
    bool _subsystem = false;
    std::string _driver;
    double _carry = 0.0;
};

}  // namespace bramblewick

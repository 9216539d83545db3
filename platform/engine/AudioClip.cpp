#include "platform/engine/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace bramblewick {
namespace {

// Converts any SDL audio format to interleaved stereo float at the mixer's rate, in one pass
// over the whole sound (so no tail is held back as a streaming converter would).
std::vector<float> Convert(const std::string& name, SDL_AudioFormat format, int channels, int rate,
                           const Uint8* data, std::size_t bytes) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, AudioClip::CHANNELS,
                          AudioClip::SAMPLE_RATE) < 0) {
        throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
    }
    const int frameBytes = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    cvt.len = static_cast<int>(bytes) - static_cast<int>(bytes) % frameBytes;
    std::vector<Uint8> buffer(static_cast<std::size_t>(cvt.len) * static_cast<std::size_t>(cvt.len_mult) + 16);
    std::copy(data, data + cvt.len, buffer.begin());
    cvt.buf = buffer.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
    }
    const int outBytes = cvt.needed ? cvt.len_cvt : cvt.len;
    std::vector<float> out(static_cast<std::size_t>(outBytes) / sizeof(float));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(float));
    out.resize(out.size() - out.size() % AudioClip::CHANNELS);
    return out;
}

AudioClipPtr FromRw(std::string name, SDL_RWops* rw, const std::string& what) {
    if (!rw) throw std::runtime_error("audio clip '" + name + "': cannot open " + what + ": " + SDL_GetError());
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        throw std::runtime_error("audio clip '" + name + "': " + what + " is not a readable WAV: " + SDL_GetError());
    }
    std::vector<float> samples;
    try {
        samples = Convert(name, wav.format, wav.channels, wav.freq, buffer, length);
    } catch (...) {
        SDL_FreeWAV(buffer);
        throw;
    }
    SDL_FreeWAV(buffer);
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> stereo48k)
    : _name(std::move(name)), _samples(std::move(stereo48k)) {}

AudioClipPtr AudioClip::FromSamples(std::string name, const std::vector<float>& samples, int channels,
                                    int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate <= 0) {
        throw std::invalid_argument("audio clip '" + name + "': unsupported layout");
    }
    if (channels == CHANNELS && sampleRate == SAMPLE_RATE) return std::make_shared<AudioClip>(std::move(name), samples);
    auto converted = Convert(name, AUDIO_F32SYS, channels, sampleRate, reinterpret_cast<const Uint8*>(samples.data()),
                             samples.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), std::move(converted));
}

AudioClipPtr AudioClip::FromWav(std::string name, const std::vector<std::uint8_t>& bytes) {
    return FromRw(std::move(name), SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), "the data");
}

AudioClipPtr AudioClip::LoadWav(std::string name, const std::filesystem::path& file) {
    return FromRw(std::move(name), SDL_RWFromFile(file.string().c_str(), "rb"), "'" + file.string() + "'");
}

}  // namespace bramblewick

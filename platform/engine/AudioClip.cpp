#include "platform/engine/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "platform/files/RegularFile.h"

namespace bramblewick {
namespace {

// Converts any SDL audio format to interleaved stereo float at the mixer's rate. The sound goes
// through a conversion stream in pieces and is flushed at the end, so only the result and a small
// working buffer are held: a one-shot conversion needs a buffer several times the sound's size,
// which for a music track is over a hundred megabytes at every scene change.
std::vector<float> Convert(const std::string& name, SDL_AudioFormat format, int channels, int rate,
                           const Uint8* data, std::size_t bytes) {
    const std::size_t frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<std::size_t>(channels);
    if (frameBytes == 0 || rate <= 0) throw std::runtime_error("audio clip '" + name + "': unsupported layout");
    const std::size_t whole = bytes - bytes % frameBytes;
    std::vector<float> out;
    if (format == AUDIO_F32SYS && channels == AudioClip::CHANNELS && rate == AudioClip::SAMPLE_RATE) {
        out.resize(whole / sizeof(float));
        if (whole > 0) std::memcpy(out.data(), data, whole);
        return out;
    }
    AudioClip::PrepareDecoding();
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
        SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, AudioClip::CHANNELS,
                           AudioClip::SAMPLE_RATE),
        SDL_FreeAudioStream);
    if (!stream) throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
    // The resampler keeps the last moments back for its filter and a flush does not give all of
    // them out: silence after the sound pushes them through, and the result is cut to its length.
    const std::size_t paddingFrames = static_cast<std::size_t>(std::max(4096, rate / 10));
    // The result's length, with the silence, is known closely enough to make room for it once (a
    // vector that grew would keep twice the room for as long as the sound lives).
    const double frames = static_cast<double>(whole / frameBytes) * AudioClip::SAMPLE_RATE / rate;
    const double paddedFrames = frames + static_cast<double>(paddingFrames) * AudioClip::SAMPLE_RATE / rate;
    out.reserve((static_cast<std::size_t>(paddedFrames) + 1024) * AudioClip::CHANNELS);
    const auto drain = [&] {
        for (int available = SDL_AudioStreamAvailable(stream.get()); available > 0;
             available = SDL_AudioStreamAvailable(stream.get())) {
            const std::size_t before = out.size();
            out.resize(before + static_cast<std::size_t>(available) / sizeof(float));
            const int got = SDL_AudioStreamGet(stream.get(), out.data() + before, available);
            if (got < 0) throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
            out.resize(before + static_cast<std::size_t>(got) / sizeof(float));
            if (got == 0) break;
        }
    };
    const std::size_t piece = (std::size_t{64} * 1024 / frameBytes) * frameBytes;
    for (std::size_t offset = 0; offset < whole; offset += piece) {
        const std::size_t length = std::min(piece, whole - offset);
        if (SDL_AudioStreamPut(stream.get(), data + offset, static_cast<int>(length)) != 0) {
            throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
        }
        drain();
    }
    const Uint8 silent = SDL_AUDIO_ISSIGNED(format) || SDL_AUDIO_ISFLOAT(format) ? 0x00 : 0x80;
    std::vector<Uint8> silence(paddingFrames * frameBytes, silent);
    if (format == AUDIO_U16LSB) for (std::size_t i = 0; i < silence.size(); i += 2) silence[i] = 0x00;
    if (format == AUDIO_U16MSB) for (std::size_t i = 1; i < silence.size(); i += 2) silence[i] = 0x00;
    if (SDL_AudioStreamPut(stream.get(), silence.data(), static_cast<int>(silence.size())) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0) {
        throw std::runtime_error("audio clip '" + name + "': " + SDL_GetError());
    }
    drain();
    const auto length = static_cast<std::size_t>(std::llround(frames)) * AudioClip::CHANNELS;
    if (out.size() > length) out.resize(length);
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

void AudioClip::PrepareDecoding() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Building any conversion that needs them makes SDL choose its converters (and read the
        // processor's features they depend on); the conversion itself holds nothing.
        SDL_AudioCVT conversion;
        SDL_BuildAudioCVT(&conversion, AUDIO_S16SYS, 1, SAMPLE_RATE / 2, AUDIO_F32SYS, CHANNELS, SAMPLE_RATE);
    });
}

AudioDecodingThreadScope::~AudioDecodingThreadScope() { SDL_TLSCleanup(); }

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
    FileStream stream;
    try {
        stream = OpenRegularFile(file, MAX_WAV_FILE_BYTES);
    } catch (const FileReadError& e) {
        throw std::runtime_error("audio clip '" + name + "': " + e.what());
    }
    SDL_RWops* rw = SDL_RWFromFP(stream.get(), SDL_TRUE);
    if (rw != nullptr) stream.release();  // closed with the reader from now on
    return FromRw(std::move(name), rw, "'" + file.string() + "'");
}

}  // namespace bramblewick

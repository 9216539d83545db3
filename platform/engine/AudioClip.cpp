#include "platform/engine/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/engine/OggVorbisReader.h"
#include "platform/engine/Resampler.h"
#include "platform/files/RegularFile.h"

namespace bramblewick {
namespace {

// Converts any SDL audio format to interleaved stereo float at the mixer's rate, in pieces as the
// sound is read or decoded, so only the result and a small working buffer are held: a one-shot
// conversion needs a buffer several times the sound's size, which for a music track is over a
// hundred megabytes at every scene change. SDL turns the samples into stereo floats at their own
// rate (sample by sample, so pieces do not matter); the rate is changed by our own resampler, as
// SDL 2's stream resampler loses a little sound at every piece.
class ClipConverter {
public:
    ClipConverter(const ClipConverter&) = delete;
    ClipConverter& operator=(const ClipConverter&) = delete;
    // `expectedFrames` (of the source) makes room for the result once: a vector that grew would
    // keep up to twice the room for as long as the sound lives.
    ClipConverter(std::string name, SDL_AudioFormat format, int channels, int rate, std::size_t expectedFrames)
        : _name(std::move(name)), _rate(rate),
          _frameBytes(static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<std::size_t>(std::max(channels, 0))) {
        if (_frameBytes == 0 || rate <= 0 || channels < 1) {
            throw std::runtime_error("audio clip '" + _name + "': unsupported layout");
        }
        _out.reserve(StreamResampler::OutputFrames(expectedFrames, rate, AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS);
        if (format != AUDIO_F32SYS || channels != AudioClip::CHANNELS) {
            AudioClip::PrepareDecoding();
            _layout.reset(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                                             AudioClip::CHANNELS, rate));
            if (!_layout) Fail();
        }
        if (rate != AudioClip::SAMPLE_RATE) _resampler.emplace(AudioClip::CHANNELS, rate, AudioClip::SAMPLE_RATE);
    }

    // Whole frames of the source format; a piece of at most a few hundred kilobytes.
    void Put(const Uint8* data, std::size_t bytes) {
        const std::size_t whole = bytes - bytes % _frameBytes;
        _frames += whole / _frameBytes;
        if (whole == 0) return;
        if (!_layout) {
            Take(reinterpret_cast<const float*>(data), whole / (sizeof(float) * AudioClip::CHANNELS));
            return;
        }
        if (SDL_AudioStreamPut(_layout.get(), data, static_cast<int>(whole)) != 0) Fail();
        DrainLayout();
    }

    // The whole sound, as long as the frames put in at the mixer's rate (rounded to a frame).
    std::vector<float> Finish() {
        if (_layout) {
            if (SDL_AudioStreamFlush(_layout.get()) != 0) Fail();
            DrainLayout();
            _layout.reset();
        }
        if (_resampler) _resampler->Finish(_out);
        const std::size_t length = StreamResampler::OutputFrames(_frames, _rate, AudioClip::SAMPLE_RATE) * AudioClip::CHANNELS;
        _out.resize(std::min(_out.size(), length));
        return std::move(_out);
    }

private:
    [[noreturn]] void Fail() const { throw std::runtime_error("audio clip '" + _name + "': " + SDL_GetError()); }

    // Stereo floats at the source's rate.
    void Take(const float* samples, std::size_t frames) {
        if (_resampler) {
            _resampler->Put(samples, frames, _out);
        } else {
            _out.insert(_out.end(), samples, samples + frames * AudioClip::CHANNELS);
        }
    }

    void DrainLayout() {
        for (int available = SDL_AudioStreamAvailable(_layout.get()); available > 0;
             available = SDL_AudioStreamAvailable(_layout.get())) {
            _piece.resize(static_cast<std::size_t>(available) / sizeof(float));
            const int got = SDL_AudioStreamGet(_layout.get(), _piece.data(), available);
            if (got < 0) Fail();
            if (got == 0) break;
            Take(_piece.data(), static_cast<std::size_t>(got) / (sizeof(float) * AudioClip::CHANNELS));
        }
    }

    std::string _name;
    int _rate;
    std::size_t _frameBytes;
    std::size_t _frames = 0;
    std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> _layout{nullptr, SDL_FreeAudioStream};
    std::optional<StreamResampler> _resampler;
    std::vector<float> _piece;
    std::vector<float> _out;
};

std::vector<float> Convert(const std::string& name, SDL_AudioFormat format, int channels, int rate,
                           const Uint8* data, std::size_t bytes) {
    const std::size_t frameBytes =
        static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format) / 8) * static_cast<std::size_t>(std::max(channels, 0));
    if (frameBytes == 0) throw std::runtime_error("audio clip '" + name + "': unsupported layout");
    const std::size_t whole = bytes - bytes % frameBytes;
    ClipConverter converter(name, format, channels, rate, whole / frameBytes);
    const std::size_t piece = (std::size_t{64} * 1024 / frameBytes) * frameBytes;
    for (std::size_t offset = 0; offset < whole; offset += piece) {
        converter.Put(data + offset, std::min(piece, whole - offset));
    }
    return converter.Finish();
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

// The Ogg Vorbis stream is decoded a few thousand frames at a time, and each piece goes straight on
// into the conversion: no more than the finished clip and a piece are ever held.
AudioClipPtr FromOggVorbisSource(std::string name, ByteSource& source, const std::string& what) {
    std::optional<ClipConverter> converter;
    std::size_t frameBytes = 0;
    try {
        ReadOggVorbis(
            source,
            [&](const OggVorbisFormat& format) {
                converter.emplace(name, AUDIO_F32SYS, format.channels, format.sampleRate, format.frames);
                frameBytes = static_cast<std::size_t>(format.channels) * sizeof(float);
            },
            [&](const float* samples, std::size_t frames) {
                converter->Put(reinterpret_cast<const Uint8*>(samples), frames * frameBytes);
            });
    } catch (const OggVorbisError& error) {
        throw std::runtime_error("audio clip '" + name + "': " + what + " " + error.what());
    }
    std::vector<float> samples = converter->Finish();
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

FileStream OpenSoundFile(const std::string& name, const std::filesystem::path& file, std::size_t maxBytes) {
    try {
        return OpenRegularFile(file, maxBytes);
    } catch (const FileReadError& e) {
        throw std::runtime_error("audio clip '" + name + "': " + e.what());
    }
}

AudioClipPtr LoadWavStream(std::string name, FileStream stream, const std::filesystem::path& file) {
    SDL_RWops* rw = SDL_RWFromFP(stream.get(), SDL_TRUE);
    if (rw != nullptr) stream.release();  // closed with the reader from now on
    return FromRw(std::move(name), rw, "'" + file.string() + "'");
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
    FileStream stream = OpenSoundFile(name, file, MAX_WAV_FILE_BYTES);
    return LoadWavStream(std::move(name), std::move(stream), file);
}

AudioClipPtr AudioClip::FromOggVorbis(std::string name, const std::vector<std::uint8_t>& bytes) {
    MemoryByteSource source(bytes.data(), bytes.size());
    return FromOggVorbisSource(std::move(name), source, "the data");
}

AudioClipPtr AudioClip::LoadOggVorbis(std::string name, const std::filesystem::path& file) {
    FileStream stream = OpenSoundFile(name, file, MAX_OGG_FILE_BYTES);
    FileByteSource source(stream.get(), MAX_OGG_FILE_BYTES);
    return FromOggVorbisSource(std::move(name), source, "'" + file.string() + "'");
}

AudioClipPtr AudioClip::Load(std::string name, const std::filesystem::path& file) {
    static_assert(MAX_WAV_FILE_BYTES >= MAX_OGG_FILE_BYTES, "the larger limit is checked on opening");
    FileStream stream = OpenSoundFile(name, file, MAX_WAV_FILE_BYTES);
    std::uint8_t head[4] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, stream.get());
    if (std::fseek(stream.get(), 0, SEEK_SET) != 0) {
        throw std::runtime_error("audio clip '" + name + "': '" + file.string() + "' cannot be read");
    }
    if (LooksLikeOgg(head, got)) {
        FileByteSource source(stream.get(), MAX_OGG_FILE_BYTES);
        return FromOggVorbisSource(std::move(name), source, "'" + file.string() + "'");
    }
    if (got == sizeof head && std::memcmp(head, "RIFF", 4) == 0) return LoadWavStream(std::move(name), std::move(stream), file);
    throw std::runtime_error("audio clip '" + name + "': '" + file.string() + "' is neither a WAV nor an Ogg Vorbis file");
}

}  // namespace bramblewick

#pragma once
// Reads a generated Ogg Vorbis track with libvorbisfile's own file functions (not the game's
// reader), into the same form as the WAV probe, so the checks of the tracks do not trust either
// the writer or the game's reader.
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/content/sound/WavProbe.h"

namespace bramblewick::soundtest {

struct OggProbe {
    WavProbe pcm;                 // rounded to 16 bits, as the WAV probe gives them
    std::vector<float> samples;   // interleaved, as decoded
    long serial = 0;
    std::map<std::string, std::string> tags;
    double Seconds() const { return pcm.Seconds(); }
    size_t Frames() const { return pcm.Frames(); }
    float At(size_t frame, int channel) const {
        return samples[frame * static_cast<size_t>(pcm.channels) + static_cast<size_t>(channel)];
    }
};

inline OggProbe ReadOgg(const std::filesystem::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) throw std::runtime_error("not an Ogg Vorbis file: " + path.string());
    OggProbe probe;
    const vorbis_info* info = ov_info(&file, -1);
    probe.pcm.format = 3;  // float, as decoded
    probe.pcm.channels = info->channels;
    probe.pcm.sampleRate = static_cast<int>(info->rate);
    probe.pcm.bitsPerSample = 16;
    probe.serial = ov_serialnumber(&file, -1);
    if (const vorbis_comment* comment = ov_comment(&file, -1)) {
        for (int i = 0; i < comment->comments; ++i) {
            const std::string entry(comment->user_comments[i], static_cast<size_t>(comment->comment_lengths[i]));
            const size_t equals = entry.find('=');
            if (equals != std::string::npos) probe.tags[entry.substr(0, equals)] = entry.substr(equals + 1);
        }
    }
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    probe.samples.reserve(static_cast<size_t>(std::max<ogg_int64_t>(total, 0)) * static_cast<size_t>(info->channels));
    for (;;) {
        float** pcm = nullptr;
        int link = 0;
        const long got = ov_read_float(&file, &pcm, 4096, &link);
        if (got < 0) {
            ov_clear(&file);
            throw std::runtime_error("damaged Ogg Vorbis stream: " + path.string());
        }
        if (got == 0) break;
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < info->channels; ++c) probe.samples.push_back(pcm[c][i]);
        }
    }
    ov_clear(&file);
    probe.pcm.samples.resize(probe.samples.size());
    std::transform(probe.samples.begin(), probe.samples.end(), probe.pcm.samples.begin(), [](float s) {
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    });
    return probe;
}

} // namespace bramblewick::soundtest

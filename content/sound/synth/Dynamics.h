#pragma once
#include "content/sound/synth/SynthCore.h"

namespace bramblewick {

// Gentle glue for a mix: a soft-knee feed-forward compressor on the louder channel.
struct CompressorSettings {
    double thresholdDb = -18.0;
    double ratio = 2.0;
    double kneeDb = 6.0;
    double attackSeconds = 0.015;
    double releaseSeconds = 0.2;
};

// Look-ahead peak limiter: the gain is already down when a peak arrives, so nothing is clipped
// and nothing clicks.
struct LimiterSettings {
    double ceiling = 0.89;  // about -1 dBFS
    double lookaheadSeconds = 0.004;
    double releaseSeconds = 0.12;
};

// `looping`: the buffer is one pass of a loop, so the detectors see its end before its start.
void Compress(StereoBuffer& buffer, const CompressorSettings& settings, bool looping);
void Limit(StereoBuffer& buffer, const LimiterSettings& settings, bool looping);
void Limit(MonoBuffer& buffer, const LimiterSettings& settings);

} // namespace bramblewick

/*
 * Mixes, measures and shapes sample buffers for the synth, keeping no state between calls. MixInto
 * and MixPanned lengthen the destination to hold the source, while the wrapped mixers keep its
 * length and fold the overrun back to the start, so a loop buffer needs its final size first.
 * Stereo loops take their length from the left channel and index the right with it, so both must
 * be equally long.
 */
#include "content/sound/synth/SynthCore.h"

#include <algorithm>

namespace bramblewick {

PanGains EqualPowerPan(float pan) {
    // Maps -1..1 onto a quarter circle, so the squared gains add up to 1 at every position. Centre
    // gives 45 degrees and about 0.707 on each side.
    const double angle = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1.0) * SYNTH_PI / 4.0;
    return {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
}

void MixInto(MonoBuffer& dst, const MonoBuffer& src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

void MixPanned(StereoBuffer& dst, const MonoBuffer& src, size_t offset, float gain, float pan) {
    if (dst.Frames() < offset + src.size()) dst.Resize(offset + src.size());
    const PanGains pg = EqualPowerPan(pan);
    for (size_t i = 0; i < src.size(); ++i) {
        dst.left[offset + i] += src[i] * gain * pg.left;
        dst.right[offset + i] += src[i] * gain * pg.right;
    }
}

void MixPannedWrapped(StereoBuffer& dst, const MonoBuffer& src, size_t offset, float gain, float pan) {
    const size_t frames = dst.Frames();
    // An empty loop has no position to wrap to, and the modulo below would divide by zero.
    if (frames == 0) return;
    const PanGains pg = EqualPowerPan(pan);
    size_t at = offset % frames;
    // The source may be longer than the loop and wrap several times: with 4 frames and offset 6,
    // writing goes 2, 3, 0, 1, 2.
    for (const float sample : src) {
        dst.left[at] += sample * gain * pg.left;
        dst.right[at] += sample * gain * pg.right;
        if (++at == frames) at = 0;
    }
}

void MixStereoWrapped(StereoBuffer& dst, const StereoBuffer& src, size_t offset, float gain) {
    const size_t frames = dst.Frames();
    if (frames == 0) return;
    size_t at = offset % frames;
    for (size_t i = 0; i < src.Frames(); ++i) {
        dst.left[at] += src.left[i] * gain;
        dst.right[at] += src.right[i] * gain;
        if (++at == frames) at = 0;
    }
}

float PeakOf(const MonoBuffer& buffer) {
    float peak = 0.0f;
    for (const float s : buffer) peak = std::max(peak, std::fabs(s));
    return peak;
}

float PeakOf(const StereoBuffer& buffer) { return std::max(PeakOf(buffer.left), PeakOf(buffer.right)); }

double RmsOf(const MonoBuffer& buffer) {
    if (buffer.empty()) return 0.0;
    double sum = 0.0;
    for (const float s : buffer) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(buffer.size()));
}

double RmsOf(const StereoBuffer& buffer) {
    const double l = RmsOf(buffer.left);
    const double r = RmsOf(buffer.right);
    // Averages power, not level: 0.6 on the left and silence on the right give about 0.424.
    return std::sqrt((l * l + r * r) / 2.0);
}

void Scale(MonoBuffer& buffer, float gain) {
    for (float& s : buffer) s *= gain;
}

void Scale(StereoBuffer& buffer, float gain) {
    Scale(buffer.left, gain);
    Scale(buffer.right, gain);
}

void FadeEdges(MonoBuffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const size_t n = buffer.size();
    // Both fades are cut to the clip's length; where they overlap, both gains apply.
    const size_t fadeIn = std::min(n, SecondsToFrames(fadeInSeconds));
    const size_t fadeOut = std::min(n, SecondsToFrames(fadeOutSeconds));
    for (size_t i = 0; i < fadeIn; ++i) {
        const double x = static_cast<double>(i) / static_cast<double>(fadeIn);
        buffer[i] *= static_cast<float>(0.5 - 0.5 * std::cos(SYNTH_PI * x));
    }
    for (size_t i = 0; i < fadeOut; ++i) {
        // The very last sample lands exactly on zero.
        const double x = static_cast<double>(i) / static_cast<double>(fadeOut > 1 ? fadeOut - 1 : 1);
        buffer[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(SYNTH_PI * x));
    }
}

void TrimTail(MonoBuffer& buffer, float threshold, double keepSeconds) {
    size_t last = 0;
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (std::fabs(buffer[i]) > threshold) last = i;
    }
    // With nothing above the threshold, last stays 0 and the first frame plus the kept time
    // remains. The minimum stops resize from lengthening a short clip.
    const size_t keep = std::min(buffer.size(), last + 1 + SecondsToFrames(keepSeconds));
    buffer.resize(keep);
}

} // namespace bramblewick

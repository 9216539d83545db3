/*
 * Adds reverberation with eight delay lines that feed back into one another. Input passes a
 * predelay, low and high cuts and two all-passes per side before it enters the lines; signed sums
 * of the line outputs form the wet signal. FdnReverb keeps its state between calls to Process, so
 * frames must be fed in time order. ReverbLoop relies on that state to wrap a tail round a loop,
 * while AddRoom starts fresh and lengthens a mono sound by its tail.
 */
#include "content/sound/synth/Reverb.h"

#include <algorithm>

namespace bramblewick {

namespace {

// Mutually prime-ish lengths in milliseconds so the echoes never line up.
constexpr std::array<double, 8> LINE_MS = {31.3, 37.9, 41.7, 47.3, 53.1, 59.9, 67.3, 73.7};
constexpr std::array<float, 8> LEFT_TAPS = {1, -1, 1, -1, 1, -1, 1, -1};
// Both sign patterns have four pluses and four minuses, and their products also sum to zero, so
// the two sides hear the same lines as unrelated mixtures.
constexpr std::array<float, 8> RIGHT_TAPS = {1, 1, -1, -1, 1, 1, -1, -1};

size_t LengthOf(double milliseconds) { return std::max<size_t>(1, SecondsToFrames(milliseconds / 1000.0)); }

} // namespace

FdnReverb::FdnReverb(const ReverbSettings& settings)
    : _lowCutLeft(Biquad::Highpass(settings.lowCutHz, 0.7)),
      _lowCutRight(Biquad::Highpass(settings.lowCutHz, 0.7)),
      // The room is wood and moss: even its first reflections are soft.
      _highCutLeft(Biquad::Lowpass(settings.dampingHz * 1.5, 0.6)),
      _highCutRight(Biquad::Lowpass(settings.dampingHz * 1.5, 0.6)) {
    for (size_t i = 0; i < LINES; ++i) {
        // Setting the lowest bit makes the length odd: 1000 becomes 1001 and 1001 stays, so no two
        // lines share a factor of 2.
        const size_t length = LengthOf(LINE_MS[i] * settings.size) | 1u;
        _lines[i].data.assign(length, 0.0f);
        // The gain follows the line's length so that long and short lines fade at the same rate. A
        // line lasting a tenth of decaySeconds gets about 0.5, or 6 dB a trip, and so 60 dB after
        // ten.
        _feedback[i] = std::pow(10.0, -3.0 * static_cast<double>(length) / (SYNTH_SAMPLE_RATE * settings.decaySeconds));
        _damping[i].SetCutoff(settings.dampingHz);
    }
    const std::array<double, 2> leftMs = {4.77, 12.73};
    const std::array<double, 2> rightMs = {3.59, 9.31};
    for (size_t i = 0; i < 2; ++i) {
        _diffuseLeft[i].delay.data.assign(LengthOf(leftMs[i]), 0.0f);
        _diffuseRight[i].delay.data.assign(LengthOf(rightMs[i]), 0.0f);
        _diffuseLeft[i].gain = static_cast<float>(settings.diffusion);
        _diffuseRight[i].gain = static_cast<float>(settings.diffusion);
    }
    // At least one frame is kept, so a predelay of zero still leaves the line a slot to work with.
    const size_t predelay = std::max<size_t>(1, SecondsToFrames(settings.predelaySeconds));
    _predelayLeft.data.assign(predelay, 0.0f);
    _predelayRight.data.assign(predelay, 0.0f);
}

void FdnReverb::Process(float inLeft, float inRight, float& outLeft, float& outRight) {
    float left = _predelayLeft.Read();
    float right = _predelayRight.Read();
    _predelayLeft.Write(inLeft);
    _predelayRight.Write(inRight);
    left = _highCutLeft.Process(_lowCutLeft.Process(left));
    right = _highCutRight.Process(_lowCutRight.Process(right));
    for (Allpass& a : _diffuseLeft) left = a.Process(left);
    for (Allpass& a : _diffuseRight) right = a.Process(right);

    std::array<double, LINES> damped{};
    double sum = 0.0;
    double wetLeft = 0.0;
    double wetRight = 0.0;
    for (size_t i = 0; i < LINES; ++i) {
        const float delayed = _lines[i].Read();
        wetLeft += LEFT_TAPS[i] * delayed;
        wetRight += RIGHT_TAPS[i] * delayed;
        // Damping sits inside the feedback path, so treble loses a little more on each trip and
        // the tail darkens as it fades. The wet taps above are taken before this step.
        damped[i] = _damping[i].Process(delayed) * _feedback[i];
        sum += damped[i];
    }
    // Householder mixing: every line feeds every other, losslessly.
    const double mix = 2.0 / static_cast<double>(LINES);
    for (size_t i = 0; i < LINES; ++i) {
        const double input = (i % 2 == 0 ? left : right) * 0.5;
        // With eight lines, a quarter of the sum is taken from each. A lone 1 in one line becomes
        // 0.75 there and -0.25 in the other seven, and the squares still add up to 1, so only
        // feedback and damping shorten the tail.
        _lines[i].Write(static_cast<float>(damped[i] - mix * sum + input));
    }
    outLeft = static_cast<float>(wetLeft * 0.35);
    outRight = static_cast<float>(wetRight * 0.35);
}

// Returns only the wet signal, as long as the send. The same reverb runs through both passes, so a
// hit on the last frame is heard ringing at the start of the result. Sound from further back than
// one earlier round is not included.
StereoBuffer ReverbLoop(const StereoBuffer& send, const ReverbSettings& settings) {
    FdnReverb reverb(settings);
    const size_t frames = send.Frames();
    StereoBuffer wet(frames);
    // The first pass only fills the tail; the second hears it wrap around.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t n = 0; n < frames; ++n) {
            float l = 0.0f;
            float r = 0.0f;
            reverb.Process(send.left[n], send.right[n], l, r);
            if (pass == 1) {
                wet.left[n] = l;
                wet.right[n] = r;
            }
        }
    }
    return wet;
}

MonoBuffer AddRoom(const MonoBuffer& dry, const ReverbSettings& settings, float wet, double tailSeconds) {
    FdnReverb reverb(settings);
    const size_t frames = dry.size() + SecondsToFrames(tailSeconds);
    MonoBuffer out(frames);
    for (size_t n = 0; n < frames; ++n) {
        // Silence is fed in once the dry sound ends, which lets the lines ring out through the
        // extra frames.
        const float x = n < dry.size() ? dry[n] : 0.0f;
        float l = 0.0f;
        float r = 0.0f;
        reverb.Process(x, x, l, r);
        // The dry sound keeps its full level, and `wet` scales the average of the two reverb sides
        // on top of it.
        out[n] = x + wet * 0.5f * (l + r);
    }
    return out;
}

} // namespace bramblewick

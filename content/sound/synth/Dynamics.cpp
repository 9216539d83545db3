/*
 * Evens out the loudness of a buffer in two ways: a compressor that follows the level with an
 * envelope, and a limiter that works out a whole gain curve from the peaks before it touches a
 * sample. In stereo both take the louder channel and apply one gain to both sides, which keeps the
 * stereo image still. For loops, an extra first pass over the data settles the running state, so
 * that the start carries on from the end.
 */
#include "content/sound/synth/Dynamics.h"

#include <algorithm>
#include <deque>

namespace bramblewick {

namespace {

double CompressorGainDb(double levelDb, const CompressorSettings& s) {
    const double over = levelDb - s.thresholdDb;
    const double slope = 1.0 - 1.0 / s.ratio;
    if (over <= -s.kneeDb / 2.0) return 0.0;
    if (over >= s.kneeDb / 2.0) return -slope * over;
    const double x = over + s.kneeDb / 2.0;
    return -slope * x * x / (2.0 * s.kneeDb);
}

// Gain that keeps every peak under the ceiling: the target gain is min-filtered over twice the
// look-ahead and then averaged over it, which can only lower the gain at a peak; the release
// lets it come back up slowly.
std::vector<float> LimiterGains(const std::vector<float>& peaks, const LimiterSettings& settings, bool looping) {
    const size_t n = peaks.size();
    std::vector<float> gains(n, 1.0f);
    // The early return also keeps the looping modulo below from dividing by zero.
    if (n == 0) return gains;
    // Rounded down to an even number so that it splits into two equal halves: 177 frames become
    // 176, with 88 on each side.
    const size_t reach = std::max<size_t>(1, SecondsToFrames(settings.lookaheadSeconds)) / 2 * 2;
    const size_t half = reach / 2;
    auto target = [&](long long i) -> float {
        if (looping) {
            const long long m = static_cast<long long>(n);
            // The remainder of a negative number is negative in C++, so it is shifted up and
            // reduced again: in a loop of 100 frames, -1 becomes 99. This also holds when the
            // reach is longer than the loop.
            i = ((i % m) + m) % m;
        } else if (i < 0 || i >= static_cast<long long>(n)) {
            return 1.0f;
        }
        const float p = peaks[static_cast<size_t>(i)];
        return p > settings.ceiling ? static_cast<float>(settings.ceiling / p) : 1.0f;
    };

    // Sliding minimum over [i - reach, i + reach], extended by `half` on both sides for the average.
    const long long from = -static_cast<long long>(half);
    const long long to = static_cast<long long>(n + half);
    std::vector<float> minimum;
    minimum.reserve(static_cast<size_t>(to - from));
    std::deque<std::pair<long long, float>> window;
    long long next = from - static_cast<long long>(reach);
    for (long long i = from; i < to; ++i) {
        // The deque holds candidates with values rising from front to back. An older value that is
        // no lower than the new one can be dropped, since the new one stays in the window longer.
        // The front is therefore the minimum, and each frame enters and leaves only once.
        while (next <= i + static_cast<long long>(reach)) {
            const float v = target(next);
            while (!window.empty() && window.back().second >= v) window.pop_back();
            window.emplace_back(next, v);
            ++next;
        }
        while (window.front().first < i - static_cast<long long>(reach)) window.pop_front();
        minimum.push_back(window.front().second);
    }

    // Entry k of the minimum belongs to frame k - half, so the sum starting at entry i is centred
    // on frame i. Every minimum in that sum had frame i inside its window, which is why the
    // average cannot exceed the gain that frame needs.
    std::vector<float> smoothed(n);
    double sum = 0.0;
    const size_t width = 2 * half + 1;
    for (size_t k = 0; k < width; ++k) sum += minimum[k];
    for (size_t i = 0; i < n; ++i) {
        smoothed[i] = static_cast<float>(sum / static_cast<double>(width));
        if (i + width < minimum.size()) sum += minimum[i + width] - minimum[i];
    }

    const double release = 1.0 - SmoothingCoefficient(settings.releaseSeconds);
    double gain = 1.0;
    for (int pass = looping ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const double s = smoothed[i];
            // The gain falls at once, because the averaging has already made the way down smooth,
            // and only the rise is slowed.
            gain = s < gain ? s : gain + (s - gain) * release;
            if (pass == 1) gains[i] = static_cast<float>(std::min(gain, s));
        }
    }
    return gains;
}

} // namespace

void Compress(StereoBuffer& buffer, const CompressorSettings& settings, bool looping) {
    const size_t n = buffer.Frames();
    const double attack = SmoothingCoefficient(settings.attackSeconds);
    const double release = SmoothingCoefficient(settings.releaseSeconds);
    double envelope = 0.0;
    for (int pass = looping ? 0 : 1; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // The level is read before the gain is applied, so the detector always follows the
            // uncompressed signal. On a loop, pass 0 moves only the envelope and leaves the
            // samples alone.
            const double level = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
            const double coef = level > envelope ? attack : release;
            envelope = level + coef * (envelope - level);
            if (pass == 0) continue;
            const float gain = static_cast<float>(DbToGain(CompressorGainDb(GainToDb(envelope), settings)));
            buffer.left[i] *= gain;
            buffer.right[i] *= gain;
        }
    }
}

void Limit(StereoBuffer& buffer, const LimiterSettings& settings, bool looping) {
    std::vector<float> peaks(buffer.Frames());
    for (size_t i = 0; i < peaks.size(); ++i) peaks[i] = std::max(std::fabs(buffer.left[i]), std::fabs(buffer.right[i]));
    const std::vector<float> gains = LimiterGains(peaks, settings, looping);
    const float ceiling = static_cast<float>(settings.ceiling);
    for (size_t i = 0; i < peaks.size(); ++i) {
        // The gain curve already keeps peaks at the ceiling; the clamp catches what float rounding
        // may leave above it.
        buffer.left[i] = std::clamp(buffer.left[i] * gains[i], -ceiling, ceiling);
        buffer.right[i] = std::clamp(buffer.right[i] * gains[i], -ceiling, ceiling);
    }
}

void Limit(MonoBuffer& buffer, const LimiterSettings& settings) {
    std::vector<float> peaks(buffer.size());
    for (size_t i = 0; i < peaks.size(); ++i) peaks[i] = std::fabs(buffer[i]);
    const std::vector<float> gains = LimiterGains(peaks, settings, false);
    const float ceiling = static_cast<float>(settings.ceiling);
    for (size_t i = 0; i < peaks.size(); ++i) buffer[i] = std::clamp(buffer[i] * gains[i], -ceiling, ceiling);
}

} // namespace bramblewick

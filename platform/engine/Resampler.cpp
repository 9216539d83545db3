#include "platform/engine/Resampler.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace bramblewick {
namespace {

constexpr double PI = 3.14159265358979323846;
// Zero crossings of the sinc on each side. From 44.1 to 48 kHz, tones up to 19 kHz come out within
// -65 dB of the ideal (20 kHz within 0.5 dB); 48 input frames per output frame.
constexpr int ZERO_CROSSINGS = 24;
constexpr double KAISER_BETA = 8.6;
// A little below the lower Nyquist frequency, so that the transition band ends there.
constexpr double CUTOFF_SHARE = 0.97;
// Ratios with no more output phases than this keep their weights; others work them out per frame.
constexpr std::int64_t MAX_CACHED_PHASES = 1024;

// The zeroth-order modified Bessel function of the first kind, by its power series.
double BesselI0(double x) {
    double sum = 1.0;
    double term = 1.0;
    const double quarter = x * x / 4.0;
    for (int k = 1; k < 50; ++k) {
        term *= quarter / (static_cast<double>(k) * k);
        sum += term;
        if (term < sum * 1e-17) break;
    }
    return sum;
}

// The filter's response `distance` input frames away from an output frame.
double Kernel(double distance, double cutoff, int halfTaps) {
    const double u = distance / halfTaps;
    if (u <= -1.0 || u >= 1.0) return 0.0;
    const double x = PI * cutoff * distance;
    const double sinc = std::fabs(x) < 1e-12 ? 1.0 : std::sin(x) / x;
    return cutoff * sinc * BesselI0(KAISER_BETA * std::sqrt(1.0 - u * u)) / BesselI0(KAISER_BETA);
}

// The weights of the 2 * halfTaps input frames around an output frame that sits `fraction` of a
// frame past the first of the two middle ones, scaled to pass a constant level unchanged.
void FillWeights(double fraction, double cutoff, int halfTaps, float* weights) {
    const int taps = 2 * halfTaps;
    double sum = 0.0;
    std::vector<double> exact(static_cast<std::size_t>(taps));
    for (int j = 0; j < taps; ++j) {
        // Input frame j is the (halfTaps - 1 - j)th before the one at or just before the output frame.
        exact[static_cast<std::size_t>(j)] = Kernel(fraction + halfTaps - 1 - j, cutoff, halfTaps);
        sum += exact[static_cast<std::size_t>(j)];
    }
    for (int j = 0; j < taps; ++j) weights[j] = static_cast<float>(exact[static_cast<std::size_t>(j)] / sum);
}

}  // namespace

StreamResampler::StreamResampler(int channels, int inRate, int outRate)
    : _channels(static_cast<std::size_t>(channels)), _inRate(inRate), _outRate(outRate) {
    if (channels < 1 || inRate <= 0 || outRate <= 0) throw std::invalid_argument("resampler: unsupported layout");
    const std::int64_t common = std::gcd(static_cast<std::int64_t>(inRate), static_cast<std::int64_t>(outRate));
    _inStep = inRate / common;
    _outStep = outRate / common;
    // Going down in rate the filter is narrower, and reaches further in input frames.
    const double ratio = std::min(1.0, static_cast<double>(outRate) / inRate);
    _cutoff = CUTOFF_SHARE * ratio;
    // A multiple of two, so that the taps come in fours.
    _halfTaps = 2 * static_cast<int>(std::ceil(ZERO_CROSSINGS / ratio / 2.0));
    _stride = static_cast<std::size_t>(2 * _halfTaps) * (_channels == 2 ? 2 : 1);
    if (_outStep <= MAX_CACHED_PHASES) {
        _phaseWeights.resize(static_cast<std::size_t>(_outStep) * _stride);
        for (std::int64_t r = 0; r < _outStep; ++r) StoreWeights(r, _phaseWeights.data() + static_cast<std::size_t>(r) * _stride);
    } else {
        _weights.resize(_stride);
    }
    // Silence before the sound, so the first output frames have input on both sides.
    _historyStart = -_halfTaps;
    _history.assign(static_cast<std::size_t>(_halfTaps) * _channels, 0.0f);
}

std::size_t StreamResampler::OutputFrames(std::size_t inFrames, int inRate, int outRate) {
    const auto frames = static_cast<std::int64_t>(inFrames);
    return static_cast<std::size_t>((2 * frames * outRate + inRate) / (2 * static_cast<std::int64_t>(inRate)));
}

void StreamResampler::StoreWeights(std::int64_t remainder, float* weights) const {
    const auto taps = static_cast<std::size_t>(2 * _halfTaps);
    FillWeights(static_cast<double>(remainder) / static_cast<double>(_outStep), _cutoff, _halfTaps, weights);
    if (_channels != 2) return;
    // Each weight twice, once for each side of the interleaved stereo input (from the end down, so
    // that nothing is overwritten before it is copied).
    for (std::size_t j = taps; j-- > 0;) weights[2 * j] = weights[2 * j + 1] = weights[j];
}

const float* StreamResampler::WeightsFor(std::int64_t remainder) {
    if (!_phaseWeights.empty()) return _phaseWeights.data() + static_cast<std::size_t>(remainder) * _stride;
    StoreWeights(remainder, _weights.data());
    return _weights.data();
}

void StreamResampler::Put(const float* samples, std::size_t frames, std::vector<float>& out) {
    _history.insert(_history.end(), samples, samples + frames * _channels);
    _received += static_cast<std::int64_t>(frames);
    Produce(out, -1, false);
}

void StreamResampler::Finish(std::vector<float>& out) {
    // Silence after the sound, as far as the last output frames reach.
    Produce(out, static_cast<std::int64_t>(OutputFrames(static_cast<std::size_t>(_received), _inRate, _outRate)), true);
}

void StreamResampler::Produce(std::vector<float>& out, std::int64_t until, bool finishing) {
    const auto taps = static_cast<std::size_t>(2 * _halfTaps);
    while (!finishing || _next < until) {
        const std::int64_t position = _next * _inStep;
        const std::int64_t at = position / _outStep;  // the input frame at or just before the output frame
        const std::int64_t first = at - _halfTaps + 1;
        const std::int64_t last = at + _halfTaps;
        if (last >= _received && !finishing) break;  // it waits for more input
        const std::int64_t historyEnd = _historyStart + static_cast<std::int64_t>(_history.size() / _channels);
        if (last >= historyEnd) {
            _history.resize(_history.size() + static_cast<std::size_t>(last + 1 - historyEnd) * _channels, 0.0f);
        }
        const float* weights = WeightsFor(position % _outStep);
        const float* input = _history.data() + static_cast<std::size_t>(first - _historyStart) * _channels;
        if (_channels == 2) {
            // The music's case: the weights stand twice over, once for each side, so the sums run
            // straight along the interleaved input; eight running sums, so that the additions need
            // not wait on each other (always in the same order, so the result never changes).
            float sums[8] = {};
            for (std::size_t j = 0; j < 2 * taps; j += 8) {
                for (std::size_t k = 0; k < 8; ++k) sums[k] += input[j + k] * weights[j + k];
            }
            out.push_back((sums[0] + sums[2]) + (sums[4] + sums[6]));
            out.push_back((sums[1] + sums[3]) + (sums[5] + sums[7]));
        } else {
            const std::size_t before = out.size();
            out.resize(before + _channels, 0.0f);
            float* frame = out.data() + before;
            for (std::size_t j = 0; j < taps; ++j) {
                for (std::size_t c = 0; c < _channels; ++c) frame[c] += input[j * _channels + c] * weights[j];
            }
        }
        ++_next;
    }
    // Input that the next output frame no longer needs is let go.
    const std::int64_t keepFrom = (_next * _inStep) / _outStep - _halfTaps + 1;
    const std::int64_t historyEnd = _historyStart + static_cast<std::int64_t>(_history.size() / _channels);
    if (keepFrom > _historyStart) {
        const auto drop = static_cast<std::size_t>(std::min(keepFrom, historyEnd) - _historyStart);
        _history.erase(_history.begin(), _history.begin() + static_cast<std::ptrdiff_t>(drop * _channels));
        _historyStart += static_cast<std::int64_t>(drop);
    }
}

}  // namespace bramblewick

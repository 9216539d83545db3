#pragma once
// Changes the sample rate of interleaved float sound as it comes in, piece by piece. Every output
// sample sits at its exact place in the input (the ratio of the rates is kept as a fraction) and is
// made by a Kaiser-windowed sinc filter over the input around it, so the result is the same however
// the input is cut into pieces, and as long as the sound is at the new rate (rounded to a frame).
//
// SDL 2's own conversion stream starts its resampler afresh at every piece it is given, which
// drops or repeats a little sound at each joint: a music track converted in pieces came out with a
// tick at every piece.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bramblewick {

class StreamResampler {
public:
    StreamResampler(int channels, int inRate, int outRate);

    // Appends to `out` every output frame the input so far settles.
    void Put(const float* samples, std::size_t frames, std::vector<float>& out);
    // Appends the rest, as if silence followed the input; `out` then holds OutputFrames(input) in all.
    void Finish(std::vector<float>& out);

    // The length of `inFrames` frames at the new rate, rounded to the nearest frame.
    static std::size_t OutputFrames(std::size_t inFrames, int inRate, int outRate);

private:
    void StoreWeights(std::int64_t remainder, float* weights) const;
    const float* WeightsFor(std::int64_t remainder);
    void Produce(std::vector<float>& out, std::int64_t until, bool finishing);

    std::size_t _channels;
    int _inRate;
    int _outRate;
    std::int64_t _inStep;   // the ratio in lowest terms: output frame n sits at input n * _inStep / _outStep
    std::int64_t _outStep;
    int _halfTaps;          // input frames used on each side of an output frame
    double _cutoff;         // of the filter, as a share of the input's Nyquist frequency
    std::size_t _stride;               // weights per output frame: 2 * _halfTaps, twice over for stereo
    std::vector<float> _phaseWeights;  // the weights for each remainder, when there are few enough
    std::vector<float> _weights;       // otherwise worked out for each output frame
    std::vector<float> _history;       // input frames from _historyStart on, interleaved
    std::int64_t _historyStart;
    std::int64_t _received = 0;
    std::int64_t _next = 0;            // the next output frame
};

}  // namespace bramblewick

/*
 * Renders a plucked string as a burst circulating in a delay line about one period long.
 * Excitation builds the burst, and the loop in RenderPluck passes it through a two-tap average, an
 * all-pass tuner and a gain on every trip. LoopGain finds that gain from the wanted ring time by
 * undoing the loss AverageGain reports at the fundamental, once for the held string and once for
 * the damped one. The DC blocker, body filters and lowpass sit outside the loop, so they colour
 * the output without changing pitch or decay.
 */
#include <algorithm>

#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Instruments.h"

namespace bramblewick {

namespace {

// Magnitude of the two-tap loop average (1-s) + s z^-1 at angular frequency w.
double AverageGain(double s, double w) {
    // The gain is 1 at w = 0 for any s and shrinks as w rises, which is why upper harmonics die
    // first. At s = 0.5 it reaches 0 at half the sample rate.
    return std::sqrt((1.0 - s) * (1.0 - s) + s * s + 2.0 * s * (1.0 - s) * std::cos(w));
}

// Per-period loop gain that makes the fundamental fall by 60 dB in `seconds`.
double LoopGain(double seconds, double hz, double stretch) {
    const double w = SYNTH_TWO_PI * hz / SYNTH_SAMPLE_RATE;
    // The 60 dB are shared among seconds * hz trips: 2 s at 220 Hz is 440 periods, giving about
    // 0.984 for each.
    const double perPeriod = std::pow(10.0, -3.0 / (seconds * hz));
    // Dividing by the average's gain can push the result to 1 or above, where the string would
    // never fade, so it is capped just below.
    return std::min(perPeriod / AverageGain(stretch, w), 0.99995);
}

// The initial shape of the string: a soft triangle (where the finger pulls) blended with a
// little filtered noise, then combed so the harmonics at the pick point drop out.
std::vector<double> Excitation(size_t length, const NoteSpec& note, const PluckTone& tone) {
    SynthRng rng(note.seed);
    // The clamp also keeps both divisors of the triangle above zero.
    const double peakAt = std::clamp(tone.pickPosition, 0.05, 0.5);
    const double noiseShare = 0.25 + 0.35 * tone.brightness;
    OnePoleLowpass soften(1200.0 + 5200.0 * tone.brightness * (0.5 + 0.5 * note.velocity));
    std::vector<double> shape(length);
    for (size_t i = 0; i < length; ++i) {
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(length);
        const double triangle = x < peakAt ? x / peakAt : (1.0 - x) / (1.0 - peakAt);
        const double noise = rng.Bipolar();
        shape[i] = soften.Process(static_cast<float>((1.0 - noiseShare) * (triangle - 0.5) * 2.0 + noiseShare * noise));
    }
    const size_t combDelay = std::max<size_t>(1, static_cast<size_t>(peakAt * static_cast<double>(length)));
    std::vector<double> combed(length);
    // The comb reads the untouched shape, not its own output, so it is a single echo subtracted
    // once. With the pick at a quarter of the string, it cancels every fourth harmonic.
    for (size_t i = 0; i < length; ++i) combed[i] = shape[i] - (i >= combDelay ? shape[i - combDelay] : 0.0);
    double mean = 0.0;
    for (const double v : combed) mean += v;
    // The average and the tuner both pass a constant offset at full gain, so one left in the burst
    // would circulate longer than the note itself.
    mean /= static_cast<double>(length);
    // The small start value avoids a division by zero if the shape turns out flat.
    double peak = 1e-9;
    for (double& v : combed) {
        v -= mean;
        peak = std::max(peak, std::fabs(v));
    }
    for (double& v : combed) v /= peak;
    return combed;
}

} // namespace

MonoBuffer RenderPluck(const NoteSpec& note, const PluckTone& tone) {
    const double hz = std::clamp(note.frequency, 30.0, 3000.0);
    const double period = SYNTH_SAMPLE_RATE / hz;
    // A duller string averages more strongly; the average delays the loop by `stretch` samples.
    const double stretch = 0.5 - 0.3 * std::clamp(tone.brightness, 0.0, 1.0);
    // The whole delay, the average and the tuner must add up to one period. Taking off 0.1 keeps
    // the fraction between 0.1 and 1.1, where the all-pass coefficient stays well inside -1 to 1.
    // A period of 200.25 with a stretch of 0.35 gives a delay of 199, a fraction of 0.9 and a
    // tuner of about 0.053.
    const size_t delay = static_cast<size_t>(std::floor(period - stretch - 0.1));
    const double fraction = period - stretch - static_cast<double>(delay);
    const double tuner = (1.0 - fraction) / (1.0 + fraction);

    // An octave below 220 Hz rings about 1.37 times as long, so 2.4 s becomes nearly 3.3 s.
    const double ring = std::clamp(tone.decaySeconds * std::pow(220.0 / hz, 0.45), 0.15, 12.0);
    const double heldGain = LoopGain(ring, hz, stretch);
    const double dampedGain = LoopGain(std::max(tone.releaseSeconds, 0.02), hz, stretch);
    const size_t holdFrames = SecondsToFrames(note.holdSeconds);
    const size_t dampRamp = SecondsToFrames(0.02);
    // A string rings out, or is damped once let go, whichever comes first.
    const double sounding = std::min(ring, note.holdSeconds + tone.releaseSeconds * 1.2);
    const size_t frames = std::max(SecondsToFrames(std::min(sounding, tone.maxSeconds)), SecondsToFrames(0.05));

    const std::vector<double> excitation = Excitation(std::max<size_t>(delay, 2), note, tone);
    std::vector<double> line(std::max<size_t>(delay, 2), 0.0);
    size_t index = 0;
    double previous = 0.0;
    double tunerIn = 0.0;
    double tunerOut = 0.0;

    DcBlocker dc(25.0);
    Biquad body1 = Biquad::Peaking(105.0, 1.4, 4.0 * tone.bodyAmount);
    Biquad body2 = Biquad::Peaking(240.0, 1.8, 3.0 * tone.bodyAmount);
    Biquad body3 = Biquad::Peaking(2600.0, 0.9, -3.0 * tone.bodyAmount);
    Biquad lowpass = Biquad::Lowpass(tone.lowpassHz, 0.6);

    MonoBuffer out(frames);
    const double level = 0.25 + 0.75 * note.velocity;
    for (size_t n = 0; n < frames; ++n) {
        double gain = heldGain;
        // The gain slides to its damped value over dampRamp frames, so letting go does not switch
        // the loop abruptly.
        if (n >= holdFrames) {
            const double t = std::min(1.0, static_cast<double>(n - holdFrames) / static_cast<double>(dampRamp));
            gain = heldGain + (dampedGain - heldGain) * t;
        }
        // The slot is read before it is overwritten below, which makes the delay exactly
        // line.size() frames.
        const double delayed = line[index];
        const double averaged = (1.0 - stretch) * delayed + stretch * previous;
        previous = delayed;
        const double tuned = tuner * averaged + tunerIn - tuner * tunerOut;
        tunerIn = averaged;
        tunerOut = tuned;
        // The burst enters during the first trip only; from then on the loop feeds itself.
        const double input = n < excitation.size() ? excitation[n] : 0.0;
        const double y = gain * tuned + input;
        line[index] = y;
        if (++index == line.size()) index = 0;

        float s = dc.Process(static_cast<float>(y));
        s = body3.Process(body2.Process(body1.Process(s)));
        out[n] = lowpass.Process(s) * static_cast<float>(level * 0.5);
    }
    FadeEdges(out, 0.0008, 0.03);
    return out;
}

} // namespace bramblewick

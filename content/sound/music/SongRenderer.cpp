#include "content/sound/music/SongRenderer.h"

#include <algorithm>
#include <stdexcept>

#include "content/sound/synth/Dynamics.h"
#include "content/sound/synth/Filters.h"
#include "content/sound/synth/Parallel.h"

namespace bramblewick {

namespace {

MonoBuffer RenderMonoNote(const ScorePart& part, const NoteSpec& played) {
    switch (part.instrument) {
    case ScoreInstrument::Pluck: return RenderPluck(played, part.pluck);
    case ScoreInstrument::Modal: return RenderModal(played, part.modal);
    case ScoreInstrument::Flute: return RenderFlute(played, part.flute);
    case ScoreInstrument::SoftKick: return RenderSoftKick(played.velocity, played.seed);
    case ScoreInstrument::Shaker: return RenderShaker(played.velocity, played.seed);
    case ScoreInstrument::Brush: return RenderBrush(played.velocity, played.seed);
    case ScoreInstrument::FrameDrum: return RenderFrameDrum(played.velocity, played.seed);
    case ScoreInstrument::Pad: break;
    }
    throw std::logic_error("pads are stereo");
}

// A mono instrument is placed by its pan; a stereo one keeps its own image, tilted by the pan.
StereoBuffer RenderPlacedNote(const ScorePart& part, const NoteSpec& played) {
    const PanGains pan = EqualPowerPan(part.pan);
    StereoBuffer sound;
    if (part.instrument == ScoreInstrument::Pad) {
        sound = RenderPad(played, part.pad);
        Scale(sound.left, pan.left * static_cast<float>(std::sqrt(2.0)));
        Scale(sound.right, pan.right * static_cast<float>(std::sqrt(2.0)));
    } else {
        sound.left = RenderMonoNote(part, played);
        sound.right = sound.left;
        Scale(sound.left, pan.left);
        Scale(sound.right, pan.right);
    }
    return sound;
}

// Off-beat eighths lean late by the song's swing.
double SwungBeat(const Song& song, double beat) {
    const double fraction = beat - std::floor(beat);
    return std::fabs(fraction - 0.5) < 1e-6 ? beat + song.swing : beat;
}

// The band leans into the bar: the downbeat a little stronger, the middle of the bar a little,
// the notes between the beats a touch lighter.
double MetricAccent(const Song& song, double beat) {
    const double inBar = std::fmod(beat, static_cast<double>(song.beatsPerBar));
    // Six eighths lean on the first and the fourth; an even bar on its halves.
    const double middle = song.beatsPerBar % 2 == 0 ? song.beatsPerBar / 2.0 : 0.0;
    if (std::fabs(inBar) < 1e-6) return 1.08;
    if (middle > 0.0 && std::fabs(inBar - middle) < 1e-6) return 1.03;
    if (std::fabs(inBar - std::round(inBar)) > 1e-6) return 0.95;
    return 1.0;
}

// Runs a filter over the loop twice and keeps the second pass, so its state at the start is the
// state the end leaves behind.
void FilterLoop(StereoBuffer& buffer, const Biquad& prototype) {
    for (std::vector<float>* channel : {&buffer.left, &buffer.right}) {
        Biquad filter = prototype;
        for (const float s : *channel) filter.Process(s);
        for (float& s : *channel) s = filter.Process(s);
    }
}

} // namespace

StereoBuffer RenderPartStem(const Song& song, size_t partIndex) {
    const ScorePart& part = song.parts.at(partIndex);
    const size_t loopFrames = song.LoopFrames();
    StereoBuffer stem(loopFrames);
    const double beatSeconds = song.BeatSeconds();
    const auto loop = static_cast<long long>(loopFrames);
    for (size_t i = 0; i < part.notes.size(); ++i) {
        const ScoreNote& note = part.notes[i];
        // A note beyond the loop is a slip of the pen, not something to wrap around quietly.
        if (note.beat < 0.0 || note.beat >= song.TotalBeats()) {
            throw std::invalid_argument(song.clipName + ": " + part.name + " plays outside the loop");
        }
        SynthRng rng(SynthHash(SynthHash(song.seed, partIndex), i));
        NoteSpec played;
        played.frequency = MidiToHz(note.midi);
        played.velocity = std::clamp(
            note.velocity * MetricAccent(song, note.beat) * (1.0 + part.humanizeVelocity * rng.Bipolar()), 0.05, 1.0);
        played.holdSeconds = note.beats * beatSeconds;
        played.seed = rng.Next();
        // Nothing is pulled ahead of the top of the loop, so the file starts in silence.
        const double seconds =
            std::max(0.0, SwungBeat(song, note.beat) * beatSeconds + part.humanizeSeconds * rng.Bipolar());
        const long long start = std::llround(seconds * SYNTH_SAMPLE_RATE);
        const size_t offset = static_cast<size_t>(((start % loop) + loop) % loop);

        MixStereoWrapped(stem, RenderPlacedNote(part, played), offset, part.gain);
    }
    return stem;
}

StereoBuffer MixSong(const Song& song, const std::vector<StereoBuffer>& stems) {
    if (stems.size() != song.parts.size()) throw std::invalid_argument("one stem per part is needed");
    const size_t frames = song.LoopFrames();
    StereoBuffer dry(frames);
    StereoBuffer send(frames);
    for (size_t p = 0; p < stems.size(); ++p) {
        MixStereoWrapped(dry, stems[p], 0, 1.0f);
        MixStereoWrapped(send, stems[p], 0, song.parts[p].reverbSend);
    }
    const StereoBuffer wet = ReverbLoop(send, song.reverb);
    MixStereoWrapped(dry, wet, 0, song.reverbReturn);

    // Keep the lows clean and take the edge off the very top: cosy, never sharp.
    FilterLoop(dry, Biquad::Highpass(32.0, 0.7));
    FilterLoop(dry, Biquad::HighShelf(7500.0, -3.0));

    const double rms = RmsOf(dry);
    if (rms > 0.0) Scale(dry, static_cast<float>(DbToGain(song.loudnessDb) / rms));
    CompressorSettings glue;
    glue.thresholdDb = song.loudnessDb + 4.0;
    glue.ratio = 1.8;
    Compress(dry, glue, true);
    Limit(dry, LimiterSettings{}, true);
    return dry;
}

StereoBuffer RenderSong(const Song& song, unsigned threads) {
    std::vector<StereoBuffer> stems(song.parts.size());
    ParallelFor(song.parts.size(), threads, [&](size_t p) { stems[p] = RenderPartStem(song, p); });
    return MixSong(song, stems);
}

} // namespace bramblewick

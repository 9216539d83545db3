#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/sound/music/Arrange.h"
#include "content/sound/music/Band.h"
#include "content/sound/music/SongRenderer.h"
#include "content/sound/synth/Dynamics.h"

namespace bramblewick {
namespace {

// Two bars at 120 bpm with one long harp note struck on the last beat: most of it rings on
// past the end of the loop.
Song OneNoteLoop() {
    Song song;
    song.clipName = "test_loop";
    song.bpm = 120.0;
    song.bars = 2;
    ScorePart harp = Harp("harp");
    harp.humanizeSeconds = 0.0;
    harp.humanizeVelocity = 0.0;
    harp.notes.push_back({7.0, 4.0, 57.0, 0.8});
    song.parts.push_back(harp);
    return song;
}

float LargestStep(const std::vector<float>& x, size_t from, size_t to) {
    float step = 0.0f;
    for (size_t i = from + 1; i < to; ++i) step = std::max(step, std::fabs(x[i] - x[i - 1]));
    return step;
}

TEST(SongLoop, ANoteRingingPastTheEndComesBackInOverTheStart) {
    const Song song = OneNoteLoop();
    const StereoBuffer stem = RenderPartStem(song, 0);
    ASSERT_EQ(stem.Frames(), song.LoopFrames());
    const size_t n = stem.Frames();
    const size_t noteStart = SecondsToFrames(7.0 * song.BeatSeconds());
    float before = 0.0f;
    for (size_t i = 0; i < noteStart; ++i) before = std::max(before, std::fabs(stem.left[i]));
    float startRms = 0.0f;
    for (size_t i = 0; i < 2205; ++i) startRms += stem.left[i] * stem.left[i];
    EXPECT_GT(std::sqrt(startRms / 2205.0f), 0.01f) << "the tail is heard at the top of the loop";

    // Continuous across the joint: the step from the last sample to the first is an ordinary one.
    const float around = std::max(LargestStep(stem.left, 0, 512), LargestStep(stem.left, n - 512, n));
    EXPECT_LE(std::fabs(stem.left[0] - stem.left[n - 1]), around * 1.5f);
    EXPECT_GT(before, 0.0f);
}

TEST(SongLoop, TheMixIsContinuousAcrossTheJointToo) {
    const Song song = OneNoteLoop();
    const StereoBuffer mix = RenderSong(song, 1);
    const size_t n = mix.Frames();
    for (const std::vector<float>* channel : {&mix.left, &mix.right}) {
        const float around = std::max(LargestStep(*channel, 0, 512), LargestStep(*channel, n - 512, n));
        EXPECT_LE(std::fabs((*channel)[0] - (*channel)[n - 1]), around * 1.5f);
    }
    EXPECT_LE(PeakOf(mix), 0.891f);
}

TEST(SongLoop, ABreathAtTheEndSilencesEveryPlayerInTime) {
    Song song = OneNoteLoop();
    ScorePart pad = WarmPad("pad");
    pad.notes.push_back({0.0, 8.0, 60.0, 0.6});
    song.parts.push_back(pad);
    LeaveBreathAtEnd(song, 1.5);
    ASSERT_EQ(song.parts[0].notes.size(), 0u) << "the harp note starts inside the breath";
    ASSERT_EQ(song.parts[1].notes.size(), 1u);
    const ScoreNote& held = song.parts[1].notes[0];
    EXPECT_NEAR(held.beat + held.beats + pad.pad.releaseSeconds / song.BeatSeconds(), 6.5, 1e-9)
        << "the pad lets go early enough to have faded by the breath";
}

TEST(Dynamics, TheLimiterHoldsTheCeilingWithoutJumps) {
    StereoBuffer loud(44100);
    for (size_t i = 0; i < loud.Frames(); ++i) {
        const double t = static_cast<double>(i) / SYNTH_SAMPLE_RATE;
        // A quiet tone with a loud burst in the middle.
        const double level = (i > 15000 && i < 25000) ? 2.5 : 0.3;
        loud.left[i] = static_cast<float>(level * std::sin(2.0 * SYNTH_PI * 220.0 * t));
        loud.right[i] = loud.left[i];
    }
    StereoBuffer limited = loud;
    Limit(limited, LimiterSettings{}, false);
    EXPECT_LE(PeakOf(limited), 0.89f + 1e-6f);
    // Away from the burst the tone is untouched.
    EXPECT_FLOAT_EQ(limited.left[2000], loud.left[2000]);
    // The gain glides down ahead of the burst and back up after it, never jumping.
    float largestChange = 0.0f;
    for (size_t i = 1; i < loud.Frames(); ++i) {
        if (std::fabs(loud.left[i]) < 0.05f || std::fabs(loud.left[i - 1]) < 0.05f) continue;
        const float change = limited.left[i] / loud.left[i] - limited.left[i - 1] / loud.left[i - 1];
        largestChange = std::max(largestChange, std::fabs(change));
    }
    EXPECT_LT(largestChange, 0.01f);
}

} // namespace
} // namespace bramblewick

// The mixer's output buffer: resampled lengths, volumes, interpolation, sample-exact delays,
// overlapping one-shots and the limiter.
#include "host/audio/mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Zorvello::Host {
namespace {

// Samples are interleaved left and right, hence two floats for each frame.
ClipPtr Constant(int rate, int frames, float value) {
    return std::make_shared<AudioClip>(
        "constant_a", rate, std::vector<float>(2 * static_cast<std::size_t>(frames), value));
}

// A 440 Hz tone, the same on both sides. It starts at zero, so its first frame counts as silent.
ClipPtr Sine(int rate, int frames, float peak) {
    std::vector<float> stereo;
    for (int i = 0; i < frames; ++i) {
        const float v = peak * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / rate);
        stereo.insert(stereo.end(), {v, v});
    }
    return std::make_shared<AudioClip>("sine_a", rate, std::move(stereo));
}

// Mixes `frames` frames in blocks of `block`, as a device callback would.
std::vector<float> MixFrames(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> out(2 * static_cast<std::size_t>(frames));
    for (int at = 0; at < frames; at += block) {
        // The buffer offset is doubled because it counts floats, while the mixer counts frames.
        // The last block may be short: 2000 frames in blocks of 333 end with one of 2.
        mixer.Mix(out.data() + 2 * at, std::min(block, frames - at));
    }
    return out;
}

// Frames from the first to the last one that is not silent.
int SoundingFrames(const std::vector<float>& out) {
    // Looks at the left channel only. Silence between the two ends is counted in, and an entirely
    // silent buffer gives 0.
    int first = -1, last = -1;
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        if (out[2 * i] != 0.0f) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

float Peak(const std::vector<float>& out) {
    float peak = 0;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(Mixer, AClipLastsItsLengthOverThePitch) {
    struct Case {
        int clipRate, deviceRate;
        float pitch;
    };
    for (const Case c :
         {Case{48000, 48000, 1.0f}, Case{48000, 48000, 1.1f}, Case{44100, 48000, 1.0f},
          Case{44100, 48000, 0.9f}, Case{22050, 44100, 2.0f}}) {
        Mixer mixer(c.deviceRate);
        const int voice = mixer.AddVoice();
        mixer.SetPitch(voice, c.pitch);
        const int clipFrames = c.clipRate / 2;  // half a second
        mixer.PlayOneShot(voice, Constant(c.clipRate, clipFrames, 0.5f), 1.0f);
        // One second of output holds even the slowest case: half a second at pitch 0.9 on 48000 Hz
        // lasts about 26667 frames. The tolerance of one frame is there because such lengths are
        // not whole.
        const std::vector<float> out = MixFrames(mixer, c.deviceRate);
        const double expected = 0.5 / c.pitch * c.deviceRate;
        EXPECT_NEAR(SoundingFrames(out), expected, 1.0)
            << c.clipRate << " Hz clip on " << c.deviceRate << " Hz at pitch " << c.pitch;
        EXPECT_EQ(mixer.Sounding(voice), 0);
    }
}

TEST(Mixer, VolumeScalesThePeak) {
    for (const float volume : {1.0f, 0.5f, 0.25f, 0.0f}) {
        Mixer mixer(48000);
        const int voice = mixer.AddVoice();
        // Half a second holds 220 full waves, enough for some sample to land within the tolerance
        // of the crest.
        mixer.PlayOneShot(voice, Sine(48000, 24000, 0.8f), volume);
        EXPECT_NEAR(Peak(MixFrames(mixer, 24000)), 0.8f * volume, 1e-4f) << volume;
    }
}

TEST(Mixer, ResamplesByLinearInterpolation) {
    // At half speed every second output frame falls halfway between two clip frames.
    Mixer mixer(1000);
    const int voice = mixer.AddVoice();
    mixer.SetPitch(voice, 0.5f);
    mixer.PlayOneShot(voice,
                      std::make_shared<AudioClip>(
                          "ramp_a", 1000, std::vector<float>{0.0f, 0.0f, 0.4f, -0.4f, 0.2f, -0.2f}),
                      1.0f);
    const std::vector<float> out = MixFrames(mixer, 8);
    // Output frame n reads the clip at n / 2: frame 1 lies between 0 and 0.4 and gives 0.2, frame
    // 3 between 0.4 and 0.2 and gives 0.3. Frame 5 lies between the last 0.2 and the silence after
    // it, giving 0.1. The right side is the negated left, so swapped or merged channels would
    // show.
    const std::vector<float> left = {0.0f, 0.2f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < left.size(); ++i) {
        EXPECT_NEAR(out[2 * i], left[i], 1e-6f) << "frame " << i;
        EXPECT_NEAR(out[2 * i + 1], -left[i], 1e-6f) << "frame " << i;
    }
}

TEST(Mixer, ADelayedStartIsSampleExactAcrossBlocks) {
    Mixer mixer(48000);
    const int voice = mixer.AddVoice();
    MixFrames(mixer, 300, 100);  // the clock has moved on before the play
    // The delay counts from the moment of the play, not from the mixer's start, so the sound
    // begins at clock 300 + 1000.
    mixer.PlayOneShot(voice, Constant(48000, 10, 0.5f), 1.0f, 1000);
    // A one-shot still waiting for its start already counts as sounding.
    EXPECT_EQ(mixer.Sounding(voice), 1);
    // Three blocks of 333 cover 999 frames, so the start falls on the second frame of the fourth
    // block, which a mixer that starts sounds only at block edges would miss.
    const std::vector<float> out = MixFrames(mixer, 2000, 333);
    const auto first = std::find_if(out.begin(), out.end(), [](float v) { return v != 0.0f; });
    EXPECT_EQ((first - out.begin()) / 2, 1000);
    EXPECT_EQ(SoundingFrames(out), 10);
    EXPECT_EQ(mixer.Clock(), 2300);
}

TEST(Mixer, OneShotsOverlapOnAVoiceAndKeepTheirPitch) {
    Mixer mixer(1000);
    const int voice = mixer.AddVoice();
    mixer.PlayOneShot(voice, Constant(1000, 100, 0.25f), 1.0f);
    // The new pitch applies to plays made after it; the sound already started keeps the one it was
    // given.
    mixer.SetPitch(voice, 2.0f);
    mixer.PlayOneShot(voice, Constant(1000, 100, 0.25f), 1.0f);
    EXPECT_EQ(mixer.Sounding(voice), 2);
    EXPECT_EQ(mixer.Pitch(voice), 2.0f);
    const std::vector<float> out = MixFrames(mixer, 200);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.5f);   // both sound
    EXPECT_FLOAT_EQ(out[2 * 70], 0.25f);  // the faster one is done after 50 frames
    EXPECT_EQ(SoundingFrames(out), 100);  // the first kept pitch 1
}

TEST(Mixer, TheLimiterLeavesQuietSoundAloneAndBendsLoudSoundBelowOne) {
    EXPECT_EQ(SoftLimit(0.5f), 0.5f);
    EXPECT_EQ(SoftLimit(-Mixer::LimiterKnee), -Mixer::LimiterKnee);
    float previous = Mixer::LimiterKnee;
    for (const float x : {0.85f, 1.0f, 1.2f}) {
        const float y = SoftLimit(x);
        EXPECT_GT(y, previous) << x;
        EXPECT_LT(y, 1.0f) << x;
        EXPECT_EQ(SoftLimit(-x), -y);
        previous = y;
    }
    // In float the curve may round to exactly 1 for large input, so the bound here allows
    // equality. Infinity has to give a number as well, since NaN would fail both comparisons.
    for (const float x : {3.0f, 100.0f, std::numeric_limits<float>::infinity()}) {
        EXPECT_LE(SoftLimit(x), 1.0f) << x;
        EXPECT_GE(SoftLimit(x), previous) << x;
    }
    Mixer mixer(1000);
    const int voice = mixer.AddVoice();
    for (int i = 0; i < 6; ++i) mixer.PlayOneShot(voice, Constant(1000, 50, 0.5f), 1.0f);
    const std::vector<float> out = MixFrames(mixer, 50);
    // Six sounds of 0.5 add up to 3.0 before the limiter bends the sum; limiting each sound alone
    // would give another value.
    EXPECT_FLOAT_EQ(out[0], SoftLimit(3.0f));
}

TEST(Mixer, AFullPoolGivesUpItsOldestOneShot) {
    Mixer mixer(1000);
    const int a = mixer.AddVoice(), b = mixer.AddVoice();
    mixer.PlayOneShot(a, Constant(1000, 100, 0.1f), 1.0f);
    // Together with the one on voice a this fills the pool, which the voices share. Nothing is
    // mixed in between, so only the order of the calls tells which sound is oldest.
    for (int i = 1; i < Mixer::MaxSounds; ++i) mixer.PlayOneShot(b, Constant(1000, 100, 0.1f), 1);
    EXPECT_EQ(mixer.Sounding(a), 1);
    mixer.PlayOneShot(b, Constant(1000, 100, 0.1f), 1.0f);
    EXPECT_EQ(mixer.Sounding(a), 0);
    EXPECT_EQ(mixer.Sounding(b), Mixer::MaxSounds);
}

TEST(Mixer, BadRequestsAreHarmless) {
    Mixer mixer(1000);
    for (int i = 0; i < Mixer::MaxVoices; ++i) EXPECT_EQ(mixer.AddVoice(), i);
    EXPECT_EQ(mixer.AddVoice(), -1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    mixer.SetPitch(0, nan);
    EXPECT_EQ(mixer.Pitch(0), 1.0f);
    mixer.SetPitch(1, -3.0f);
    // A negative pitch must still end up above zero, or the read position would stand still or run
    // backwards and the sound would never finish.
    EXPECT_GT(mixer.Pitch(1), 0.0f);
    mixer.PlayOneShot(0, Constant(1000, 10, 0.5f), nan);
    mixer.PlayOneShot(1, Constant(1000, 10, 0.5f), -1.0f);
    mixer.PlayOneShot(2, nullptr, 1.0f);
    mixer.PlayOneShot(-1, Constant(1000, 10, 0.5f), 1.0f);
    // Voices number from 0, so MaxVoices is the first index past the end.
    mixer.PlayOneShot(Mixer::MaxVoices, Constant(1000, 10, 0.5f), 1.0f);
    EXPECT_EQ(mixer.Sounding(2), 0);
    EXPECT_EQ(Peak(MixFrames(mixer, 100)), 0.0f);
}

}  // namespace
}  // namespace Zorvello::Host

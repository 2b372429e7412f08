// The synthesizer's building blocks: oscillators at the asked pitch without a DC offset,
// filters that pass and stop what they should, and the clean-up that makes clips click-free.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "synth.h"

using namespace Zorvello::Synth;

namespace {

double Mean(const Buffer& b, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += b[i];
    return sum / static_cast<double>(to - from);
}

double Rms(const Buffer& b, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(b[i]) * b[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

int RisingZeroCrossings(const Buffer& b) {
    int count = 0;
    for (size_t i = 1; i < b.size(); ++i) count += b[i - 1] < 0.0f && b[i] >= 0.0f;
    return count;
}

TEST(Oscillators, PlayTheirPitchCentredOnZero) {
    for (Wave wave : {Wave::Sine, Wave::Triangle, Wave::Square, Wave::Saw}) {
        SCOPED_TRACE(static_cast<int>(wave));
        Buffer one = Osc(wave, 441.0f, 1.0f);
        EXPECT_NEAR(RisingZeroCrossings(one), 441, 1);
        EXPECT_LE(Peak(one), 1.15f);
        EXPECT_GE(Peak(one), 0.9f);
        // An offset at the start would thump when an envelope opens on it.
        EXPECT_NEAR(Mean(one, 0, Samples(0.05f)), 0.0, 0.02);
        EXPECT_LT(std::fabs(one.front()), 0.01f) << "starts at rest";
    }
}

TEST(Oscillators, SweepsGeometrically) {
    Curve sweep{{0.0f, 200.0f}, {1.0f, 800.0f}};
    EXPECT_FLOAT_EQ(sweep.At(-1.0f), 200.0f);
    EXPECT_NEAR(sweep.At(0.5f), 400.0f, 0.01f);
    EXPECT_FLOAT_EQ(sweep.At(2.0f), 800.0f);
    // Over the sweep, half as many cycles happen in the first half as in the second.
    Buffer out = Osc(Wave::Sine, sweep, 1.0f);
    Buffer first(out.begin(), out.begin() + Samples(0.5f));
    Buffer second(out.begin() + Samples(0.5f), out.end());
    EXPECT_NEAR(static_cast<double>(RisingZeroCrossings(second)) / RisingZeroCrossings(first), 2.0,
                0.05);
}

TEST(Filters, PassAndStopTheRightBands) {
    struct Case {
        const char* name;
        void (*apply)(Buffer&);
        float freq;
        double lo, hi;  // expected gain
    };
    const Case cases[] = {
        {"one-pole low, pass", [](Buffer& b) { LowPass(b, 1000.0f); }, 100.0f, 0.95, 1.01},
        {"one-pole low, stop", [](Buffer& b) { LowPass(b, 1000.0f); }, 10000.0f, 0.0, 0.15},
        {"one-pole high, stop", [](Buffer& b) { HighPass(b, 1000.0f); }, 100.0f, 0.0, 0.15},
        {"one-pole high, pass", [](Buffer& b) { HighPass(b, 1000.0f); }, 10000.0f, 0.95, 1.01},
        {"svf low, pass", [](Buffer& b) { Svf(b, Pass::Low, 1000.0f, 0.707f); }, 100.0f, 0.97,
         1.02},
        {"svf low, stop", [](Buffer& b) { Svf(b, Pass::Low, 1000.0f, 0.707f); }, 8000.0f, 0.0,
         0.03},
        {"svf band, centre", [](Buffer& b) { Svf(b, Pass::Band, 1000.0f, 4.0f); }, 1000.0f, 0.95,
         1.02},
        {"svf band, below", [](Buffer& b) { Svf(b, Pass::Band, 1000.0f, 4.0f); }, 250.0f, 0.0, 0.1},
        {"svf band, above", [](Buffer& b) { Svf(b, Pass::Band, 1000.0f, 4.0f); }, 4000.0f, 0.0,
         0.1},
        {"svf high, stop", [](Buffer& b) { Svf(b, Pass::High, 1000.0f, 0.707f); }, 125.0f, 0.0,
         0.03},
        {"svf high, pass", [](Buffer& b) { Svf(b, Pass::High, 1000.0f, 0.707f); }, 8000.0f, 0.97,
         1.02},
    };
    for (const Case& c : cases) {
        Buffer in = Osc(Wave::Sine, c.freq, 0.5f);
        Buffer out = in;
        c.apply(out);
        size_t from = out.size() / 2;  // past the filter's settling
        double gain = Rms(out, from, out.size()) / Rms(in, from, in.size());
        EXPECT_GE(gain, c.lo) << c.name;
        EXPECT_LE(gain, c.hi) << c.name;
    }
}

TEST(Finish, TrimsCentresFadesAndLevels) {
    // 0.1 s of silence, then a tone on a DC offset that stops dead: all three would be audible.
    Buffer clip(Samples(0.1f), 0.0f);
    Buffer tone = Osc(Wave::Saw, 300.0f, 0.3f);
    for (float& v : tone) v = 0.3f * v + 0.2f;
    Mix(clip, tone, 0.1f);
    Finish(clip);

    EXPECT_LT(clip.size(), static_cast<size_t>(Samples(0.32f))) << "leading silence trimmed";
    EXPECT_GT(clip.size(), static_cast<size_t>(Samples(0.28f)));
    EXPECT_EQ(clip.front(), 0.0f);
    EXPECT_EQ(clip.back(), 0.0f);
    EXPECT_NEAR(Mean(clip, Samples(0.1f), clip.size()), 0.0, 0.02) << "DC removed";
    EXPECT_LE(Peak(clip), 0.89f + 1e-6f);
    // Levelled: either as loud as every other clip, or held down by the peak ceiling.
    EXPECT_TRUE(std::fabs(Loudness(clip) - 0.2f) < 0.005f || std::fabs(Peak(clip) - 0.89f) < 0.005f)
        << Loudness(clip) << " " << Peak(clip);
}

TEST(Finish, LeavesSilenceSilent) {
    Buffer silent(100, 0.0f);
    Finish(silent);
    EXPECT_EQ(Peak(silent), 0.0f);
}

}  // namespace

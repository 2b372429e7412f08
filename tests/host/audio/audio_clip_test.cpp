// Clips decode from WAV bytes into float stereo at their own rate, with one silent pad frame.
#include "host/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log.h"
#include "wav.h"

namespace Zorvello::Host {
namespace {

TEST(AudioClip, MonoWavBecomesStereoWithASilentPad) {
    const Synth::Buffer mono = {0.0f, 0.5f, -0.25f, 1.0f, -1.0f};
    ClipPtr clip = AudioClip::FromWav("ramp_a", Synth::EncodeWav(mono));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "ramp_a");
    EXPECT_EQ(clip->Rate(), Synth::Rate);
    ASSERT_EQ(clip->Frames(), 5);
    for (int i = 0; i < 5; ++i) {
        // 16-bit samples: within one step of the written value, the same on both sides.
        EXPECT_NEAR(clip->Samples()[2 * i], mono[static_cast<std::size_t>(i)], 1.0 / 32767);
        EXPECT_EQ(clip->Samples()[2 * i], clip->Samples()[2 * i + 1]);
    }
    EXPECT_EQ(clip->Samples()[10], 0.0f);
    EXPECT_EQ(clip->Samples()[11], 0.0f);
    EXPECT_DOUBLE_EQ(clip->Seconds(), 5.0 / Synth::Rate);
}

TEST(AudioClip, UnreadableBytesGiveNothingAndAnError) {
    std::vector<std::string> errors;
    SetLogSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    std::vector<uint8_t> wav = Synth::EncodeWav(Synth::Buffer(100, 0.5f));
    const std::vector<Bytes> bad = {
        {}, Bytes{'R', 'I', 'F', 'F', 1, 2, 3}, Bytes(wav.begin(), wav.begin() + 20)};
    for (const Bytes& bytes : bad) EXPECT_FALSE(AudioClip::FromWav("bad_a", bytes));
    SetLogSink({});
    ASSERT_EQ(errors.size(), bad.size());
    EXPECT_EQ(errors[0].rfind("Cannot decode sound bad_a: ", 0), 0u) << errors[0];
}

}  // namespace
}  // namespace Zorvello::Host

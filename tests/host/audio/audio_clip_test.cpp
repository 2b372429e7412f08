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

TEST(AudioClip, AClipCutShortPlaysWhatItHoldsAndSaysSo) {
    std::vector<std::pair<LogLevel, std::string>> lines;
    SetLogSink([&](LogLevel level, std::string_view line) { lines.emplace_back(level, line); });
    const Bytes whole = Synth::EncodeWav(Synth::Buffer(100, 0.5f));
    ClipPtr full = AudioClip::FromWav("tap_a", whole);
    EXPECT_TRUE(lines.empty());
    // 61 of its 100 samples and half of the next: the half-sample is no frame.
    ClipPtr cut = AudioClip::FromWav("tap_a", Bytes(whole.begin(), whole.end() - 77));
    // Only its header: nothing to play, as a missing clip.
    ClipPtr empty = AudioClip::FromWav("tap_b", Bytes(whole.begin(), whole.begin() + 44));
    SetLogSink({});
    ASSERT_TRUE(full && cut);
    EXPECT_FALSE(empty);
    EXPECT_EQ(full->Frames(), 100);
    EXPECT_EQ(cut->Frames(), 61);
    EXPECT_NEAR(cut->Samples()[2 * 60], 0.5, 1.0 / 32767);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first, LogLevel::Warning);
    EXPECT_EQ(lines[0].second,
              "Sound tap_a.wav is cut short: it holds 123 of its 200 bytes of sound; it plays what "
              "it holds");
    EXPECT_EQ(lines[1].first, LogLevel::Warning);
    EXPECT_EQ(lines[1].second,
              "Sound tap_b.wav is cut short: it holds 0 of its 200 bytes of sound; it plays nothing");
}

}  // namespace
}  // namespace Zorvello::Host

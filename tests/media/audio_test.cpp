// The sound bank against the mixer's buffer: grouping, missing events, gaps, scale, the sound
// setting, delayed plays, the voice rotation, pitch and variants.
#include "media/audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "host/log.h"
#include "wav.h"

namespace Zorvello {
namespace {

namespace fs = std::filesystem;

constexpr float ClipLevel = 0.8f;
constexpr int ClipFrames = 441;  // 10 ms at the generator's rate

// Gives each test its own assets folder, named after the test, and collects error-level log lines
// in errors_. Tests write clips first and then call Bank(), since building the bank is what
// reports the events that have none.
class PurroAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(PURRO_TEST_OUTPUT) /
                ("assets_" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clips left by an earlier run would otherwise fill in for ones a test means to be
        // missing.
        fs::remove_all(root_);
        Host::SetLogSink([this](Host::LogLevel level, std::string_view line) {
            if (level == Host::LogLevel::Error) errors_.emplace_back(line);
        });
    }
    // The sink captures this fixture, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { Host::SetLogSink({}); }

    // Every sample has the same level, so a rendered peak shows the gain directly. An existing
    // clip of the same name is overwritten.
    void Clip(const std::string& name, float level = ClipLevel, int frames = ClipFrames) {
        fs::create_directories(root_ / "Purro/Audio");
        const std::vector<uint8_t> wav = Synth::EncodeWav(Synth::Buffer(frames, level));
        std::ofstream(root_ / "Purro/Audio" / (name + ".wav"), std::ios::binary)
            .write(reinterpret_cast<const char*>(wav.data()), static_cast<long>(wav.size()));
    }
    // One clip for every event but `except`.
    void EveryEvent(const std::string& except = "") {
        for (const auto& [name, sound] : PurroAudio::Events) {
            if (name != except) Clip(name + "_a");
        }
    }
    // Replaces the bank of an earlier call, so references returned before are dead after it.
    PurroAudio& Bank() {
        bank_ = std::make_unique<PurroAudio>(Host::Resources(root_.string()),
                                             Host::AudioDevice::Headless(44100), random_);
        return *bank_;
    }
    // Counts the sounds still on the device. Moving the bank's clock does not end them: two 10 ms
    // clips played 10 s apart both still count as long as nothing is rendered.
    int Started() const {
        int sum = 0;
        for (int v = 0; v < PurroAudio::VoiceCount; ++v) sum += bank_->Device().Sounding(v);
        return sum;
    }
    // The default of 882 frames outlasts a 441-frame clip at any pitch above one half, so the next
    // call starts from silence.
    float Peak(int frames = 2 * ClipFrames) {
        const std::vector<float> out = bank_->Device().Render(frames);
        float peak = 0;
        for (float v : out) peak = std::max(peak, std::fabs(v));
        return peak;
    }

    fs::path root_;
    std::vector<std::string> errors_;
    Host::Random random_{7};
    std::unique_ptr<PurroAudio> bank_;
};

TEST_F(PurroAudioTest, GroupsClipsByTheNameBeforeTheLastUnderscore) {
    EveryEvent();
    Clip("rival_arrive_b", 0.2f);       // a second variant of an event with an underscore
    Clip("rival_arrive_a_long", 0.3f);  // grouped as "rival_arrive_a", which is no event
    Clip("stray");
    PurroAudio& bank = Bank();
    EXPECT_TRUE(errors_.empty());
    // Three files were added but the count rises by two, so one is not taken up; "stray" is the
    // one with no underscore to split at.
    EXPECT_EQ(bank.Loaded(), static_cast<int>(PurroAudio::Events.size()) + 2);

    // Both variants of "rival_arrive" play, chosen at random; the third clip never does.
    std::set<int> peaks;
    for (int i = 0; i < 40; ++i) {
        // Plays 2 s apart are far enough from each other not to be dropped by the event's gap.
        bank.Update(i * 2.0);
        bank.Play("rival_arrive");
        // Dividing by the event's volume of 0.65 gives back the clip's level in tenths: 0.8 is
        // heard as 0.52 and becomes 8, 0.2 as 0.13 and becomes 2. The "_a_long" clip would show up
        // as 3.
        peaks.insert(static_cast<int>(std::lround(Peak() / 0.65f * 10)));
    }
    EXPECT_EQ(peaks, (std::set<int>{2, 8}));
}

TEST_F(PurroAudioTest, EachEventWithoutAClipIsLoggedOnceAndPlaysNothing) {
    EveryEvent("toggle");
    PurroAudio& bank = Bank();
    EXPECT_EQ(errors_, std::vector<std::string>{"Missing sound: toggle"});
    EXPECT_EQ(bank.Loaded(), static_cast<int>(PurroAudio::Events.size()) - 1);
    bank.Play("toggle");
    bank.Play("click");
    EXPECT_EQ(Started(), 1);

    errors_.clear();
    // With the whole folder gone there is still one message for each event, not a single one for
    // the folder.
    fs::remove_all(root_);
    Bank();
    EXPECT_EQ(errors_.size(), PurroAudio::Events.size());
}

TEST_F(PurroAudioTest, TheGapDropsPlaysAskedForTooSoon) {
    struct Case {
        double apart;
        int plays;
    };
    // The gap of "pancha" is 4 s and its end is inclusive: 3.99 s is dropped, exactly 4 s plays.
    // Each case builds a new bank, which remembers no earlier play.
    for (const Case c : {Case{3.0, 1}, Case{3.99, 1}, Case{4.0, 2}, Case{10.0, 2}}) {
        EveryEvent();
        PurroAudio& bank = Bank();
        bank.Update(100);
        bank.Play("pancha");
        bank.Update(100 + c.apart);
        bank.Play("pancha");
        EXPECT_EQ(Started(), c.plays) << "pancha " << c.apart << " s apart";
    }
}

TEST_F(PurroAudioTest, ScaleIsClampedToZeroToOne) {
    struct Case {
        float scale, peak;
    };
    // The event's own volume is 0.75, so scale 0.5 on a clip of level 0.8 peaks at 0.375 * 0.8 =
    // 0.3, and scale 2 gives the same 0.6 as scale 1.
    for (const Case c :
         {Case{2.0f, 0.75f}, Case{1.0f, 0.75f}, Case{0.5f, 0.375f}, Case{-1.0f, 0.0f}}) {
        EveryEvent();
        Bank().Play("pancha", c.scale);
        EXPECT_NEAR(Peak(), c.peak * ClipLevel, 1e-4f) << "scale " << c.scale;
    }
}

TEST_F(PurroAudioTest, WithSoundOffNothingPlaysAndTheGapIsUntouched) {
    EveryEvent();
    PurroAudio& bank = Bank();
    bool sound = false;
    // The callback refers to a local variable while bank_ outlives the test body, so nothing may
    // play or update the bank after it.
    bank.Enabled = [&sound] { return sound; };
    bank.Update(1);
    bank.Play("click");
    EXPECT_EQ(Started(), 0);
    sound = true;
    bank.Play("click");  // at the same moment: a recorded play would have blocked it
    EXPECT_EQ(Started(), 1);
}

TEST_F(PurroAudioTest, DelayedPlaysStartWhenDueAndObeyTheSettingThen) {
    EveryEvent();
    PurroAudio& bank = Bank();
    bool sound = true;
    bank.Enabled = [&sound] { return sound; };
    bank.Update(10);
    // Due at 10.45, after the play queued next, which is due at 10.1: the order of the calls does
    // not decide the order of the starts.
    bank.Play("box_land", 1, 0.45f);
    bank.Play("rival_flee", 1, 0.1f);
    // The checks sit 1 ms on either side of 10.1, which leaves room for 0.1f not being exact.
    bank.Update(10.099);
    EXPECT_EQ(Started(), 0);
    bank.Update(10.101);
    EXPECT_EQ(Started(), 1);
    sound = false;
    // The box's landing fell due at 10.45, so this update handles it while the sound is off.
    bank.Update(10.5);
    sound = true;
    bank.Update(11);
    EXPECT_EQ(Started(), 1) << "the box's landing was dropped, not postponed";

    // Not even unknown names are checked before they are due.
    bank.Play("no_such_event", 1, 0.2f);
    bank.Update(12);
    EXPECT_EQ(Started(), 1);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(PurroAudioTest, EightVoicesTakeTurns) {
    EveryEvent();
    PurroAudio& bank = Bank();
    // Nine different names, so no event's gap can drop a play. Eight fill voices 0 to 7 and the
    // ninth wraps round to voice 0.
    const char* events[] = {"click", "sell",  "buy",  "deny",  "page",
                            "birth", "fight", "buff", "market"};
    for (const char* name : events) bank.Play(name);
    EXPECT_EQ(bank.Device().Sounding(0), 2) << "the ninth play overlaps the first on voice 0";
    for (int v = 1; v < PurroAudio::VoiceCount; ++v) EXPECT_EQ(bank.Device().Sounding(v), 1);
}

TEST_F(PurroAudioTest, PitchFollowsTheSpreadAndSetsTheClipsLength) {
    Clip("wheel_reward_a", ClipLevel, 4410);
    Clip("broom_a", ClipLevel, 4410);
    PurroAudio& bank = Bank();
    bank.Play("wheel_reward");
    EXPECT_EQ(bank.Device().Pitch(0), 1.0f) << "no spread";
    float low = 2, high = 0;
    for (int i = 0; i < 50; ++i) {
        bank.Update(i * 1.0);
        bank.Play("broom");
        // "wheel_reward" took voice 0, so broom number i lands on voice i + 1, modulo the voice
        // count.
        const float pitch = bank.Device().Pitch((i + 1) % PurroAudio::VoiceCount);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
        EXPECT_GE(pitch, 0.88f);
        EXPECT_LE(pitch, 1.12f);
    }
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);

    // What is heard lasts the clip's length over its voice's pitch.
    EveryEvent();
    // Replaces the 441-frame clip that EveryEvent has just written; a longer clip makes the pitch
    // measurable to the frame.
    Clip("broom_a", ClipLevel, 4410);
    PurroAudio& fresh = Bank();
    fresh.Play("broom");
    const float pitch = fresh.Device().Pitch(0);
    const std::vector<float> out = fresh.Device().Render(44100);
    int last = 0;
    // The output holds two samples a frame, and the first of each pair is enough to find the last
    // audible frame.
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        if (out[2 * i] != 0.0f) last = static_cast<int>(i);
    }
    // last is an index, hence the + 1. At pitch 1.05 the 4410 frames would last 4200.
    EXPECT_NEAR(last + 1, 4410 / pitch, 1.0);
}

TEST_F(PurroAudioTest, TheGeneratedFolderHasEveryEvent) {
    PurroAudio bank(Host::Resources(PURRO_ASSETS_DIR), Host::AudioDevice::Headless(), random_);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors_.empty()) << errors_.front();
    // As no event is missing, an equal count also means one clip for each event and no extra
    // variants.
    EXPECT_EQ(bank.Loaded(), static_cast<int>(PurroAudio::Events.size()));
}

}  // namespace
}  // namespace Zorvello

// Taps on the alley through the game: from the field's pointer catcher to the model, with the
// tap's vibration, the can's shake and its own sounds.

#include <gtest/gtest.h>

#include "alley_support.h"
#include "recording_vibrator.h"

namespace Zorvello {
namespace {

class TapWorldTest : public AlleyTest {
protected:
    void SetUp() override {
        AlleyTest::SetUp();
        auto recorder = std::make_unique<RecordingVibrator>();
        vibrator = recorder.get();
        game->Effects().UseVibrator(std::move(recorder));
        S().helpers.Add().id = 900;  // a cat far off, so the state is a playable one
        S().helpers[0].x = 300;
        S().helpers[0].y = 100;
        S().sequence = 1000;
    }
    // A tap at a field point, as the field's catcher hands it on.
    void Tap(Point p) { game->Alley().Tap(p); }
    // The can's frame 0.15 s after `t`: 1 while it shakes from a drop at `t`.
    bool Shaking(double t) {
        S().time = t + 0.15;
        Draw();
        return ShowsSprite("can", "can/1");
    }
    int Sounding() {
        int n = 0;
        for (int v = 0; v < PurroAudio::VoiceCount; ++v) n += game->Audio()->Device().Sounding(v);
        return n;
    }
    RecordingVibrator* vibrator = nullptr;
};

const std::vector<std::string> OneBuzz{"sdk", "oneShot 8 -1"};

TEST_F(TapWorldTest, ATapThroughTheFieldHitsTheBoxUnderTheFinger) {
    Box& b = AddBox(1, 80, 300);
    const float before = b.resistance;
    Frame(0.016f);
    game->Pointer(*app, {Host::PointerInput::Kind::Down, -1, ScreenOf({80, 290})});
    EXPECT_LT(b.resistance, before);
    EXPECT_EQ(vibrator->calls, OneBuzz);
    game->Pointer(*app, {Host::PointerInput::Kind::Up, -1, ScreenOf({80, 290})});
    EXPECT_GE(Sounding(), 1);  // the model's "hit", routed to "hit_cardboard"
    // A tap on bare ground does nothing at all.
    game->Audio()->Device().Render(48000);  // let the hit's sound end
    vibrator->calls.clear();
    Tap({40, 120});
    EXPECT_TRUE(vibrator->calls.empty());
    EXPECT_EQ(Sounding(), 0);
}

TEST_F(TapWorldTest, TheCanDropsABoxShakesAndBuzzesOrRefusesWithASound) {
    S().time = 5;
    const std::size_t boxes = S().boxes.size();
    Tap({160, 220});
    ASSERT_EQ(S().boxes.size(), boxes + 1);
    EXPECT_EQ(vibrator->calls, OneBuzz);
    EXPECT_GE(Sounding(), 1);  // "can_tap"
    EXPECT_TRUE(Shaking(5));

    // A full alley refuses: "deny", no shake, no vibration.
    for (int i = static_cast<int>(S().boxes.size()); i < MaxBoxes; ++i) AddBox(10 + i, 20, 160);
    S().time = 9;
    vibrator->calls.clear();
    game->Audio()->Device().Render(48000);  // let the first sound end
    ASSERT_EQ(Sounding(), 0);
    Tap({160, 220});
    EXPECT_EQ(S().boxes.size(), static_cast<std::size_t>(MaxBoxes));
    EXPECT_TRUE(vibrator->calls.empty());
    EXPECT_EQ(Sounding(), 1);
    EXPECT_FALSE(Shaking(9));
}

TEST_F(TapWorldTest, AcceptedTapsBuzzAndRefusedOnesStayStill) {
    AddRival(5, 100, 300, RivalLoitering);
    Tap({100, 270});
    EXPECT_EQ(S().rivals[0].hits, Rival::RivalHits - 1);
    EXPECT_EQ(vibrator->calls, OneBuzz);
    // The next tap comes too soon for the rival to count it: the tap ends there, silently.
    vibrator->calls.clear();
    Tap({100, 270});
    EXPECT_EQ(S().rivals[0].hits, Rival::RivalHits - 1);
    EXPECT_TRUE(vibrator->calls.empty());

    // Recruiting without the fish for it is refused.
    S().rivals.clear();
    S().fish = 0;
    Tap({70, 400});
    EXPECT_TRUE(vibrator->calls.empty());
    S().fish = 1000;
    const std::size_t cats = S().helpers.size();
    Tap({70, 400});
    EXPECT_EQ(S().helpers.size(), cats + 1);
    EXPECT_EQ(vibrator->calls, OneBuzz);
}

TEST_F(TapWorldTest, JunkAndCartonsAreSold) {
    Box& b = AddBox(1, 80, 300);
    b.state = BoxOpen;
    JunkPile& j = AddPile(2, 1, 200, 330, 2);
    j.value = 5;
    Tap({200, 322});
    EXPECT_EQ(S().junk.empty() ? 0 : S().junk[0].units, 1);
    EXPECT_GT(S().fish, 0);
    const double fish = S().fish;
    Tap({80, 295});
    EXPECT_EQ(S().boxes.size(), 0u);
    EXPECT_GT(S().fish, fish);
    EXPECT_EQ(vibrator->calls.size(), 4u);  // two accepted taps
}

TEST_F(TapWorldTest, HapticsOffMakesNoCallIntoThePlatform) {
    S().haptics = false;
    Box& b = AddBox(1, 80, 300);
    const float before = b.resistance;
    Tap({80, 290});
    EXPECT_LT(S().boxes[0].resistance, before) << "the tap itself counts";
    EXPECT_TRUE(vibrator->calls.empty());
    // An older phone's vibrator is driven through its legacy call.
    S().haptics = true;
    vibrator->sdk = 25;
    game->Effects().Buzz();
    EXPECT_EQ(vibrator->calls, (std::vector<std::string>{"sdk", "legacy 8"}));
}

}  // namespace
}  // namespace Zorvello

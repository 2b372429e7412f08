// The model's sound events routed to the sound bank, the wheel's ticking, and the vibration of a
// tap through the platform's vibrator.

#include "presentation/sound_rules.h"

#include "recording_vibrator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorvello::Alley {
namespace {

std::vector<SoundPlay> Plays(std::string_view name, int arg, bool reduced = false) {
    const SoundRoute r = RouteSound(name, arg, reduced);
    return {r.plays.begin(), r.plays.begin() + r.count};
}

TEST(SoundRouting, EachModelEventPlaysItsSounds) {
    struct Case {
        std::string_view event;
        int arg;
        bool reduced;
        std::vector<SoundPlay> plays;
    };
    const Case cases[] = {
        {"hit", 0, false, {{"hit_cardboard"}}},
        {"cat_hit", 3, false, {{"hit_tin", 0.55f}}},
        {"cat_hit", 5, false, {{"hit_gold", 0.55f}}},
        {"box_land", 0, false, {{"box_land", 1, 0.45f}}},
        {"box_land", 0, true, {{"box_land", 1, 0}}},
        {"rival_hit", 0, false, {{"rival_punch"}, {"rival_hit"}}},
        {"rival_flee", 0, false, {{"rival_punch"}, {"rival_flee", 1, 0.1f}}},
        {"recruit", 0, false, {{"recruit_flacucho"}}},
        {"recruit", 4, false, {{"recruit_montacargas"}}},
        {"sell", 0, false, {{"sell"}}},
        {"pancha", 0, false, {{"pancha"}}},
        {"wheel_spin", 0, false, {}},
        // Arguments the model never raises make no sound.
        {"hit", 6, false, {}},
        {"recruit", -1, false, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Plays(c.event, c.arg, c.reduced), c.plays) << c.event;
    EXPECT_TRUE(RouteSound("wheel_spin", 0, false).startWheel);
    EXPECT_FALSE(RouteSound("sell", 0, false).startWheel);
}

TEST(WheelTicking, SlowsDownOverTheLastTwoSecondsBeforeTheClaim) {
    EXPECT_DOUBLE_EQ(NextWheelTick(10, 15), 10.05);
    EXPECT_DOUBLE_EQ(NextWheelTick(10, 12), 10.05);
    EXPECT_NEAR(NextWheelTick(10, 11), 10.05 + 0.28 * 0.25, 1e-12);
    EXPECT_NEAR(NextWheelTick(10, 10), 10.33, 1e-12);
    EXPECT_NEAR(NextWheelTick(10, 8), 10.33, 1e-12);
}

TEST(TapVibration, PicksTheSystemsCallAndStaysStillWithoutHaptics) {
    struct Case {
        int sdk;
        bool haptics;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {26, true, {"sdk", "oneShot 8 -1"}},
        {33, true, {"sdk", "oneShot 8 -1"}},
        {25, true, {"sdk", "legacy 8"}},
        {-1, true, {"sdk"}},  // the system could not be asked
        {30, false, {}},      // no call into the platform at all
    };
    for (const Case& c : cases) {
        RecordingVibrator v;
        v.sdk = c.sdk;
        Vibrate(&v, c.haptics);
        EXPECT_EQ(v.calls, c.calls) << "SDK " << c.sdk;
    }
    Vibrate(nullptr, true);  // the desktop has no vibrator
}

}  // namespace
}  // namespace Zorvello::Alley

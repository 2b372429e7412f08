/*
 * Follows the prize wheel from spin to grant. Spin draws the reward, and an outfit if that is the
 * reward and one is left to win, and holds it for 2 s; ClaimWheel hands it out once the game time
 * has reached wheelClaimAt and sets wheelReward back to -1. While a reward is held no other spin
 * starts. The tests set the time themselves and call ClaimWheel directly, without running a whole
 * tick, so nothing else in the alley interferes.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

using Events = std::vector<std::pair<std::string, int>>;

ContentCatalog Outfits() {
    ContentCatalog c;
    c.outfits.push_back({"bandana", "Pañuelo rojo", "common", 10});
    c.outfits.push_back({"crown", "Corona", "epic", 40});
    c.outfits.push_back({"scarf", "Bufanda", "common", 10});
    return c;
}

// The wheel's part of a tick: time advances, then the pending reward is claimed.
void Step(PurroModel& m, double dt) {
    m.S.time += dt;
    m.ClaimWheel();
}

// A state whose next draw lands on reward k.
std::uint32_t DrawFor(int reward) {
    // Aims at the middle of the reward's eighth, away from rounding at its edges: reward 6 gives
    // 6.5 / 8 = 0.8125.
    return StateForDraw((reward + 0.5) / 8);
}

// Skips the spin: the reward is due at once, and a test that wants an outfit for reward 5 has to
// fill in wheelOutfit itself.
void Pending(PurroModel& m, int reward) {
    m.S.wheelReward = reward;
    m.S.wheelClaimAt = m.S.time;
}

}  // namespace

TEST(Wheel, ReadinessCycle) {
    PurroModel m(ContentCatalog{});
    ASSERT_TRUE(m.WheelReady()) << "the first free spin is there at once";
    m.S.time = 100;
    SfxLog log;
    log.Attach(m);
    std::uint32_t rng = m.S.rng;
    ASSERT_TRUE(m.Spin(false));
    EXPECT_EQ(m.S.rng, NextState(rng));
    EXPECT_EQ(log.events, (Events{{"wheel_spin", 0}}));
    EXPECT_EQ(m.S.wheelAt, 100 + 86400);
    EXPECT_EQ(m.S.wheelClaimAt, 102);
    EXPECT_FALSE(m.WheelReady());

    // Nothing more spins while the reward is pending, and a refusal takes no draw and no sound.
    rng = m.S.rng;
    EXPECT_FALSE(m.Spin(false));
    EXPECT_FALSE(m.Spin(true));
    EXPECT_EQ(m.S.rng, rng);
    EXPECT_EQ(log.events.size(), 1u);

    Step(m, 2);
    ASSERT_EQ(m.S.wheelReward, -1);
    EXPECT_FALSE(m.WheelReady()) << "the next free spin waits a day";
    EXPECT_FALSE(m.Spin(false));
    EXPECT_TRUE(m.Spin(true)) << "a video's spin ignores the daily wait";
    EXPECT_EQ(m.S.wheelAt, 86500) << "and leaves it alone";
    // Claims the video's reward first, so that the refusal below comes from the daily wait alone.
    Step(m, 2);

    m.S.time = 86499.9;
    EXPECT_FALSE(m.Spin(false));
    // The wait ends at exactly 86500, not after it.
    m.S.time = 86500;
    EXPECT_TRUE(m.WheelReady());
    EXPECT_TRUE(m.Spin(false));
}

TEST(Wheel, EveryRewardHasItsEighthAndADrawOfOneIsTheLast) {
    // The draw is a float. 0xFFFFFF7F rounds down and stays below one, while 0xFFFFFF80 rounds up
    // to exactly 1.0, where 8 times the draw is 8 and must be held to reward 7. 0x20000000 is
    // exactly one eighth and belongs to reward 1.
    const struct {
        std::uint32_t next;
        int reward;
    } cases[] = {
        {0x00000000u, 0}, {0x1FFFFF00u, 0}, {0x20000000u, 1}, {0xA0000000u, 5},
        {0xFFFFFF7Fu, 7}, {0xFFFFFF80u, 7}, {0xFFFFFFFFu, 7},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.rng = StateBefore(c.next);
        ASSERT_TRUE(m.Spin(false));
        EXPECT_EQ(m.S.wheelReward, c.reward) << std::hex << c.next;
    }
}

TEST(Wheel, TheGrantComesOnTheFirstTickThatReachesTheClaimTime) {
    PurroModel m = BlankModel();
    m.S.time = 100;
    m.S.rng = DrawFor(6);
    ASSERT_TRUE(m.Spin(false));
    while (m.S.wheelReward >= 0) {
        // Checked before each step: a reward still held at 102 or later means the claim came late.
        ASSERT_LT(m.S.time, 102) << "pending past its time";
        Step(m, 0.1);
    }
    EXPECT_GE(m.S.time, 102);
    EXPECT_EQ(m.S.lastReward, "Box storm ×2 · 10 min");
    // Counted from the tick that made the grant, which may lie a little past 102.
    EXPECT_EQ(m.S.motorUntil, m.S.time + 600);
}

TEST(Wheel, EveryGrantWithLongBoosts) {
    // "Bonos largos" at level 2: boost length 1.4 x 600 = 840 s.
    const struct {
        int reward;
        const char* text;
        double GameState::*until;
        double length;
    } cases[] = {
        {0, "Wild paws ×1.5 · 10 min", &GameState::speedUntil, 840},
        {1, "Fish frenzy ×2 · 10 min", &GameState::saleUntil, 840},
        {2, "Box burst ×3 · 5 s", &GameState::burstUntil, 7},
        {3, "No rivals · 30 min", &GameState::shieldUntil, 1800},
        {4, "Pancha guard · 30 min", &GameState::guardUntil, 1800},
        {6, "Box storm ×2 · 10 min", &GameState::motorUntil, 840},
        {7, "Pancha sweeps · 2 min", &GameState::panchaUntil, 168},
    };
    // The upgrade stretches rewards 0, 1, 2, 6 and 7, as in 5 x 1.4 = 7 and 120 x 1.4 = 168, but
    // not the two of 1800 s. The texts keep their fixed times. Reward 5 has tests of its own.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        PurroModel m = BlankModel();
        m.S.upgrades[7] = 2;
        m.S.time = 5000;
        Pending(m, c.reward);
        SfxLog log;
        log.Attach(m);
        int changed = 0;
        m.Changed = [&] { ++changed; };
        m.ClaimWheel();
        EXPECT_EQ(m.S.wheelReward, -1);
        EXPECT_EQ(m.S.lastReward, c.text);
        EXPECT_EQ(m.WheelRewards[static_cast<std::size_t>(c.reward)], c.text);
        EXPECT_NEAR(m.S.*c.until - 5000, c.length, 1e-3);
        EXPECT_EQ(log.events.back(), (std::pair<std::string, int>{"wheel_reward", c.reward}));
        EXPECT_GE(changed, 1);
    }
}

TEST(Wheel, BoostsAreNeverShortenedButTheBurstRestartsAndCutsTheWait) {
    PurroModel m = BlankModel();
    m.S.time = 100;
    m.S.speedUntil = 1100;
    Pending(m, 0);
    m.ClaimWheel();
    EXPECT_EQ(m.S.speedUntil, 1100) << "1000 s left beat the 600 s won";

    // A new burst ends 5 s from its grant even when the old one had 100 s left.
    m.S.burstUntil = 200;
    m.S.autoIn = 3;
    Pending(m, 2);
    m.ClaimWheel();
    EXPECT_EQ(m.S.burstUntil, 105);
    EXPECT_FLOAT_EQ(m.S.autoIn, 4.0f / 3.0f) << "the next drop within one burst interval";

    m.S.autoIn = 0.5f;
    Pending(m, 2);
    m.ClaimWheel();
    EXPECT_EQ(m.S.autoIn, 0.5f) << "a nearer drop is not put off";
}

TEST(Wheel, TheOutfitIsChosenAmongTheUnownedAndAddedAtTheGrant) {
    PurroModel m(Outfits(), GameState{});
    m.S.outfits = {"bandana"};
    // Reward 5 (draw 0.6875), then 0.1736: the first of the two unowned outfits, the crown.
    m.S.rng = DrawFor(5);
    // With the crown and the scarf unowned, 0.1736 x 2 = 0.35 picks index 0.
    std::uint32_t afterSpin = NextState(NextState(m.S.rng));
    // Stops here if the generator's steps change, as the outfit expected below rests on this
    // second draw.
    ASSERT_EQ(afterSpin, 0x2C6EF35Fu);
    ASSERT_TRUE(m.Spin(false));
    ASSERT_EQ(m.S.wheelReward, 5);
    EXPECT_EQ(m.S.rng, afterSpin) << "the outfit takes a second draw";
    EXPECT_EQ(m.S.wheelOutfit, "crown");

    SfxLog log;
    log.Attach(m);
    Step(m, 2);
    EXPECT_EQ(m.S.outfits, (std::vector<std::string>{"bandana", "crown"}));
    EXPECT_EQ(m.S.lastReward, "Corona");
    EXPECT_EQ(m.S.equipped[0], "") << "won, not worn";
    EXPECT_EQ(m.S.saleUntil, 0);
    EXPECT_EQ(log.events, (Events{{"wheel_reward", 5}}));
}

TEST(Wheel, WithEveryOutfitOwnedTheOutfitRewardIsASaleBoost) {
    PurroModel m(Outfits(), GameState{});
    m.S.outfits = {"scarf", "crown", "bandana"};
    m.S.time = 300;
    m.S.rng = DrawFor(5);
    std::uint32_t rng = m.S.rng;
    ASSERT_TRUE(m.Spin(true));
    EXPECT_EQ(m.S.rng, NextState(rng)) << "no second draw";
    EXPECT_EQ(m.S.wheelOutfit, "");
    SfxLog log;
    log.Attach(m);
    Step(m, 2);
    EXPECT_EQ(m.S.saleUntil, 302 + 600);
    EXPECT_EQ(m.S.lastReward, "New outfit");
    EXPECT_EQ(m.S.outfits.size(), 3u);
    EXPECT_EQ(log.events, (Events{{"wheel_reward", 5}}));
}

TEST(Wheel, AnOutfitBoughtMeanwhileOrGoneFromTheCatalogBecomesASaleBoost) {
    // Between spin and grant the chosen outfit can stop being winnable; the grant then adds
    // nothing and turns into 600 s of sale boost, 10 + 600 = 610.
    for (bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "gone from the catalog" : "bought meanwhile");
        PurroModel m(Outfits(), GameState{});
        m.S.time = 10;
        Pending(m, 5);
        m.S.wheelOutfit = gone ? "old_hat" : "crown";
        if (!gone) m.S.outfits = {"crown"};
        m.ClaimWheel();
        EXPECT_EQ(m.S.wheelReward, -1) << "the grant goes through";
        EXPECT_EQ(m.S.saleUntil, 610);
        EXPECT_EQ(m.S.lastReward, "New outfit");
        EXPECT_EQ(m.S.outfits.size(), gone ? 0u : 1u);
    }
}

TEST(Wheel, ADamagedRewardIndexIsDroppedWithoutAGrant) {
    PurroModel m = BlankModel();
    m.S.time = 10;
    // One past the last index, 7. The reward must still be cleared, or the wheel would count as
    // busy and refuse every later spin.
    Pending(m, 8);
    m.ClaimWheel();
    EXPECT_EQ(m.S.wheelReward, -1);
    EXPECT_EQ(m.S.lastReward, "");
    EXPECT_TRUE(m.WheelReady());
}

// Hit stars, coin flights and the counters that lag behind the coins.

#include "presentation/effect_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"

namespace Zorvello::Alley {
namespace {

// The star lives for 0.32 seconds, start included and end excluded. At 10.16 half of that is gone:
// the scale follows the square root of the progress, the rotation has gained half of 35 degrees
// (20 + 17.5), and the alpha is still 0.75, so the fade is not linear.
TEST(HitStar, SwellsFrom55To115PercentSpinsAndFadesWithin032Seconds) {
    const StarLook first = LookOfStar(10, 10, 20, false);
    EXPECT_TRUE(first.visible);
    EXPECT_FLOAT_EQ(first.scale, 0.55f);
    EXPECT_FLOAT_EQ(first.rotation, 20);
    EXPECT_FLOAT_EQ(first.alpha, 1);
    const StarLook mid = LookOfStar(10.16, 10, 20, false);  // u = 0.5
    EXPECT_NEAR(mid.scale, 0.55f + 0.6f * std::sqrt(0.5f), 1e-5);
    EXPECT_NEAR(mid.rotation, 37.5f, 1e-4);
    EXPECT_NEAR(mid.alpha, 0.75f, 1e-5);
    EXPECT_NEAR(LookOfStar(10.3199, 10, 20, false).scale, 1.15f, 1e-3);
    EXPECT_FALSE(LookOfStar(10.32, 10, 20, false).visible);
    EXPECT_FALSE(LookOfStar(9.99, 10, 20, false).visible);
}

// The fade is the same as with motion; only the scale stays at 1 and the rotation at its starting
// angle.
TEST(HitStar, UnderReducedMotionNeitherSwellsNorSpinsButFades) {
    const StarLook mid = LookOfStar(10.16, 10, 20, true);
    EXPECT_FLOAT_EQ(mid.scale, 1);
    EXPECT_FLOAT_EQ(mid.rotation, 20);
    EXPECT_NEAR(mid.alpha, 0.75f, 1e-5);
}

// The last argument shifts the star sideways, 100 - 3 = 97, while the factor 0.8 shrinks only the
// height above the box's foot.
TEST(HitStar, SitsSeventyPercentUpTheBox) {
    Box b;
    b.type = 1;
    b.size = 3;
    b.x = b.anchorX = 100;
    b.y = b.anchorY = 300;
    const Point p = StarPoint(b, 0.8f, -3);
    EXPECT_FLOAT_EQ(p.x, 97);
    EXPECT_FLOAT_EQ(p.y, 300 - 0.7f * BoxTop[1] * PurroModel::BoxSize(b) * 0.8f);
}

// The count is one plus the whole part of the base-2 logarithm, capped at nine: 100 gives 1 + 6 =
// 7, 255 gives 8 and 256 gives 9. Amounts below one, negative ones and NaN still give one coin.
TEST(CoinFlight, CountsGrowWithTheLogarithmOfTheAmount) {
    const std::pair<double, int> cases[] = {{1, 1},   {10, 4},          {100, 7}, {255, 8},
                                            {256, 9}, {1e12, 9},        {0, 1},   {0.5, 1},
                                            {-50, 1}, {std::nan(""), 1}};
    for (auto [amount, coins] : cases) EXPECT_EQ(CoinCount(amount), coins) << amount;
}

TEST(CoinFlight, CoinsEaseFanOutAndArcUpward) {
    const Host::Vec2 from{0, 100}, to{200, 0};
    const Host::Vec2 start = CoinCenter(from, to, 2, 7, 0);
    EXPECT_FLOAT_EQ(start.x, 0);
    EXPECT_FLOAT_EQ(start.y, 100);
    const Host::Vec2 mid = CoinCenter(from, to, 2, 7, 0.5);
    // Halfway, coin 2 of 7 is (2 - 3.5) * 6 = -9 off the straight line, at x 91. The fan and the
    // arc are both gone at the two ends.
    EXPECT_NEAR(mid.x, 100 + (2 - 3.5f) * 6, 1e-4);
    EXPECT_NEAR(mid.y, 50 - 48, 1e-4);  // coin 2 of every three arcs highest
    const Host::Vec2 end = CoinCenter(from, to, 2, 7, 1);
    EXPECT_NEAR(end.x, 200, 1e-4);
    EXPECT_NEAR(end.y, 0, 1e-4);
    Flight f;
    f.at = 3;
    // Coin 2 sets off 2 * 0.065 = 0.13 seconds after the flight starts, and 0.32 is half of its
    // 0.64 seconds in the air.
    EXPECT_NEAR(CoinProgress(f, 2, 3.13 + 0.32), 0.5, 1e-12);
}

// The balance already includes the earning, so the counter starts at 150 - 100 = 50 and gains a
// seventh of 100 with each landing. Landings fall at 20.64 and then every 0.065 seconds up to
// 21.03; the extra 0.03 samples between two of them.
TEST(Counters, AnEarningOf100RisesInSevenStepsAsItsCoinsLand) {
    const std::vector<Flight> flights{{100, 20, {160, 140}, true, false}};
    const double balance = 150;  // after the sale
    EXPECT_DOUBLE_EQ(ShownBalance(flights, balance, 20, false), 50);
    EXPECT_DOUBLE_EQ(ShownBalance(flights, balance, 20.63, false), 50);
    for (int landed = 1; landed <= 7; ++landed) {
        const double t = 20 + 0.64 + 0.065 * (landed - 1) + 0.03;
        EXPECT_NEAR(ShownBalance(flights, balance, t, false), 50 + 100.0 * landed / 7, 1e-9)
            << landed << " coins landed";
    }
    EXPECT_DOUBLE_EQ(ShownBalance(flights, balance, 21.04, false), 150);
    // Gems are counted apart.
    EXPECT_DOUBLE_EQ(ShownBalance(flights, 35, 20.1, true), 35);
}

TEST(Counters, APurchaseLeavesTheCounterAtOnce) {
    const std::vector<Flight> one{{1, 20, {}, false, false}};
    EXPECT_DOUBLE_EQ(ShownBalance(one, 9, 20, false), 9);
    // A larger one leaves coin by coin.
    const std::vector<Flight> ten{{10, 20, {}, false, true}};
    // Ten makes four coins, leaving at 20, 20.065, 20.13 and 20.195. At 20.1 two are still to
    // leave, so half the price remains on the counter: 25 + 5 = 30.
    EXPECT_DOUBLE_EQ(ShownBalance(ten, 25, 20.1, true), 25 + 10.0 * 2 / 4);
    EXPECT_DOUBLE_EQ(ShownBalance(ten, 25, 20.2, true), 25);
}

// A busy alley sells twenty times a second for ten seconds: the earnings join into a few
// flights with no more than a dozen coins in the air at once, and the counter still lags behind
// and catches up, never ahead of the balance and never going back.
TEST(CoinFlight, ABusyStreamOfEarningsMergesAndThinsAndTheCounterStillCatchesUp) {
    std::vector<Flight> flights;
    double balance = 1000, shown = 1000;
    int merged = 0;
    for (int step = 0; step <= 2400; ++step) {  // 1/120 s steps
        const double t = 100 + step / 120.0;
        if (step % 6 == 0 && t < 110) {
            const std::size_t before = flights.size();
            balance += 250;
            AddFlight(flights, {250, 0, {160, 140}, true, false}, t);
            // An earning that leaves the number of flights unchanged has joined an existing one.
            merged += flights.size() == before;
        }
        EXPECT_LE(Airborne(flights, t), MostAirborne) << "at " << t;
        const double now = ShownBalance(flights, balance, t, false);
        EXPECT_LE(now, balance + 1e-6) << "at " << t;
        EXPECT_GE(now, shown - 1e-6) << "at " << t;
        if (t > 100.7 && t < 110) {
            EXPECT_LT(now, balance) << "lags at " << t;
        }
        shown = now;
        // Old flights are dropped only after the counter is read, and ten seconds without earnings
        // follow so that the last coins can land.
        std::erase_if(flights, [t](const Flight& f) { return t - f.at > FlightLife; });
    }
    EXPECT_GE(merged, 150) << "of 200 earnings";
    EXPECT_DOUBLE_EQ(shown, balance) << "caught up";
}

TEST(CoinFlight, AQuietEarningFliesAllItsCoinsAndPurchasesAreNotMerged) {
    std::vector<Flight> flights;
    AddFlight(flights, {100, 0, {}, true, false}, 5);
    ASSERT_EQ(flights.size(), 1u);
    EXPECT_EQ(CoinCount(flights[0]), 7);
    AddFlight(flights, {30, 0, {}, false, false}, 5.1);
    AddFlight(flights, {30, 0, {}, false, false}, 5.1);
    EXPECT_EQ(flights.size(), 3u) << "each purchase is a flight of its own";
    // The first flight has seven coins and a purchase of 30 calls for five, which fills the
    // twelve. The second purchase still flies one, as no flight goes without a coin.
    EXPECT_EQ(CoinCount(flights[2]), 1) << "only what the twelve leave";
    AddFlight(flights, {1, 0, {}, true, true}, 5.2);
    EXPECT_EQ(flights.size(), 4u) << "gems do not join a fish flight";
    AddFlight(flights, {100, 0, {}, true, false}, 5.6);
    EXPECT_EQ(flights.size(), 5u) << "too late to join the first";
}

// Fish can be spent while earnings are in the air: 120 - 600 would show -480, so the counter stops
// at zero.
TEST(Counters, NeverShowLessThanNothing) {
    const std::vector<Flight> flights{{100, 20, {}, true, false}, {500, 20, {}, true, false}};
    EXPECT_DOUBLE_EQ(ShownBalance(flights, 120, 20.1, false), 0);
}

}  // namespace
}  // namespace Zorvello::Alley

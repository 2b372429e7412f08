/*
 * These tests check prices, payment, earnings and the rules for buying cats, house room and
 * upgrades. Each sets the public state directly, calls the model and compares the state, the
 * return value and, where it matters, the callbacks that fired. A refusal comes in two kinds that
 * the tests keep apart: too little fish plays "deny", while an invalid amount is turned down in
 * silence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// Counts what the model reports. The callbacks capture this object's address, so it must stay in
// place for as long as the model can still call them.
struct EarnNotes {
    int currency = 0, changed = 0;
    double lastAmount = 0;
    bool lastEarn = false;
    SfxLog sfx;
    void Attach(PurroModel& m) {
        m.Currency = [this](double amount, Point, bool earn, bool) {
            ++currency;
            lastAmount = amount;
            lastEarn = earn;
        };
        m.Changed = [this] { ++changed; };
        sfx.Attach(m);
    }
};

// At the default 1e30 neighbouring doubles lie so far apart that taking off an ordinary price
// changes nothing. Tests can buy repeatedly without running short.
PurroModel Rich(double fish = 1e30) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.fish = fish;
    return m;
}

}  // namespace

// Cat prices are 50 times 1.5 per purchase, rounded up: 253.125 becomes 254. Upgrades on track 0
// grow from 16 by 2.3 a level, 36.8 becoming 37, and house prices triple.
TEST(Economy, PriceSequences) {
    PurroModel m = Rich();
    std::vector<double> cats;
    for (int i = 0; i < 5; ++i) {
        cats.push_back(m.CatCost(0));
        // Only the purchase counter moves here; no cat is added, so the price depends on cats
        // bought and not on cats present.
        m.S.purchases[0]++;
    }
    EXPECT_EQ(cats, (std::vector<double>{50, 75, 113, 169, 254}));
    std::vector<double> upgrades, expands;
    for (int level = 0; level < 5; ++level) {
        m.S.upgrades[0] = level;
        upgrades.push_back(m.UpgradeCost(0));
    }
    for (int level = 0; level < 4; ++level) {
        m.S.houseLevels[0] = level;
        expands.push_back(m.ExpandCost(0));
    }
    EXPECT_EQ(upgrades, (std::vector<double>{16, 37, 85, 195, 448}));
    EXPECT_EQ(expands, (std::vector<double>{200, 600, 1800, 5400}));
}

// The goal grows a hundredfold and the multiplier fourfold per market, up to market 120. Market
// 200 gives the same values as 120, since 1e6 * 100^200 would not fit in a double.
TEST(Economy, GoalAndMultiplierByMarket) {
    const struct {
        int market;
        double target, multiplier;
    } cases[] = {{0, 1e6, 1},
                 {1, 1e8, 4},
                 {2, 1e10, 16},
                 {200, 1e6 * std::pow(100.0, 120), std::pow(4.0, 120)}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.market = c.market;
        EXPECT_DOUBLE_EQ(m.Target(), c.target) << c.market;
        EXPECT_DOUBLE_EQ(m.MarketMultiplier(), c.multiplier) << c.market;
    }
    PurroModel m = BlankModel();
    m.S.market = 120;
    EXPECT_TRUE(std::isfinite(m.Target()));
    // Compared as a ratio, because at 1e246 a tiny rounding error in the power is a huge absolute
    // difference.
    EXPECT_NEAR(m.Target() / 1e246, 1.0, 1e-12);
}

// An overshoot within the tolerance leaves exactly 0 fish and not a tiny debt. A price of zero
// counts as paid and still fires both callbacks.
TEST(Economy, PayAtTheEdges) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        double amount;
        bool paid;
        double fishAfter;
        bool deny;
    } cases[] = {
        {"exact balance", 100, true, 0, false},
        {"within tolerance", 100 + 5e-9, true, 0, false},
        {"half a fish more", 100.5, false, 100, true},
        {"negative", -1, false, 100, false},
        {"NaN", std::nan(""), false, 100, false},
        {"infinite price", inf, false, 100, false},
        {"zero", 0, true, 100, false},
    };
    for (const auto& c : cases) {
        PurroModel m = Rich(100);
        EarnNotes n;
        n.Attach(m);
        EXPECT_EQ(m.Pay(c.amount, {1, 2}), c.paid) << c.name;
        EXPECT_EQ(m.S.fish, c.fishAfter) << c.name;
        EXPECT_EQ(n.currency, c.paid ? 1 : 0) << c.name;
        EXPECT_EQ(n.changed, c.paid ? 1 : 0) << c.name;
        // The emptiness test has to come first, since events[0] does not exist when nothing was
        // played.
        EXPECT_EQ(!n.sfx.events.empty() && n.sfx.events[0].first == "deny", c.deny) << c.name;
        EXPECT_EQ(n.sfx.events.size(), c.deny ? 1u : 0u) << c.name;
    }
}

TEST(Economy, EarnAddsToFishAndSoldOnlyWhenPositive) {
    PurroModel m = Rich(0);
    EarnNotes n;
    n.Attach(m);
    m.Earn(0, {});
    m.Earn(-5, {});
    // NaN compares false with everything, so a check for amounts of zero or less would let it
    // through and spoil the balance for good.
    m.Earn(std::nan(""), {});
    EXPECT_EQ(m.S.fish, 0);
    EXPECT_EQ(n.currency, 0);
    m.Earn(10, {});
    EXPECT_EQ(m.S.fish, 10);
    EXPECT_EQ(m.S.sold, 10);
    EXPECT_EQ(n.currency, 1);
    EXPECT_TRUE(n.lastEarn);
    // Earning reports through Currency alone, whereas a payment fires Changed too.
    EXPECT_EQ(n.changed, 0);
}

TEST(Economy, RecruitRespectsHousesAndClassOrder) {
    PurroModel m = Rich();  // one class-0 cat
    EarnNotes n;
    n.Attach(m);
    EXPECT_TRUE(m.Recruit(0));
    EXPECT_TRUE(m.Recruit(0));
    EXPECT_EQ(m.Population(0), 3);
    EXPECT_FALSE(m.Recruit(0)) << "a level-0 house holds 3";
    // The cat that Rich adds was not bought, so three cats stand against two purchases.
    EXPECT_EQ(m.S.purchases[0], 2);
    EXPECT_FALSE(m.Recruit(2)) << "no class-1 cat owned yet";
    EXPECT_FALSE(m.Expand(3));
    EXPECT_FALSE(m.Recruit(-1));
    EXPECT_FALSE(m.Recruit(5));
    // Owning class 0 opens class 1, and this purchase in turn opens class 2, which was refused
    // above.
    EXPECT_TRUE(m.Recruit(1));
    EXPECT_TRUE(m.S.classes[1]);
    EXPECT_TRUE(m.Recruit(2));
    EXPECT_TRUE(m.Expand(0));
    // Expanding raises the room from 3 to 5, so the fourth class-0 cat now fits.
    EXPECT_EQ(m.Slots(0), 5);
    EXPECT_TRUE(m.Recruit(0));
    const Helper& last = m.S.helpers.back();
    EXPECT_EQ(last.type, 0);
    EXPECT_EQ(last.x, 40);
    EXPECT_EQ(last.y, 430);
    EXPECT_EQ(n.sfx.events.back(), (std::pair<std::string, int>{"recruit", 0}));

    // One fish short of the first price of 50, so nothing but the balance can cause the refusal.
    PurroModel poor = Rich(49);
    EarnNotes p;
    p.Attach(poor);
    EXPECT_FALSE(poor.Recruit(0));
    EXPECT_EQ(poor.Population(0), 1);
    EXPECT_EQ(poor.S.purchases[0], 0);
    ASSERT_EQ(p.sfx.events.size(), 1u);
    EXPECT_EQ(p.sfx.events[0].first, "deny");
}

TEST(Economy, UpgradeTracksOpenAndCap) {
    PurroModel m = Rich();
    EXPECT_FALSE(m.Upgrade(5));
    // Track 5 is closed in the first market and opens in the next.
    m.S.market = 1;
    EXPECT_TRUE(m.Upgrade(5));
    EXPECT_FALSE(m.UpgradeOpen(9));
    EXPECT_FALSE(m.UpgradeOpen(-1));
    EXPECT_FALSE(m.Upgrade(9));
    // One level below the cap of 25: the next upgrade succeeds and the one after it is refused.
    m.S.upgrades[4] = 24;
    EXPECT_TRUE(m.Upgrade(4));
    EXPECT_TRUE(m.UpgradeMaxed(4));
    EXPECT_FALSE(m.Upgrade(4));
    EXPECT_EQ(m.S.upgrades[4], 25);
    for (int track : {0, 1, 2, 3, 5, 7}) {
        m.S.upgrades[static_cast<std::size_t>(track)] = 1000;
        EXPECT_FALSE(m.UpgradeMaxed(track)) << track;
    }
    // A price past double range is refused like any invalid amount: no deny, nothing changes.
    PurroModel huge = Rich(1e300);
    // 16 * 2.3^900 is beyond 10^326, while a double ends near 1.8 * 10^308, so the price becomes
    // infinite.
    huge.S.upgrades[0] = 900;
    ASSERT_TRUE(std::isinf(huge.UpgradeCost(0)));
    EarnNotes n;
    n.Attach(huge);
    EXPECT_FALSE(huge.Upgrade(0));
    EXPECT_TRUE(n.sfx.events.empty());
    EXPECT_EQ(huge.S.upgrades[0], 900);
}

// Market 1 alone gives 4. The sale doubles it to 8 and neon makes it 40; with both running it
// stays 40 and does not reach 80. An end time equal to the current time counts as over.
TEST(Economy, NeonReplacesTheSaleBoost) {
    const struct {
        double saleUntil, neonUntil, expected;
    } cases[] = {{0, 0, 4}, {60, 0, 8}, {0, 60, 40}, {60, 60, 40}, {50, 50, 4}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.market = 1;
        m.S.time = 50;
        m.S.saleUntil = c.saleUntil;
        m.S.neonUntil = c.neonUntil;
        EXPECT_EQ(m.SaleMultiplier(), c.expected);
    }
    PurroModel m = BlankModel();
    m.S.upgrades[7] = 2;
    // 1.4 has no exact binary form, so a few rounding steps are allowed; 1.5 below is exact and
    // can be compared directly.
    EXPECT_FLOAT_EQ(m.BoostScale(), 1.4f);
    m.S.materialValues[3] = 2;
    EXPECT_EQ(m.MaterialBonus(3), 1.5);
}

// The players' schedules and the report's record of purchases, through the model's own
// operations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/work_support.h"
#include "players/player.h"
#include "report/record.h"

namespace Zorvello::sim {
namespace {

PurroModel NewGame() { return PurroModel(testing::RarityCatalog()); }

// Every purchase is named by what it bought, also where two offers share a price (the second
// junk-value level and the size 3 unlock both cost 18), and refused ones leave no trace.
TEST(Recorder, NamesEachPurchaseAndItsPrice) {
    PurroModel m = NewGame();
    RunRecord run;
    {
        Recorder recorder(m, run, nullptr);
        m.S.fish = 1e6;
        EXPECT_TRUE(m.Recruit(0));
        EXPECT_TRUE(m.Upgrade(0));
        EXPECT_TRUE(m.UnlockMaterial(1));
        EXPECT_TRUE(m.UpgradeMaterialValue(0));
        EXPECT_TRUE(m.Recruit(0));
        EXPECT_FALSE(m.Recruit(0));  // the house is full
        EXPECT_TRUE(m.Expand(0));
        EXPECT_TRUE(m.Recruit(1));
        EXPECT_TRUE(m.Upgrade(1));
        EXPECT_TRUE(m.UnlockSize(1));
        EXPECT_FALSE(m.Upgrade(5));  // not open in the first market
        m.S.fish = 0;
        EXPECT_FALSE(m.Upgrade(2));  // no fish
        recorder.Finish(m);
    }
    std::vector<std::pair<std::string, double>> bought;
    for (const Purchase& p : run.purchases) bought.emplace_back(p.item, p.price);
    std::vector<std::pair<std::string, double>> expected{
        {"cat 0", 50},   {"upgrade 0", 16}, {"material 1", 60}, {"value 0", 20},
        {"cat 0", 75},   {"house 0", 200},  {"cat 1", 2000},    {"upgrade 1", 18},
        {"size 1", 18}};
    EXPECT_EQ(bought, expected);
    EXPECT_FALSE(m.Currency);  // the recorder unbinds what it bound
    EXPECT_FALSE(m.Sfx);
}

// How long each player keeps the game open and stays away over a run.
TEST(Players, KeepTheirSchedules) {
    struct Case {
        const char* player;
        double hours;
        double open;  // seconds on screen
    };
    for (const Case& c : {Case{"greedy", 0.25, 900}, Case{"casual", 1, 120},
                          Case{"casual", 1.01, 156}, Case{"idle", 25, 120}}) {
        SCOPED_TRACE(c.player + std::string(" ") + std::to_string(c.hours));
        PurroModel m = NewGame();
        RunRecord run;
        Recorder recorder(m, run, nullptr);
        auto player = MakePlayer(c.player);
        Play(m, player.get(), c.hours * 3600, 0.1f, &recorder);
        EXPECT_NEAR(m.S.time, c.hours * 3600, 0.11);
        EXPECT_NEAR(run.watched, c.open, 0.2);
        EXPECT_NEAR(run.watched + run.away, m.S.time, 1e-3);
    }
}

// The market menu's rule: the goal met and no wheel result pending.
TEST(Players, CasualMovesMarketWhenTheMenuAllows) {
    PurroModel m = NewGame();
    auto casual = MakePlayer("casual");
    m.S.sold = m.Target();
    m.S.wheelReward = 2;
    m.S.wheelClaimAt = 100;
    EXPECT_EQ(casual->Act(m), 0);
    EXPECT_EQ(m.S.market, 0);

    m.S.wheelReward = -1;
    auto fresh = MakePlayer("casual");
    fresh->Act(m);
    EXPECT_EQ(m.S.market, 1);
}

// Spends what it has on the best offers it can afford, and never more than it has.
TEST(Players, CasualSpendsWithinItsFish) {
    PurroModel m = NewGame();
    m.S.fish = 300;
    auto casual = MakePlayer("casual");
    casual->Act(m);
    EXPECT_LT(m.S.fish, 300);
    EXPECT_GE(m.S.fish, 0);
}

}  // namespace
}  // namespace Zorvello::sim

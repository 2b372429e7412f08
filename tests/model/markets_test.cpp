/*
 * Checks what can be bought in an alley (materials, their value levels, sizes, outfits) and the
 * move to the next market. A test starts from a blank model, sets money and progress directly in
 * `m.S`, makes a call and reads back the state it left. Callbacks and the sound log go on after
 * that setup, so what they record comes from the calls under test.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

PurroModel Wealthy(double fish = 1e12) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.fish = fish;
    return m;
}

ContentCatalog TwoOutfits() {
    ContentCatalog c;
    c.outfits.push_back({"red_bandana", "Bandana", "common", 10});
    c.outfits.push_back({"royal_crown", "Crown", "epic", 40});
    return c;
}

}  // namespace

// Material 0 is open from the start and 6 is out of range, while 2 has to wait for 1. Unlocking 1
// takes 60 of the 100 fish, and the 40 left are what makes the last attempt fail on price alone.
TEST(Markets, MaterialsUnlockInOrder) {
    PurroModel m = Wealthy(100);
    SfxLog log;
    log.Attach(m);
    EXPECT_FALSE(m.UnlockMaterial(2));
    EXPECT_FALSE(m.UnlockMaterial(0));
    EXPECT_FALSE(m.UnlockMaterial(6));
    EXPECT_TRUE(m.UnlockMaterial(1));
    EXPECT_EQ(m.S.fish, 40);
    EXPECT_EQ(log.events.back(), (std::pair<std::string, int>{"unlock", 1}));
    EXPECT_FALSE(m.UnlockMaterial(1)) << "already unlocked";
    EXPECT_FALSE(m.UnlockMaterial(2)) << "600 is more than 40";
    EXPECT_EQ(log.events.back().first, "deny");
}

TEST(Markets, MaterialValueLevels) {
    PurroModel m = Wealthy();
    std::vector<double> costs;
    for (int i = 0; i < 4; ++i) {
        // The price depends on the level already reached, so it is read before each upgrade raises
        // it.
        costs.push_back(m.MaterialUpgradeCost(0));
        ASSERT_TRUE(m.UpgradeMaterialValue(0));
    }
    // The values fit 20 times 2.3 to the power of the level, rounded up: 105.8 gives 106 and
    // 243.34 gives 244.
    EXPECT_EQ(costs, (std::vector<double>{20, 46, 106, 244}));
    EXPECT_EQ(m.S.materialValues[0], 4);
    EXPECT_FALSE(m.UpgradeMaterialValue(3)) << "tin is locked";
    EXPECT_FALSE(m.UpgradeMaterialValue(-1));
    EXPECT_FALSE(m.UpgradeMaterialValue(6));
}

TEST(Markets, SizesAreGatedByTheStrongestCat) {
    PurroModel m = Wealthy(1000);
    EXPECT_FALSE(m.UnlockSize(1));
    m.AddHelper(1).hidden = true;  // hidden cats count
    EXPECT_TRUE(m.UnlockSize(1));
    EXPECT_EQ(m.S.fish, 982);
    EXPECT_FALSE(m.UnlockSize(1));
    EXPECT_FALSE(m.UnlockSize(2));
    // The same call succeeds below with the same fish once a cat of class 4 is there, so the cat
    // is what was missing and not the money.
    EXPECT_FALSE(m.UnlockSize(4));
    m.AddHelper(4);
    EXPECT_TRUE(m.UnlockSize(4)) << "sizes need not unlock in order";
    EXPECT_FALSE(m.UnlockSize(5));
    EXPECT_FALSE(m.UnlockSize(-1));
}

TEST(Markets, ChangeMarketKeepsOnlyWhatCarriesOver) {
    PurroModel m = Wealthy();
    m.S.sold = m.Target() - 1;
    EXPECT_FALSE(m.ChangeMarket());
    m.S.sold = m.Target();
    // A wheel reward still waiting blocks the move even though the target is met; -1 means none is
    // waiting.
    m.S.wheelReward = 2;
    EXPECT_FALSE(m.ChangeMarket());
    m.S.wheelReward = -1;

    GameState& s = m.S;
    s.time = 5000;
    s.gems = 17;
    s.album = {"tuna_can", "old_boot"};
    s.outfits = {"monocle"};
    s.equipped[2] = "monocle";
    s.shieldUntil = 5100;
    s.guardUntil = 5050;
    s.wheelAt = 9000;
    s.sound = false;
    s.reducedMotion = true;
    s.upgrades[0] = 7;
    s.materials[1] = true;
    s.sizes[1] = true;
    s.size = 3;
    s.saleUntil = 6000;
    s.wheelClaimAt = 5001;
    s.lastReward = "x";
    // A high sequence number shows that ids start over in the new alley: its cat gets 1 and its
    // box 3, not numbers above 400.
    s.sequence = 400;
    AddBox(s, 401, 402, 0);
    s.rivals.Add(Rival{});
    std::uint32_t rng = s.rng;
    // Drawing from a copy tells which random numbers the move will use without advancing the
    // stream of `m` itself.
    PurroModel probe = m;
    float r1 = probe.Random(), r2 = probe.Random();

    int changed = 0;
    m.Changed = [&] { ++changed; };
    SfxLog log;
    log.Attach(m);
    ASSERT_TRUE(m.ChangeMarket());
    const GameState& n = m.S;
    EXPECT_EQ(n.market, 1);
    EXPECT_EQ(n.fish, 0);
    EXPECT_EQ(n.sold, 0);
    EXPECT_EQ(n.gems, 17);
    EXPECT_EQ(n.album, (std::vector<std::string>{"tuna_can", "old_boot"}));
    EXPECT_EQ(n.outfits, (std::vector<std::string>{"monocle"}));
    EXPECT_EQ(n.equipped[2], "monocle");
    EXPECT_EQ(n.shieldUntil, 5100);
    EXPECT_EQ(n.guardUntil, 5050);
    EXPECT_EQ(n.wheelAt, 9000);
    EXPECT_EQ(n.time, 5000);
    EXPECT_FALSE(n.sound);
    EXPECT_TRUE(n.reducedMotion);
    EXPECT_EQ(n.upgrades, (GameState{}.upgrades));
    EXPECT_FALSE(n.materials[1]);
    EXPECT_FALSE(n.sizes[1]);
    EXPECT_EQ(n.size, 1);
    EXPECT_EQ(n.saleUntil, 0);
    EXPECT_EQ(n.wheelClaimAt, 0);
    EXPECT_EQ(n.lastReward, "");
    EXPECT_TRUE(n.rivals.empty());
    ASSERT_EQ(n.helpers.size(), 1u);
    EXPECT_EQ(n.helpers[0].id, 1);
    ASSERT_EQ(n.boxes.size(), 1u);
    EXPECT_EQ(n.boxes[0].id, 3);
    // The product is taken in float and only then widened, as the exact comparison needs. With r1
    // between 0 and 1 the result lies from 5180 to 5300.
    EXPECT_EQ(n.nextPancha, 5000 + 180 + static_cast<double>(r1 * 120.0f));
    EXPECT_EQ(n.nextRival, 5000 + 180 + static_cast<double>(r2 * 60.0f));
    EXPECT_GE(n.nextPancha, 5180);
    EXPECT_LE(n.nextPancha, 5300);
    // The new alley's stream restarts from the copied value: its first drop redraws r1.
    PurroModel replay = BlankModel();
    replay.S.rng = rng;
    replay.AddHelper(0);
    replay.Dispense(-1);
    EXPECT_EQ(n.rng, replay.S.rng);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(log.events.back(), (std::pair<std::string, int>{"market", 1}));
}

TEST(Markets, BuyOutfitPaysOnceThenEquipsFree) {
    PurroModel m = BlankModel(TwoOutfits());
    int currency = 0, changed = 0;
    m.Currency = [&](double amount, Point, bool earn, bool gem) {
        ++currency;
        EXPECT_EQ(amount, 10);
        EXPECT_FALSE(earn);
        EXPECT_TRUE(gem);
    };
    m.Changed = [&] { ++changed; };
    SfxLog log;
    log.Attach(m);
    EXPECT_TRUE(m.BuyOutfit("red_bandana", 0));
    // The blank model holds 35 gems, so paying 10 leaves 25, too few for the crown at 40.
    EXPECT_EQ(m.S.gems, 25);
    EXPECT_EQ(m.S.equipped[0], "red_bandana");
    EXPECT_TRUE(m.BuyOutfit("red_bandana", 3));
    EXPECT_EQ(m.S.gems, 25);
    EXPECT_EQ(m.S.equipped[3], "red_bandana");
    EXPECT_EQ(currency, 1);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(log.events.size(), 1u);
    EXPECT_FALSE(m.BuyOutfit("royal_crown", 1)) << "40 gems > 25, refused silently";
    EXPECT_EQ(log.events.size(), 1u);
    m.S.outfits.push_back("ghost_suit");
    EXPECT_FALSE(m.BuyOutfit("ghost_suit", 0)) << "owned but not in the catalog";
    // The bandana is owned by now, so only the slot number can be the reason for these two
    // refusals.
    EXPECT_FALSE(m.BuyOutfit("red_bandana", 5));
    EXPECT_FALSE(m.BuyOutfit("red_bandana", -1));
}

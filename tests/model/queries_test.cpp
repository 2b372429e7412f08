/*
 * Checks the free query functions over a PurroModel against the model's own actions and figures. A
 * test takes a BlankModel, sets a few fields of its state m.S by hand and asks the query; several
 * then perform the matching action, such as Recruit, ChangeMarket, ClaimWheel or SellJunk, to see
 * that both agree. Where the action changes what the query reads, the answer is taken first and
 * kept. Indexes past the end of a table are asked as well, and get a refusal or 0.
 */
#include <gtest/gtest.h>

#include "model/queries.h"
#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

TEST(Queries, ClassesOpenOneAfterAnother) {
    PurroModel m = BlankModel();
    m.S.classes.fill(false);  // no cat was ever had
    // Class 0 needs no predecessor; each later class asks whether the one before it was ever had.
    // An index outside 0 to CatClasses - 1 is closed.
    EXPECT_TRUE(ClassOpen(m, 0));
    EXPECT_FALSE(ClassOpen(m, 1));
    m.S.classes[0] = true;
    EXPECT_TRUE(ClassOpen(m, 1));
    EXPECT_FALSE(ClassOpen(m, 2));
    EXPECT_FALSE(ClassOpen(m, -1));
    EXPECT_FALSE(ClassOpen(m, CatClasses));
    // Recruiting asks the same question.
    m.S.fish = 1e9;
    // The fish rule out a refusal over price, and class 2 is tried while class 1 has still not
    // been had.
    EXPECT_FALSE(m.Recruit(2));
    EXPECT_TRUE(m.Recruit(1));
}

TEST(Queries, AMaterialSaysWhyItCannotBeUnlocked) {
    PurroModel m = BlankModel();
    m.S.materials = {true, false, false, false, false, false};
    EXPECT_EQ(MaterialUnlock(m, 0), Unlock::Owned);
    // Material 1 is ready because 0 is owned, while 2 still lacks 1. An index past the last
    // material gets the same answer as a missing predecessor.
    EXPECT_EQ(MaterialUnlock(m, 1), Unlock::Ready);
    EXPECT_EQ(MaterialUnlock(m, 2), Unlock::NeedsEarlier);
    EXPECT_EQ(MaterialUnlock(m, MaterialCount), Unlock::NeedsEarlier);
    m.S.materials[0] = false;  // a broken state: cardboard is still never bought
    EXPECT_EQ(MaterialUnlock(m, 0), Unlock::NeedsEarlier);
}

TEST(Queries, ASizeWaitsForACatStrongEnough) {
    PurroModel m = BlankModel();
    m.AddHelper(0);  // strength 1
    EXPECT_EQ(SizeUnlock(m, 0), Unlock::Owned);
    EXPECT_EQ(SizeUnlock(m, 1), Unlock::NeedsStrength);
    EXPECT_FALSE(StrongEnough(m, 3));
    m.AddHelper(1).hidden = true;  // strength 3; hiding does not count against it
    EXPECT_TRUE(StrongEnough(m, 3));
    EXPECT_EQ(SizeUnlock(m, 1), Unlock::Ready);
    // Size 1 is only ready here, not owned, yet size 2 reports strength: a lack of strength is
    // named ahead of a missing earlier size.
    EXPECT_EQ(SizeUnlock(m, 2), Unlock::NeedsStrength);
    EXPECT_EQ(SizeUnlock(m, SizeCount), Unlock::NeedsEarlier);
    // The weakest class that breaks each size, and the first class past the strongest.
    EXPECT_EQ(WeakestBreaker(1), 0);
    EXPECT_EQ(WeakestBreaker(3), 1);
    EXPECT_EQ(WeakestBreaker(20), 3);
    // No class breaks 51, and the query then falls back to 0.
    EXPECT_EQ(WeakestBreaker(51), 0);
}

TEST(Queries, TheMarketMovesOnlyWithTheGoalMetAndNoPrizeWaiting) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.sold = m.Target() - 1;
    EXPECT_FALSE(CanChangeMarket(m));
    m.S.sold = m.Target();
    // Any prize from 0 up blocks the move, even with the goal met; -1 means that none is waiting.
    m.S.wheelReward = 2;
    EXPECT_FALSE(CanChangeMarket(m));
    EXPECT_FALSE(m.ChangeMarket());
    m.S.wheelReward = -1;
    EXPECT_TRUE(CanChangeMarket(m));
    EXPECT_TRUE(m.ChangeMarket());
    EXPECT_FALSE(CanChangeMarket(m)) << "the next goal starts from nothing";
}

// The effects the screens show agree with what the simulation does, wherever the simulation
// shows its figure.
TEST(Queries, UpgradeEffectsAgreeWithTheSimulation) {
    PurroModel m = BlankModel();
    for (int level = 0; level <= 40; ++level) {
        // Every track gets the same level, so one pass serves all the comparisons below.
        m.S.upgrades.fill(level);
        EXPECT_NEAR(UpgradeEffect(TrackSpeed, level), m.Speed(), 1e-6) << level;
        EXPECT_EQ(UpgradeEffect(TrackBag, level), m.Bag()) << level;
        EXPECT_EQ(UpgradeEffect(TrackSupply, level), m.Interval()) << level;
        // The query gives a percentage and BoostScale a factor: 1.2 at level 1 becomes 20.
        // Multiplying by 100 also enlarges the rounding error, hence the wider tolerance.
        EXPECT_NEAR(UpgradeEffect(TrackLongBoosts, level), 100 * (m.BoostScale() - 1), 1e-3)
            << level;
    }
    EXPECT_EQ(UpgradeEffect(TrackBirths, 24), 48);
    // Two points a level would make 60 at level 30.
    EXPECT_EQ(UpgradeEffect(TrackBirths, 30), 50) << "the chance stops at one half";
    EXPECT_EQ(UpgradeEffect(TrackCritical, 3), 6);
    EXPECT_EQ(UpgradeEffect(UpgradeTracks, 3), 0) << "no such track";
}

// How long the wheel says a prize lasts is what the grant gives, with and without longer boosts.
TEST(Queries, AWheelPrizeLastsAsLongAsTheGrantGives) {
    // Pairs each timed prize with the field that holds its end, so that one loop can check them
    // all through a member pointer.
    const struct {
        int prize;
        double GameState::*until;
    } cases[] = {
        {PurroModel::WheelSpeed, &GameState::speedUntil},
        {PurroModel::WheelSales, &GameState::saleUntil},
        {PurroModel::WheelBurst, &GameState::burstUntil},
        {PurroModel::WheelTruce, &GameState::shieldUntil},
        {PurroModel::WheelGuard, &GameState::guardUntil},
        {PurroModel::WheelSupply, &GameState::motorUntil},
        {PurroModel::WheelSweep, &GameState::panchaUntil},
    };
    for (int level : {0, 1, 20}) {
        for (const auto& c : cases) {
            PurroModel m = BlankModel();
            m.S.upgrades[TrackLongBoosts] = level;
            // The timers hold absolute end times, so the clock starts away from 0 and is
            // subtracted again below.
            m.S.time = 5000;
            const double length = WheelPrizeLength(m, c.prize);
            m.S.wheelReward = c.prize;
            // A claim time equal to the current time makes the prize due at once.
            m.S.wheelClaimAt = m.S.time;
            m.ClaimWheel();
            EXPECT_GT(length, 0);
            EXPECT_DOUBLE_EQ(m.S.*c.until - 5000, length) << c.prize << " at " << level;
        }
    }
    PurroModel m = BlankModel();
    EXPECT_EQ(WheelPrizeLength(m, PurroModel::WheelOutfit), 0);
    EXPECT_EQ(WheelPrizeLength(m, 8), 0) << "no such prize";
    m.S.upgrades[TrackLongBoosts] = 1;
    // Ten minutes, 600 s, times 1.2 at level 1.
    EXPECT_FLOAT_EQ(WheelPrizeLength(m, PurroModel::WheelSpeed), 720) << "12 min";
}

// The next market's multiplier is the one a change of market brings, up to the cap.
TEST(Queries, TheNextMultiplierIsTheOneTheNextMarketGives) {
    // The values lie on both sides of the cap: 119 still grows, 120 and 200 do not.
    for (int market : {0, 3, 119, 120, 200}) {
        PurroModel m = BlankModel();
        m.S.market = market;
        m.AddHelper(0);
        // The target is read after the market is set, and the multiplier before ChangeMarket moves
        // the market on.
        m.S.sold = m.Target();
        const double next = NextMarketMultiplier(m);
        ASSERT_TRUE(m.ChangeMarket()) << market;
        EXPECT_EQ(m.MarketMultiplier(), next) << market;
    }
    PurroModel m = BlankModel();
    m.S.market = 120;
    EXPECT_EQ(NextMarketMultiplier(m), m.MarketMultiplier()) << "past the cap it grows no more";
    m.S.market = 1;
    // Market 1 pays x4, and the next one four times that.
    EXPECT_EQ(NextMarketMultiplier(m), 16);
}

// What a material's card says a unit is worth is what selling it pays against cardboard.
TEST(Queries, AMaterialsWorthIsWhatItsJunkSellsFor) {
    ContentCatalog catalog;
    // With one item in the catalog, worth 3 coins, the random pick cannot change the price.
    catalog.items.push_back(JunkDef{"c0", "Chapa", "common", 3});
    for (int material = 0; material < MaterialCount; ++material) {
        for (int level : {0, 1, 4}) {
            PurroModel m = BlankModel(catalog);
            m.S.materialValues[static_cast<std::size_t>(material)] = level;
            Box& box = AddBox(m.S, 60, 59, 0, material, 1);
            box.state = BoxBroken;
            m.Reveal(box);
            ASSERT_EQ(m.S.junk.size(), 1u);
            m.S.neonUntil = m.S.saleUntil = 0;  // whatever the box's own buff was
            const double before = m.S.fish;
            ASSERT_TRUE(m.SellJunk(m.S.junk[0].id, 1));
            // Material 2 at level 1, for example, pays 3 x 4 x 1.25 = 15 for its single unit.
            EXPECT_DOUBLE_EQ(m.S.fish - before, 3 * MaterialWorth(m, material))
                << material << " at " << level;
        }
    }
    PurroModel m = BlankModel();
    m.S.materialValues[2] = 1;
    EXPECT_DOUBLE_EQ(MaterialWorth(m, 2), 4 * (1 + PurroModel::MaterialValueStep));
    EXPECT_EQ(MaterialWorth(m, MaterialCount), 0);
}

TEST(Queries, TheAlbumHasAPlaceForEveryItemOfTheCatalog) {
    ContentCatalog catalog;
    for (int i = 0; i < 7; ++i)
        catalog.items.push_back(JunkDef{"c" + std::to_string(i), "", "common", 1});
    // The size counts what the catalog offers, not what was found: nothing has been opened in this
    // model.
    EXPECT_EQ(AlbumSize(BlankModel(catalog)), 7);
    EXPECT_EQ(AlbumSize(BlankModel()), 0);
}

// A point along the houses' row belongs to the house standing nearest it.
TEST(Queries, APointBelongsToTheNearestHouse) {
    for (int type = 0; type < CatClasses; ++type) {
        const float x = PurroModel::Home(type).x;
        EXPECT_EQ(HouseNearest(x), type);
        // The houses stand 60 apart, so 29 to either side is still nearest to the same one.
        EXPECT_EQ(HouseNearest(x + 29), type);
        EXPECT_EQ(HouseNearest(x - 29), type);
    }
    // A tie goes to the even index: half a step past house 0 rounds down to 0, half a step past
    // house 1 rounds up to 2. Points beyond either end of the row are held to the first or last
    // house.
    EXPECT_EQ(HouseNearest(PurroModel::Home(0).x + 30), 0) << "halfway: the even one";
    EXPECT_EQ(HouseNearest(PurroModel::Home(1).x + 30), 2);
    EXPECT_EQ(HouseNearest(-500), 0);
    EXPECT_EQ(HouseNearest(5000), CatClasses - 1);
}

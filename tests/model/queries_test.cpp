/*
 * Checks the questions the model answers about its own state, such as whether a class, material or
 * box size can be opened and whether the market can change, and sets some of the answers beside
 * what the acting methods then do. The tests start from BlankModel, write a few fields of m.S and
 * ask again after each change, so the order of statements is part of each case. The last test
 * compares the static UpgradeEffect figures with the model's own at the same level.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;
using Unlock = PurroModel::Unlock;

TEST(Queries, ClassesOpenOneAfterAnother) {
    PurroModel m = BlankModel();
    m.S.classes.fill(false);  // no cat was ever had
    EXPECT_TRUE(m.ClassOpen(0));
    EXPECT_FALSE(m.ClassOpen(1));
    m.S.classes[0] = true;
    EXPECT_TRUE(m.ClassOpen(1));
    EXPECT_FALSE(m.ClassOpen(2));
    // An index just outside either end gets a plain false.
    EXPECT_FALSE(m.ClassOpen(-1));
    EXPECT_FALSE(m.ClassOpen(CatClasses));
    // Recruiting asks the same question.
    m.S.fish = 1e9;
    // The refusal is asked first, because a successful Recruit(1) may itself count as having had
    // class 1 and so open class 2.
    EXPECT_FALSE(m.Recruit(2));
    EXPECT_TRUE(m.Recruit(1));
}

TEST(Queries, AMaterialSaysWhyItCannotBeUnlocked) {
    PurroModel m = BlankModel();
    m.S.materials = {true, false, false, false, false, false};
    EXPECT_EQ(m.MaterialUnlock(0), Unlock::Owned);
    EXPECT_EQ(m.MaterialUnlock(1), Unlock::Ready);
    EXPECT_EQ(m.MaterialUnlock(2), Unlock::NeedsEarlier);
    EXPECT_EQ(m.MaterialUnlock(MaterialCount), Unlock::NeedsEarlier);
    m.S.materials[0] = false;  // a broken state: cardboard is still never bought
    EXPECT_EQ(m.MaterialUnlock(0), Unlock::NeedsEarlier);
}

TEST(Queries, ASizeWaitsForACatStrongEnough) {
    PurroModel m = BlankModel();
    m.AddHelper(0);  // strength 1
    EXPECT_EQ(m.SizeUnlock(0), Unlock::Owned);
    EXPECT_EQ(m.SizeUnlock(1), Unlock::NeedsStrength);
    EXPECT_FALSE(m.StrongEnough(3));
    m.AddHelper(1).hidden = true;  // strength 3; hiding does not count against it
    EXPECT_TRUE(m.StrongEnough(3));
    EXPECT_EQ(m.SizeUnlock(1), Unlock::Ready);
    EXPECT_EQ(m.SizeUnlock(2), Unlock::NeedsStrength);
    EXPECT_EQ(m.SizeUnlock(SizeCount), Unlock::NeedsEarlier);
    // The weakest class that breaks each size, and the first class past the strongest.
    EXPECT_EQ(PurroModel::WeakestBreaker(1), 0);
    EXPECT_EQ(PurroModel::WeakestBreaker(3), 1);
    EXPECT_EQ(PurroModel::WeakestBreaker(20), 3);
    // A strength of 51 is beyond every class, and the result falls back to 0. That is also the
    // real answer for strength 1, so the result alone does not tell the two apart.
    EXPECT_EQ(PurroModel::WeakestBreaker(51), 0);
}

TEST(Queries, TheMarketMovesOnlyWithTheGoalMetAndNoPrizeWaiting) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.sold = m.Target() - 1;
    EXPECT_FALSE(m.CanChangeMarket());
    m.S.sold = m.Target();
    m.S.wheelReward = 2;
    EXPECT_FALSE(m.CanChangeMarket());
    // The action refuses by itself too, even when its caller has not asked CanChangeMarket.
    EXPECT_FALSE(m.ChangeMarket());
    m.S.wheelReward = -1;
    EXPECT_TRUE(m.CanChangeMarket());
    EXPECT_TRUE(m.ChangeMarket());
    EXPECT_FALSE(m.CanChangeMarket()) << "the next goal starts from nothing";
}

// The effects the screens show agree with what the simulation does, wherever the simulation
// shows its figure.
TEST(Queries, UpgradeEffectsAgreeWithTheSimulation) {
    PurroModel m = BlankModel();
    for (int level = 0; level <= 40; ++level) {
        m.S.upgrades.fill(level);
        EXPECT_NEAR(PurroModel::UpgradeEffect(TrackSpeed, level), m.Speed(), 1e-6) << level;
        EXPECT_EQ(PurroModel::UpgradeEffect(TrackBag, level), m.Bag()) << level;
        EXPECT_EQ(PurroModel::UpgradeEffect(TrackSupply, level), m.Interval()) << level;
        // The effect is a percentage gained over the base: a BoostScale of 1.25 would read as 25.
        EXPECT_NEAR(PurroModel::UpgradeEffect(TrackLongBoosts, level), 100 * (m.BoostScale() - 1),
                    1e-3)
            << level;
    }
    EXPECT_EQ(PurroModel::UpgradeEffect(TrackBirths, 24), 48);
    // At two per level, level 30 would give 60 without the cap.
    EXPECT_EQ(PurroModel::UpgradeEffect(TrackBirths, 30), 50) << "the chance stops at one half";
    EXPECT_EQ(PurroModel::UpgradeEffect(TrackCritical, 3), 6);
    EXPECT_EQ(PurroModel::UpgradeEffect(UpgradeTracks, 3), 0) << "no such track";
}

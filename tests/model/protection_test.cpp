/*
 * Checks the timers that protect an alley: the truce, the guard, Pancha's sweep and the sale
 * started by a video. The tests set the clock and the end times directly in `m.S`, call the model
 * once or twice and compare the new end times exactly. Where side effects matter, `SpendNotes` or
 * a sound log records the callbacks, so a test can also prove that nothing was charged, announced
 * or played. An end time equal to the current time counts as over throughout.
 */
#include <gtest/gtest.h>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

using Events = std::vector<std::pair<std::string, int>>;

struct GemSpend {
    double amount;
    Point point;
    bool earn, gem;
};

// Records the model's callbacks in one place. The lambdas hold `this`, so the object has to stay
// where it is for as long as the model may call them.
struct SpendNotes {
    std::vector<GemSpend> currency;
    int changed = 0;
    SfxLog sfx;
    void Attach(PurroModel& m) {
        m.Currency = [this](double amount, Point p, bool earn, bool gem) {
            currency.push_back({amount, p, earn, gem});
        };
        m.Changed = [this] { ++changed; };
        sfx.Attach(m);
    }
};

// The target equals the position, so a later change of `tx` or `ty` shows that the rival was sent
// away. The result refers to the record in the list, not to the local one; the truce test keeps
// several such references while adding more rivals and so needs records that do not move.
Rival& AddRivalAt(PurroModel& m, int id, int state, float x) {
    Rival r;
    r.id = id;
    r.state = state;
    r.x = r.tx = x;
    r.y = r.ty = 250;
    return m.S.rivals.Add(r);
}

}  // namespace

TEST(Protection, TruceAndGuardExtendARunningOneAndRestartALapsedOne) {
    const struct {
        double until;  // the current end, time being 1000
        float seconds;
        double expected;
    } cases[] = {
        {1100, 900, 2000},   // 100 s left: 1000 s left afterwards
        {400, 900, 1900},    // lapsed: 900 s from now
        {1000, 1800, 2800},  // ending this instant counts as lapsed
        {1000.5, 0, 1000.5},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 1000;
        m.S.shieldUntil = c.until;
        m.S.guardUntil = c.until;
        SpendNotes notes;
        notes.Attach(m);
        // Both timers begin with the same end and must reach the same new one, so they follow one
        // rule and neither call disturbs the other's timer. Each reports one change and plays no
        // sound.
        m.AddTruce(c.seconds);
        m.AddGuard(c.seconds);
        EXPECT_EQ(m.S.shieldUntil, c.expected) << c.until << " + " << c.seconds;
        EXPECT_EQ(m.S.guardUntil, c.expected) << c.until << " + " << c.seconds;
        EXPECT_EQ(notes.changed, 2);
        EXPECT_TRUE(notes.sfx.events.empty());
    }
}

TEST(Protection, ATruceSendsEveryActiveRivalOffWithoutBounty) {
    PurroModel m = BlankModel();
    m.S.time = 50;
    Helper& cat = m.AddHelper(0);
    cat.fightUntil = 51;
    // Positions 159 and 160 straddle the middle: below 160 a rival leaves towards -40, from 160 on
    // towards 360.
    Rival& fighter = AddRivalAt(m, 10, RivalFighting, 159);
    fighter.target = cat.id;
    Rival& loiterer = AddRivalAt(m, 11, RivalLoitering, 160);
    // Standing at 200, this rival would get 360 as its target if the truce sent it off a second
    // time, so an unchanged -40 proves it was skipped.
    Rival& leaving = AddRivalAt(m, 12, RivalFleeing, 200);
    leaving.tx = -40;  // already leaving by the far side: left alone
    SpendNotes notes;
    notes.Attach(m);
    m.AddTruce(900);
    EXPECT_EQ(fighter.state, RivalFleeing);
    EXPECT_EQ((Point{fighter.tx, fighter.ty}), (Point{-40, 250}));
    EXPECT_EQ(loiterer.state, RivalFleeing);
    EXPECT_EQ(loiterer.tx, 360);
    EXPECT_EQ(leaving.tx, -40);
    EXPECT_EQ(cat.fightUntil, 0) << "the fought cat is free at once";
    EXPECT_EQ(m.S.fish, 0);
    EXPECT_TRUE(notes.currency.empty());
    EXPECT_EQ(m.ActiveRivals(), 0);
}

TEST(Protection, GemPurchasesNeedTheFullPrice) {
    const struct {
        bool truce;
        int gems;
        bool bought;
    } cases[] = {{true, 19, false}, {true, 20, true}, {false, 29, false}, {false, 30, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.truce ? "truce with " : "guard with ") << c.gems);
        PurroModel m = BlankModel();
        m.S.time = 10;
        m.S.gems = c.gems;
        Rival& rival = AddRivalAt(m, 5, RivalLoitering, 100);
        SpendNotes notes;
        notes.Attach(m);
        EXPECT_EQ(c.truce ? m.BuyTruce() : m.BuyGuard(), c.bought);
        // Picks the timer that this purchase moves, so both outcomes can be checked through one
        // name.
        double& until = c.truce ? m.S.shieldUntil : m.S.guardUntil;
        // A refused purchase must leave no trace at all: gems, timer, callbacks, sounds and the
        // rival stay as they were.
        if (!c.bought) {
            EXPECT_EQ(m.S.gems, c.gems);
            EXPECT_EQ(until, 0);
            EXPECT_TRUE(notes.currency.empty());
            EXPECT_TRUE(notes.sfx.events.empty());
            EXPECT_EQ(notes.changed, 0);
            EXPECT_EQ(rival.state, RivalLoitering);
            continue;
        }
        EXPECT_EQ(m.S.gems, 0);
        // One hour from time 10: 10 + 3600 = 3610, for the truce and the guard alike.
        EXPECT_EQ(until, 3610);
        ASSERT_EQ(notes.currency.size(), 1u);
        const GemSpend& spend = notes.currency[0];
        EXPECT_EQ(spend.amount, c.gems);
        EXPECT_EQ(spend.point, (Point{160, 280}));
        EXPECT_FALSE(spend.earn);
        EXPECT_TRUE(spend.gem);
        // `AddTruce` and `AddGuard` are silent on their own, so this single sound belongs to the
        // purchase.
        EXPECT_EQ(notes.sfx.events, (Events{{"buy", 0}}));
        // A truce sends the rival off; the guard leaves it to Pancha.
        EXPECT_EQ(rival.state, c.truce ? RivalFleeing : RivalLoitering);
        // The rival stands at 100, left of the middle, and therefore flees to -40; under a guard
        // its target stays where it was.
        EXPECT_EQ(rival.tx, c.truce ? -40 : 100);
    }
}

TEST(Protection, TriggerPanchaNeverShortensAndSoundsOnlyWhenSheComesOut) {
    const struct {
        const char* when;
        double until;
        bool guarding;
        float seconds;
        double expected;
        bool sound;
    } cases[] = {
        {"not out", 0, false, 18, 118, true},
        {"sweep just over", 100, false, 18, 118, true},
        {"60 s of a long sweep left", 160, false, 18, 160, false},
        {"10 s left", 110, false, 18, 118, false},
        {"walking back from guarding", 0, true, 18, 118, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        PurroModel m = BlankModel();
        m.S.time = 100;
        m.S.panchaUntil = c.until;
        m.S.panchaGuarding = c.guarding;
        m.S.panchaStart = 40;
        m.S.panchaCredit = 1.5f;
        SfxLog log;
        log.Attach(m);
        m.TriggerPancha(c.seconds);
        // The end is the later of the old one and now plus the seconds: 100 + 18 = 118 replaces
        // 110, but 160 stays.
        EXPECT_EQ(m.S.panchaUntil, c.expected);
        // The start and the credit are reset even when the end does not move, so every trigger
        // begins a fresh sweep.
        EXPECT_EQ(m.S.panchaStart, 100);
        EXPECT_EQ(m.S.panchaCredit, 0);
        // The sound depends on whether she was out before the call. Walking back from guarding
        // counts as out, although no sweep is running then.
        EXPECT_EQ(log.events, c.sound ? (Events{{"pancha", 0}}) : Events{});
        EXPECT_TRUE(m.Pancha());
        EXPECT_TRUE(m.PanchaOut());
    }
}

TEST(Protection, PanchaIsOutWhileSweepingOrUntilBackFromGuarding) {
    PurroModel m = BlankModel();
    m.S.time = 500;
    EXPECT_FALSE(m.PanchaOut());
    m.S.guardUntil = 500;  // the guard ended this instant
    // This flag outlasts the guard's own timer, which is how `PanchaOut` can be true while both
    // `Guard` and `Pancha` are false.
    m.S.panchaGuarding = true;
    EXPECT_FALSE(m.Guard());
    EXPECT_FALSE(m.Pancha());
    EXPECT_TRUE(m.PanchaOut()) << "still walking back to the counter";
    m.S.panchaGuarding = false;
    m.S.panchaUntil = 500.1;
    EXPECT_TRUE(m.Pancha());
    EXPECT_TRUE(m.PanchaOut());
    m.S.guardUntil = 500.1;
    EXPECT_TRUE(m.Guard());
}

// The video's 30 s of double fish start now, lengthen a shorter sale and never cut a longer one
// (a wheel prize) short.
TEST(Protection, TheVideoBoostKeepsTheLaterEndOfTheSale) {
    const struct {
        double until;  // the sale's end, time being 1000
        double expected;
    } cases[] = {
        {0, 1030},     // none running
        {1010, 1030},  // 10 s left: 30 s from now
        {1600, 1600},  // a wheel prize with 600 s left keeps them
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 1000;
        m.S.saleUntil = c.until;
        EXPECT_TRUE(m.GrantVideo(GrantBoost));
        // The result is the later of the old end and 1000 + 30, so 1010 becomes 1030 while 1600 is
        // kept.
        EXPECT_EQ(m.S.saleUntil, c.expected) << c.until;
    }
}

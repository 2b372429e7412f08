/*
 * Follows rivals through the alley, from arriving through loitering, stalking and fighting to
 * fleeing and leaving the list. StartRival picks a lane and sets the walk target and the first
 * check time; MoveRivals then walks the rivals, rolls the checks that are due, and starts and ends
 * fights, while Repel counts taps until a rival flees. Timers are absolute game times and
 * MoveRivals does not advance the clock, so tests set m.S.time themselves. Many also set m.S.rng
 * and compare it afterwards, which shows exactly how many draws were taken.
 */
#include <gtest/gtest.h>

#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

using Events = std::vector<std::pair<std::string, int>>;

// Puts a rival straight into the list without StartRival's lane, id or timer choices. Its walk
// target is the place where it stands, so a test that wants it to walk sets tx or ty afterwards.
// The reference is to the stored record, so later writes reach the model.
Rival& AddRival(PurroModel& m, int id, int state, float x = 100, float y = 200) {
    Rival r;
    r.id = id;
    r.state = state;
    r.x = x;
    r.y = y;
    r.tx = x;
    r.ty = y;
    return m.S.rivals.Add(r);
}

// A loitering rival whose walk target is far away, so a step takes no wander draws, with its
// attack check due now after `inAlley` seconds in the alley.
Rival& DueRival(PurroModel& m, double inAlley) {
    m.S.time = 1000;
    Rival& r = AddRival(m, 90, RivalLoitering, 100, 200);
    r.tx = 300;
    // With 35 seconds in the alley the rival arrived at 965, and its check falls at exactly 1000,
    // which already counts as due.
    r.arrived = m.S.time - inAlley;
    r.nextCheck = m.S.time;
    return r;
}

}  // namespace

TEST(Rivals, ArrivalsTakeTheLowestLaneAndEnterFromTheirSide) {
    PurroModel m = BlankModel();
    m.S.time = 50;
    SfxLog log;
    log.Attach(m);
    // Even lanes enter at x -32 and walk right to 70, odd lanes enter at 352 and walk left to 250.
    // Each lane's y is 34 more than the last.
    const struct {
        float x, y, tx;
        bool left;
    } lanes[] = {
        {-32, 175, 70, false}, {352, 209, 250, true}, {-32, 243, 70, false},
        {352, 277, 250, true}, {-32, 311, 70, false},
    };
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(m.StartRival());
        const Rival& r = m.S.rivals.back();
        EXPECT_EQ(r.spot, n);
        EXPECT_EQ(r.id, n + 1) << "ids come from the shared sequence";
        EXPECT_EQ((Point{r.x, r.y}), (Point{lanes[n].x, lanes[n].y}));
        EXPECT_EQ((Point{r.tx, r.ty}), (Point{lanes[n].tx, lanes[n].y}));
        EXPECT_EQ(r.left, lanes[n].left);
        EXPECT_EQ(r.state, RivalArriving);
        EXPECT_EQ(r.hits, 5);
        EXPECT_EQ(r.arrived, 50);
        // The first attack check comes five seconds after arrival: 50 + 5.
        EXPECT_EQ(r.nextCheck, 55);
        EXPECT_EQ(log.events.back(), (std::pair<std::string, int>{"rival_arrive", n}));
    }
}

TEST(Rivals, AFleeingRivalFreesItsLane) {
    PurroModel m = BlankModel();
    AddRival(m, 1, RivalLoitering).spot = 0;
    AddRival(m, 2, RivalStalking).spot = 1;
    // This rival still carries lane 2 but no longer holds it, so two rivals in the list may share
    // a spot.
    AddRival(m, 3, RivalFleeing).spot = 2;
    ASSERT_TRUE(m.StartRival());
    EXPECT_EQ(m.S.rivals.back().spot, 2);
    EXPECT_EQ(m.S.rivals.back().x, -32) << "an even lane enters from the left";

    m.S.rivals[0].state = RivalFleeing;
    ASSERT_TRUE(m.StartRival());
    // Lane 3 has not been used yet, but the lowest free lane wins, not the next one in turn.
    EXPECT_EQ(m.S.rivals.back().spot, 0);
}

TEST(Rivals, NoSixthArrivalAndNoneDuringATruce) {
    PurroModel m = BlankModel();
    SfxLog log;
    log.Attach(m);
    for (int n = 0; n < 5; ++n) ASSERT_TRUE(m.StartRival());
    AddRival(m, 50, RivalFleeing);
    log.events.clear();
    // A refused arrival must leave no trace: no record, no sound and no id used up.
    Id sequence = m.S.sequence;
    EXPECT_FALSE(m.StartRival()) << "five active rivals fill every lane";
    m.S.rivals[2].state = RivalFleeing;
    m.S.time = 10;
    m.S.shieldUntil = 10.5;
    EXPECT_FALSE(m.StartRival()) << "a lane is free, but the truce keeps rivals out";
    EXPECT_EQ(m.S.rivals.size(), 6u);
    EXPECT_EQ(m.S.sequence, sequence);
    EXPECT_TRUE(log.events.empty());
    m.S.time = 10.5;
    EXPECT_TRUE(m.StartRival()) << "the truce is over at its end time";
}

TEST(Rivals, AttackChanceGrowsByTenEveryTenSeconds) {
    PurroModel m = BlankModel();
    Rival& r = AddRival(m, 1, RivalLoitering);
    m.S.time = 500;
    // The chance is 20 plus 10 for each full ten seconds, held between 20 and 100. At 35 seconds
    // three steps have passed, giving 50; at 79.9 it is seven steps and 90. An arrival time that
    // lies in the future still gives 20.
    const struct {
        double inAlley;
        int chance;
    } cases[] = {{0, 20},    {9.99, 20}, {10, 30},    {35, 50},
                 {79.9, 90}, {80, 100},  {5000, 100}, {-30, 20}};
    for (const auto& c : cases) {
        r.arrived = m.S.time - c.inAlley;
        EXPECT_EQ(m.AttackChance(r), c.chance) << c.inAlley << " s in the alley";
    }
}

TEST(Rivals, AttackRollsAgainstTheChanceAndPicksACandidate) {
    // The roll must be strictly below the chance, so 0.2 against 20 % fails and 0.19 succeeds. At
    // 25 seconds the chance is 40 %, which 0.45 misses.
    const struct {
        double inAlley;
        float roll;
        bool stalks;
    } cases[] = {
        {5, 0.19f, true},   {5, 0.2f, false},   // the first roll, at 20 %
        {35, 0.49f, true},  {35, 0.5f, false},  // 35 s in, at 50 %
        {25, 0.45f, false}, {80, 0.99f, true},  // certain from 80 s on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.inAlley << " s, roll " << c.roll);
        PurroModel m = BlankModel();
        m.AddHelper(0);
        m.AddHelper(1).hidden = true;
        Helper& third = m.AddHelper(2);
        Rival& r = DueRival(m, c.inAlley);
        m.S.helpers[0].fightUntil = m.S.time + 1;  // busy: not a candidate
        // The generator is set so that its next draw is the wanted roll.
        m.S.rng = StateForDraw(c.roll);
        std::uint32_t start = m.S.rng;
        m.MoveRivals(0.1f);
        // The next check is set whether or not the roll succeeds.
        EXPECT_EQ(r.nextCheck, m.S.time + 10);
        if (c.stalks) {
            EXPECT_EQ(r.state, RivalStalking);
            EXPECT_EQ(r.target, third.id) << "the only candidate";
            // A success costs two draws, the roll and the choice of victim, even with a single
            // candidate. A failed roll costs one. Changing either count would shift every later
            // draw of a seeded game.
            EXPECT_EQ(m.S.rng, NextState(NextState(start)));
        } else {
            EXPECT_EQ(r.state, RivalLoitering);
            EXPECT_EQ(r.target, -1);
            EXPECT_EQ(m.S.rng, NextState(start));
        }
    }
}

TEST(Rivals, TheVictimIsChosenAmongCandidatesInListOrderAndADrawOfOneStaysInside) {
    // The draw is scaled by the three candidates: 0.5 gives 1.5 and so index 1. The last state
    // rounds to a draw of exactly 1, which would give index 3 and has to be held at 2.
    const struct {
        std::uint32_t second;  // state after the victim draw
        int victim;            // index among the candidates
    } cases[] = {{0x00000000u, 0}, {0x80000000u, 1}, {0xFFFFFF80u, 2}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        for (int i = 0; i < 4; ++i) m.AddHelper(0);
        m.S.helpers[1].hidden = true;
        Rival& r = DueRival(m, 100);
        // The state is set two draws back, because the attack roll uses the first draw and the
        // victim the second.
        m.S.rng = StateDrawsBefore(c.second, 2);
        m.MoveRivals(0.1f);
        // Helper 1 is hidden, so the candidate index differs from the list index after the first.
        Id expected[] = {m.S.helpers[0].id, m.S.helpers[2].id, m.S.helpers[3].id};
        EXPECT_EQ(r.target, expected[c.victim]) << std::hex << c.second;
    }
}

TEST(Rivals, ASkippedRollTakesNoDrawButStillWaitsTenSeconds) {
    const struct {
        const char* why;
        bool hideAll, fightAll, truce;
    } cases[] = {
        {"all hidden", true, false, false},
        {"all fighting", false, true, false},
        {"truce", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        PurroModel m = BlankModel();
        m.AddHelper(0);
        m.AddHelper(0);
        // After 100 seconds the chance is 100 %, so a rival that stays loitering was held back by
        // the skipped roll and not by luck.
        Rival& r = DueRival(m, 100);
        for (Helper& h : m.S.helpers) {
            h.hidden = c.hideAll;
            if (c.fightAll) h.fightUntil = m.S.time + 0.5;
        }
        if (c.truce) m.S.shieldUntil = m.S.time + 60;
        std::uint32_t rng = m.S.rng;
        m.MoveRivals(0.1f);
        EXPECT_EQ(m.S.rng, rng);
        EXPECT_EQ(r.state, RivalLoitering);
        EXPECT_EQ(r.nextCheck, m.S.time + 10);
    }
}

TEST(Rivals, ReachingItsPointARivalLoitersWithANewWanderPointAndRollsOnlyWhenDue) {
    PurroModel m = BlankModel();
    m.AddHelper(0);
    m.S.time = 20;
    ASSERT_TRUE(m.StartRival());  // lane 0: from x -32 to 70, 102 to walk
    Rival& r = m.S.rivals[0];
    m.MoveRivals(1.0f);
    // Arriving rivals walk 45 per second: -32 + 45 = 13.
    EXPECT_FLOAT_EQ(r.x, 13);
    EXPECT_EQ(r.state, RivalArriving);

    // Half a unit is left and a step of 0.1 seconds covers 4.5, so the rival is put on its point
    // instead of walking past it.
    r.x = 69.5f;
    m.S.rng = StateForDraw(0.5);
    // A first draw of 0.5 leaves the state at 0x80000000, so the second draw, used for y, follows
    // from that.
    std::uint32_t second = NextState(0x80000000u);
    m.MoveRivals(0.1f);
    EXPECT_EQ((Point{r.x, r.y}), (Point{70, 175}));
    EXPECT_EQ(r.state, RivalLoitering);
    EXPECT_FLOAT_EQ(r.tx, 160) << "30 + 0.5 x 260 from the first draw";
    EXPECT_FLOAT_EQ(r.ty, 160 + static_cast<float>(second) * 0x1p-32f * 205);
    EXPECT_EQ(m.S.rng, second) << "two draws; the check at 25 s is not due yet";
}

TEST(Rivals, AStalkerFollowsItsCatAndFightsItWithinReach) {
    PurroModel m = BlankModel();
    Helper& cat = m.AddHelper(3);
    cat.x = 200;
    cat.y = 300;
    // The cat has claimed this pile, and the claim is held on both sides: the pile's owner and the
    // cat's target. The fight has to clear both, or the pile would stay reserved for a cat that is
    // not coming.
    JunkPile pile;
    pile.id = 77;
    pile.units = 1;
    pile.owner = cat.id;
    m.S.junk.Add(pile);
    cat.target = 77;
    m.S.time = 40;
    Rival& r = AddRival(m, 5, RivalStalking, 100, 300);
    r.target = cat.id;
    SfxLog log;
    log.Attach(m);

    m.MoveRivals(0.25f);  // 30 per second at speed 1: x 100 -> 130, still 70 from the cat
    // A stalker heads for a point 25 to its own side of the cat, here 200 - 25, and not for the
    // cat itself.
    EXPECT_EQ((Point{r.tx, r.ty}), (Point{175, 300}));
    EXPECT_FLOAT_EQ(r.x, 130);
    EXPECT_EQ(r.state, RivalStalking);

    // The step of 0.25 seconds covered 30, so 0.33 seconds covers 39.6 and brings x to 169.6. That
    // is inside the reach of 32 although the walk target at 175 has not been reached.
    m.MoveRivals(0.33f);  // 39.6 more: 30.4 from the cat
    EXPECT_EQ(r.state, RivalFighting);
    EXPECT_TRUE(r.threatened);
    // A fight lasts 2.5 seconds from the clock at its start, and both sides carry the same end
    // time.
    EXPECT_EQ(r.fightUntil, 42.5);
    EXPECT_EQ(cat.fightUntil, 42.5);
    EXPECT_EQ(cat.target, -1);
    EXPECT_EQ(m.S.junk[0].owner, -1) << "the cat's claim is freed for the others";
    EXPECT_EQ(log.events, (Events{{"fight", 3}}));

    m.S.time = 42.4;
    m.MoveRivals(0.1f);
    EXPECT_EQ(r.state, RivalFighting);
    // The fight is over when the clock equals its end time, not only once it has passed.
    m.S.time = 42.5;
    m.MoveRivals(0.1f);
    EXPECT_EQ(r.state, RivalLoitering);
    EXPECT_EQ(r.target, -1);
    EXPECT_TRUE(r.threatened) << "it keeps counting toward the cats' fear";
}

// The reach is the straight-line distance between the two, as every other distance in the alley:
// here the squared distance rounds just above 32 squared while the distance itself rounds to 32.
TEST(Rivals, TheAttackReachIsMeasuredAsADistance) {
    PurroModel m = BlankModel();
    Helper& cat = m.AddHelper(0);
    cat.x = 100;
    cat.y = 200;
    m.S.time = 40;
    // The offset in y adds about 6.1e-5 to 1024, just over half the gap between floats there, so
    // the sum rounds up. The root of that sum is closer to 32 than to the next float and rounds
    // back.
    Rival& r = AddRival(m, 5, RivalStalking, 68, 200.007828f);
    r.target = cat.id;
    float dx = cat.x - r.x, dy = cat.y - r.y;
    ASSERT_GT(dx * dx + dy * dy, 32.0f * 32.0f);
    ASSERT_EQ(PurroModel::Gap({r.x, r.y}, cat.x, cat.y), 32.0f);

    m.MoveRivals(1e-9f);  // far too short a step to move it
    // If the step had moved the rival at all, the distance prepared above would no longer be the
    // one that was tested.
    ASSERT_EQ((Point{r.x, r.y}), (Point{68, 200.007828f}));
    EXPECT_EQ(r.state, RivalFighting);
}

TEST(Rivals, AStalkerWhoseCatHidesOrIsGoneLoitersAgain) {
    for (bool gone : {false, true}) {
        PurroModel m = BlankModel();
        Helper& cat = m.AddHelper(0);
        cat.hidden = true;
        Rival& r = AddRival(m, 5, RivalStalking);
        // No helper has the id 999, which stands for a cat that has left while it was being
        // stalked.
        r.target = gone ? 999 : cat.id;
        m.MoveRivals(0.1f);
        EXPECT_EQ(r.state, RivalLoitering) << (gone ? "gone" : "hidden");
        EXPECT_EQ(r.target, -1);
        EXPECT_EQ((Point{r.x, r.y}), (Point{100, 200})) << "it does not move that tick";
    }
}

TEST(Rivals, AttackRefusals) {
    PurroModel m = BlankModel();
    m.S.time = 10;
    Helper& free = m.AddHelper(0);
    Helper& hidden = m.AddHelper(0);
    hidden.hidden = true;
    Helper& busy = m.AddHelper(0);
    busy.fightUntil = 10.1;
    Rival& active = AddRival(m, 50, RivalStalking);
    Rival& fleeing = AddRival(m, 51, RivalFleeing);
    SfxLog log;
    log.Attach(m);
    // A missing rival or cat is refused like any other unsuitable pair, so lookups that found
    // nothing can be passed on directly.
    EXPECT_FALSE(m.Attack(nullptr, &free));
    EXPECT_FALSE(m.Attack(&active, nullptr));
    EXPECT_FALSE(m.Attack(&fleeing, &free));
    EXPECT_FALSE(m.Attack(&active, &hidden));
    EXPECT_FALSE(m.Attack(&active, &busy));
    // The refusals come before the one accepted attack, since that changes the rival's state and
    // would spoil these checks.
    EXPECT_EQ(active.state, RivalStalking);
    EXPECT_FALSE(active.threatened);
    EXPECT_TRUE(log.events.empty());
    busy.fightUntil = 10;  // the fight is over at its end time
    EXPECT_TRUE(m.Attack(&active, &busy));
}

TEST(Rivals, FiveTapsDriveARivalOffForItsBounty) {
    for (int market : {0, 1}) {
        SCOPED_TRACE(market);
        PurroModel m = BlankModel();
        m.S.market = market;
        m.S.time = 30;
        Rival& r = AddRival(m, 7, RivalLoitering, 120, 250);
        SfxLog log;
        log.Attach(m);
        for (int tap = 0; tap < 5; ++tap) {
            EXPECT_TRUE(m.Repel(7)) << tap;
            // The pause of 0.2 seconds is long enough for every tap to count.
            m.S.time += 0.2;
        }
        // The last tap sounds only the flight, with no hit sound of its own.
        EXPECT_EQ(log.events, (Events{{"rival_hit", 0},
                                      {"rival_hit", 0},
                                      {"rival_hit", 0},
                                      {"rival_hit", 0},
                                      {"rival_flee", 0}}));
        EXPECT_EQ(r.state, RivalFleeing);
        EXPECT_EQ(r.hits, 0);
        // The bounty depends on the market, 5 at market 0 and 20 at market 1. It is added to the
        // sold total as well as to the fish, so it also counts toward the market's goal.
        EXPECT_EQ(m.S.fish, market == 0 ? 5 : 20);
        EXPECT_EQ(m.S.sold, m.S.fish);
        EXPECT_FALSE(m.Repel(7)) << "a sixth tap on the fleeing rival";
        EXPECT_FALSE(m.Repel(8)) << "no such rival";
        EXPECT_EQ(log.events.size(), 5u);
        EXPECT_EQ(m.S.fish, market == 0 ? 5 : 20);
    }
}

TEST(Rivals, TapsCloserThanTheSpacingCountOnce) {
    PurroModel m = BlankModel();
    m.S.time = 30;
    Rival& r = AddRival(m, 7, RivalLoitering);
    SfxLog log;
    log.Attach(m);
    EXPECT_TRUE(m.Repel(7));
    m.S.time += 0.05;
    EXPECT_FALSE(m.Repel(7));
    EXPECT_EQ(r.hits, 4);
    EXPECT_EQ(r.lastHit, 30) << "a tap that does not count does not restart the spacing";
    EXPECT_EQ(log.events.size(), 1u);
    // This is 0.12 seconds after the tap that counted but only 0.07 after the refused one. It
    // passes because the spacing is measured from lastHit, which is still 30.
    m.S.time = 30.12;
    EXPECT_TRUE(m.Repel(7));
    EXPECT_EQ(r.hits, 3);
}

TEST(Rivals, DrivenOffWhileFightingFreesItsCatAtOnce) {
    PurroModel m = BlankModel();
    m.S.time = 30;
    Helper& cat = m.AddHelper(0);
    Helper& other = m.AddHelper(0);
    cat.fightUntil = 32;
    other.fightUntil = 32;  // in a fight with someone else
    Rival& r = AddRival(m, 7, RivalFighting);
    r.target = cat.id;
    r.fightUntil = 32;
    // With one hit left, the next tap drives the rival off.
    r.hits = 1;
    EXPECT_TRUE(m.Repel(7));
    // Only the cat that the rival has as its target is released. The other cat has the same end
    // time, so a release by time instead of by id would show here.
    EXPECT_EQ(cat.fightUntil, 0);
    EXPECT_EQ(other.fightUntil, 32);
}

TEST(Rivals, ExitsByTheNearerSideKeepingTheLane) {
    // The exits at -40 and 360 lie equally far from x 160, and a rival standing exactly there goes
    // right. The exit lies outside the points of entry, so a rival driven off at the edge still
    // has a few units to walk.
    const struct {
        float x;
        float exit;
    } cases[] = {{159, -40}, {160, 360}, {-32, -40}, {352, 360}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        Rival& r = AddRival(m, 7, RivalArriving, c.x, 243);
        r.hits = 1;
        ASSERT_TRUE(m.Repel(7));
        EXPECT_EQ((Point{r.tx, r.ty}), (Point{c.exit, 243})) << "from x " << c.x;
    }
}

TEST(Rivals, TheWalkGoesOnPastARivalThatLeavesTheList) {
    PurroModel m = BlankModel();
    AddRival(m, 1, RivalFleeing, -39, 175).tx = -40;  // one step from its exit
    AddRival(m, 2, RivalFleeing, 300, 209).tx = 360;  // walks on
    Rival& arriving = AddRival(m, 3, RivalArriving, -32, 243);
    arriving.tx = 70;
    // A check time far in the future keeps attack rolls out of this test.
    arriving.nextCheck = 1e9;
    m.MoveRivals(0.1f);
    // Removing the first record moves the others down by one, so a loop that stepped its index
    // regardless would miss rival 2. Its move from 300 to 305.2 shows that it was walked in the
    // same tick.
    ASSERT_EQ(m.S.rivals.size(), 2u);
    EXPECT_EQ(m.S.rivals[0].id, 2);
    EXPECT_FLOAT_EQ(m.S.rivals[0].x, 305.2f);
    EXPECT_FLOAT_EQ(arriving.x, -27.5f);
    EXPECT_EQ(&m.S.rivals[1], &arriving);
}

TEST(Rivals, MoveRivalSnapsWithinAStepAndKeepsItsFacingOnSmallTurns) {
    PurroModel m = BlankModel();
    Rival& r = AddRival(m, 1, RivalLoitering, 100, 100);
    r.left = true;
    r.tx = 100.5f;
    r.ty = 200;
    // The arguments are seconds and then speed. One second at 45 covers less than the 100 to go,
    // so the call returns false, meaning not there yet.
    EXPECT_FALSE(m.MoveRival(r, 1, 45));
    EXPECT_TRUE(r.left) << "half a unit to the right keeps it facing left";
    EXPECT_NEAR(r.y, 145, 0.01);
    r.tx = 130;
    // About 63 units remain and two seconds at 45 allow 90, so the rival lands exactly on the
    // point. The turn of about 30 to the right is large enough to change its facing.
    EXPECT_TRUE(m.MoveRival(r, 2, 45));
    EXPECT_FALSE(r.left);
    EXPECT_EQ((Point{r.x, r.y}), (Point{130, 200}));
    // Neither distance nor time is left here, and that still counts as having arrived.
    EXPECT_TRUE(m.MoveRival(r, 0, 45)) << "standing on its point";
}

TEST(Rivals, ActiveRivalsCountsAllButTheFleeing) {
    PurroModel m = BlankModel();
    EXPECT_EQ(m.ActiveRivals(), 0);
    // The loop needs the state constants to be consecutive, with arriving first and fleeing last.
    // It adds one rival for each of the five states, so with the extra one there are six records
    // and four of them are active.
    for (int state = RivalArriving; state <= RivalFleeing; ++state) AddRival(m, state + 1, state);
    AddRival(m, 9, RivalFleeing);
    EXPECT_EQ(m.ActiveRivals(), 4);
}

TEST(Rivals, ShopMood) {
    // A smile that is still running wins over dirt and gives 1. Once the clock has reached its end
    // time, dirt gives 2 and a shop without it gives 0.
    const struct {
        double smileUntil;
        bool dirty;
        int mood;
    } cases[] = {
        {101.8, true, 1}, {101.8, false, 1}, {100, true, 2}, {100, false, 0}, {0, false, 0}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 100;
        m.S.shopSmileUntil = c.smileUntil;
        m.S.shopDirty = c.dirty;
        EXPECT_EQ(m.ShopMood(), c.mood) << c.smileUntil << (c.dirty ? " dirty" : " clean");
    }
}

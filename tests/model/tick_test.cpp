/*
 * Drives PurroModel::Tick over hand-built states and checks what one step, or a short run of
 * steps, leaves in m.S. Quiet puts the scheduled events out of reach, small helpers place rivals,
 * junk and boxes, and a test then brings just the event it needs within one tick. References
 * returned by those helpers are read again after the ticks, so the object must still be in its
 * list by then. Where order matters, the recorded sounds or the game time seen in the Sfx callback
 * show it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/save_document.h"
#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// An alley where nothing is scheduled: only what a test sets up happens.
PurroModel Quiet() {
    PurroModel m = BlankModel();
    m.S.nextPancha = 1e9;
    m.S.nextRival = 1e9;
    m.S.autoIn = 1e9;
    return m;
}

// The target equals the position, so the rival has nowhere to walk, and nextCheck lies far beyond
// the time a test covers. What it does then follows from `threatened` and from what the test puts
// near it.
Rival& AddLoiterer(GameState& s, int id, float x, float y, bool threatened) {
    Rival r;
    r.id = id;
    r.state = RivalLoitering;
    r.x = r.tx = x;
    r.y = r.ty = y;
    r.nextCheck = 1e9;
    r.threatened = threatened;
    return s.rivals.Add(r);
}

JunkPile& AddJunk(GameState& s, int id, int units, float x, float y) {
    JunkPile j;
    j.id = id;
    j.units = units;
    j.item = "bent_nail";
    j.value = 2;
    j.x = x;
    j.y = y;
    j.weight = 1;
    return s.junk.Add(j);
}

}  // namespace

TEST(Tick, NonPositiveStepsChangeNothing) {
    PurroModel m{ContentCatalog{}};
    std::string before = SaveDocument(m.S);
    m.Tick(0);
    m.Tick(-1);
    // NaN compares false with everything, so a guard written as dt <= 0 would let it through and
    // spoil the game time.
    m.Tick(std::nanf(""));
    EXPECT_EQ(SaveDocument(m.S), before);
}

// Both schedules due in one tick: Pancha's draw comes first, then the rivals'; each interval's
// draw part is taken in single precision before it is added to the game time.
TEST(Tick, SchedulesDrawInOrderAndStartASweepAndAnArrival) {
    PurroModel m = Quiet();
    m.AddHelper(0);
    // One step of 0.1 takes the time from 99.95 to about 100.05, past both schedules at 100.
    m.S.time = 99.95;
    m.S.nextPancha = 100;
    m.S.nextRival = 100;
    const float r1 = 0.17006932f;  // its product with 120 rounds differently in double
    m.S.rng = StateForDraw(static_cast<double>(r1));
    // The first step gives the state behind r1, the second the state behind r2. Any extra draw
    // between the two schedules would change r2 and fail the nextRival check.
    std::uint32_t second = m.S.rng * LcgA + LcgC;
    second = second * LcgA + LcgC;
    float r2 = static_cast<float>(second) * 0x1p-32f;
    SfxLog log;
    log.Attach(m);

    m.Tick(0.1f);
    double now = 99.95 + static_cast<double>(0.1f);
    EXPECT_EQ(m.S.time, now);
    // With r1 = 0.17006932 the draw part is about 20.41, so the next sweep is due near 100.05 +
    // 180 + 20.41 = 300.46.
    EXPECT_EQ(m.S.nextPancha, now + 180 + static_cast<double>(r1 * 120.0f));
    EXPECT_EQ(m.S.nextRival, now + 30 + static_cast<double>(r2 * 20.0f));
    EXPECT_EQ(m.S.panchaUntil, now + 18);
    ASSERT_EQ(m.S.rivals.size(), 1u);
    EXPECT_EQ(m.S.rivals[0].arrived, now);
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[0], (std::pair<std::string, int>{"pancha", 0}));
    EXPECT_EQ(log.events[1], (std::pair<std::string, int>{"rival_arrive", 0}));
}

// The number hidden is the smaller of cats and threatening rivals, taken from the front of the
// list: 5 cats and 2 threats hide cats 0 and 1, while 2 cats and 5 threats hide both. Calm rivals
// do not count, and a running shield hides nobody.
TEST(Tick, TheFirstCatsHideFromThreateningRivals) {
    const struct {
        int cats, threatening, calm;
        bool truce;
        int hidden;
    } cases[] = {{5, 2, 0, false, 2},
                 {3, 1, 1, false, 1},
                 {5, 2, 0, true, 0},
                 {4, 0, 3, false, 0},
                 {2, 5, 0, false, 2}};
    for (const auto& c : cases) {
        PurroModel m = Quiet();
        for (int i = 0; i < c.cats; ++i) m.AddHelper(0).wait = 100;  // keep them still
        int id = 100;
        for (int i = 0; i < c.threatening; ++i) AddLoiterer(m.S, id++, 20.0f + 60 * i, 200, true);
        for (int i = 0; i < c.calm; ++i) AddLoiterer(m.S, id++, 30.0f + 60 * i, 250, false);
        if (c.truce) m.S.shieldUntil = 1e6;
        m.Tick(0.1f);
        for (int i = 0; i < c.cats; ++i)
            EXPECT_EQ(m.S.helpers[static_cast<std::size_t>(i)].hidden, i < c.hidden)
                << c.cats << " cats, " << c.threatening << " threats, cat " << i;
    }
}

TEST(Tick, AHidingCatGivesUpItsClaim) {
    PurroModel m = Quiet();
    Helper& h = m.AddHelper(0);
    Box& b = AddBox(m.S, 50, 49, 0);
    // A claim is held on both sides, the box's owner and the cat's target. Clearing only the
    // target would leave the box reserved for a cat that is not coming.
    b.owner = h.id;
    h.target = b.id;
    AddLoiterer(m.S, 60, 300, 200, true);
    m.Tick(0.1f);
    EXPECT_TRUE(h.hidden);
    EXPECT_EQ(h.target, -1);
    EXPECT_EQ(b.owner, -1);
}

// A loaded cat waits out the threat at home, and sets off with its load as soon as it is over,
// however many ticks it stood there.
TEST(Tick, ALoadedCatHidesAtHomeAndDeliversOnceTheThreatEnds) {
    PurroModel m = Quiet();
    Helper& h = m.AddHelper(0);
    h.cargo.push_back(Cargo{"bent_nail", 2, 0, 3.0, false});
    h.phase = PhaseDelivering;
    const Point home = PurroModel::Home(0);
    AddLoiterer(m.S, 60, 300, 200, true);
    for (int t = 0; t < 30; ++t) m.Tick(0.1f);
    EXPECT_TRUE(h.hidden);
    EXPECT_EQ(h.x, home.x);
    EXPECT_EQ(h.y, home.y);
    EXPECT_EQ(m.S.fish, 0);
    ASSERT_EQ(h.cargo.size(), 1u);

    m.S.rivals[0].threatened = false;
    m.Tick(0.1f);
    EXPECT_FALSE(h.hidden);
    EXPECT_LT(h.y, home.y);  // on its way to the shop
    for (int t = 0; t < 100 && !h.cargo.empty(); ++t) m.Tick(0.1f);
    EXPECT_TRUE(h.cargo.empty());
    EXPECT_GT(m.S.fish, 0);
}

// The countdown passes zero by 0.05 here, yet restarts at the full Interval() and not at
// Interval() - 0.05.
TEST(Tick, AutomaticDropDropsTheOvershoot) {
    PurroModel m = Quiet();
    m.AddHelper(0).wait = 100;
    m.S.autoIn = 0.05f;
    m.Tick(0.1f);
    EXPECT_EQ(m.S.boxes.size(), 1u);
    EXPECT_EQ(m.S.autoIn, m.Interval());
    // A refused drop still restarts the countdown.
    m.S.boxes.clear();
    m.S.size = 3;
    m.S.autoIn = 0.05f;
    m.Tick(0.1f);
    EXPECT_TRUE(m.S.boxes.empty());
    EXPECT_EQ(m.S.autoIn, m.Interval());
}

// A clean shop turns dirty at 16 units, not at 15. A dirty one is clean again at 8 units only when
// no closed box is left, so the flag does not flicker around a single limit.
TEST(Tick, MessFlagHasHysteresis) {
    const struct {
        bool dirty;
        int units;
        bool closedBox;
        bool after;
    } cases[] = {{false, 15, true, false},
                 {false, 16, false, true},
                 {true, 8, true, true},
                 {true, 8, false, false}};
    for (const auto& c : cases) {
        PurroModel m = Quiet();
        m.S.shopDirty = c.dirty;
        AddJunk(m.S, 10, c.units, 100, 300);
        if (c.closedBox) AddBox(m.S, 11, 12, 0);
        m.Tick(0.1f);
        EXPECT_EQ(m.S.shopDirty, c.after) << c.units << " units, box " << c.closedBox;
    }
}

TEST(Tick, GuardComesOutAtTheCounterAndCatchesANearRival) {
    PurroModel m = Quiet();
    m.S.guardUntil = 100;
    Rival& r = AddLoiterer(m.S, 7, 170, 160, false);
    SfxLog log;
    log.Attach(m);
    m.Tick(0.1f);
    EXPECT_TRUE(m.S.panchaGuarding);
    ASSERT_GE(log.events.size(), 2u);
    EXPECT_EQ(log.events[0].first, "pancha");
    EXPECT_EQ(log.events[1].first, "broom");
    EXPECT_EQ(r.state, RivalFleeing);
    EXPECT_EQ(m.S.fish, m.MarketMultiplier() * 5);
    // She ran from the counter to within reach of the rival in the same tick.
    EXPECT_LT(PurroModel::Gap({m.S.panchaX, m.S.panchaY}, r.x, r.y), 22);
    // The rival's starting spot is only about 14 from (160, 150), so the distance check alone
    // could pass without a step; y above 150 shows that she moved.
    EXPECT_GT(m.S.panchaY, 150);
}

TEST(Tick, SweepSellsOneUnitPerWholeCredit) {
    PurroModel m = Quiet();
    m.S.panchaX = 100;
    m.S.panchaY = 300;
    m.S.panchaUntil = 100;
    // Three units leave two after the one sale, so the pile stays in the list and j can be read to
    // the end.
    JunkPile& j = AddJunk(m.S, 10, 3, 110, 300);
    // Each tick adds 0.4: 0.4, then 0.8, then 1.2, which sells one unit and carries 0.2 over.
    const float credits[] = {0.4f, 0.8f, 0.2f};
    const int units[] = {3, 3, 2};
    for (int t = 0; t < 3; ++t) {
        m.Tick(0.1f);
        EXPECT_NEAR(m.S.panchaCredit, credits[t], 1e-6) << "tick " << t + 1;
        EXPECT_EQ(j.units, units[t]) << "tick " << t + 1;
    }
    EXPECT_EQ(m.S.panchaX, 110);
    EXPECT_GT(m.S.fish, 0);
}

TEST(Tick, WalkBackEndsTheGuard) {
    PurroModel m = Quiet();
    m.S.panchaGuarding = true;
    m.S.panchaX = 160;
    m.S.panchaY = 150 + 22;  // 22 away: two steps of 11
    m.Tick(0.1f);
    // After one step she is at y = 161, still out and still guarding; the flag drops only when the
    // second step lands on 150.
    EXPECT_TRUE(m.S.panchaGuarding);
    EXPECT_TRUE(m.PanchaOut());
    m.Tick(0.1f);
    EXPECT_FALSE(m.S.panchaGuarding);
    EXPECT_EQ(m.S.panchaY, 150);
}

TEST(Tick, ABoxBrokenInOneTickOpensBeforeTheCatsWorkInALaterOne) {
    ContentCatalog catalog;
    for (const char* rarity : {"common", "uncommon", "rare", "epic"})
        catalog.items.push_back({std::string("item_") + rarity, "x", rarity, 1});
    PurroModel m(catalog, GameState{});  // building adds the class-0 cat an empty alley lacks
    m.S.nextPancha = m.S.nextRival = 1e9;
    m.S.autoIn = 1e9;
    Helper& cat = m.S.helpers[0];
    AddBox(m.S, 50, 49, 0);
    // AddBox leaves `sequence` alone, so it is set past the hand-given id 50 here.
    m.S.sequence = 60;
    double broke = -1, opened = -1, took = -1;
    m.Sfx = [&](std::string_view name, int) {
        if (name == "box_open") opened = m.S.time;
    };
    for (int i = 0; i < 300 && took < 0; ++i) {
        // Sampled before the tick so that `broke` gets the time of the tick in which the state
        // changed. The list may be empty once the carton is taken, hence the checks before
        // boxes[0].
        bool wasBroken = !m.S.boxes.empty() && m.S.boxes[0].state == BoxBroken;
        m.Tick(0.1f);
        if (!wasBroken && broke < 0 && !m.S.boxes.empty() && m.S.boxes[0].state == BoxBroken)
            broke = m.S.time;
        if (!cat.cargo.empty()) took = m.S.time;
    }
    ASSERT_GT(broke, 0);
    // The wait shrinks by 0.1 a tick, so 0.45 runs out on the fifth tick, 0.5 after the break.
    // That lies within one tick of the delay; 1e-6 absorbs rounding.
    EXPECT_GE(opened - broke, 0.45 - 1e-6);  // the break delay at speed 1
    EXPECT_LT(opened - broke, 0.45 + 0.1 + 1e-6);
    EXPECT_EQ(took, opened) << "the cat at the box took its carton in the opening tick";
}

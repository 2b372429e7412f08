/*
 * These tests set up small alleys by hand and check what a drop does: which material it gets,
 * whether it joins a pile or starts one, where it lands, and when it is refused. Most of them
 * steer chance through S.rng, either by choosing a state whose next draw is known or by copying
 * the model and drawing from the copy first. The order and number of draws are therefore part of
 * what is tested: an extra draw in Dispense would shift every expected result after it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// The cat's class matters as well as its presence, since a class-0 cat is not enough for size 3
// and a class-1 cat is.
PurroModel ModelWithCat(int type = 0) {
    PurroModel m = BlankModel();
    m.AddHelper(type);
    return m;
}

}  // namespace

// Each row adds up to 100: an unlocked material after the first gets 10, a locked one keeps 1, and
// material 0 takes the rest, as in 100 - 10 - 4 = 86.
TEST(Dispenser, ChancesFollowUnlockedMaterials) {
    const struct {
        std::array<bool, 6> unlocked;
        std::array<int, 6> chances;
    } cases[] = {
        {{true, false, false, false, false, false}, {95, 1, 1, 1, 1, 1}},
        {{true, true, false, false, false, false}, {86, 10, 1, 1, 1, 1}},
        {{true, true, true, true, true, true}, {50, 10, 10, 10, 10, 10}},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.materials = c.unlocked;
        EXPECT_EQ(m.BoxChances(), c.chances);
    }
}

TEST(Dispenser, ChooseBoxWalksThePercentages) {
    const struct {
        double r;
        int material;
    } cases[] = {{0.0, 0}, {0.9449, 0}, {0.9551, 1}, {0.9651, 2}, {0.9951, 5}, {1.0, 5}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        // 0xFFFFFFF0 is so near 2^32 that a float rounds it up to 2^32. A draw can thus come out
        // as 1.0, and the walk must still end on the last material.
        m.S.rng = c.r >= 1.0 ? StateBefore(0xFFFFFFF0u) : StateForDraw(c.r);
        EXPECT_EQ(m.ChooseBox(), c.material) << c.r;
    }
}

TEST(Dispenser, RefusalsTakeNoDrawAndMakeNoSound) {
    struct Case {
        const char* name;
        void (*setup)(PurroModel&);
    } cases[] = {
        {"120 boxes", [](PurroModel& m) {
             for (int i = 0; i < 120; ++i) AddBox(m.S, 100 + i, 1000 + i, 0);
         }},
        {"locked size", [](PurroModel& m) { m.S.size = 3; }},
        {"no size value", [](PurroModel& m) { m.S.size = 4; }},
        {"no strong cat", [](PurroModel& m) {
             // sizes[1] is the flag that unlocks size 3. Setting it leaves the class-0 cat as the
             // one reason to refuse, unlike the "locked size" case.
             m.S.size = 3;
             m.S.sizes[1] = true;
         }},
    };
    for (const Case& c : cases) {
        PurroModel m = ModelWithCat(0);
        c.setup(m);
        SfxLog log;
        log.Attach(m);
        // Taken after the setup, so that the comparisons below cover the three refused calls
        // alone.
        std::uint32_t rng = m.S.rng;
        std::size_t boxes = m.S.boxes.size();
        EXPECT_FALSE(m.CanDispense()) << c.name;
        EXPECT_FALSE(m.Dispense(-1)) << c.name;
        EXPECT_FALSE(m.DispenseFromCan()) << c.name;
        EXPECT_EQ(m.S.rng, rng) << c.name;
        EXPECT_EQ(m.S.boxes.size(), boxes) << c.name;
        EXPECT_TRUE(log.events.empty()) << c.name;
    }
    // A hidden cat still counts as strong enough.
    PurroModel m = ModelWithCat(1);
    m.S.helpers[0].hidden = true;
    m.S.size = 3;
    m.S.sizes[1] = true;
    EXPECT_TRUE(m.CanDispense());
}

TEST(Dispenser, JoiningTakesTheLowestFreeSlot) {
    PurroModel m = ModelWithCat();
    AddBox(m.S, 10, 9, 0, 0, 1, 100, 300);
    AddBox(m.S, 11, 9, 1, 0, 1, 100, 300);
    AddBox(m.S, 12, 9, 3, 0, 1, 100, 300);
    // The counter must stand at the highest id in use, because the next box takes the number after
    // it.
    m.S.sequence = 12;
    m.S.rng = StateForDraw(0.1);  // the join roll; the group draw follows from it
    SfxLog log;
    log.Attach(m);
    ASSERT_TRUE(m.Dispense(0));
    const Box& b = m.S.boxes.back();
    EXPECT_EQ(b.pile, 9);
    // Slots 0, 1 and 3 are taken, so the gap at 2 is filled before slot 4 is opened.
    EXPECT_EQ(b.slot, 2);
    EXPECT_EQ(b.id, 13);
    EXPECT_EQ(m.S.sequence, 13);  // no pile id taken
    EXPECT_EQ(b.anchorX, 100);
    EXPECT_EQ(b.resistance, 2);
    ASSERT_EQ(log.events.size(), 1u);
    EXPECT_EQ(log.events[0], (std::pair<std::string, int>{"box_land", 0}));
}

TEST(Dispenser, JoinPicksAGroupByTheSecondDraw) {
    // Three open groups; a join roll below 0.28 whose following draw selects the group.
    for (std::uint32_t seed = 1; seed < 4000; seed += 97) {
        PurroModel m = ModelWithCat();
        // Pile 9 has two boxes, with another pile's box between them. It must still count as one
        // group, or the draw would be split in four.
        AddBox(m.S, 10, 9, 0, 0, 1, 60, 300);
        AddBox(m.S, 11, 20, 0, 0, 1, 160, 340);
        AddBox(m.S, 12, 9, 1, 0, 1, 60, 300);
        AddBox(m.S, 13, 30, 0, 0, 1, 260, 300);
        m.S.sequence = 13;
        m.S.rng = seed;
        // The copy carries the same rng state, so its two draws are the ones Dispense will make on
        // m.
        PurroModel probe = m;
        float join = probe.Random();
        float r2 = probe.Random();
        ASSERT_TRUE(m.Dispense(0));
        const Box& b = m.S.boxes.back();
        if (join < 0.28f) {
            int expected[] = {9, 20, 30};
            // With r2 = 0.5 the index is 1, which is pile 20. The remainder brings a draw of
            // exactly 1.0 back from index 3 to 0.
            EXPECT_EQ(b.pile, expected[static_cast<int>(r2 * 3.0f) % 3]);
        } else {
            // A new pile takes the next number, 13 + 1, before the box takes its own.
            EXPECT_EQ(b.pile, 14);
        }
    }
}

TEST(Dispenser, AFullPileIsNeverJoined) {
    PurroModel m = ModelWithCat();
    // Slots 0 to 19 are all used, and the boxes have the material dropped below, so being full is
    // what rules the pile out.
    for (int i = 0; i < 20; ++i) AddBox(m.S, 10 + i, 9, i, 0, 1, 100, 300);
    m.S.sequence = 29;
    for (int i = 0; i < 30; ++i) {
        m.S.rng = static_cast<std::uint32_t>(i * 7919);
        // Each state starts from the same full pile, since the drop goes into a copy.
        PurroModel copy = m;
        ASSERT_TRUE(copy.Dispense(0));
        EXPECT_EQ(copy.S.boxes.back().pile, 30);
        EXPECT_EQ(copy.S.boxes.back().id, 31);
        EXPECT_EQ(copy.S.boxes.back().slot, 0);
    }
}

// The loop ends at the first refusal. Exactly 120 drops means that no lack of a good spot stops it
// before the box limit does.
TEST(Dispenser, FillsTheAlleyToExactly120BoxesWithPilesOfAtMost20) {
    PurroModel m = ModelWithCat();
    int dropped = 0;
    while (m.Dispense(-1)) ++dropped;
    EXPECT_EQ(m.S.boxes.size(), 120u);
    EXPECT_EQ(dropped, 120);
    std::map<Id, std::set<int>> slots;
    for (const Box& b : m.S.boxes) {
        // insert reports false in second when the slot is already in that pile's set.
        EXPECT_TRUE(slots[b.pile].insert(b.slot).second) << "slot used twice";
        EXPECT_GE(b.slot, 0);
        EXPECT_LT(b.slot, 20);
        EXPECT_GE(b.anchorY, 157.0f);
        EXPECT_LE(b.anchorY, 366.0f);
        // No pile may stand in the middle of the upper alley, between x = 96 and 224 above y =
        // 281.
        EXPECT_FALSE(b.anchorY < 281.0f && 96.0f < b.anchorX && b.anchorX < 224.0f);
    }
    for (auto& [pile, used] : slots) EXPECT_LE(used.size(), 20u);
}

TEST(Dispenser, SecondBoxFromTheCan) {
    // Level 4: a second box when the draw after the first drop is below 0.2.
    int doubles = 0, singles = 0;
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        PurroModel m = ModelWithCat();
        m.S.upgrades[6] = 4;
        // The multiplier spreads neighbouring seeds over the whole 32-bit range, wrapping on
        // overflow, so that the draws differ widely.
        m.S.rng = seed * 2654435761u;
        PurroModel probe = m;
        // One plain drop brings the probe to the point where DispenseFromCan decides on the second
        // box.
        probe.Dispense(-1);
        bool second = probe.Random() < 0.2f;
        ASSERT_TRUE(m.DispenseFromCan());
        EXPECT_EQ(m.S.boxes.size(), second ? 2u : 1u);
        (second ? doubles : singles)++;
    }
    // Both outcomes must occur, or the check in the loop would have covered just one branch.
    EXPECT_GT(doubles, 0);
    EXPECT_GT(singles, 0);
    // Level 0 takes no extra draw.
    PurroModel a = ModelWithCat(), b = ModelWithCat();
    a.DispenseFromCan();
    b.Dispense(-1);
    EXPECT_EQ(a.S.rng, b.S.rng);
}

// From a base of 4 the motor divides by 2 and the burst by 3; together they divide by 6, giving
// 2/3.
TEST(Dispenser, IntervalWithLevelsAndBoosts) {
    const struct {
        int level;
        bool motor, burst;
        float expected;
    } cases[] = {
        {0, false, false, 4.0f},     {0, true, false, 2.0f},   {0, false, true, 4.0f / 3.0f},
        {0, true, true, 2.0f / 3.0f}, {10, false, false, 1.6f},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.time = 50;
        m.S.upgrades[3] = c.level;
        m.S.motorUntil = c.motor ? 60 : 50;  // equal to time means over
        m.S.burstUntil = c.burst ? 60 : 0;
        EXPECT_NEAR(m.Interval(), c.expected, 1e-6) << c.level << c.motor << c.burst;
    }
}

// Places that are not finite only come from outside (a loaded game has its places bounded). A NaN
// place on the first box makes every spot's gap NaN, so none is good enough and the box lands in
// the strip below the alley; on a later box, as an infinite one, it is passed over.
TEST(Dispenser, ASpotIsMeasuredPastPlacesThatAreNotFinite) {
    // Drops one box of material 0 among the given anchors and returns where it landed. Each call
    // starts from a fresh model, so the draws are the same and results can be compared exactly.
    auto dropAmong = [](std::vector<Point> anchors) {
        PurroModel m = ModelWithCat();
        Id id = 0;
        for (Point a : anchors) {
            ++id;
            AddBox(m.S, id, id, 0, 1, 1, a.x, a.y);  // of another material: nothing to join
        }
        EXPECT_TRUE(m.Dispense(0));
        const Box& b = std::as_const(m.S.boxes)[m.S.boxes.size() - 1];
        return Point{b.anchorX, b.anchorY};
    };
    const std::vector<Point> finite{{160, 300}, {60, 200}, {250, 180}, {90, 340}, {200, 350}};
    const Point measured = dropAmong(finite);
    for (Point odd : {Point{NAN, NAN}, Point{INFINITY, 300}, Point{160, -INFINITY}}) {
        std::vector<Point> later = finite;
        // The odd place goes last, so the gap to the finite places has already been measured when
        // it is reached.
        later.push_back(odd);
        const Point past = dropAmong(later);
        EXPECT_EQ(past.x, measured.x) << odd.x << ", " << odd.y;
        EXPECT_EQ(past.y, measured.y) << odd.x << ", " << odd.y;
    }
    std::vector<Point> first = finite;
    first.insert(first.begin(), Point{NAN, 300});
    // All 36 tries draw their two numbers; the strip's spot takes the next two.
    PurroModel draws = ModelWithCat();
    // 36 tries of two numbers make 72 draws. No join roll comes before them, as there is no pile
    // to join.
    for (int i = 0; i < 72; ++i) draws.Random();
    const float r1 = draws.Random(), r2 = draws.Random();
    const Point fallback = dropAmong(first);
    // The strip runs from x = 50 to 270 and y = 295 to 360; draws of 0.5 and 0.5 would give (160,
    // 327.5).
    EXPECT_EQ(fallback.x, 50.0f + 220.0f * r1);
    EXPECT_EQ(fallback.y, 295.0f + 65.0f * r2);
    EXPECT_NE(fallback.x, measured.x);
}

// The alley's per-thing drawing rules: box kinds and tints, the drop arc, the can's shake, cat
// cells, sizes and facing.

#include "presentation/world_rules.h"

#include <gtest/gtest.h>

#include "model/model.h"
#include "model/test_support.h"

namespace Zorvello::Alley {
namespace {

// The anchor equals the place, so the box is at rest, and its resistance is full for type 0 and
// size 1. A test that changes type or size must set the resistance again, since damage is measured
// against the full value for both.
Box PlacedBox(float x, float y) {
    Box b;
    b.x = b.anchorX = x;
    b.y = b.anchorY = y;
    b.size = 1;
    b.resistance = static_cast<float>(PurroModel::BoxResistance(0, 1));
    return b;
}

TEST(BoxDrawing, FliesFromTheCanAlongAnArcThatRises35UnitsAtItsMiddle) {
    Box b = PlacedBox(100, 300);
    // The flight lasts 0.45 s, so 10.225 is its halfway moment.
    b.born = 10;
    const Drop mid = BoxDrop(b, 10.225, false);
    EXPECT_TRUE(mid.flying);
    EXPECT_NEAR(mid.position.x, 130, 1e-3);          // halfway from 160 to 100
    EXPECT_NEAR(mid.position.y, 241.5f - 35, 1e-3);  // halfway from 183 to 300, 35 higher
    b.born = 0;  // exactly 0.45 s later, without rounding in the difference
    const Drop landed = BoxDrop(b, 0.45, false);
    EXPECT_FALSE(landed.flying);
    EXPECT_EQ(landed.position, (Point{100, 300}));
    const Drop reduced = BoxDrop(b, 10.225, true);
    EXPECT_FALSE(reduced.flying);
    EXPECT_EQ(reduced.position, (Point{100, 300}));
}

TEST(BoxDrawing, HitFramesRunFor042SecondsWhateverTheState) {
    struct Case {
        double since;
        int state;
        bool pending;
        int kind;
    };
    // Four equal frames in 0.42 s would last 0.105 s each, which puts 0.2 in the second and 0.41
    // in the fourth. At 0.42 the state decides again, and pending tells a loaded open box from an
    // empty one. A hit time ahead of the clock counts as no hit.
    const Case cases[] = {
        {0.0, BoxClosed, false, KindHit0},    {0.2, BoxClosed, false, KindHit0 + 1},
        {0.2, BoxOpen, true, KindHit0 + 1},   {0.41, BoxClosed, false, KindHit0 + 3},
        {0.42, BoxClosed, false, KindClosed}, {0.42, BoxOpen, true, KindLoaded},
        {0.42, BoxOpen, false, KindEmpty},    {-0.01, BoxClosed, false, KindClosed},
    };
    for (const Case& c : cases) {
        Box b = PlacedBox(100, 300);
        b.state = c.state;
        b.hitAt = 50;
        EXPECT_EQ(BoxKind(b, c.pending, 50 + c.since), c.kind) << c.since << " s after the hit";
    }
}

TEST(BoxDrawing, ClosedBoxesDarkenByAQuarterAtMostAsTheyLoseStrength) {
    Box b = PlacedBox(100, 300);
    b.type = 2;
    b.size = 3;
    const float full = static_cast<float>(PurroModel::BoxResistance(2, 3));
    b.resistance = full;
    EXPECT_FLOAT_EQ(BoxDamage(b), 0);
    // The lost share is scaled by 0.25: at 0.4 of full strength 0.6 * 0.25 = 0.15 is taken off.
    // Below zero the loss stops at the whole quarter.
    b.resistance = 0.4f * full;
    EXPECT_NEAR(1 - BoxDamage(b), 0.85f, 1e-6);
    b.resistance = -5;
    EXPECT_FLOAT_EQ(BoxDamage(b), 0.25f);
    b.state = BoxOpen;
    EXPECT_FLOAT_EQ(BoxDamage(b), 0);
}

TEST(CanDrawing, ShakesThroughSixFramesAt10PerSecond) {
    EXPECT_EQ(CanFrame(0, 0, false), 0);
    EXPECT_EQ(CanFrame(0.15, 0, false), 1);
    EXPECT_EQ(CanFrame(0.59, 0, false), 5);
    EXPECT_EQ(CanFrame(0.6, 0, false), 0);
    EXPECT_EQ(CanFrame(0.15, 0, true), 0);
    EXPECT_EQ(CanFrame(0, -100, false), 0);
}

// Earlier timers stay set as later ones are added, so the steps also show which animation wins:
// fighting over hitting over lifting over walking. Hitting gives 2.35 * 9 = 21.15, step 21, 21 % 4
// = 1 and so cell 9.
TEST(CatDrawing, CellsFollowTheBusiestAnimationAndItsRate) {
    Helper h;
    const double t = 2.35;
    EXPECT_EQ(CatCell(h, t), 18 % 4);  // walking: 8 per second
    h.liftUntil = 3;
    EXPECT_EQ(CatCell(h, t), 4 + 28 % 4);  // lifting: 12 per second
    h.hitUntil = 3;
    EXPECT_EQ(CatCell(h, t), 8 + 21 % 4);  // hitting: 9 per second
    h.fightUntil = 3;
    EXPECT_EQ(CatCell(h, t), 12 + 23 % 4);  // fighting: 10 per second
}

TEST(CatDrawing, StandsBiggerTowardTheFront) {
    EXPECT_FLOAT_EQ(DepthSize(100), 59.5f);
    EXPECT_FLOAT_EQ(DepthSize(153), 59.5f);
    EXPECT_NEAR(DepthSize(380), 96.9f, 1e-4);
    EXPECT_NEAR(DepthSize(500), 96.9f, 1e-4);
}

TEST(CatDrawing, AHiddenCatIsInsideItsHouseUntil4UnitsAwayAndThenFacesHome) {
    Helper h;
    h.type = 2;
    h.hidden = true;
    const Point home = PurroModel::Home(2);
    h.x = home.x + 3;
    h.y = home.y;
    EXPECT_FALSE(CatVisible(h));
    h.x = home.x + 5;
    EXPECT_TRUE(CatVisible(h));
    GameState s;
    EXPECT_TRUE(CatFacesLeft(s, h));
    h.x = home.x - 5;
    EXPECT_FALSE(CatFacesLeft(s, h));
}

TEST(CatDrawing, FacesTheShopWhenDeliveringElseItsTarget) {
    GameState s;
    Box& b = testing::AddBox(s, 7, 1, 0, 0, 1, 50, 300);
    JunkPile& j = s.junk.Add();
    j.id = 9;
    j.x = 250;
    Helper h;
    h.x = 120;
    h.target = -1;
    EXPECT_FALSE(CatFacesLeft(s, h));
    h.target = 7;
    EXPECT_FLOAT_EQ(TargetX(s, h), b.x);
    EXPECT_TRUE(CatFacesLeft(s, h));
    h.target = 9;
    EXPECT_FLOAT_EQ(TargetX(s, h), 250);
    EXPECT_FALSE(CatFacesLeft(s, h));
    h.target = 42;  // gone: its own x, not mirrored
    EXPECT_FLOAT_EQ(TargetX(s, h), 120);
    EXPECT_FALSE(CatFacesLeft(s, h));
    // Delivering overrides the target, which is still the missing 42. The shop is at x 160 and the
    // comparison is strict, so a cat exactly there is not mirrored.
    h.phase = PhaseDelivering;
    h.x = 161;
    EXPECT_TRUE(CatFacesLeft(s, h));
    h.x = 160;
    EXPECT_FALSE(CatFacesLeft(s, h));
}

TEST(AlleyDrawing, RivalRowsAndTheFieldsAspect) {
    Rival r;
    EXPECT_EQ(RivalRow(r), 0);
    r.state = RivalFighting;
    EXPECT_EQ(RivalRow(r), 2);
    r.state = RivalFleeing;
    EXPECT_EQ(RivalRow(r), 1);

    // The horizontal scale over the vertical one, here about 1.219 / 1.475 = 0.826. A field with
    // almost no height gives 1 instead of a huge or undefined ratio.
    EXPECT_NEAR(FieldAspect(390, 663.6f), (390.0f / 320) / (663.6f / 450), 1e-6);
    EXPECT_FLOAT_EQ(FieldAspect(390, 0.5f), 1);
    EXPECT_FLOAT_EQ(FieldAspect(0, 0), 1);
}

}  // namespace
}  // namespace Zorvello::Alley

/*
 * Checks the static geometry of boxes and the picking of a box by a point. Expected values are
 * worked out from the drawn size of a box, so a change to BoxSize moves the hit areas and layer
 * heights tested here as well.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "test_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

TEST(Geometry, BoxSizeByDepthAndSize) {
    // Size grows with depth between y 153 and 380 and is held at the ends, so 100 gives the same
    // as 153. It also gains 4 percent for each doubling of the box size: for 50, 36.48 * 1.2258 is
    // about 44.716.
    const struct {
        float anchorY;
        int size;
        float expected;
    } cases[] = {
        {153, 1, 22.4f}, {100, 1, 22.4f}, {380, 1, 36.48f}, {500, 1, 36.48f},
        {380, 50, 36.48f * (1.0f + 0.04f * static_cast<float>(std::log2(50.0)))},
    };
    for (const auto& c : cases) {
        Box b;
        b.anchorY = c.anchorY;
        b.size = c.size;
        EXPECT_FLOAT_EQ(PurroModel::BoxSize(b), c.expected) << c.anchorY << " " << c.size;
    }
    Box big;
    big.anchorY = 380;
    big.size = 50;
    EXPECT_NEAR(PurroModel::BoxSize(big), 44.7155, 1e-3);
}

TEST(Geometry, ResistanceIsSizeTimesMaterial) {
    // The material factors that follow are 2, 50 and 300: 50 * 8 = 400 and 300 * 50 = 15000.
    EXPECT_EQ(PurroModel::BoxResistance(0, 1), 2);
    EXPECT_EQ(PurroModel::BoxResistance(3, 8), 400);
    EXPECT_EQ(PurroModel::BoxResistance(5, 50), 15000);
}

TEST(Geometry, SecondLayerStandsOnTheFirst) {
    Box low, high;
    for (Box* b : {&low, &high}) {
        b->anchorX = 120;
        b->anchorY = 300;
        b->size = 3;
    }
    // Slots ten apart share a place on the ground; the higher one is lifted by 0.65 of the box
    // size, and BoxGround takes that lift away again.
    low.slot = 2;
    high.slot = 12;
    PurroModel::Place(low);
    PurroModel::Place(high);
    float s = PurroModel::BoxSize(high);
    EXPECT_FLOAT_EQ(high.x, 120 + 0.47f * s);
    EXPECT_FLOAT_EQ(high.y, 300 + (0.06f - 0.65f) * s);
    EXPECT_FLOAT_EQ(low.y, 300 + 0.06f * s);
    Point g1 = PurroModel::BoxGround(low), g2 = PurroModel::BoxGround(high);
    EXPECT_FLOAT_EQ(g1.x, g2.x);
    EXPECT_NEAR(g1.y, g2.y, 1e-4);
    EXPECT_GT(PurroModel::BoxSort(high), PurroModel::BoxSort(low));
}

TEST(Geometry, BoxAtPrefersTheFrontBoxThenTheNearest) {
    PurroModel m = BlankModel();
    // Two boxes of one pile at the same spot: slot 10 sorts in front of slot 0.
    Box& back = AddBox(m.S, 1, 1, 0, 0, 1, 100, 300);
    Box& front = AddBox(m.S, 2, 1, 10, 0, 1, 100, 300);
    front.y = back.y;  // make them overlap exactly
    EXPECT_EQ(m.BoxAt({back.x, back.y - 5}, 1, 0), &front);

    // A tie in sort keys keeps the earlier box.
    PurroModel t = BlankModel();
    Box& a = AddBox(t.S, 1, 1, 0, 0, 1, 200, 300);
    // Same anchor and slot but another pile, so the sort keys are equal.
    AddBox(t.S, 2, 3, 0, 0, 1, 200, 300);
    EXPECT_EQ(t.BoxAt({a.x, a.y - 5}, 1, 0), &a);

    // Outside every box: only within the slack, and the nearest one.
    float s = PurroModel::BoxSize(a);
    // The side edge lies 0.49 of the size from the middle, so this point is 10 outside it: too far
    // with no slack, near enough with 14.
    Point right{a.x + 0.49f * s + 10, a.y - 5};
    EXPECT_EQ(t.BoxAt(right, 1, 0), nullptr);
    EXPECT_EQ(t.BoxAt(right, 1, 14), &a);
    Point far{a.x + 0.49f * s + 15, a.y - 5};
    EXPECT_EQ(t.BoxAt(far, 1, 14), nullptr);
    // Below the box: the rectangle reaches 0.06 h under its position.
    float h = s * BoxTop[0] * 1.5f;
    EXPECT_EQ(t.BoxAt({a.x, a.y + 0.05f * h}, 1.5f, 0), &a);
    EXPECT_EQ(t.BoxAt({a.x, a.y + 0.07f * h}, 1.5f, 0), nullptr);
}

TEST(Geometry, FixedPoints) {
    EXPECT_EQ(PurroModel::Counter, (Point{160, 150}));
    EXPECT_EQ(PurroModel::Shop, (Point{160, 134}));
    EXPECT_EQ(PurroModel::Home(0), (Point{40, 430}));
    EXPECT_EQ(PurroModel::Home(4), (Point{280, 430}));
    EXPECT_FLOAT_EQ(PurroModel::Gap({0, 0}, 3, 4), 5);
}

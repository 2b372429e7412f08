#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "model/sorted_search.h"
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

// A cat's walk says it has arrived exactly when the gap measured after its step is below 0.1,
// whether it starts far or near, in an alley of ordinary size or of huge coordinates.
TEST(Geometry, WalkArrivesAsTheGapSays) {
    PurroModel m = BlankModel();
    Helper h;  // of class 0, the slowest
    std::mt19937 rng(7);
    const float spans[] = {0.05f, 0.5f, 1.5f, 40.0f, 400.0f, 1e5f, 3e7f};
    int arrivals = 0;
    for (float span : spans) {
        std::uniform_real_distribution<float> coord(-span, span);
        for (int walk = 0; walk < 200; ++walk) {
            h.x = coord(rng);
            h.y = coord(rng);
            const Point to{coord(rng), coord(rng)};
            for (int step = 0; step < 40; ++step) {
                const Point from{h.x, h.y};
                const float dt = step % 3 == 0 ? 0.01f : 0.1f;
                const bool arrived = m.Move(h, to, dt);
                const float speed = m.Speed() * 90.0f * dt;
                const Point at = PurroModel::MoveTowards(from, to, speed);
                ASSERT_EQ(h.x, at.x);
                ASSERT_EQ(h.y, at.y);
                ASSERT_EQ(arrived, PurroModel::Gap(at, to.x, to.y) < 0.1f)
                    << span << ": (" << from.x << ", " << from.y << ") to (" << to.x << ", "
                    << to.y << ")";
                arrivals += arrived;
                if (arrived) break;
            }
        }
    }
    EXPECT_GT(arrivals, 500);

    // Where floats are 16 apart, a step of 9 rounds up onto a target 16 away.
    h.x = 0;
    h.y = 2e8f;
    EXPECT_TRUE(m.Move(h, {0, 2e8f + 16}, 0.1f));
    EXPECT_EQ(h.y, 2e8f + 16);
}

// The lookups by id find what std::lower_bound finds, among repeated ids and at either end.
TEST(SortedSearch, FindsWhatTheStandardOneFinds) {
    std::mt19937 rng(3);
    for (std::size_t n : {0u, 1u, 2u, 3u, 7u, 8u, 9u, 64u, 111u}) {
        std::vector<long> ids(n);
        for (long& id : ids) id = static_cast<long>(rng() % 40);
        std::sort(ids.begin(), ids.end());
        auto less = [](long a, long b) { return a < b; };
        for (long key = -1; key <= 41; ++key)
            EXPECT_EQ(FirstNotLess(ids.begin(), ids.end(), key, less),
                      std::lower_bound(ids.begin(), ids.end(), key))
                << n << " ids, key " << key;
    }
}

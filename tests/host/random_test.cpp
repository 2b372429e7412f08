/*
 * Steps two generators with one seed in lockstep, so that each round can compare their values and
 * check the bounds of every kind of draw.
 */
#include "host/random.h"

#include <gtest/gtest.h>

namespace Zorvello::Host {
namespace {

TEST(PresentationRandom, StaysInsideItsRangesAndRepeatsForASeed) {
    Random a(42), b(42);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const float v = a.Value();
        EXPECT_EQ(v, b.Value());
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        const int k = a.Range(3, 6);
        // b repeats each of a's draws; skipping one could leave the next Value() comparison out of
        // step.
        b.Range(3, 6);
        ASSERT_GE(k, 3);
        ASSERT_LE(k, 5);
        sawLow |= k == 3;
        sawHigh |= k == 5;
        const float f = a.Range(-2.0f, 2.0f);
        b.Range(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its start
}

}  // namespace
}  // namespace Zorvello::Host

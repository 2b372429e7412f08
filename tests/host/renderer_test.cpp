#include "host/renderer.h"

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>

#include "pixel_support.h"

namespace Zorvello::Host {
namespace {

// A 30 x 30 panel with 10-pixel borders: a distinct colour per corner, grey edges, white middle.
Rgba PanelPixel(float x, float y) {
    const bool left = x<10, right = x> 20, top = y<10, bottom = y> 20;
    if (top && left) return {255, 0, 0, 255};
    if (top && right) return {0, 255, 0, 255};
    if (bottom && left) return {0, 0, 255, 255};
    if (bottom && right) return {255, 255, 0, 255};
    if (left || right || top || bottom) return {128, 128, 128, 255};
    return {255, 255, 255, 255};
}

struct SliceCase {
    int w, h;
    float multiplier;
};

class SlicedPanel : public ::testing::TestWithParam<SliceCase> {};

TEST_P(SlicedPanel, KeepsCornersWithoutSeamsOrBleeding) {
    const SliceCase c = GetParam();
    auto r = HeadlessOrFail(320, 240);
    const TexturePtr panel = Paint(*r, 30, 30, PanelPixel);
    r->Clear({0, 0, 0, 1});
    const float side = 10 / c.multiplier;
    r->DrawSliced(panel.get(), {0, 0, 30, 30}, {10, 10, 10, 10}, {side, side, side, side}, {},
                  {0, 0, static_cast<float>(c.w), static_cast<float>(c.h)}, {1, 1, 1, 1});
    const Shot shot(*r);
    const int s = static_cast<int>(side);
    // Each corner shows its own colour right up to the corner's inner edge.
    for (int d : {0, s - 1}) {
        EXPECT_EQ(shot.At(d, d), Red) << d;
        EXPECT_EQ(shot.At(c.w - 1 - d, d), Green) << d;
        EXPECT_EQ(shot.At(d, c.h - 1 - d), Blue) << d;
        EXPECT_EQ(shot.At(c.w - 1 - d, c.h - 1 - d), Yellow) << d;
    }
    // Edges stay grey along their length; the middle is pure white right up to the cuts (a
    // border texel filtered into it would darken its first pixels).
    EXPECT_EQ(shot.At(c.w / 2, s / 2), Grey);
    EXPECT_EQ(shot.At(s / 2, c.h / 2), Grey);
    for (int x = s; x < c.w - s; ++x) EXPECT_EQ(shot.At(x, c.h / 2), White) << "x " << x;
    for (int y = s; y < c.h - s; ++y) EXPECT_EQ(shot.At(c.w / 2, y), White) << "y " << y;
    // No seam: every pixel inside is opaque and nothing is drawn outside.
    for (int y = 0; y < c.h; ++y) {
        for (int x = 0; x < c.w; ++x) ASSERT_NE(shot.At(x, y), Black) << x << ", " << y;
    }
    EXPECT_EQ(shot.At(c.w, c.h / 2), Black);
    EXPECT_EQ(shot.At(c.w / 2, c.h), Black);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SlicedPanel,
                         ::testing::Values(SliceCase{30, 30, 1}, SliceCase{300, 40, 1},
                                           SliceCase{45, 220, 1}, SliceCase{257, 131, 2},
                                           SliceCase{100, 60, 0.5f}));

TEST(Sliced, FractionalPlacementLeavesNoGap) {
    auto r = HeadlessOrFail(200, 200);
    const TexturePtr panel = Paint(*r, 30, 30, PanelPixel);
    r->Clear({0, 0, 0, 1});
    const Affine scale = Affine::Scale({1.1538f, 1.1538f});
    r->DrawSliced(panel.get(), {0, 0, 30, 30}, {10, 10, 10, 10}, {7.3f, 7.3f, 7.3f, 7.3f}, scale,
                  {16.2f, 16.7f, 121.3f, 97.9f}, {1, 1, 1, 1});
    const Shot shot(*r);
    for (int y = 21; y < 130; ++y) {
        for (int x = 21; x < 158; ++x) ASSERT_NE(shot.At(x, y), Black) << x << ", " << y;
    }
}

// Angle in degrees from the top, counter-clockwise as seen, at 40 % of the way to the edge.
Pixel AtAngle(const Shot& shot, double degrees) {
    const double rad = degrees * 3.14159265358979323846 / 180;
    return shot.At(static_cast<int>(100 - 40 * std::sin(rad)),
                   static_cast<int>(100 - 40 * std::cos(rad)));
}

struct RadialCase {
    float amount;
    double degrees;
    bool filled;
};

class RadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(RadialFill, CoversItsSectorFromTheTopCounterClockwise) {
    const RadialCase c = GetParam();
    auto r = HeadlessOrFail(200, 200);
    r->Clear({0, 0, 0, 1});
    r->DrawRadial(nullptr, {}, c.amount, {}, {0, 0, 200, 200}, {1, 1, 1, 1});
    EXPECT_EQ(AtAngle(Shot(*r), c.degrees), c.filled ? White : Black);
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, RadialFill,
    ::testing::Values(RadialCase{0.25f, 5, true}, RadialCase{0.25f, 45, true},
                      RadialCase{0.25f, 85, true}, RadialCase{0.25f, 95, false},
                      RadialCase{0.25f, 180, false}, RadialCase{0.25f, 355, false},
                      RadialCase{0.65f, 5, true}, RadialCase{0.65f, 135, true},
                      RadialCase{0.65f, 229, true}, RadialCase{0.65f, 239, false},
                      RadialCase{0.65f, 300, false}, RadialCase{0, 10, false},
                      RadialCase{1, 355, true}));

TEST(RadialFill, MapsTheTextureOntoTheSector) {
    auto r = HeadlessOrFail(200, 200);
    // Left half red, right half blue: a 65 % fill shows red on the left, blue low on the right.
    const TexturePtr tex = Paint(*r, 20, 20, [](float x, float) {
        return x < 10 ? Rgba{255, 0, 0, 255} : Rgba{0, 0, 255, 255};
    });
    r->Clear({0, 0, 0, 1});
    r->DrawRadial(tex.get(), {0, 0, 20, 20}, 0.65f, {}, {0, 0, 200, 200}, {1, 1, 1, 1});
    const Shot shot(*r);
    EXPECT_EQ(AtAngle(shot, 90), Red);
    EXPECT_EQ(AtAngle(shot, 225), Blue);
    EXPECT_EQ(AtAngle(shot, 270), Black);
}

TEST(Clip, StopsDrawingAtItsEdgeAndNestedClipsIntersect) {
    auto r = HeadlessOrFail(200, 100);
    r->Clear({0, 0, 0, 1});
    r->PushClip({20, 20, 40, 40});
    r->FillRect({}, {0, 0, 200, 100}, {1, 1, 1, 1});
    {
        const Shot shot(*r);
        EXPECT_EQ(shot.At(19, 30), Black);
        EXPECT_EQ(shot.At(20, 30), White);
        EXPECT_EQ(shot.At(59, 30), White);
        EXPECT_EQ(shot.At(60, 30), Black);
        EXPECT_EQ(shot.At(30, 19), Black);
        EXPECT_EQ(shot.At(30, 60), Black);
    }
    r->PushClip({40, 0, 100, 100});
    r->FillRect({}, {0, 0, 200, 100}, {1, 0, 0, 1});
    {
        const Shot shot(*r);
        EXPECT_EQ(shot.At(39, 30), White);
        EXPECT_EQ(shot.At(40, 30), Red);
        EXPECT_EQ(shot.At(60, 30), Black);  // inside the inner clip, outside the outer one
    }
    r->PushClip({100, 0, 50, 50});  // disjoint from the current clip: nothing at all
    EXPECT_TRUE(r->ClipIsEmpty());
    r->FillRect({}, {0, 0, 200, 100}, {0, 1, 0, 1});
    r->PopClip();
    r->PopClip();
    r->PopClip();
    r->FillRect({}, {150, 80, 10, 10}, {0, 0, 1, 1});
    const Shot shot(*r);
    EXPECT_EQ(shot.At(120, 30), Black);
    EXPECT_EQ(shot.At(155, 85), Blue);
}

TEST(Sprite, MirroredAndTurnedLandsWithItsPivotOnItsPoint) {
    auto r = HeadlessOrFail(200, 200);
    // 40 x 20: a red block around the pivot (10, 10), blue elsewhere.
    const TexturePtr tex = Paint(*r, 40, 20, [](float x, float y) {
        return std::abs(x - 10) < 4 && std::abs(y - 10) < 4 ? Rgba{255, 0, 0, 255}
                                                            : Rgba{0, 0, 255, 255};
    });
    r->Clear({0, 0, 0, 1});
    // Mirrored, then turned 90 degrees counter-clockwise: the far end (+25 along x from the
    // pivot) goes to -25 by the mirror, and the turn carries it downward on the screen.
    const Affine xf = Affine::Place({100, 100}, {10, 10}, 90, {-1, 1});
    r->DrawImage(tex.get(), {0, 0, 40, 20}, xf, {0, 0, 40, 20}, {1, 1, 1, 1});
    const Shot shot(*r);
    EXPECT_EQ(shot.At(100, 100), Red);
    EXPECT_EQ(shot.At(100, 122), Blue);
    EXPECT_EQ(shot.At(100, 84), Black);
    EXPECT_EQ(shot.At(100, 92), Blue);  // the near end, 10 pixels behind the pivot
    EXPECT_EQ(shot.At(115, 100), Black);
    EXPECT_EQ(shot.At(85, 100), Black);
}

TEST(Sprite, TintAndAlphaMultiplyTheTexture) {
    auto r = HeadlessOrFail(40, 40);
    const TexturePtr tex = Paint(*r, 4, 4, [](float, float) { return Rgba{255, 255, 255, 255}; });
    r->Clear({0, 0, 0, 1});
    r->DrawImage(tex.get(), {0, 0, 4, 4}, {}, {0, 0, 20, 40}, {1, 0.5f, 0, 1});
    r->DrawImage(tex.get(), {0, 0, 4, 4}, {}, {20, 0, 20, 40}, {0, 0, 1, 0.5f});
    const Shot shot(*r);
    EXPECT_TRUE(Near(shot.At(10, 20), {255, 128, 0, 255})) << shot.At(10, 20);
    EXPECT_TRUE(Near(shot.At(30, 20), {0, 0, 128, 255})) << shot.At(30, 20);
}

TEST(Screenshot, WritesThePixelsAsPng) {
    auto r = HeadlessOrFail(30, 20);
    r->Clear({1, 0, 0, 1});
    const std::string file = std::string(PURRO_TEST_OUTPUT) + "/shot_test.png";
    ASSERT_TRUE(r->SaveScreenshot(file));
    SurfacePtr back(IMG_Load(file.c_str()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 30);
    EXPECT_EQ(back->h, 20);
}

}  // namespace
}  // namespace Zorvello::Host

/*
 * Draws image nodes through the canvas into the headless renderer and checks the pixels that come
 * back. A test builds a node with Picture, sets fields on its image, and calls Render, which draws
 * one frame and returns a Shot of it. KeepAspect measures the box of lit pixels, while the other
 * tests probe single pixels on either side of an expected edge.
 */
#include <gtest/gtest.h>

#include "ui_support.h"

namespace Zorvello::Host {
namespace {

class ImageTest : public UiTest {
protected:
    // GetImage() is called for its effect: the tests then work on n->image directly.
    Node* Picture(float x, float y, float w, float h) {
        Node* n = Rect(Root(), "Picture", x, y, w, h);
        n->GetImage();
        return n;
    }
    // The clear to opaque black comes first, because Lit and the probes take Black to mean that
    // nothing was drawn, and a second Render must not show the first one's pixels.
    Shot Render() {
        renderer_->Clear({0, 0, 0, 1});
        canvas_.Frame(0);
        return Shot(*renderer_);
    }
    // The bounding box of lit pixels.
    static RectF Lit(const Shot& shot) {
        // The bounds start inverted, so a blank shot yields a negative size that matches no
        // expected box. Both ends are inclusive, hence the + 1 below: columns 0 to 99 are 100
        // wide.
        int x0 = 10000, y0 = 10000, x1 = -1, y1 = -1;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                if (shot.At(x, y) == Black) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
};

struct AspectCase {
    Vec2 pivot;
    RectF expected;
};

// ImageTest already is a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class KeepAspect : public ImageTest, public ::testing::WithParamInterface<AspectCase> {};

TEST_P(KeepAspect, FitsTheSpriteInsideAndPlacesItByThePivot) {
    const AspectCase c = GetParam();
    Node* n = Picture(0, 0, 100, 100);
    n->pivot = c.pivot;
    n->position = {100 * c.pivot.x, 100 * c.pivot.y};  // the rectangle stays at (0, 0)
    n->image->sprite = Sprite::Whole(Paint(*renderer_, 40, 20, [](float, float) {
        return Rgba{255, 255, 255, 255};
    }));
    n->image->preserveAspect = true;
    const RectF lit = Lit(Render());
    EXPECT_FLOAT_EQ(lit.x, c.expected.x);
    EXPECT_FLOAT_EQ(lit.y, c.expected.y);
    EXPECT_FLOAT_EQ(lit.w, c.expected.w);
    EXPECT_FLOAT_EQ(lit.h, c.expected.h);
}

INSTANTIATE_TEST_SUITE_P(Pivots, KeepAspect,
                         ::testing::Values(AspectCase{{0, 0}, {0, 0, 100, 50}},
                                           AspectCase{{0.5f, 0.5f}, {0, 25, 100, 50}},
                                           AspectCase{{0.5f, 1}, {0, 50, 100, 50}}));

// 30 x 30, borders of 10: red top-left corner, yellow bottom-right, grey edges, white middle.
SpritePtr Panel(Renderer& r) {
    auto sprite = Sprite::Whole(Paint(r, 30, 30, [](float x, float y) {
        // The corners are tested before the edges, whose condition would match them too.
        if (x < 10 && y < 10) return Rgba{255, 0, 0, 255};
        if (x > 20 && y > 20) return Rgba{255, 255, 0, 255};
        if (x < 10 || x > 20 || y < 10 || y > 20) return Rgba{128, 128, 128, 255};
        return Rgba{255, 255, 255, 255};
    }));
    sprite->border = {10, 10, 10, 10};
    return sprite;
}

TEST_F(ImageTest, SlicedBordersFollowTheMultiplierAndShrinkToFit) {
    Node* n = Picture(0, 0, 100, 60);
    n->image->sprite = Panel(*renderer_);
    n->image->mode = ImageMode::Sliced;
    n->image->pixelsPerUnitMultiplier = 2;  // 10-pixel borders become 5 units
    {
        const Shot shot = Render();
        EXPECT_EQ(shot.At(4, 4), Red);
        EXPECT_NE(shot.At(6, 6), Red);
        EXPECT_EQ(shot.At(95, 55), Yellow);
        EXPECT_EQ(shot.At(50, 30), White);
    }
    // Borders of 20 units each do not fit in 30: both shrink to 15.
    n->size = {30, 30};
    n->image->pixelsPerUnitMultiplier = 0.5f;
    const Shot shot = Render();
    // Two borders of 15 use up all 30 units, so no middle remains and red meets yellow between
    // pixels 14 and 15.
    EXPECT_EQ(shot.At(14, 14), Red);
    EXPECT_EQ(shot.At(15, 15), Yellow);
}

TEST_F(ImageTest, WithoutASpriteTheColourIsDrawnPlainOrFilled) {
    Node* plain = Picture(0, 0, 50, 50);
    plain->image->color = {1, 0, 0, 1};
    Node* filled = Picture(100, 0, 100, 100);
    filled->image->mode = ImageMode::Filled;
    // The circle's centre is (150, 50), so the probes below lie up-left, up-right and down-left of
    // it, and only the first is in the filled quarter.
    filled->image->fillAmount = 0.25f;
    const Shot shot = Render();
    EXPECT_EQ(shot.At(25, 25), Red);
    EXPECT_EQ(shot.At(130, 30), White);  // the top-left quarter, counter-clockwise from the top
    EXPECT_EQ(shot.At(170, 30), Black);
    EXPECT_EQ(shot.At(130, 70), Black);
}

}  // namespace
}  // namespace Zorvello::Host

/*
 * Checks how texts are measured, wrapped, aligned, cached and drawn. Some tests only ask
 * PreferredSize() about a free-standing Text; others place a Label(), draw a frame through
 * Render() and examine the box of lit pixels that Ink() finds. At one pixel per unit, both kinds
 * of number can be compared directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ui_support.h"

namespace Zorvello::Host {
namespace {

const char* const Sentence = "¡Más peces! Barrigón vende cajas de cartón en el callejón";

class TextTest : public UiTest {
protected:
    Node* Label(const char* value, float x, float y, float w, float h, float size = 20) {
        Node* n = Rect(Root(), "Label", x, y, w, h);
        Text& t = n->GetText();
        t.value = value;
        t.size = size;
        return n;
    }
    // The bounding box of every lit pixel, in screen pixels.
    static RectF Ink(const Shot& shot) {
        // The box starts inside out, so the first lit pixel sets all four sides, and x1 stays -1
        // when the image is black.
        int x0 = shot.Width(), y0 = shot.Height(), x1 = -1, y1 = -1;
        for (int y = 0; y < shot.Height(); ++y) {
            for (int x = 0; x < shot.Width(); ++x) {
                const Pixel p = shot.At(x, y);
                if (p.r + p.g + p.b == 0) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
        if (x1 < 0) return {0, 0, 0, 0};
        // Both ends are included, hence the + 1: a single lit pixel has width 1.
        return {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1)};
    }
    RectF Render() {
        // Ink() counts any pixel that is not black, so the frame has to start from black.
        renderer_->Clear({0, 0, 0, 1});
        canvas_.Frame(0);
        return Ink(Shot(*renderer_));
    }
};

TEST_F(TextTest, PreferredHeightGrowsAsTheWrapWidthShrinks) {
    Text t;
    t.value = Sentence;
    t.size = 20;
    // A wrap width of 0 means no wrapping.
    const Vec2 unwrapped = canvas_.PreferredSize(t, 0);
    float lastHeight = 0;
    for (float width : {1000.0f, 300.0f, 200.0f, 120.0f, 80.0f}) {
        const Vec2 s = canvas_.PreferredSize(t, width);
        EXPECT_LE(s.x, width + 0.5f) << width;
        // Equal heights are allowed, since a narrower width need not add a line.
        EXPECT_GE(s.y, lastHeight) << width;
        lastHeight = s.y;
    }
    EXPECT_FLOAT_EQ(canvas_.PreferredSize(t, 1000).y, unwrapped.y);
    EXPECT_GT(lastHeight, 3 * unwrapped.y);
    t.value.clear();
    EXPECT_FLOAT_EQ(canvas_.PreferredSize(t, 100).y, 0);
}

TEST_F(TextTest, LineSpacingSetsTheStepBetweenLines) {
    Text t;
    t.value = "uno\ndos\ntres";
    t.size = 20;
    const float one = canvas_.PreferredSize(t, 0).y;
    t.lineSpacing = 0.5f;
    // With a normal step of 20, one is single + 40 and half is single + 20, so both sides of the
    // check below come to 20.
    const float half = canvas_.PreferredSize(t, 0).y;
    t.value = "uno";
    const float single = canvas_.PreferredSize(t, 0).y;
    // Three lines are one line plus two steps.
    EXPECT_NEAR((one - single) / 2, 2 * (half - single) / 2, 0.01f);
    EXPECT_GT(one, half);
}

TEST_F(TextTest, ARenderedTextFitsInsideItsMeasuredSize) {
    for (Align a : {Align::UpperLeft, Align::MiddleCenter, Align::LowerRight}) {
        // A label left from the previous alignment would add its ink to this one.
        Root().DestroyChildren();
        Text probe;
        probe.value = Sentence;
        probe.size = 20;
        const Vec2 size = canvas_.PreferredSize(probe, 180);
        // The rectangle is exactly the measured size, so the text must wrap the same way again
        // when it is drawn.
        Node* n = Label(Sentence, 40, 60, size.x, size.y);
        n->text->alignment = a;
        const RectF ink = Render();
        ASSERT_GT(ink.w, 0);
        EXPECT_GE(ink.x, 40);
        EXPECT_GE(ink.y, 60);
        EXPECT_LE(ink.x + ink.w, 40 + size.x);
        EXPECT_LE(ink.y + ink.h, 60 + size.y);
        // And it fills it: the lines span the measured width.
        EXPECT_GT(ink.w, size.x - 4);
    }
}

TEST_F(TextTest, LinesThatDoNotFitAreCutUnlessTheTextOverflows) {
    Text probe;
    probe.value = "uno\ndos\ntres";
    probe.size = 20;
    // The height of one line step; the label gets room for one and a half of them.
    const float line = canvas_.PreferredSize(probe, 0).y / 3;
    Node* n = Label("uno\ndos\ntres", 10, 10, 200, line * 1.5f);
    const RectF cut = Render();
    EXPECT_LE(cut.y + cut.h, 10 + line * 1.5f);
    n->text->overflow = true;
    const RectF all = Render();
    EXPECT_GT(all.h, 2 * line);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInItsRectangle) {
    Node* n = Label("Hola", 50, 50, 300, 200);
    n->text->alignment = Align::LowerRight;
    const RectF lowRight = Render();
    EXPECT_GT(lowRight.x + lowRight.w, 340);
    EXPECT_GT(lowRight.y + lowRight.h, 230);
    n->text->alignment = Align::MiddleCenter;
    const RectF centre = Render();
    // The rectangle spans 50 to 350 across and 50 to 250 down, so its centre is (200, 150). The
    // vertical tolerance is wider because the ink of Hola, with no descenders, sits off the middle
    // of its line.
    EXPECT_NEAR(centre.x + centre.w / 2, 200, 3);
    EXPECT_NEAR(centre.y + centre.h / 2, 150, 6);
}

TEST_F(TextTest, AWordWiderThanItsLineIsBrokenBetweenCharacters) {
    Text t;
    t.value = "Supercalifragilísticoespialidoso";
    t.size = 20;
    const Vec2 wide = canvas_.PreferredSize(t, 0);
    const Vec2 narrow = canvas_.PreferredSize(t, wide.x / 3);
    EXPECT_LE(narrow.x, wide.x / 3 + 0.5f);
    // No line may hold more than about a third of the word, so at least three are needed.
    EXPECT_GE(narrow.y, 3 * wide.y);
}

TEST_F(TextTest, LinesAreCachedAndRedrawnCrispWhenTheScaleChanges) {
    Node* n = Label("Barrigón", 20, 20, 300, 60, 20);
    Render();
    const TexturePtr first = n->text->cache.lines.at(0).texture;
    ASSERT_TRUE(first);
    Render();
    EXPECT_EQ(n->text->cache.lines.at(0).texture, first);  // nothing changed: nothing redrawn
    n->scale = {2, 2};
    Render();
    const TexturePtr doubled = n->text->cache.lines.at(0).texture;
    // A larger scale needs a new texture rather than the old one stretched.
    EXPECT_NE(doubled, first);
    EXPECT_NEAR(doubled->Height(), 2 * first->Height(), 2);
    n->text->value = "¡Más peces!";
    Render();
    EXPECT_EQ(n->text->cache.lines.at(0).text, "¡Más peces!");
}

TEST_F(TextTest, OutlineDrawsItsColourAroundTheGlyphs) {
    Node* n = Label("O", 100, 100, 100, 100, 60);
    n->text->color = {1, 1, 1, 1};
    n->text->alignment = Align::MiddleCenter;
    const RectF plain = Render();
    n->text->outline = true;
    n->text->outlineColor = {1, 0, 0, 1};
    n->text->outlineOffset = {3, -3};
    const RectF outlined = Render();
    // The outline reaches 3 units out on each side, so 6 are added both ways.
    EXPECT_NEAR(outlined.w, plain.w + 6, 1);
    EXPECT_NEAR(outlined.h, plain.h + 6, 1);
    const Shot shot(*renderer_);
    const int y = static_cast<int>(outlined.y + outlined.h / 2);
    // One pixel in from the left edge is still within the 3-pixel outline.
    EXPECT_EQ(shot.At(static_cast<int>(outlined.x) + 1, y), (Pixel{255, 0, 0, 255}));
}

TEST_F(TextTest, BoldEmboldensAFaceThatIsNotBoldAlready) {
    // The default font is already bold and could not show the effect, so a regular face is read
    // from the system; the test needs that file installed.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    FontPtr regular = Font::FromBytes(Bytes(std::istreambuf_iterator<char>(in), {}), "regular");
    ASSERT_TRUE(regular);
    EXPECT_FALSE(regular->IsBoldFace());
    EXPECT_TRUE(canvas_.DefaultFont()->IsBoldFace());
    Text t;
    t.font = regular;
    t.value = "Mercado";
    t.size = 30;
    const float thin = canvas_.PreferredSize(t, 0).x;
    t.bold = true;
    EXPECT_GT(canvas_.PreferredSize(t, 0).x, thin);
}

}  // namespace
}  // namespace Zorvello::Host

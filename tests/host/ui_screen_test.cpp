// Builds a screen the way the game's menus are built (panels, a scrolled list of buttons, wrapped
// and outlined Spanish texts) and saves it as ui_screen.png in the test output folder.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "host/ui/scroll.h"
#include "ui_support.h"

namespace Zorvello::Host {
namespace {

// Channels run from 0 to 1. Ink times 255 gives 58, 42, 28, the outline written out in
// RoundedPixel(), and Cream gives 246, 231, 200, the value the last check of the test expects.
const Color Ink{0.227f, 0.165f, 0.110f, 1};
const Color Cream{0.965f, 0.906f, 0.784f, 1};
const Color Teal{0.184f, 0.498f, 0.451f, 1};
const Color Mustard{0.914f, 0.698f, 0.247f, 1};

// A rounded panel: ink outline, white body (tinted by the image colour), 24-pixel corners.
Rgba RoundedPixel(float x, float y, float size, float radius, float outline) {
    const float half = size / 2;
    // Signed distance to the rounded edge, negative inside: q measures how far the point lies
    // beyond the inner box of half - radius. With size 72 and radius 22, the point (0.5, 36) has q
    // = (21.5, -14) and d = -0.5, so it is outline; (0.5, 0.5) gives d of about 8.4 and is
    // transparent.
    const float qx = std::fabs(x - half) - (half - radius),
                qy = std::fabs(y - half) - (half - radius);
    const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) +
                    std::min(std::max(qx, qy), 0.0f) - radius;
    if (d > 0) return {0, 0, 0, 0};
    if (d > -outline) return {58, 42, 28, 255};
    return {255, 255, 255, 255};
}

SpritePtr Sliced(Renderer& r, float border) {
    auto sprite = Sprite::Whole(
        Paint(r, 72, 72, [](float x, float y) { return RoundedPixel(x, y, 72, 22, 5); }));
    // The 24-pixel border has to be wider than the 22-pixel corner radius, or part of the curve
    // would fall into a stretched slice.
    sprite->border = {border, border, border, border};
    return sprite;
}

SpritePtr Ring(Renderer& r) {
    return Sprite::Whole(Paint(r, 96, 96, [](float x, float y) {
        const float d = std::hypot(x - 48, y - 48);
        // Alpha follows the distance to the nearer edge of the ring, which softens both edges over
        // one pixel: d = 47.5 gives 0.5, d = 48 gives 0 and d = 41 is clamped to 1.
        const float a = std::clamp(std::min(47.5f - d, d - 34.5f) + 0.5f, 0.0f, 1.0f);
        return Rgba{255, 255, 255, static_cast<std::uint8_t>(a * 255)};
    }));
}

class ScreenTest : public UiTest {
protected:
    // 450 / 390 is not a whole scale, so units and pixels differ here; the canvas is 845 units
    // high.
    ScreenTest() : UiTest(450, 975) {}

    Node* Panel(Node& parent, const char* name, RectF r, Color color, float multiplier = 1) {
        Node* n = Rect(parent, name, r.x, r.y, r.w, r.h);
        Image& image = n->GetImage();
        image.sprite = panel_;
        image.mode = ImageMode::Sliced;
        image.pixelsPerUnitMultiplier = multiplier;
        image.color = color;
        return n;
    }
    Node* Label(Node& parent, const std::string& value, RectF r, float size, Color color,
                Align align, bool outline = false) {
        Node* n = Rect(parent, value.c_str(), r.x, r.y, r.w, r.h);
        Text& t = n->GetText();
        t.value = value;
        t.size = size;
        t.color = color;
        t.alignment = align;
        t.lineSpacing = 0.9f;
        t.outline = outline;
        t.outlineColor = Ink;
        t.outlineOffset = {1.2f, -1.2f};
        return n;
    }

    // Built after the UiTest base, so the renderer already exists.
    SpritePtr panel_ = Sliced(*renderer_, 24);
    SpritePtr ring_ = Ring(*renderer_);
};

TEST_F(ScreenTest, PanelsListAndSpanishTexts) {
    Node* screen = Root().AddChild("Screen");
    screen->Stretch();
    screen->GetImage().color = {0.11f, 0.36f, 0.33f, 1};

    Node* header = Panel(*screen, "Header", {12, 14, 366, 96}, Cream);
    Label(*header, "¡Más peces!", {14, 8, 230, 44}, 30, {1, 1, 1, 1}, Align::MiddleLeft, true);
    Label(*header, "Barrigón trabaja en el callejón y rompe cajas de cartón sin descanso.",
          {14, 50, 250, 40}, 13, Ink, Align::UpperLeft);
    Node* ringBack = Rect(*header, "Ring", 280, 12, 72, 72);
    ringBack->GetImage().sprite = ring_;
    ringBack->image->color = {Ink.r, Ink.g, Ink.b, 0.16f};
    Node* ring = Rect(*ringBack, "Fill", 0, 0, 72, 72);
    ring->GetImage().sprite = ring_;
    ring->image->mode = ImageMode::Filled;
    ring->image->fillAmount = 0.65f;
    ring->image->color = Mustard;
    Label(*ringBack, "12 s", {0, 0, 72, 72}, 16, Ink, Align::MiddleCenter);

    Node* sheet = Panel(*screen, "Sheet", {6, 126, 378, 700}, Cream, 0.8f);
    Label(*sheet, "Mejoras", {20, 10, 250, 50}, 28, Ink, Align::MiddleLeft);
    Node* viewport = Rect(*sheet, "Scroll viewport", 0, 70, 378, 610);
    // The cards are not targets, so between the buttons the viewport itself has to catch the
    // pointer.
    viewport->raycast = true;
    Node* content = Rect(*viewport, "Menu content", 0, 0, 378, 0);
    MakeScrollView(*viewport, *content, 20);
    const char* names[] = {"Flacucho", "Barrigón", "Matón", "Mutante", "Montacargas"};
    int clicks = 0;
    for (int i = 0; i < 14; ++i) {
        const float y = 8 + 96.0f * i;
        Node* card = Panel(*content, "Card", {12, y, 354, 88}, {1, 0.97f, 0.9f, 1});
        Label(*card, std::string(names[i % 5]) + " nivel " + std::to_string(i + 1),
              {16, 6, 190, 30}, 17, Ink, Align::MiddleLeft);
        Label(*card, "Más rápido al romper cajas y al llevar la chatarra a la tienda.",
              {16, 34, 190, 50}, 11, {0.48f, 0.36f, 0.25f, 1}, Align::UpperLeft);
        Node* button = Panel(*card, "Buy", {214, 16, 128, 56}, i % 3 == 2 ? Mustard : Teal, 1.4f);
        button->raycast = true;
        button->GetPress().click = [&clicks] { ++clicks; };
        // The + binds tighter than the ?:, so only prices get the suffix: the first card reads 250
        // peces.
        Label(*button, i % 3 == 2 ? "¡Gratis!" : std::to_string(250 * (i + 1)) + " peces",
              {8, 4, 112, 48}, 16, {1, 1, 1, 1}, Align::MiddleCenter, true);
        // Cards are 88 high at a step of 96, and the height ends at 1256 + 96 = 1352 after the
        // last one.
        content->size.y = y + 96;
    }
    // Lays the new tree out before a button's centre is read.
    driver_.Step(0.016f);
    // Scroll part way down with a drag that starts on a button: it scrolls and does not buy.
    Node* firstBuy = content->Child(2)->Find("Buy");
    const Vec2 start = firstBuy->ScreenCenter();
    driver_.Drag(start, start - Vec2{0, 330}, 12);
    EXPECT_EQ(clicks, 0);
    // 330 pixels are 330 * 390 / 450 = 286 units, so -250 leaves some slack. The button on the
    // fifth card then sits about 150 units below the viewport's top and can be tapped.
    EXPECT_LT(content->position.y, -250);
    driver_.Tap(*content->Child(4)->Find("Buy"));
    EXPECT_EQ(clicks, 1);
    // The first text in the tree is returned, although its card has been scrolled out of view.
    EXPECT_EQ(driver_.ReadText("Screen/Sheet/Scroll viewport/Menu content"), "Flacucho nivel 1");

    const std::string file = std::string(PURRO_TEST_OUTPUT) + "/ui_screen.png";
    ASSERT_TRUE(driver_.Screenshot(file));
    // The list is cut at the viewport: just below it the sheet's cream shows, not a card.
    const RectF view = viewport->ScreenBounds();
    const Shot shot(*renderer_);
    // At this scroll position an uncut card would cover the point, and its lighter colour differs
    // from Cream by more than the tolerance of 3.
    const Pixel below =
        shot.At(static_cast<int>(view.x + 40), static_cast<int>(view.y + view.h + 4));
    EXPECT_TRUE(Near(below, {246, 231, 200, 255}, 3)) << below;
}

}  // namespace
}  // namespace Zorvello::Host

/*
 * Runs the widget kit inside a started game: each test hangs widgets on a bare panel over the
 * screen, then checks the nodes' fields, the clicks they deliver or the pixels drawn. Two units
 * are in play. Piece, Text, Button and Place take layout units, which Widgets().Scale() turns into
 * canvas units, while Rect, Image, Label and CanvasButton take canvas units directly, one pixel
 * each here. Input enters through the game's Pointer and time through Frame, so a held press
 * advances only when a test runs frames. LayOut has to run before screen bounds are read, because
 * new or moved nodes have none worked out yet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_support.h"
#include "presentation/art.h"

namespace Zorvello {
namespace {

using Host::Align;
using Host::Node;
using Host::PointerInput;
using Host::Vec2;

// The fixture is built anew for each test, so a changed scale, a moved sheet or a spent gem never
// reaches the next one.
class KitTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        // A bare panel over the whole screen to build on.
        panel = Kit::Rect("Test panel", game->Root(), 0, 0, 390, 844);
    }
    // Sends one event of pointer 0 through the game's own entry point, so hit testing decides
    // which node gets it. A widget hidden under another, or one with raycast off, would not react.
    void Pointer(PointerInput::Kind kind, Vec2 at) { game->Pointer(*app, {kind, 0, at, 0}); }
    // Lays the canvas out first, since the point must match where the widget stands now; tests use
    // it to aim a press at something they have just built.
    Vec2 Centre(Node* n) {
        game->Canvas()->LayOut();
        return n->ScreenCenter();
    }
    // Presses, moves in equal steps and releases. The last step has t = 1, so the final move lands
    // exactly on `to` before the release, which matters where a single unit decides the outcome.
    void Drag(Vec2 from, Vec2 to, int steps = 8) {
        Pointer(PointerInput::Kind::Down, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(PointerInput::Kind::Move, from + (to - from) * t);
            dragPath.push_back(Layer("Menu sheet")->position.y);
        }
        Pointer(PointerInput::Kind::Up, to);
    }
    // Borrowed: the node belongs to the game's tree and is gone once the game is.
    Node* panel = nullptr;
    // The sheet's height offset after each move of Drag. It grows across calls, so a test clears
    // it before looking at one drag alone.
    std::vector<float> dragPath;
};

TEST_F(KitTest, TxSizesItsFontAndOutlineByTheScale) {
    struct Case {
        float k, size;
        bool outline;
        float points, offset;
    };
    const Case cases[] = {
        {0.4637f, 10, false, 7, 0},      // 4.6 rounds to 5, raised to the least size 7
        {0.4637f, 40, false, 19, 0},     // 18.5
        {0.4637f, 100, true, 46, 2.6f},  // 2.9 clamped
        {0.4637f, 20, true, 9, 1},       // 0.58 raised to 1
        {0.4637f, 50, true, 23, 1.4490625f},
        {0.5f, 17, false, 8, 0},   // 8.5 goes to the even 8
        {0.5f, 19, false, 10, 0},  // 9.5 goes to the even 10
    };
    for (const Case& c : cases) {
        // Scale is width over LayoutWidth, so passing k times LayoutWidth makes it k. The height
        // stays as it was.
        game->Widgets().SetScreen(c.k * Kit::LayoutWidth, game->Widgets().Height());
        Node* t = game->Widgets().Text(panel, "Hola", 0, 0, 300, 100, c.size, Palette::White,
                                       Align::MiddleCenter, c.outline);
        EXPECT_EQ(t->text->size, c.points) << "k " << c.k << " size " << c.size;
        EXPECT_EQ(t->text->outline, c.outline);
        if (c.outline) {
            EXPECT_NEAR(t->text->outlineOffset.x, c.offset, 1e-5) << "size " << c.size;
            EXPECT_NEAR(t->text->outlineOffset.y, c.offset, 1e-5);
            EXPECT_EQ(t->text->outlineColor.r, Palette::Ink.r);
        }
        EXPECT_EQ(t->text->font, game->Widgets().Display());
        EXPECT_FALSE(t->raycast);
        EXPECT_FLOAT_EQ(t->text->lineSpacing, 0.9f);
    }
}

TEST_F(KitTest, FitTextScalesALongWordToItsWidth) {
    Node* t = game->Widgets().Text(panel, "Supercalifragilisticoespialidoso", 10, 10, 200, 100, 40,
                                   Palette::Ink);
    // The box in canvas units, the units the text is measured in: at scale 0.46373 it is about
    // 92.7 x 46.4.
    const Vec2 box{game->Widgets().Scale() * 200, game->Widgets().Scale() * 100};
    const Vec2 preferred = game->Canvas()->PreferredSize(*t->text, 0);
    const float s = t->scale.x;
    ASSERT_LT(s, 1);
    // One spare unit is added to the measured width before dividing. A word 184.5 wide in a box of
    // 92.75 would get 92.75 / 185.5 = 0.5.
    EXPECT_FLOAT_EQ(s, box.x / (preferred.x + 1));
    // The scaled rectangle covers exactly the box.
    EXPECT_FLOAT_EQ(t->size.x * s, box.x);
    // The node's size is the box divided by the scale, so shrinking the node brings it back to the
    // box and alignment still works against the box's edges.
    EXPECT_FLOAT_EQ(t->size.y * s, box.y);
    EXPECT_EQ(t->scale.y, s);

    // A short word keeps its size.
    Node* small = game->Widgets().Text(panel, "Hola", 10, 200, 400, 100, 40, Palette::Ink);
    EXPECT_EQ(small->scale.x, 1);
}

// A sentence can wrap, so its height at a given scale is not known without measuring. The scale is
// therefore lowered by a factor of 0.93 at a time, and each try wraps the text anew.
TEST_F(KitTest, FitTextShrinksASentenceInStepsUntilItsLinesFit) {
    Node* t = game->Widgets().Text(panel, "Una frase bastante larga que no cabe entera en su caja",
                                   0, 0, 300, 90, 40, Palette::Ink);
    const Vec2 box{game->Widgets().Scale() * 300, game->Widgets().Scale() * 90};
    const float s = t->scale.x;
    // Recovers the number of steps from the scale: 0.8044 gives log(0.8044) / log(0.93) = 3.
    // Rounding absorbs the float error, and the next check confirms the scale really is a power of
    // 0.93.
    const int steps = static_cast<int>(std::lround(std::log(s) / std::log(0.93f)));
    ASSERT_GT(steps, 0);
    EXPECT_NEAR(s, std::pow(0.93f, steps), 1e-5);
    // Measures in the text's own unscaled units, so the box grows as the scale drops: at 0.93 the
    // box of 139.1 x 41.7 counts as 149.6 x 44.9. Half a unit of excess height is allowed.
    auto fits = [&](float scale) {
        return game->Canvas()->PreferredSize(*t->text, box.x / scale).y <= box.y / scale + 0.5f;
    };
    EXPECT_TRUE(fits(s));
    EXPECT_FALSE(fits(s / 0.93f)) << "one step less would have fitted already";

    // A box no sentence fits into stops after sixteen steps.
    Node* never = game->Widgets().Text(panel, "Nada cabe aqui", 0, 300, 300, 1, 40, Palette::Ink);
    // The limit leaves a scale of about 0.313, with the text still taller than its box.
    EXPECT_NEAR(never->scale.x, std::pow(0.93f, 16), 1e-5);
}

TEST_F(KitTest, FitTextMeasuresOnlyWhenTheTextOrTheBoxChanges) {
    Node* t = game->Widgets().Text(panel, "Supercalifragilisticoespialidoso", 0, 0, 200, 100, 40,
                                   Palette::Ink);
    const float fitted = t->scale.x;
    // Had it measured again, this would be undone.
    t->scale = {0.5f, 0.5f};
    game->Widgets().ApplyFits();
    EXPECT_EQ(t->scale.x, 0.5f);

    // A new text is enough to measure again, and the fit starts from full size: the short word
    // returns to 1 instead of keeping the 0.5 set above.
    t->text->value = "Otra";
    game->Widgets().ApplyFits();
    EXPECT_EQ(t->scale.x, 1);

    t->text->value = "Supercalifragilisticoespialidoso";
    // Place fits the text itself; no ApplyFits follows before the scale is checked. The width goes
    // from 200 to 100 layout units, hence half the earlier scale.
    game->Widgets().Place(t, 20, 30, 100, 100);
    EXPECT_FLOAT_EQ(t->position.x, game->Widgets().Scale() * 20);
    EXPECT_FLOAT_EQ(t->position.y, game->Widgets().Scale() * 30);
    EXPECT_NEAR(t->scale.x, fitted / 2, fitted * 0.05f) << "half the box, about half the scale";
    EXPECT_FLOAT_EQ(t->size.x * t->scale.x, game->Widgets().Scale() * 100);
}

TEST_F(KitTest, ApplyFitsForgetsDestroyedTexts) {
    Node* gone = game->Widgets().Text(panel, "Adios", 0, 0, 100, 50, 40, Palette::Ink);
    Node* kept = game->Widgets().Text(panel, "Hola", 0, 60, 100, 50, 40, Palette::Ink);
    // Taken as a starting point because the game's own screens may hold fits too; only the
    // difference of one counts.
    const std::size_t before = game->Widgets().FitCount();
    gone->Destroy();
    game->Widgets().ApplyFits();
    EXPECT_EQ(game->Widgets().FitCount(), before - 1);
    EXPECT_FALSE(game->Widgets().FitOf(gone));
    EXPECT_TRUE(game->Widgets().FitOf(kept));
}

// The two flags given to Tap are interactable and repeating. Clicks are stored as the time of the
// frame that delivered them, so the delays can be checked to within one frame.
TEST_F(KitTest, APressRepeatsAfterDelaysAndTheReleaseAddsNoClick) {
    std::vector<double> clicks;
    Node* button = game->Widgets().Piece(panel, "ui16/btn-teal", 100, 1000, 300, 120);
    game->Widgets().Tap(
        button, [&] { clicks.push_back(realTime); }, true, true);
    const float dt = 1.0f / 60;
    Frame(dt);
    const Vec2 at = Centre(button);
    const double pressedAt = realTime;
    Pointer(PointerInput::Kind::Down, at);
    EXPECT_FLOAT_EQ(button->scale.x, 0.96f);
    while (realTime < pressedAt + 1.0) Frame(dt);
    Pointer(PointerInput::Kind::Up, at);
    EXPECT_EQ(button->scale.x, 1);

    // At 60 frames a second 0.12 s is 7.2 frames, so repeats come 8 frames apart. With the first
    // at frame 27, clicks fall on frames 27, 35, 43, 51 and 59: five within the second held.
    ASSERT_GE(clicks.size(), 5u);
    EXPECT_GE(clicks[0], pressedAt + 0.45);
    EXPECT_LT(clicks[0] - dt, pressedAt + 0.45) << "the first frame at or after 0.45 s";
    for (std::size_t i = 1; i < clicks.size(); ++i) {
        // The tiny allowance covers rounding in the summed frame times. The next check subtracts
        // one frame to show that the repeat did not come a frame late.
        EXPECT_GE(clicks[i], clicks[i - 1] + 0.12 - 1e-9);
        EXPECT_LT(clicks[i] - dt, clicks[i - 1] + 0.12);
    }
    const std::size_t held = clicks.size();
    Frame(dt);
    EXPECT_EQ(clicks.size(), held) << "no click on release";

    // A short tap clicks once, and every kit click asks for a refresh: a gem count set before it
    // shows on the next frame, before the screens' own 0.2 s are up.
    SettleRefresh(dt);
    // Set straight after a refresh, so the pill still shows the old count during the press and
    // only the click's request can explain the new one. The press lasts one frame, far short of
    // 0.45 s, so its click comes on release.
    game->Model()->S.gems = 31;
    Pointer(PointerInput::Kind::Down, at);
    Frame(dt);
    EXPECT_NE(GemsShown(), "31");
    Pointer(PointerInput::Kind::Up, at);
    EXPECT_EQ(clicks.size(), held + 1);
    Frame(dt);
    EXPECT_EQ(GemsShown(), "31");
}

// The button still catches the pointer, so a press on it does not fall through to what lies
// behind. Sixty frames outlast the 0.45 s repeat delay, which rules out a held click as well as
// one on release.
TEST_F(KitTest, AControlThatIsNotInteractableNeitherShrinksNorFires) {
    int clicks = 0;
    Node* button = game->Widgets().Piece(panel, "ui16/btn-teal", 100, 1000, 300, 120);
    game->Widgets().Tap(
        button, [&] { ++clicks; }, false, true);
    EXPECT_TRUE(button->raycast);
    const Vec2 at = Centre(button);
    Pointer(PointerInput::Kind::Down, at);
    EXPECT_EQ(button->scale.x, 1);
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
    Pointer(PointerInput::Kind::Up, at);
    EXPECT_EQ(clicks, 0);
}

// The pressed button shrinks around its pivot, so Tap moves the pivot to the middle. The position
// has to be corrected along with it, or the button would jump by half its size. A null action is
// accepted.
TEST_F(KitTest, TapKeepsTheRectangleWhereItWasAndCentresItsPivot) {
    Node* button = game->Widgets().Piece(panel, "ui16/btn-teal", 100, 200, 300, 120);
    game->Canvas()->LayOut();
    const Host::RectF before = button->ScreenBounds();
    game->Widgets().Tap(button, nullptr);
    game->Canvas()->LayOut();
    const Host::RectF after = button->ScreenBounds();
    EXPECT_EQ(button->pivot, (Vec2{0.5f, 0.5f}));
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.w, before.w, 1e-3);
}

// The sheet closes only when released more than 70 canvas units down; at exactly 70 it returns to
// 0 within the release itself, with no frame needed.
TEST_F(KitTest, TheSheetSnapsBackAfterSeventyUnitsAndClosesAfterSeventyOne) {
    Node* sheet = Layer("Menu sheet");
    sheet->active = true;
    Node* strip = Kit::Rect("Drag", sheet, 0, 300, 390, 60);
    strip->raycast = true;
    int closed = 0;
    Kit::SheetDrag::Attach(*strip, *sheet, [&] { ++closed; });

    Drag({200, 330}, {200, 400});  // 70 units down
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(sheet->position.y, 0) << "snapped back";
    EXPECT_FLOAT_EQ(dragPath.back(), 70) << "it followed the finger";

    Drag({200, 330}, {200, 401});
    EXPECT_EQ(closed, 1);

    // The callback here only counts, so the test puts the sheet back itself. The strip moves with
    // the sheet: 71 units down it would span 371 to 431, and a press at 330 would miss it.
    sheet->position.y = 0;
    dragPath.clear();
    Drag({200, 330}, {200, 280});  // upward
    for (float y : dragPath) EXPECT_EQ(y, 0) << "never above where the drag began";
    dragPath.clear();
    Pointer(PointerInput::Kind::Down, {200, 330});
    // Each move adds its own distance to the sheet's place, and the sum is held at 0 or more. From
    // 330 that gives 30, then 60, then 60 - 90 held at 0, then 0 + 50 = 50. Measured from the
    // press, the last would be 20. The release at 50 does not close.
    for (float y : {360.0f, 390.0f, 300.0f, 350.0f}) {
        Pointer(PointerInput::Kind::Move, {200, y});
        dragPath.push_back(sheet->position.y);
    }
    Pointer(PointerInput::Kind::Up, {200, 350});
    EXPECT_EQ(dragPath, (std::vector<float>{30, 60, 0, 50}));
    EXPECT_EQ(closed, 1);
}

// For a bordered sprite the multiplier sets how large its borders appear. With a cap width of 30
// it is 48 / (0.46373 x 30), about 3.45; without one it comes from the sprite's height over the
// element's.
TEST_F(KitTest, SetPieceSlicesBorderedSpritesAndKeepsTheAspectOfOthers) {
    Node* card = game->Widgets().Piece(panel, "ui16/card", 0, 0, 400, 130, 30);
    Host::SpritePtr cardSprite = game->Art().Get("ui16/card");
    ASSERT_TRUE(cardSprite);
    EXPECT_EQ(card->image->mode, Host::ImageMode::Sliced);
    EXPECT_FLOAT_EQ(card->image->pixelsPerUnitMultiplier, 48 / (game->Widgets().Scale() * 30))
        << "the left cap is 30 layout units wide";

    Node* tall = game->Widgets().Piece(panel, "ui16/card", 0, 200, 400, 130);
    EXPECT_FLOAT_EQ(tall->image->pixelsPerUnitMultiplier,
                    cardSprite->rect.h / (game->Widgets().Scale() * 130))
        << "the sprite's height maps onto the element's";

    Node* icon = game->Widgets().Piece(panel, "ui/fish", 0, 400, 80, 80);
    EXPECT_EQ(icon->image->mode, Host::ImageMode::Simple);
    EXPECT_TRUE(icon->image->preserveAspect);

    // Asking for the piece already shown changes nothing.
    tall->image->pixelsPerUnitMultiplier = 3;
    // The 3 is a marker that any new calculation would overwrite. A different cap width alone does
    // not count as a change, only a different piece name does.
    game->Widgets().SetPiece(tall, "ui16/card", 50);
    EXPECT_EQ(tall->image->pixelsPerUnitMultiplier, 3);

    LogCapture log;
    game->Widgets().SetPiece(icon, "ui16/no-such-piece", 80);
    EXPECT_FALSE(icon->image->sprite);
    EXPECT_EQ(icon->image->mode, Host::ImageMode::Simple);
    EXPECT_EQ(log.Count(Host::LogLevel::Error, "Missing artwork: ui16/no-such-piece"), 1);
}

// These sizes are canvas units, so the expected numbers carry no scale. Pressing swaps the sprite
// at once, and the release both restores it and clicks.
TEST_F(KitTest, ButtonsShowTheirPressedFaceAndDisabledOnesStayStill) {
    int clicks = 0;
    Node* on =
        game->Widgets().CanvasButton(panel, "fish", "Vender", 20, 20, 200, 60, [&] { ++clicks; });
    EXPECT_EQ(on->name, "ui/primary-normal");
    EXPECT_EQ(on->image->mode, Host::ImageMode::Sliced);
    EXPECT_EQ(on->image->pixelsPerUnitMultiplier, 2.5f);
    ASSERT_EQ(on->ChildCount(), 2u);
    const Node* icon = on->Find("ui/fish");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->size, (Vec2{32, 32}));
    const Node* label = on->Find("Vender");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text->value, "Vender");
    EXPECT_EQ(label->text->size, 16);
    EXPECT_EQ(label->position, (Vec2{48, 5}));

    const Vec2 at = Centre(on);
    Pointer(PointerInput::Kind::Down, at);
    EXPECT_EQ(on->image->sprite, game->Art().Get("ui/primary-pressed"));
    Pointer(PointerInput::Kind::Up, at);
    EXPECT_EQ(on->image->sprite, game->Art().Get("ui/primary-normal"));
    EXPECT_EQ(clicks, 1);

    Node* off = game->Widgets().CanvasButton(
        panel, "", "No", 20, 120, 200, 40, [&] { ++clicks; }, false);
    EXPECT_FLOAT_EQ(off->image->color.a, 0.8f);
    // An empty icon name adds no icon node, which makes the label the first child. The height of
    // 40 gives 0.3 x 40 = 12.
    EXPECT_EQ(off->Child(0)->text->size, 12) << "the whole part of 0.3 h";
    const Vec2 offAt = Centre(off);
    Pointer(PointerInput::Kind::Down, offAt);
    EXPECT_EQ(off->image->sprite, game->Art().Get("ui/primary-normal"));
    Pointer(PointerInput::Kind::Up, offAt);
    EXPECT_EQ(clicks, 1);

    // Back turns the icon into a backward arrow in the same place.
    Node* back =
        Kit::Back(game->Widgets().CanvasButton(panel, "fish", "", 20, 200, 100, 60, nullptr));
    Node* arrow = back->Child(0);
    // A scale of -1 mirrors around the pivot. With the pivot in the middle of the width the arrow
    // turns in place; around its left edge it would land a full width further left.
    EXPECT_EQ(arrow->pivot, (Vec2{0.5f, 0}));
    EXPECT_EQ(arrow->scale.x, -1);
    game->Canvas()->LayOut();
    const Host::RectF bounds = arrow->ScreenBounds();
    EXPECT_NEAR(bounds.x, back->ScreenBounds().x + 10, 1e-3);
}

TEST_F(KitTest, Button16HasAnOutlinedLabelInsideItsPadding) {
    int clicks = 0;
    Kit::ButtonParts b = game->Widgets().Button(panel, "ui16/btn-teal", 100, 100, 400, 120,
                                                "Comprar", [&] { ++clicks; });
    EXPECT_EQ(b.bg->name, "ui16/btn-teal");
    EXPECT_EQ(b.label->Parent(), b.bg);
    // The padding follows the button's height, not its width: 0.18 x 120 = 21.6 layout units,
    // about 10 canvas units.
    EXPECT_FLOAT_EQ(b.label->position.x, game->Widgets().Scale() * 21.6f);  // 0.18 h
    EXPECT_TRUE(b.label->text->outline);
    EXPECT_EQ(b.label->text->value, "Comprar");
    // `press` is a plain pointer to the object the background node owns, so it is valid only as
    // long as that node.
    EXPECT_EQ(b.press, b.bg->press.get());
    EXPECT_EQ(b.icon, nullptr);
    const Vec2 at = Centre(b.bg);
    Pointer(PointerInput::Kind::Down, at);
    Pointer(PointerInput::Kind::Up, at);
    EXPECT_EQ(clicks, 1);
}

TEST_F(KitTest, ImagesAndLabelsInCanvasUnits) {
    // An empty name means a plain paper-coloured panel without an error, unlike a name with no
    // artwork, which is logged and leaves a white rectangle.
    Node* plain = game->Widgets().Image(panel, "", 5, 6, 70, 80);
    EXPECT_EQ(plain->name, "Panel");
    EXPECT_EQ(plain->image->color.g, Palette::Paper.g);
    EXPECT_FALSE(plain->raycast);
    EXPECT_EQ(plain->position, (Vec2{5, 6}));
    EXPECT_EQ(plain->size, (Vec2{70, 80}));

    LogCapture log;
    Node* missing = game->Widgets().Image(panel, "ui/no-such-icon", 0, 0, 10, 10, true);
    EXPECT_FALSE(missing->image->sprite);
    EXPECT_EQ(missing->image->color.r, 1) << "an empty white rectangle";
    EXPECT_TRUE(missing->raycast);
    EXPECT_TRUE(log.Has(Host::LogLevel::Error, "Missing artwork: ui/no-such-icon"));

    Node* label = game->Widgets().Label(panel, "Hola", 0, 0, 100, 20);
    EXPECT_EQ(label->name, "Hola");
    EXPECT_EQ(label->text->font, game->Widgets().DefaultFont());
    EXPECT_TRUE(label->text->bold);
    EXPECT_EQ(label->text->size, 16);
    EXPECT_EQ(label->text->alignment, Align::MiddleCenter);
    EXPECT_FALSE(label->text->overflow);

    Kit::Clear(panel);
    EXPECT_EQ(panel->ChildCount(), 0u);
}

// The kit's pieces as the player sees them; a stretched pill keeps round caps.
TEST_F(KitTest, PiecesOnScreen) {
    game->Widgets().Piece(panel, "ui16/card", 40, 40, 760, 300, 30);
    game->Widgets().Text(panel, "Tienda del callejón", 80, 60, 680, 90, 60, Palette::Ink);
    game->Widgets().Button(panel, "ui16/btn-teal", 80, 180, 320, 120, "Comprar", nullptr);
    game->Widgets().Button(panel, "ui16/btn-terracotta", 440, 180, 320, 120, "Un texto muy largo",
                           nullptr);
    // Placed clear of the card, which ends at 340 layout units while the pill starts at 400, so
    // the pixels around the pill's corner show plain background.
    Node* pill = game->Widgets().Piece(panel, "ui16/pill", 40, 400, 760, 100);
    game->Widgets().Text(pill, "1.234.567", 0, 0, 760, 100, 50, Palette::White, Align::MiddleCenter,
                         true, game->Widgets().Heavy());
    game->Widgets().CanvasButton(panel, "fish", "Vender", 20, 300, 200, 56, nullptr);
    game->Widgets().Label(panel, "Etiqueta sencilla", 230, 300, 150, 56);
    Node* disc = game->Widgets().Image(panel, "", 20, 380, 40, 40);
    disc->image->sprite = game->Art().Circle();
    disc->image->color = Palette::Brick;
    Frame(0.016f);
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/kit.png"));

    Host::SurfacePtr shot = app->GetRenderer().ReadPixels();
    // Reads one pixel of four bytes and keeps the first three. Rows are `pitch` bytes apart, which
    // may be more than width x 4. Canvas units serve as pixel positions because the window is 390
    // wide.
    auto at = [&](float x, float y) {
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) +
                        static_cast<int>(y) * shot->pitch + static_cast<int>(x) * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    game->Canvas()->LayOut();
    const Host::RectF r = pill->ScreenBounds();
    // The corner pixel shows what lies behind (the pill's cap is round); the middle is the pill.
    const auto corner = at(r.x + 1, r.y + 1);
    // Three pixels under the top edge rather than halfway down, where the number's digits could be
    // hit.
    const auto middle = at(r.x + r.w / 2, r.y + 3);
    // Blending rounds each layer a level either way.
    auto near = [](std::array<int, 3> a, std::array<int, 3> b) {
        // Compares the summed difference of the three channels, so 10 allows about three levels in
        // each.
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) <= 10;
    };
    EXPECT_FALSE(near(corner, middle));
    EXPECT_TRUE(near(corner, at(r.x + 1, r.y - 3))) << "the corner is the background";
}

}  // namespace
}  // namespace Zorvello

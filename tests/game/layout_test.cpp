#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "game_support.h"
#include "model/test_support.h"
#include "presentation/art.h"
#include "presentation/effect_rules.h"
#include "ui/effects.h"

namespace Zorvello {
namespace {

using Host::Node;
using Host::Vec2;

void ExpectRect(const Node* n, float x, float y, float w, float h) {
    ASSERT_TRUE(n);
    EXPECT_NEAR(n->position.x, x, 0.05) << n->name;
    EXPECT_NEAR(n->position.y, y, 0.05) << n->name;
    EXPECT_NEAR(n->size.x, w, 0.05) << n->name;
    EXPECT_NEAR(n->size.y, h, 0.05) << n->name;
}

TEST_F(GameTest, TheEightLayersAt390By844) {
    Start();
    EXPECT_NEAR(game->Widgets().Scale(), 0.46373, 1e-5);
    EXPECT_EQ(game->Widgets().Width(), 390);
    EXPECT_EQ(game->Widgets().Height(), 844);
    Node* root = game->Root();
    ASSERT_EQ(root->ChildCount(), 8u);
    const char* names[] = {"Backdrop", "Living patio", "Patio interface",   "Veil",
                           "HUD",      "Menu sheet",   "Bottom navigation", "Coin flights"};
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(root->Child(i)->name, names[i]) << i;

    ExpectRect(Layer("Backdrop"), 0, 0, 390, 844);
    ExpectRect(Layer("Living patio"), 0, 115.9f, 390, 663.6f);
    ExpectRect(Layer("Bottom navigation"), 0, 757.3f, 390, 86.7f);
    EXPECT_NEAR(game->NavTop(), 757.3, 0.05);
    for (Node* full :
         {Layer("Patio interface"), Layer("HUD"), Layer("Menu sheet"), Layer("Coin flights")}) {
        ExpectRect(full, 0, 0, 390, 844);
    }
    EXPECT_FALSE(Layer("Backdrop")->raycast);
    ASSERT_TRUE(Layer("Backdrop")->image->sprite) << "the market's terrain";
    EXPECT_FALSE(Layer("Veil")->active);
    EXPECT_FALSE(Layer("Menu sheet")->active);
    EXPECT_FLOAT_EQ(Layer("Veil")->image->color.a, 0.42f);

    // The field's first child catches the taps, transparent, over the whole field.
    Node* catcher = Layer("Living patio")->Child(0);
    EXPECT_TRUE(catcher->raycast);
    EXPECT_EQ(catcher->image->color.a, 0);
    ExpectRect(catcher, 0, 0, 390, 663.6f);

    // The safe area root covers the screen, and the kit's borders are in place.
    game->Canvas()->LayOut();
    EXPECT_EQ(root->RectSize(), (Vec2{390, 844}));
    EXPECT_TRUE(game->Art().BorderFor("ui16/pill", 120).Any());
}

// The canvas is 390 units wide: a window 1000 x 2 pixels leaves the portrait safe area under a
// unit wide.
class FlatWindowTest : public GameTest {
protected:
    FlatWindowTest() : GameTest(1000, 2) {}
};

TEST_F(FlatWindowTest, GetsThePhonesLayout) {
    Start();
    EXPECT_EQ(game->Widgets().Width(), 390);
    EXPECT_EQ(game->Widgets().Height(), 844);
    EXPECT_NEAR(game->Widgets().Scale(), 390.0f / 841, 1e-6);
    ExpectRect(Layer("Living patio"), 0, 115.9f, 390, 663.6f);
}

TEST_F(GameTest, TapsOnTheFieldsCornersReachItsOwnCorners) {
    Start();
    game->Canvas()->LayOut();
    const Host::RectF field = Layer("Living patio")->ScreenBounds();
    const struct {
        Vec2 screen;
        Point expected;
    } taps[] = {
        {{field.x, field.y}, {0, 0}},
        {{field.x + field.w - 0.001f, field.y + field.h - 0.001f}, {320, 450}},
        {{field.x + field.w / 2, field.y + field.h / 4}, {160, 112.5f}},
    };
    for (const auto& tap : taps) {
        // The pointer lands on the catcher (nothing else is over the alley yet) ...
        Node* hit = game->Canvas()->HitTest(tap.screen);
        ASSERT_EQ(hit, Layer("Living patio")->Child(0));
        ASSERT_TRUE(hit->handlers && hit->handlers->down) << "acts when the finger goes down";
        // ... which hands the alley this point.
        const Point p = game->Alley().FieldTap(tap.screen);
        EXPECT_NEAR(p.x, tap.expected.x, 0.01);
        EXPECT_NEAR(p.y, tap.expected.y, 0.01);
    }
}

TEST_F(GameTest, TheVeilClosesTheOpenMenu) {
    Start();
    game->Open("settings");
    ASSERT_TRUE(Layer("Veil")->active);
    game->Canvas()->LayOut();
    const Vec2 at{200, 100};  // between the goal bar and the sheet: only the veil is there
    game->Pointer(*app, {Host::PointerInput::Kind::Down, 0, at, 0});
    game->Pointer(*app, {Host::PointerInput::Kind::Up, 0, at, 0});
    EXPECT_EQ(game->OpenMenu(), "");
    EXPECT_FALSE(Layer("Veil")->active);
}

class WideGameTest : public GameTest {
protected:
    WideGameTest() : GameTest(780, 1400) {}
};

TEST_F(WideGameTest, AResizeRebuildsTheLayout) {
    Start();
    // 780 x 1400 pixels are 390 x 700 canvas units.
    EXPECT_EQ(game->Widgets().Width(), 390);
    EXPECT_EQ(game->Widgets().Height(), 700);
    game->Open("settings");
    Node* oldField = Layer("Living patio");
    game->Resize(*app, 780, 1400);
    EXPECT_NE(Layer("Living patio"), oldField);
    EXPECT_EQ(game->OpenMenu(), "settings") << "the open menu comes back";
    EXPECT_EQ(game->Root()->ChildCount(), 8u);
    EXPECT_NEAR(Layer("Living patio")->size.y, 700 - 389 * game->Widgets().Scale(), 0.01);
}

// A desktop window held landscape, or a phone's browser turned sideways: the game keeps a
// portrait column in the middle.
class LandscapeWindowTest : public GameTest {
protected:
    LandscapeWindowTest() : GameTest(1600, 900) {}

    // The screen's pixels in a column of rows `top` to `bottom` at `x`.
    std::vector<std::uint32_t> Strip(int x, int top, int bottom) {
        Host::SurfacePtr shot = app->GetRenderer().ReadPixels();
        std::vector<std::uint32_t> strip;
        for (int y = top; y < bottom; ++y) {
            const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
            strip.push_back(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
        }
        return strip;
    }
};

TEST_F(LandscapeWindowTest, BoxesAtTheAlleysEdgeStayInsideTheColumn) {
    Start();
    game->Model()->S = GameState{};
    game->Resize(*app, 1600, 900);
    Frame(0.016f);
    const Host::RectF column = game->Root()->ScreenBounds();
    ASSERT_LT(column.w, 800) << "a portrait column, not the whole window";
    const Host::RectF field = Layer("Living patio")->ScreenBounds();
    const int top = static_cast<int>(field.y + field.h * 0.3f);
    const int bottom = static_cast<int>(field.y + field.h * 0.9f);
    const int outside = static_cast<int>(column.x) - 3;
    const int inside = static_cast<int>(column.x) + 3;
    const auto bareOutside = Strip(outside, top, bottom);
    const auto bareInside = Strip(inside, top, bottom);
    // Boxes standing on the alley's left edge, half of each past it.
    game->Model()->S.time = 50;  // long after they dropped
    for (int i = 0; i < 4; ++i)
        testing::AddBox(game->Model()->S, 10 + i, 10 + i, 0, 0, 4, 0, 180 + 60.0f * i).born = 0;
    Frame(0.016f);
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/landscape-edge.png"));
    EXPECT_NE(Strip(inside, top, bottom), bareInside) << "the boxes show inside the column";
    EXPECT_EQ(Strip(outside, top, bottom), bareOutside) << "and nothing of them outside it";
}

TEST_F(LandscapeWindowTest, FlyingCoinsAreThePhonesShareOfTheColumn) {
    Start();
    game->Effects().Currency(50, {160, 200}, true, false);
    Frame(0.3f);
    const Node* coin = Layer("Coin flights")->Find("Coin");
    ASSERT_TRUE(coin && coin->active) << "a coin in the air";
    EXPECT_NEAR(coin->ScreenBounds().w / game->Root()->ScreenBounds().w,
                Alley::CoinSide / Host::Canvas::Width, 1e-3);
}

// What the player sees: the market's terrain, darkened by the veil while a menu is open (seen
// between the goal bar and the sheet).
TEST_F(GameTest, TheVeilDarkensTheScreenWhileAMenuIsOpen) {
    Start();
    auto pixel = [&](int x, int y) {
        Host::SurfacePtr shot = app->GetRenderer().ReadPixels();
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    Frame(0.016f);
    const std::string out = PURRO_TEST_OUTPUT;
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(out + "/screen.png"));
    const auto open = pixel(200, 100);
    EXPECT_GT(open[0] + open[1] + open[2], 60) << "the terrain is drawn";
    game->Open("settings");
    Frame(0.016f);
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(out + "/screen-veiled.png"));
    const auto veiled = pixel(200, 100);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(veiled[c],
                    open[c] * 0.58 + 255 * 0.42 *
                                         (c == 0   ? 0.05
                                          : c == 1 ? 0.03
                                                   : 0.02),
                    3)
            << "channel " << c;
    }
}

// The alley's rectangle on screen: tinting the catcher shows exactly the rows it covers.
TEST_F(GameTest, TheFieldCoversTheRowsBetweenTheHudAndTheNavigationBar) {
    Start();
    Layer("Living patio")->Child(0)->image->color = {1, 0, 0, 1};
    Layer("Bottom navigation")->active = false;  // its tabs cover the field's last 48 layout units
    Frame(0.016f);
    EXPECT_TRUE(app->GetRenderer().SaveScreenshot(std::string(PURRO_TEST_OUTPUT) + "/field.png"));
    Host::SurfacePtr shot = app->GetRenderer().ReadPixels();
    auto red = [&](int y) {
        // At the screen's left edge, where the alley leaves the ground bare.
        const auto* p = static_cast<const std::uint8_t*>(shot->pixels) + y * shot->pitch + 1 * 4;
        return p[0] == 255 && p[1] == 0 && p[2] == 0;
    };
    int first = -1, last = -1;
    for (int y = 0; y < shot->h; ++y) {
        if (!red(y)) continue;
        if (first < 0) first = y;
        last = y;
    }
    // Rows 115.9 to 779.5 of the screen; the software renderer fills whole pixels of a
    // truncated size.
    EXPECT_NEAR(first, 115.9, 1);
    EXPECT_NEAR(last + 1, 779.5, 2);
}

// A window much wider than a phone keeps a phone's shape in its middle, with the backdrop on the
// sides; a phone-shaped one fills the window and has no sides.
TEST(WindowShape, AWideWindowKeepsThePortraitShapeWithBackdropSides) {
    for (const auto& [w, h, wide] :
         {std::tuple{560, 700, true}, std::tuple{450, 975, false}, std::tuple{1200, 600, true}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        Host::AppOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        options.dataDir = TestFolder("data") + "-" + std::to_string(w);
        Host::App app(options);
        ASSERT_TRUE(app.Init());
        PurroGame game(app, [] { return std::int64_t{1'800'000'000}; });
        ASSERT_TRUE(game.Initialize(true));
        game.Frame(app, {0.016f, 0.016});
        const Host::RectF screen = game.Root()->ScreenBounds();
        const Host::Node* sides = game.Canvas()->Root().Find("Side backdrop");
        if (wide) {
            EXPECT_NEAR(screen.w, static_cast<float>(h) * PurroGame::WidestPortrait, 1);
            EXPECT_NEAR(screen.x + screen.w / 2, static_cast<float>(w) / 2, 1) << "centred";
            ASSERT_TRUE(sides);
            EXPECT_TRUE(sides->active);
            EXPECT_EQ(sides->image->sprite, game.Art().Get("terrains/alley"))
                << "the market's terrain";
        } else {
            EXPECT_NEAR(screen.w, static_cast<float>(w), 1);
            EXPECT_TRUE(!sides || !sides->active);
        }
    }
}

}  // namespace
}  // namespace Zorvello

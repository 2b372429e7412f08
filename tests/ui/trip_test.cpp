// Places where a player tripped: a locked card that never noticed its class had arrived, the
// sound switch's own click, and a resize that closed the open menu.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "host/ui/scroll.h"
#include "model/queries.h"
#include "screen_support.h"

namespace Zorvello {
namespace {

// Every node below `root` whose text reads `value`.
bool ShowsText(const Host::Node* root, const std::string& value) {
    if (!root || !root->ActiveInTree()) return false;
    if (root->text && root->text->value == value) return true;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        if (ShowsText(root->Child(i), value)) return true;
    return false;
}

using TripTest = ScreenTest;

TEST_F(TripTest, TheHousesMenuTurnsALockedCardIntoAHouseOnceItsClassArrives) {
    Start();
    S().fish = 1e6;
    game->Open("houses");
    Frame(0.016f);
    ASSERT_TRUE(ShowsText(Layer("Menu sheet"), "Necesita a Barrigón"));
    ASSERT_FALSE(ClassOpen(*game->Model(), 2));
    // The first Barrigón, bought from its card while the menu stays open.
    ASSERT_TRUE(game->Model()->Recruit(1));
    Refresh();
    EXPECT_TRUE(ClassOpen(*game->Model(), 2));
    EXPECT_FALSE(ShowsText(Layer("Menu sheet"), "Necesita a Barrigón"))
        << "the Matón card still waits for a class that has come";
    EXPECT_TRUE(ShowsText(Layer("Menu sheet"), "Necesita a Matón"))
        << "the next card waits instead";
    EXPECT_EQ(game->OpenMenu(), "houses");
}

TEST_F(TripTest, TheSoundSwitchClicksOnlyWhenTheSoundIsOn) {
    Start();
    game->Open("settings");
    Frame(0.016f);
    // Counted where the mixer is asked to play, so a muted click counts as silent.
    int heard = 0;
    game->Audio()->Played = [&](std::string_view name) { heard += name == "click"; };
    Host::Node* toggle = Named(MenuContent(), "Sound toggle");
    ASSERT_NE(toggle, nullptr);
    ASSERT_TRUE(S().sound);
    TapOn(toggle);
    EXPECT_FALSE(S().sound);
    EXPECT_EQ(heard, 0) << "switching the sound off must not click";
    game->Audio()->Played = [&](std::string_view name) { heard += name == "click"; };
    TapOn(toggle);
    EXPECT_TRUE(S().sound);
    EXPECT_EQ(heard, 1) << "switching it on clicks";
}

TEST_F(TripTest, AResizeKeepsTheOpenMenuAtItsPlaceInTheList) {
    Start();
    game->Open("houses");
    Frame(0.016f);
    Host::Node* viewport = MenuContent()->Parent();
    Host::ScrollBy(*viewport, -200);  // to the end of the list
    const float offset = MenuContent()->position.y;
    ASSERT_LT(offset, -10) << "scrolled down the list";
    game->Resize(*app, 390, 844);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "houses");
    ASSERT_TRUE(MenuContent());
    EXPECT_NEAR(MenuContent()->position.y, offset, 0.5f);
    EXPECT_TRUE(Layer("Menu sheet")->active);
}

}  // namespace
}  // namespace Zorvello

namespace Zorvello {
namespace {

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

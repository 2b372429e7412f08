/*
 * Drives the shop menus by taps from the navigation tabs through to the sheet, so that tabs,
 * sheet, menu and model are tested together. Each tap is followed by a frame, after which the
 * tests look at the sheet's content, the model and, for a market move, the save file. Nodes are
 * found by name among direct children only.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "game_support.h"
#include "host/ui/driver.h"
#include "presentation/art.h"
#include "presentation/format.h"

namespace Zorvello {
namespace {

// A direct child by name.
Host::Node* Child(const Host::Node* parent, std::string_view name) {
    // A null parent gives null, so lookups can be nested and one check at the end catches a miss
    // at either level.
    for (std::size_t i = 0; parent && i < parent->ChildCount(); ++i)
        if (parent->Child(i)->name == name) return parent->Child(i);
    return nullptr;
}

// The four shop menus reached the way a player reaches them: through the navigation tabs and the
// sheet they open in.
class ShopMenusTest : public GameTest {
protected:
    void SetUp() override {
        Start();
        // The driver is bound to the canvas, which has to exist first, hence after Start.
        driver = std::make_unique<Host::UiDriver>(*game->Canvas());
        Frame(0.02f);
    }
    void Tap(Host::Node* n) {
        // In a helper this leaves only the helper, not the test: a missing node is reported and
        // the tap skipped, but the test runs on.
        ASSERT_NE(n, nullptr);
        driver->Tap(*n);
        Frame(0.02f);
    }
    std::unique_ptr<Host::UiDriver> driver;
};

TEST_F(ShopMenusTest, EachTabBuildsItsMenuIntoTheSheet) {
    struct Case {
        int tab;
        std::string menu, first;
        float height;
    };
    // A new game lists five upgrade tracks and one locked card.
    const Case cases[] = {{0, "houses", "House card 0", 1251},
                          {1, "boxes", "Box card 0", 1392},
                          {2, "upgrades", "Upgrade card speed", 23 + 5 * 233 + 190 + 90},
                          {3, "market", "Shop now", 1290}};
    // The menus are opened one after another without closing, so each tab must also replace the
    // content of the one before.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.menu);
        Tap(Tab(static_cast<std::size_t>(t.tab)));
        EXPECT_EQ(game->OpenMenu(), t.menu);
        ASSERT_NE(MenuContent(), nullptr);
        ASSERT_GT(MenuContent()->ChildCount(), 0u);
        EXPECT_NE(Child(MenuContent(), t.first), nullptr);
        // Heights in the table are unscaled; the upgrades, for example, come to 23 + 1165 + 190 +
        // 90 = 1468.
        EXPECT_FLOAT_EQ(MenuContent()->size.y, t.height * game->Widgets().Scale());
        EXPECT_FALSE(game->MenuSheet().MenuRefreshes() == 0);
    }
}

TEST_F(ShopMenusTest, TheBagShortcutOpensTheUpgradesAndABuyShowsAtOnce) {
    game->Model()->S.fish = 1000;
    Tap(Tab(0));
    Tap(Child(MenuContent(), "Bag card"));
    EXPECT_EQ(game->OpenMenu(), "upgrades");
    Host::Node* buy = Child(Child(MenuContent(), "Upgrade card speed"), "Upgrade speed");
    ASSERT_NE(buy, nullptr);
    Tap(buy);
    EXPECT_EQ(game->Model()->S.upgrades[0], 1);
    // The cost is asked for after the purchase, so the label must already show the price of the
    // next level.
    EXPECT_EQ(Child(buy, "Text")->text->value, Format::Number(game->Model()->UpgradeCost(0)));
}

TEST_F(ShopMenusTest, MovingTheMarketFromTheSheetClosesItAndSavesAtOnce) {
    GameState& s = game->Model()->S;
    s.sold = game->Model()->Target();
    Tap(Tab(3));
    Host::Node* move = Child(MenuContent(), "Move market");
    ASSERT_NE(move, nullptr);
    Tap(move);
    EXPECT_TRUE(game->Asking("market"));
    EXPECT_EQ(s.market, 0);
    // Only a frame after the first tap, well within the time allowed to confirm.
    Tap(move);
    EXPECT_EQ(s.market, 1);
    EXPECT_TRUE(game->OpenMenu().empty());
    EXPECT_FALSE(Layer("Menu sheet")->active);
    EXPECT_EQ(Layer("Backdrop")->image->sprite, game->Art().Get("terrains/courtyard"));
    std::ifstream in(SavePath());
    ASSERT_TRUE(in);
    EXPECT_EQ(nlohmann::json::parse(in).at("market"), 1);
}

}  // namespace
}  // namespace Zorvello

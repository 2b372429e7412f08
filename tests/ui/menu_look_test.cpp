// The menus of the table but the navigation bar's (whose look the shop menus' test takes whole) as
// a player sees them, in a new game and in the middle of one: every sprite they ask for exists,
// and each is saved as a screenshot for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "menu_support.h"
#include "ui/menus.h"
#include "ui/nav_bar.h"

namespace Zorvello {
namespace {

class MenuLookTest : public MenuTest {
protected:
    // Opens each menu, lets the sheet settle and saves it as "<prefix>-<menu>.png".
    void Shoot(const std::string& prefix) {
        const std::string folder = std::string(PURRO_TEST_OUTPUT) + "/menus";
        std::filesystem::create_directories(folder);
        for (const MenuEntry& entry : MenuTable()) {
            const std::string_view bare = entry.name;
            if (std::find(NavBar::Menus.begin(), NavBar::Menus.end(), bare) != NavBar::Menus.end())
                continue;
            const std::string name =
                std::string(bare) + (entry.takesArgument ? ":" + S().album.front() : "");
            game->Open(name);
            for (int i = 0; i < 40; ++i) Frame(0.016f);
            std::string file = name.starts_with("item:") ? "item" : name;
            file = folder + "/" + prefix + "-" + file + ".png";
            // The game's own frame has drawn it; the driver's clock is not the game's.
            EXPECT_TRUE(app->GetRenderer().SaveScreenshot(file)) << file;
        }
        game->Open("");
    }
};

TEST_F(MenuLookTest, InANewGame) {
    LogCapture log;
    S().album = {game->Model()->Catalog.items.front().id};
    Shoot("new");
    EXPECT_FALSE(log.Has(Host::LogLevel::Error, "Missing artwork"));
}

TEST_F(MenuLookTest, InTheMiddleOfAGame) {
    LogCapture log;
    Videos();
    const ContentCatalog& catalog = game->Model()->Catalog;
    S().album.clear();
    for (std::size_t i = 0; i < catalog.items.size(); i += 2)
        S().album.push_back(catalog.items[i].id);
    S().outfits = {catalog.outfits[0].id, catalog.outfits[3].id};
    S().equipped[0] = catalog.outfits[3].id;
    S().gems = 25;
    // Rivals first: none comes during a truce.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(game->Model()->StartRival());
    S().rivals[1].hits = 3;
    S().shieldUntil = S().time + 2400;
    S().guardUntil = S().time + 600;
    // A spin started from the wheel, its prize not granted yet.
    S().wheelAt = S().time;
    game->Open("wheel");
    TapOn(Kid(MenuContent(), "Spin"));
    ASSERT_GE(S().wheelReward, 0);
    Shoot("mid");
    EXPECT_FALSE(log.Has(Host::LogLevel::Error, "Missing artwork"));
}

}  // namespace
}  // namespace Zorvello

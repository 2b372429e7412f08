// The houses, boxes, upgrades and market menus whole, in a new game and in the middle of one:
// every sprite they ask for exists, and each is saved as a screenshot for a look.

#include <gtest/gtest.h>

#include <filesystem>

#include "shop_menu_support.h"
#include "ui/nav_bar.h"

namespace Zorvello {
namespace {

class ShopMenuLookTest : public ShopMenuTest {
protected:
    // Builds each menu on the sheet's paper, taller than any phone, and saves
    // "shop-<prefix>-<menu>.png".
    void Shoot(const std::string& prefix) {
        const std::string folder = std::string(PURRO_TEST_OUTPUT) + "/menus";
        std::filesystem::create_directories(folder);
        for (const std::string& name : NavBar::Menus) {
            Node* paper = game->Widgets().Piece(game->Root(), "ui16/sheet", 0, 0, 841, 2400, 45);
            Build(name);
            c->SetAsLastSibling();
            const std::string file = folder + "/shop-" + prefix + "-" + name + ".png";
            EXPECT_TRUE(driver->Screenshot(file)) << file;
            paper->Destroy();
        }
    }
};

TEST_F(ShopMenuLookTest, InANewGame) {
    LogCapture log;
    Shoot("new");
    EXPECT_FALSE(log.Has(Host::LogLevel::Error, "Missing artwork"));
}

TEST_F(ShopMenuLookTest, InTheMiddleOfAGame) {
    LogCapture log;
    PurroModel& m = *game->Model();
    s->market = 1;
    s->houseLevels = {3, 1, 0, 0, 0};
    for (const auto& [type, cats] : {std::pair{0, 6}, {1, 3}, {2, 1}})
        for (int i = 0; i < cats; ++i) m.AddHelper(type);
    s->materials = {true, true, true, true, false, false};
    s->materialValues = {4, 2, 1, 0, 0, 0};
    s->sizes = {true, true, true, false, false};
    s->size = 8;
    s->upgrades = {12, 7, 3, 4, 25, 2, 0, 0, 0};
    s->fish = 12345678;
    s->sold = m.Target() * 0.47;
    s->gems = 1234;
    for (std::size_t i = 0; i < 37; ++i) s->album.push_back(m.Catalog.items.at(i).id);
    s->equipped[0] = m.Catalog.outfits.at(0).id;
    Shoot("mid");
    EXPECT_FALSE(log.Has(Host::LogLevel::Error, "Missing artwork"));
}

}  // namespace
}  // namespace Zorvello

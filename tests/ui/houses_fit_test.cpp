// The shop's menus on two phone sizes: the houses menu opens with the cards a player sees first
// whole, none cut by the navigation bar (on the taller screen the whole menu is in view), and the
// boxes menu's size row, with its legend, comes whole into view at the end of the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_support.h"
#include "host/ui/scroll.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

struct PhoneSize {
    int width, height;
    std::vector<std::string> whole;  // the cards that must be in view from the start
};

class HousesFitTest : public GameTest, public ::testing::WithParamInterface<PhoneSize> {
protected:
    HousesFitTest() : GameTest(GetParam().width, GetParam().height) {}
};

TEST_P(HousesFitTest, OpensWithItsFirstCardsWhole) {
    const PhoneSize& screen = GetParam();
    Start();
    game->Open("houses");
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60);  // the sheet has slid in
    const std::string name =
        std::to_string(screen.width) + "x" + std::to_string(screen.height);
    ASSERT_TRUE(app->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/houses-" + name + ".png"));

    const Host::Node* view = Named(Layer("Menu sheet"), "Scroll viewport");
    ASSERT_NE(view, nullptr);
    const Host::RectF shown = view->ScreenBounds();
    const Host::RectF nav = Layer("Bottom navigation")->ScreenBounds();
    EXPECT_LE(shown.y + shown.h, nav.y + 0.5f) << "the list ends above the navigation bar";
    for (const std::string& card : screen.whole) {
        const Host::Node* node = Named(MenuContent(), card);
        ASSERT_NE(node, nullptr) << card;
        const Host::RectF at = node->ScreenBounds();
        EXPECT_GE(at.y, shown.y - 0.5f) << card << " at " << name;
        EXPECT_LE(at.y + at.h, shown.y + shown.h + 0.5f) << card << " at " << name;
    }
}

TEST_P(HousesFitTest, TheBoxesSizeRowAndItsLegendShowAtTheEndOfTheList) {
    const PhoneSize& screen = GetParam();
    Start();
    game->Open("boxes");
    for (int i = 0; i < 60; ++i) Frame(1.0f / 60);
    Host::Node* view = Named(Layer("Menu sheet"), "Scroll viewport");
    ASSERT_NE(view, nullptr);
    Host::ScrollBy(*view, -5000);  // to the end
    Frame(1.0f / 60);
    const std::string name =
        std::to_string(screen.width) + "x" + std::to_string(screen.height);
    ASSERT_TRUE(app->GetRenderer().SaveScreenshot(PURRO_TEST_OUTPUT "/boxes-sizes-" + name + ".png"));
    const Host::RectF shown = view->ScreenBounds();
    for (const char* part : {"Size title", "Box size 0", "Box size 4", "Size legend"}) {
        const Host::Node* node = Named(MenuContent(), part);
        ASSERT_NE(node, nullptr) << part;
        const Host::RectF at = node->ScreenBounds();
        EXPECT_GE(at.y, shown.y - 0.5f) << part << " at " << name;
        EXPECT_LE(at.y + at.h, shown.y + shown.h + 0.5f) << part << " at " << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Phones, HousesFitTest,
    ::testing::Values(PhoneSize{450, 975,
                             {"Bag card", "Album card", "House card 0", "House card 1",
                              "House card 2", "House card 3", "House card 4"}},
                      PhoneSize{360, 640,
                             {"Bag card", "Album card", "House card 0", "House card 1",
                              "House card 2"}}),
    [](const auto& info) {
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

}  // namespace
}  // namespace Zorvello

/*
 * Exercises the sheet that slides up with a menu in it, from the taps, names and drags that open
 * or close it to what lives inside: scrolling, the wheel, the confirm question, the tabs' dots and
 * the tour of all menus. Tests on the fixture call Start themselves, open a menu by tap or by
 * name, and step frames, because the slide, the toast and the dots change only as frames run.
 * Closing or rebuilding destroys the content, so nodes are looked up again after each opening.
 */
#include <gtest/gtest.h>

#include "app/tour.h"
#include "host/ui/scroll.h"
#include "presentation/art.h"
#include "screen_support.h"
#include "ui/menu_wheel.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

using Host::Node;

class SheetTest : public ScreenTest {
protected:
    Node* Panel() { return Layer("Menu sheet")->Find("ui16/sheet"); }
    std::string Title() {
        Node* panel = Panel();
        return panel ? TextOf(panel->Find("Sheet title")) : "<no panel>";
    }
    Node* Viewport() { return Layer("Menu sheet")->Find("Scroll viewport"); }
    // Asks whether a menu is open, and opens nothing. The name, the sheet layer and the veil must
    // agree, so a menu left half closed counts as not open.
    bool Open() const {
        return game->OpenMenu() != "" && Layer("Menu sheet")->active && Layer("Veil")->active;
    }
    // The first node below `root` showing this text.
    static Node* WithText(Node* root, const std::string& text) {
        // Searches depth first, a node before its children, and also finds hidden nodes, since it
        // never asks whether they are active.
        if (!root) return nullptr;
        if (root->text && root->text->value == text) return root;
        for (std::size_t i = 0; i < root->ChildCount(); ++i)
            if (Node* found = WithText(root->Child(i), text)) return found;
        return nullptr;
    }
};

TEST_F(SheetTest, TabsOpenSwitchAndCloseWithTheirSounds) {
    Start();
    TapOn(Tab(0));
    EXPECT_EQ(game->OpenMenu(), "houses");
    // The click follows the tap's action.
    EXPECT_EQ(sounds, (std::vector<std::string>{"menu_open", "click"}));
    // About 0.32 s, enough for the slide to finish.
    for (int i = 0; i < 20; ++i) Frame(0.016f);
    EXPECT_EQ(Layer("Menu sheet")->position.y, 0) << "risen into place";

    TapOn(Tab(1));
    EXPECT_EQ(game->OpenMenu(), "boxes");
    // TapOn clears the record before each tap, so only this tap's sounds are compared.
    EXPECT_EQ(sounds, std::vector<std::string>{"click"}) << "switching makes no sheet sound";
    Frame(0.016f);
    EXPECT_EQ(Layer("Menu sheet")->position.y, 0) << "nor replays the slide";
    // The open menu's tab is lit and shows no dot.
    Refresh();
    EXPECT_EQ(Tab(1)->image->sprite, game->Art().Get("ui16/tab-active"));
    EXPECT_EQ(Tab(0)->image->sprite, game->Art().Get("ui16/tab"));

    TapOn(Tab(1));
    EXPECT_EQ(game->OpenMenu(), "");
    EXPECT_EQ(sounds, (std::vector<std::string>{"menu_close", "click"}));
    EXPECT_FALSE(Layer("Menu sheet")->active);
    EXPECT_FALSE(Layer("Veil")->active);
    EXPECT_EQ(Layer("Menu sheet")->ChildCount(), 0u) << "closing destroys the content";
}

TEST_F(SheetTest, EveryMenuOfTheTableOpensUnderItsTitle) {
    Start();
    LogCapture log;
    for (const MenuEntry& entry : MenuTable()) {
        // A menu that takes an argument is known only with its colon: a bare "item" is an unknown
        // name, as the next test shows.
        const std::string name = std::string(entry.name) + (entry.takesArgument ? ":tuna_can" : "");
        game->Open(name);
        EXPECT_TRUE(Open()) << name;
        EXPECT_EQ(game->OpenMenu(), name);
        EXPECT_EQ(Title(), entry.title) << name;
    }
    // The colon with nothing after it still finds the item menu, so this opens the item page
    // rather than the help.
    game->Open("item:");
    EXPECT_EQ(Title(), "Álbum") << "the item page of no item";
    EXPECT_FALSE(log.Has(Host::LogLevel::Error, ""));
    // Only the houses put the shop's icon before their title.
    game->Open("houses");
    EXPECT_NE(Panel()->Find("ui16/bar-shop"), nullptr);
    // The icon pushes the title from 37 to 140 layout units; the scale turns these into canvas
    // units.
    EXPECT_NEAR(Panel()->Find("Sheet title")->position.x, 140 * game->Widgets().Scale(), 1e-3f);
    game->Open("help");
    EXPECT_EQ(Panel()->Find("ui16/bar-shop"), nullptr);
    EXPECT_NEAR(Panel()->Find("Sheet title")->position.x, 37 * game->Widgets().Scale(), 1e-3f);
}

// A mistyped name is the caller's mistake: it is logged, and the player gets the help.
TEST_F(SheetTest, AnUnknownNameIsLoggedAndOpensTheHelp) {
    Start();
    // The names fail in different ways: wrong case, unknown word, near miss, missing argument, and
    // an argument for a menu that takes none.
    for (const std::string name : {"Houses", "nonsense", "items", "item", "houses:2"}) {
        LogCapture log;
        game->Open(name);
        EXPECT_TRUE(Open()) << name;
        EXPECT_EQ(game->OpenMenu(), HelpMenuName) << name;
        EXPECT_EQ(Title(), "Cómo jugar") << name;
        EXPECT_EQ(log.Count(Host::LogLevel::Error,
                            "No menu is named \"" + name + "\"; the help opens instead"),
                  1)
            << name;
    }
}

TEST_F(SheetTest, TheHelpFillsTheScrollAreaBetweenTitleAndTabs) {
    Start();
    game->Open("help");
    Frame(0.016f);
    Node* view = Viewport();
    ASSERT_NE(view, nullptr);
    const float k = game->Widgets().Scale();
    EXPECT_NEAR(view->position.y, 355 * k, 1e-3f);
    EXPECT_NEAR(view->position.y + view->size.y, game->NavTop() - 6 * k, 1e-3f);
    EXPECT_EQ(MenuContent()->name, "Menu content");
    EXPECT_EQ(MenuContent()->Parent(), view);
    // Five cards and the boost video the shipped configuration offers.
    EXPECT_NEAR(MenuContent()->size.y, 1080 * k, 1e-3f);

    driver->Wheel(view->ScreenCenter(), -100);
    EXPECT_EQ(MenuContent()->position.y, 0) << "shorter than its view: nothing to scroll";
    // Stretches the content past its view so that there is something to scroll. Offsets are
    // negative when scrolled down, and the wheel step more than reaches the end, so the offset
    // stops at view height minus content height: a view of 600 would give -1400.
    MenuContent()->size.y = 2000;
    driver->Wheel(view->ScreenCenter(), -100);
    EXPECT_NEAR(MenuContent()->position.y, view->size.y - 2000, 1e-3f) << "clamped at the end";
    // Opening the same menu again rebuilds it, so the viewport is fetched anew instead of using
    // the old pointer.
    game->Open("help");
    EXPECT_EQ(Viewport()->scrollView->content.Get()->position.y, 0)
        << "a rebuild starts at the top";
}

TEST_F(SheetTest, TheVeilTheCloseButtonAndADragCloseButThePanelKeepsItsTaps) {
    Start();
    const Host::Vec2 aboveThePanel{
        20, 240 * game->Widgets().Scale()};  // between the goal bar and the sheet
    struct Case {
        const char* what;
        std::function<void()> act;
        bool closes;
    };
    // The actions find their nodes when they run, because the loop opens the help anew for each
    // case. The veil's centre lies under the panel, so a tap there goes to the panel and closes
    // nothing.
    const Case cases[] = {
        {"the panel", [&] { driver->Tap(*Panel()->Find("ui16/sheet-handle")); }, false},
        {"the veil under the panel", [&] { driver->Tap(*Layer("Veil")); }, false},
        {"the veil above the panel",
         [&] {
             // Presses at a bare point, since a tap on the veil node would land on its covered
             // centre.
             driver->Down(aboveThePanel);
             driver->Up(aboveThePanel);
         },
         true},
        {"the close button", [&] { driver->Tap(*Panel()->Find("Sheet close")); }, true},
        {"a drag of the strip by 100",
         [&] {
             // The drag distance is in canvas units. A pull of 100 closes the sheet and one of 40
             // lets it return, so the limit lies between them.
             const Host::Vec2 from = Panel()->Find("Sheet drag")->ScreenCenter();
             driver->Drag(from, from + Host::Vec2{0, 100});
         },
         true},
        {"a drag of the strip by 40",
         [&] {
             const Host::Vec2 from = Panel()->Find("Sheet drag")->ScreenCenter();
             driver->Drag(from, from + Host::Vec2{0, 40});
         },
         false},
    };
    for (const Case& c : cases) {
        game->Open("help");
        // Waits 0.64 s, so that the action meets a sheet at rest and the strip is where it will
        // stay.
        for (int i = 0; i < 40; ++i) Frame(0.016f);  // risen and settled
        c.act();
        EXPECT_EQ(game->OpenMenu().empty(), c.closes) << c.what;
        if (!c.closes) {
            Frame(0.016f);
            EXPECT_EQ(Layer("Menu sheet")->position.y, 0) << c.what << ": back in place";
        }
    }
}

TEST_F(SheetTest, TheSheetSlidesInUnlessMotionIsReduced) {
    Start();
    game->Open("help");
    Frame(0.016f);
    const float first = Layer("Menu sheet")->position.y;
    EXPECT_GT(first, 0) << "it starts below its place";
    // The slide starts at most 35% of the screen's height below its place.
    EXPECT_LE(first, 0.35f * game->Widgets().Height());
    Frame(0.016f);
    EXPECT_LT(Layer("Menu sheet")->position.y, first) << "and rises";
    // With the two frames before, 14 frames or about 0.22 s: the slide must be over by then.
    for (int i = 0; i < 12; ++i) Frame(0.016f);
    EXPECT_EQ(Layer("Menu sheet")->position.y, 0);

    // Closes first, because a sheet that is already open does not replay its slide and the check
    // below would prove nothing.
    game->Open("");
    S().reducedMotion = true;
    game->Open("help");
    Frame(0.016f);
    EXPECT_EQ(Layer("Menu sheet")->position.y, 0) << "reduced motion: in place at once";
}

TEST_F(SheetTest, TheWheelDiscEasesToItsAngleAndJumpsThereWithReducedMotion) {
    Start();
    for (const bool still : {false, true}) {
        S().reducedMotion = still;
        // Clears what the first round left behind: with a prize still held or the next free spin
        // in the future, the second tap would not start a spin.
        S().wheelReward = -1;
        S().wheelAt = S().time;  // a free spin is due
        game->Open("wheel");
        Node* disc = Kid(Kid(MenuContent(), "Wheel"), "Disc");
        ASSERT_NE(disc, nullptr);
        game->Canvas()->LayOut();
        TapOn(Kid(MenuContent(), "Spin"));
        ASSERT_GE(S().wheelReward, 0) << "the spin started";
        const float target =
            static_cast<WheelMenu&>(game->MenuSheet().MenuFor("wheel")).SpinTarget();
        Frame(0.1f);
        if (still) {
            EXPECT_FLOAT_EQ(disc->rotation, target);
        } else {
            EXPECT_GT(disc->rotation, 0);
            EXPECT_LT(disc->rotation, target);
            // Together with the frame above this makes 2.2 s, just past the 2 s spin.
            for (int i = 0; i < 21; ++i) Frame(0.1f);
            EXPECT_FLOAT_EQ(disc->rotation, target);
        }
        // Closing destroys the disc; the frames after it turn nothing.
        game->Open("");
        Frame(0.016f);
        for (int i = 0; i < 40; ++i) Frame(0.1f);  // the prize is granted meanwhile
    }
}

TEST_F(SheetTest, TheWheelsToastShowsForItsTimeAndNeverOutlivesItsMenu) {
    Start();
    S().wheelAt = S().time;
    game->Open("wheel");
    game->Canvas()->LayOut();
    TapOn(Kid(MenuContent(), "Spin"));
    Node* box = Kid(MenuContent(), "Wheel toast");
    ASSERT_NE(box, nullptr);
    while (S().wheelReward >= 0) Frame(0.1f);  // granted about 2 s after the spin
    // The grant and its announcement may fall in different frames, so one more runs before the
    // toast is checked.
    Frame(0.1f);
    EXPECT_TRUE(box->active) << "the prize is named";
    // ToastUntil is on the game's clock, like S().time. The loop below stops when one more frame
    // of 0.1 s would reach the end: for an end at 12.35 it stops at 12.3 with the toast still
    // shown, and the frame to 12.4 hides it.
    const double until = static_cast<WheelMenu&>(game->MenuSheet().MenuFor("wheel")).ToastUntil();
    while (S().time + 0.1 < until) Frame(0.1f);
    EXPECT_TRUE(box->active);
    Frame(0.1f);
    EXPECT_FALSE(box->active) << "hidden on the first frame at its end";
    // From here the box pointer is dead, because opening another menu destroyed its node.
    game->Open("help");
    Frame(0.1f);  // the toast went with its menu: nothing is left to show or hide
    game->Open("wheel");
    EXPECT_FALSE(Kid(MenuContent(), "Wheel toast")->active) << "a rebuilt wheel starts without it";
}

TEST_F(SheetTest, ASecondTapWithinThreeSecondsConfirms) {
    Start();
    game->Open("market");
    // Found by its text while it still has it. The pointer is kept because the question replaces
    // that text in the same node.
    Node* label = WithText(Layer("Menu sheet"), "Mudar mercado");
    ASSERT_NE(label, nullptr) << "the market's move button";
    // Confirm returns false when it puts the question and true when the same name comes again in
    // time. It is called directly here, as the button's action would call it.
    EXPECT_FALSE(game->Confirm("market"));
    EXPECT_TRUE(game->Asking("market"));
    EXPECT_EQ(TextOf(label), "¿Seguro? Toca otra vez") << "the button shows the question at once";
    for (int i = 0; i < 29; ++i) Frame(0.1f);  // 2.9 s later
    EXPECT_TRUE(game->Asking("market"));
    // 2.9 s after the question, just inside the three seconds.
    EXPECT_TRUE(game->Confirm("market"));

    EXPECT_FALSE(game->Confirm("other")) << "another action asks for itself";
    EXPECT_FALSE(game->Asking("market"));
    // 3.1 s, just past the limit, so the question has lapsed by itself.
    for (int i = 0; i < 31; ++i) Frame(0.1f);
    EXPECT_FALSE(game->Asking("other"));
    // This late call puts the question anew, so there is one pending for the rebuild below to
    // cancel.
    EXPECT_FALSE(game->Confirm("other")) << "too late: it asks again";
    game->Open("market");
    EXPECT_FALSE(game->Asking("other")) << "a rebuild cancels the question";
    EXPECT_EQ(TextOf(WithText(Layer("Menu sheet"), "Mudar mercado")), "Mudar mercado");
}

TEST_F(SheetTest, EachTabsDotLightsWhenItsPurchaseIsAffordable) {
    Start();
    PurroModel& m = *game->Model();
    // Refresh reports a model change and runs a frame before the dots are read, so each call of
    // this helper also moves the game on by 0.016 s.
    auto dots = [&] {
        Refresh();
        std::array<bool, 4> lit{};
        for (std::size_t i = 0; i < 4; ++i) lit[i] = Shown(Dot(i));
        return lit;
    };
    S().fish = 0;
    EXPECT_EQ(dots(), (std::array<bool, 4>{false, false, false, false}));
    // Having exactly the price is enough; the checks below also try one fish less.
    S().fish = m.CatCost(0);
    EXPECT_TRUE(dots()[0]) << "a cat for a house with room";

    // A full house whose class is owned lights the dot for its expansion alone.
    S().fish = 1e9;
    while (m.Population(0) < m.Slots(0)) m.Recruit(0);
    // Recruiting was paid from a large sum, so the fish are set again to exactly the price of the
    // expansion.
    S().fish = m.ExpandCost(0);
    // Guards the meaning of the next check: if a cat for the second house were affordable too, the
    // dot would light without the expansion.
    ASSERT_LT(S().fish, m.CatCost(1)) << "the next house would light the dot by itself";
    EXPECT_TRUE(dots()[0]);
    S().fish = m.ExpandCost(0) - 1;
    EXPECT_FALSE(dots()[0]);

    S().fish = PurroModel::MaterialPrices[1];
    EXPECT_TRUE(dots()[1]);
    S().fish = PurroModel::MaterialPrices[1] - 1;
    EXPECT_FALSE(dots()[1]);

    S().fish = m.UpgradeCost(0);
    EXPECT_TRUE(dots()[2]);

    S().fish = 0;
    S().sold = m.Target();
    EXPECT_TRUE(dots()[3]);
    // A wheel prize still to be claimed holds the move, and the dot with it.
    S().wheelReward = 1;
    // The claim is set a minute ahead so that the frames run by the helper do not grant the prize
    // before the dot is read.
    S().wheelClaimAt = S().time + 60;
    EXPECT_FALSE(dots()[3]);
    // With the prize gone the move is possible again, so only the open menu can keep the dot dark.
    S().wheelReward = -1;
    TapOn(Tab(3));
    EXPECT_FALSE(dots()[3]) << "the open menu's tab shows no dot";
}

// The plate under the wheel opens it like the wheel itself (the HUD's tests tap the others).
TEST_F(SheetTest, TheWheelsPlateOpensTheWheel) {
    Start();
    TapOn(Find("Shortcut wheel plate"));
    EXPECT_EQ(game->OpenMenu(), "wheel");
    EXPECT_EQ(Title(), "Ruleta diaria");
}

// The tour shows every menu of the table once, in its order, the item page with an item.
TEST_F(SheetTest, TheTourWalksTheMenuTable) {
    Start();
    const PurroModel& model = *game->Model();
    const std::vector<std::string> tour = MenuTour::Menus(model);
    ASSERT_EQ(tour.size(), MenuTable().size());
    for (std::size_t i = 0; i < tour.size(); ++i) {
        const MenuEntry& entry = MenuTable()[i];
        const MenuLookup lookup = FindMenu(tour[i]);
        // Compares addresses, not contents: the lookup must return the table's own entry, which is
        // why the loop takes it by reference.
        EXPECT_EQ(lookup.entry, &entry) << tour[i];
        if (entry.takesArgument) {
            EXPECT_FALSE(lookup.argument.empty()) << tour[i];
        }
    }
    // With no items in the catalog the tour leaves out the item page, so it is one shorter than
    // the table.
    ContentCatalog empty;
    PurroModel bare(empty);
    EXPECT_EQ(MenuTour::Menus(bare).size(), MenuTable().size() - 1) << "no item to show";
}

TEST_F(SheetTest, AResizeKeepsTheOpenMenuAtItsPlaceInTheList) {
    Start();
    game->Open("upgrades");
    Frame(0.016f);
    Node* viewport = MenuContent()->Parent();
    Host::ScrollBy(*viewport, -200);  // to the end of the list
    const float offset = MenuContent()->position.y;
    // An unscrolled list would pass the comparison after the resize without proving that the place
    // was kept.
    ASSERT_LT(offset, -10) << "scrolled down the list";
    game->Resize(*app, 390, 844);
    Frame(0.016f);
    EXPECT_EQ(game->OpenMenu(), "upgrades");
    ASSERT_TRUE(MenuContent());
    // The content is fetched again after the resize, and half a unit allows for rounding in the
    // new layout.
    EXPECT_NEAR(MenuContent()->position.y, offset, 0.5f);
    EXPECT_TRUE(Layer("Menu sheet")->active);
}

TEST_F(SheetTest, TheTourShowsTheItemPageOfAFoundItem) {
    Start();
    const PurroModel& model = *game->Model();
    // Returns the tour's first item page, or a marker that matches no expected value.
    const auto itemPage = [&] {
        for (const std::string& page : MenuTour::Menus(model))
            if (page.starts_with("item:")) return page;
        return std::string("<none>");
    };
    game->Model()->S.album.clear();
    EXPECT_EQ(itemPage(), "item:" + model.Catalog.items.front().id) << "none found: the first";
    // The album vector holds item 12 before item 5, yet item 5's page is expected: the catalog's
    // order decides, not the order in the vector.
    game->Model()->S.album = {model.Catalog.items[12].id, model.Catalog.items[5].id};
    EXPECT_EQ(itemPage(), "item:" + model.Catalog.items[5].id) << "the first found, in the album's order";
}

TEST(MenuTour, FileNamesKeepToTheFolder) {
    struct Case {
        const char* menu;
        const char* file;
    };
    // The colon becomes a dash, and each dot, slash or space of the argument an underscore, so the
    // six characters of "../../" give six underscores and the name cannot leave its folder.
    // Letters and underscores stay as they are.
    for (const Case c :
         {Case{"houses", "houses.png"}, Case{"item:tuna_can", "item-tuna_can.png"},
          Case{"item:../../etc", "item-______etc.png"}, Case{"item:a/b c", "item-a_b_c.png"}}) {
        EXPECT_EQ(MenuTour::FileName(c.menu), c.file);
    }
}

}  // namespace
}  // namespace Zorvello

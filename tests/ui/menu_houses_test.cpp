/*
 * Checks the houses menu against the model's state: which cards are open or locked, what the
 * recruit and expand buttons show and do, and where the paws and counts sit. Most tests set fields
 * through the state pointer first, then call Build, and look nodes up by name under the built
 * content. After that, a tap or a Refresh has to bring the standing nodes up to date. The last
 * test goes through the real sheet instead, with the menu left open while the model changes under
 * it.
 */
#include <gtest/gtest.h>

#include "model/queries.h"
#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "screen_support.h"
#include "shop_menu_support.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// Card nodes carry their class index in the name, and every helper looks them up anew, so they
// stay usable after another Build. Recruit and Expand give null on a locked card, which has no
// such buttons; the first test relies on that to tell open cards from locked ones.
class HousesMenuTest : public ShopMenuTest {
protected:
    Node* Card(int i) { return Nth(c, NodeName("House card", i)); }
    Node* Recruit(int i) { return Nth(Card(i), NodeName("Recruit class", i)); }
    Node* Expand(int i) { return Nth(Card(i), NodeName("Expand class", i)); }
    Node* Count(int i) { return Nth(Card(i), "Count"); }
    // Fills a house through the model without paying. Call it before Build when the first look of
    // the card matters. The loop ends only because each AddHelper raises the population towards
    // the slots.
    void Fill(int type) {
        while (game->Model()->Population(type) < game->Model()->Slots(type))
            game->Model()->AddHelper(type);
    }
};

TEST_F(HousesMenuTest, ANewGameOpensTheFirstTwoHousesAndSilhouettesTheRest) {
    const std::string outfit = game->Model()->Catalog.outfits.at(0).id;
    // Set before Build, because the portrait of an open house is picked by the outfit its class
    // wears.
    s->equipped[0] = outfit;
    const float height = Build("houses");
    // The shortcut row, then the houses one under the other.
    std::vector<MenuRow> rows{Row(Nth(c, "Bag card"), "Bag card")};
    for (int i = 0; i < CatClasses; ++i) rows.push_back(Row(Card(i), NodeName("House card", i)));
    EXPECT_TRUE(RowsFollowAndFit(rows, height));
    // Left out of the rows above because it shares the bag card's line, and the rows must follow
    // one another downwards.
    EXPECT_EQ(BoxOf(Nth(c, "Album card")).y, BoxOf(Nth(c, "Bag card")).y) << "side by side";
    // Two houses and the shortcut cards refresh, and the menu watches for a class to open;
    // locked cards have nothing of their own to refresh.
    EXPECT_EQ(game->MenuSheet().MenuRefreshes(), 4u);
    EXPECT_TRUE(Shows(Nth(Card(0), "thumbs/flacucho/" + outfit), "thumbs/flacucho/" + outfit));
    for (int i = 0; i < CatClasses; ++i) {
        const auto ui = static_cast<std::size_t>(i);
        Node* card = Card(i);
        SCOPED_TRACE(i);
        // A class opens once the one before it has a cat, so a new game shows class 0 and the
        // still empty class 1 as houses.
        const bool open = i < 2;
        EXPECT_TRUE(Shows(card, open ? "ui16/card" : "ui16/card-locked"));
        EXPECT_EQ(Recruit(i) != nullptr, open);
        EXPECT_EQ(Expand(i) != nullptr, open);
        EXPECT_EQ(TextOf(Nth(card, "Class name")), CatNames[ui]);
        // Only locked cards go on from here, so the index is at least 2 and looking at the class
        // before it cannot wrap below zero. Card 2, for example, shows the portrait and name of
        // class 1 as the one it waits for.
        if (open) continue;
        Node* portrait = Nth(card, "thumbs/" + std::string(Cats[ui]) + "/base");
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->image->color.a, Palette::Silhouette.a);
        EXPECT_NE(Nth(card, "ui16/lock"), nullptr);
        EXPECT_NE(Nth(card, "thumbs/" + std::string(Cats[ui - 1]) + "/base"), nullptr);
        EXPECT_EQ(TextOf(Nth(card, "Waits for")), "Necesita a " + std::string(CatNames[ui - 1]));
    }
    EXPECT_EQ(TextOf(Count(0)), std::to_string(game->Model()->Population(0)) + "/" +
                                    std::to_string(game->Model()->Slots(0)));
    EXPECT_EQ(TextOf(Nth(Card(0), "Strength")), "1");
    EXPECT_EQ(TextOf(Nth(Nth(c, "Bag card"), "Count")), "1");  // the bag of a new game
    EXPECT_EQ(TextOf(Nth(Nth(c, "Album card"), "Count")), "0/100");
}

TEST_F(HousesMenuTest, AFullHouseSaysLlenoIgnoresRecruitingAndStillExpands) {
    Fill(0);
    // Plenty of fish, so that the grey button can only come from the full house and not from the
    // price.
    s->fish = 1e6;
    Build("houses");
    // This pointer is used again after the expansion, so the menu has to update the button in
    // place; rebuilding the card would leave it dangling.
    Node* recruit = Recruit(0);
    EXPECT_TRUE(Shows(recruit, "ui16/btn-grey"));
    EXPECT_EQ(TextOf(Nth(recruit, "Text")), "Lleno");
    EXPECT_FALSE(Nth(recruit, "ui/fish")->active);
    const int cats = game->Model()->Population(0);
    Tap(recruit);
    EXPECT_EQ(game->Model()->Population(0), cats);
    EXPECT_EQ(s->fish, 1e6);

    // Read before the tap, as the expansion raises the level the price belongs to.
    const double cost = game->Model()->ExpandCost(0);
    EXPECT_TRUE(Shows(Expand(0), "ui16/btn-teal"));
    EXPECT_EQ(TextOf(Nth(Expand(0), "Text")), Format::Number(cost));
    Tap(Expand(0));
    EXPECT_EQ(s->houseLevels[0], 1);
    EXPECT_EQ(s->fish, 1e6 - cost);
    // Room again: the price and the coin come back.
    EXPECT_TRUE(Shows(recruit, "ui16/btn-terracotta"));
    EXPECT_EQ(TextOf(Nth(recruit, "Text")), Format::Number(game->Model()->CatCost(0)));
    EXPECT_TRUE(Nth(recruit, "ui/fish")->active);
}

TEST_F(HousesMenuTest, RoomWithoutFishGreysTheButtonButTheTapStillAsks) {
    s->fish = 0;
    Build("houses");
    Node* recruit = Recruit(0);
    EXPECT_TRUE(Shows(recruit, "ui16/btn-grey"));
    // Grey is only a look here: the button still takes the tap, and it is the model that refuses
    // the cat. The market's button differs, being switched off while it is grey.
    EXPECT_TRUE(recruit->press->interactable);
    EXPECT_TRUE(Shows(Expand(0), "ui16/btn-grey"));
    const int cats = game->Model()->Population(0);
    Tap(recruit);
    EXPECT_EQ(game->Model()->Population(0), cats);

    // Exactly the price is enough, and recruiting leaves nothing over.
    s->fish = game->Model()->CatCost(0);
    Refresh();
    EXPECT_TRUE(Shows(recruit, "ui16/btn-terracotta"));
    Tap(recruit);
    EXPECT_EQ(game->Model()->Population(0), cats + 1);
    EXPECT_EQ(s->fish, 0);
}

TEST_F(HousesMenuTest, PawsShowTheSlotsUpToFiveAndTheCountFollowsThem) {
    struct Case {
        int level, cats;
        std::string count;
        float x, y, w;
    };
    // Three slots leave room after the paws; a full row of five puts the count beside the
    // strength chip, where it reads at full size.
    const Case cases[] = {{0, 2, "2/3", 382, 134, 94}, {2, 3, "3/7", 375, 79, 101}};
    // The cats carry over from one case to the next and the loop below only adds, so the cases
    // must be listed with a cat count that never falls: 2, then 3.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.count);
        s->houseLevels[1] = t.level;
        s->classes[1] = true;
        while (game->Model()->Population(1) < t.cats) game->Model()->AddHelper(1);
        Build("houses");
        const int slots = game->Model()->Slots(1);
        for (int j = 0; j < 5; ++j) {
            Node* paw = Nth(Card(1), NodeName("Paw", j));
            // Paws stand for slots, up to five. With 3 slots, paws 0 to 2 show and 3 and 4 are
            // hidden; with 7 slots all five show and only the count tells of the other two.
            EXPECT_EQ(paw->active, j < std::min(5, slots)) << j;
            // Hidden paws are checked too: they keep the empty sprite, so one that appears after
            // an expansion is already right.
            EXPECT_TRUE(Shows(paw, j < t.cats ? "ui16/paw-on" : "ui16/paw-off")) << j;
        }
        EXPECT_EQ(TextOf(Count(1)), t.count);
        const LayoutBox box = BoxOf(Count(1));
        EXPECT_NEAR(box.x, t.x, 0.01);
        EXPECT_NEAR(box.y, t.y, 0.01);
        EXPECT_NEAR(box.w, t.w, 0.01);
        EXPECT_GT(Count(1)->scale.x, 0.9f);
    }
}

TEST_F(HousesMenuTest, ShortcutCardsShowTheBagAndAlbumAndOpenTheirMenus) {
    // The bag shows its level plus one: 4 reads as 5, just as the untouched bag of a new game
    // reads as 1.
    s->upgrades[2] = 4;
    s->album = {"a", "b", "c"};
    Build("houses");
    EXPECT_EQ(TextOf(Nth(Nth(c, "Bag card"), "Count")), "5");
    EXPECT_EQ(TextOf(Nth(Nth(c, "Album card"), "Count")), "3/100");
    // The album has a place for every item of the catalog.
    game->Model()->Catalog.items.resize(60);
    Build("houses");
    EXPECT_EQ(TextOf(Nth(Nth(c, "Album card"), "Count")), "3/60");
    Tap(Nth(c, "Bag card"));
    EXPECT_EQ(game->OpenMenu(), "upgrades");
    Build("houses");
    Tap(Nth(c, "Album card"));
    EXPECT_EQ(game->OpenMenu(), "album");
}

// In the sheet, with the menu open while the player buys: a locked card that waits for a class
// becomes a house once a cat of that class arrives, and the next card waits instead.
using HousesSheetTest = ScreenTest;

TEST_F(HousesSheetTest, ALockedCardBecomesAHouseOnceItsClassArrives) {
    Start();
    // Enough for the recruiting below, which would otherwise fail for want of fish.
    S().fish = 1e6;
    game->Open("houses");
    Frame(0.016f);
    ASSERT_TRUE(ShowsText(Layer("Menu sheet"), "Necesita a Barrigón"));
    ASSERT_FALSE(ClassOpen(*game->Model(), 2));
    // Bought through the model and not by a button of the menu, so the open sheet has to notice
    // the change by itself on its next refresh.
    ASSERT_TRUE(game->Model()->Recruit(1));  // the first Barrigón
    Refresh();
    EXPECT_TRUE(ClassOpen(*game->Model(), 2));
    EXPECT_FALSE(ShowsText(Layer("Menu sheet"), "Necesita a Barrigón"))
        << "the Matón card still waits for a class that has come";
    EXPECT_TRUE(ShowsText(Layer("Menu sheet"), "Necesita a Matón"))
        << "the next card waits instead";
    EXPECT_EQ(game->OpenMenu(), "houses");
}

}  // namespace
}  // namespace Zorvello

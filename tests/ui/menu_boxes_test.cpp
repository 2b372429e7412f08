#include <gtest/gtest.h>

#include "model/tables.h"
#include "presentation/art.h"
#include "presentation/format.h"
#include "shop_menu_support.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class BoxesMenuTest : public ShopMenuTest {
protected:
    void SetUp() override {
        ShopMenuTest::SetUp();
        EXPECT_EQ(Build("boxes"), 1392);
    }
    Node* Card(int n) { return Nth(c, NodeName("Box card", n)); }
    Node* Button(int n) { return Nth(Card(n), NodeName("Buy material", n)); }
    std::string Label(int n) { return TextOf(Nth(Button(n), "Label")); }
    Node* Price(int n) { return Nth(Button(n), "Price"); }
    Node* Coin(int n) { return Nth(Button(n), "ui/fish"); }
    Node* Ring(int n) { return Nth(Card(n), "Ring")->Find("Ring fill"); }
    std::string Share(int n) { return TextOf(Nth(Card(n), "Share")); }
    std::string Value(int n) { return TextOf(Nth(Card(n), "Value")); }
    Node* Segment(int j) { return Nth(c, NodeName("Box size", j)); }
    Node* Number(int j) { return Nth(Segment(j), "Text"); }
};

// Three cards stand for the three states of a new game: 0 is owned, 1 can be unlocked next, 2 has
// to wait for 1.
TEST_F(BoxesMenuTest, CardsShowUnlockedUnlockableAndOutOfReachMaterials) {
    EXPECT_EQ(game->MenuSheet().MenuRefreshes(), 11u);  // six cards, five sizes
    // Cardboard is always unlocked: its button raises the value.
    EXPECT_EQ(Label(0), "Valor +25%");
    EXPECT_FALSE(Nth(Card(0), "ui16/lock")->active);
    EXPECT_EQ(TextOf(Price(0)), Format::Number(game->Model()->MaterialUpgradeCost(0)));
    EXPECT_EQ(Value(0), "×1");
    EXPECT_EQ(TextOf(Nth(Card(0), "Resistance")), "2");

    // Plastic follows owned cardboard: it can be unlocked, but not without the fish.
    EXPECT_EQ(Label(1), "Desbloquear");
    EXPECT_TRUE(Shows(Button(1), "ui16/btn-grey"));
    // Grey alone doesn't mean dead: a button that only lacks the fish stays interactable, unlike
    // the one of card 2 below.
    EXPECT_TRUE(Button(1)->press->interactable);
    EXPECT_TRUE(Nth(Card(1), "ui16/lock")->active);
    EXPECT_FLOAT_EQ(Nth(Card(1), "boxes/plastic/closed")->image->color.r, 0.22f);
    // With a label on the button the coin stands at 206 units; without one, as on card 2, it moves
    // to 110.
    EXPECT_FLOAT_EQ(Coin(1)->position.x, game->Widgets().Scale() * 206);
    EXPECT_EQ(Value(1), "×2");

    // Glass waits for plastic: no label, the price moved left, taps ignored.
    s->fish = 1e9;
    Refresh();
    EXPECT_EQ(Label(2), "");
    EXPECT_TRUE(Shows(Button(2), "ui16/btn-grey"));
    EXPECT_FALSE(Button(2)->press->interactable);
    EXPECT_FLOAT_EQ(Coin(2)->position.x, game->Widgets().Scale() * 110);
    const LayoutBox price = BoxOf(Price(2));
    EXPECT_NEAR(price.x, 158, 0.01);
    EXPECT_NEAR(price.w, 182, 0.01);
    EXPECT_EQ(TextOf(Price(2)), Format::Number(PurroModel::MaterialPrices[2]));
    Tap(Button(2));
    EXPECT_FALSE(s->materials[2]);
    EXPECT_EQ(s->fish, 1e9);
}

TEST_F(BoxesMenuTest, TheButtonUnlocksThenRaisesTheValue) {
    s->fish = 1e6;
    Refresh();
    EXPECT_TRUE(Shows(Button(1), "ui16/btn-terracotta"));
    Tap(Button(1));
    EXPECT_TRUE(s->materials[1]);
    EXPECT_EQ(s->fish, 1e6 - PurroModel::MaterialPrices[1]);
    EXPECT_EQ(Label(1), "Valor +25%");
    EXPECT_TRUE(Shows(Button(1), "ui16/btn-teal"));
    EXPECT_FALSE(Nth(Card(1), "ui16/lock")->active);
    EXPECT_EQ(Label(2), "Desbloquear");

    Tap(Button(0));
    EXPECT_EQ(s->materialValues[0], 1);
    EXPECT_EQ(Value(0), "×1,25");
    EXPECT_EQ(Value(1), "×2");
    // Tin with two value levels: 2^3 x 1,5.
    s->materialValues[3] = 2;
    Refresh();
    EXPECT_EQ(Value(3), "×12");
}

TEST_F(BoxesMenuTest, ShareRingsAreTealAboveOnePercentAndBrickAtOne) {
    // Set directly, past the rule that the material before it comes first, to get a third share to
    // check.
    s->materials[3] = true;
    Refresh();
    struct Case {
        int material;
        std::string share;
        Host::Color color;
    };
    const Case cases[] = {
        {0, "86%", Palette::Teal}, {2, "1%", Palette::Brick}, {3, "10%", Palette::Teal}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.material);
        EXPECT_EQ(Share(t.material), t.share);
        EXPECT_EQ(Ring(t.material)->image->color.r, t.color.r);
        // stoi stops at the percent sign, so "86%" gives 86 and a fill of 0.86.
        EXPECT_FLOAT_EQ(Ring(t.material)->image->fillAmount,
                        static_cast<float>(std::stoi(t.share)) / 100);
    }
}

TEST_F(BoxesMenuTest, TheSizeRowSaysWhatItIsAndWhatItsLockAndFacesMean) {
    EXPECT_EQ(TextOf(Nth(c, "Size title")), "Tamaño de caja");
    Node* legend = Nth(c, "Size legend");
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(TextOf(Nth(legend, "Lock legend")), "Sin comprar: tócalo");
    EXPECT_EQ(TextOf(Nth(legend, "Cat legend")), "El gato que puede romperla");
    // The legend's pictures are the row's own: its lock and a cat's face.
    EXPECT_NE(Nth(legend, "ui16/lock"), nullptr);
    EXPECT_NE(Nth(legend, "thumbs/" + std::string(Cats[0]) + "/base"), nullptr);
    EXPECT_NE(Nth(Segment(1), "ui16/lock"), nullptr);
    // Below the row, inside the menu.
    game->Canvas()->LayOut();
    const Host::RectF row = Segment(4)->ScreenBounds();
    const Host::RectF under = legend->ScreenBounds();
    EXPECT_GE(under.y, row.y + row.h - 0.5f);
    EXPECT_LE(under.y + under.h, c->ScreenBounds().y + 1392 * game->Widgets().Scale() + 0.5f);
}

// Walks one segment through its states: refused for want of a cat, priced, bought, and free to
// select.
TEST_F(BoxesMenuTest, SizesAreSelectedUnlockedOrRefused) {
    s->fish = 1e6;
    Refresh();
    EXPECT_TRUE(Shows(Segment(0), "ui16/seg-on"));
    EXPECT_TRUE(Number(0)->text->outline);
    EXPECT_EQ(Number(0)->text->color.r, 1);
    EXPECT_EQ(TextOf(Number(0)), "1");

    // No cat of a new game breaks size 3: the tap is refused and the segment keeps its value,
    // its lock and the face of the class that could break it.
    Tap(Segment(1));
    EXPECT_FALSE(s->sizes[1]);
    EXPECT_EQ(s->size, 1);
    EXPECT_EQ(s->fish, 1e6);
    EXPECT_TRUE(Shows(Segment(1), "ui16/seg-locked"));
    EXPECT_EQ(TextOf(Number(1)), "3");
    EXPECT_TRUE(Nth(Segment(1), "ui16/lock")->active);
    EXPECT_TRUE(Nth(Segment(1), "thumbs/barrigon/base")->active);
    EXPECT_TRUE(Shows(Segment(0), "ui16/seg-on"));
    EXPECT_TRUE(Number(0)->text->outline);

    // A cat that breaks it shows the price; buying selects the size at once.
    game->Model()->AddHelper(1);
    Refresh();
    EXPECT_EQ(TextOf(Number(1)), "18");
    Tap(Segment(1));
    EXPECT_TRUE(s->sizes[1]);
    EXPECT_EQ(s->size, 3);
    EXPECT_TRUE(Shows(Segment(1), "ui16/seg-on"));
    EXPECT_TRUE(Shows(Segment(0), "ui16/seg"));
    EXPECT_FALSE(Number(0)->text->outline);
    EXPECT_EQ(Number(0)->text->color.r, Palette::Ink.r);
    EXPECT_FALSE(Nth(Segment(1), "ui16/lock")->active);
    EXPECT_EQ(TextOf(Number(1)), "3");

    // An owned size is selected again for free.
    Tap(Segment(0));
    EXPECT_EQ(s->size, 1);
    // The 18 fish were taken once, for buying size 3; going back to size 1 cost nothing.
    EXPECT_EQ(s->fish, 1e6 - 18);
}

}  // namespace
}  // namespace Zorvello

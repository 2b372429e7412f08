// Drawing the alley through the game: the images under the field, named by their things, their
// back-to-front order, what each shows, the pooled images that follow their things, hiding and
// pruning.

#include <gtest/gtest.h>

#include "alley_support.h"
#include "presentation/world_rules.h"

namespace Zorvello {
namespace {

TEST_F(AlleyTest, EqualSortsKeepTheOrderOfRequestSoABoxAt300IsBehindACatAt300) {
    Box& b = AddBox(1, 100, 300);
    ASSERT_FLOAT_EQ(PurroModel::BoxSort(b), 300);
    AddCat(2, 0, 100, 300);
    Draw();
    EXPECT_LT(IndexOf("box 1"), IndexOf("cat 2"));
    // The shop stays behind everything, the houses in front of what stands above y 424.
    const std::vector<std::string> order = Order();
    ASSERT_GE(order.size(), 4u);
    EXPECT_EQ(std::vector(order.begin(), order.begin() + 4),
              (std::vector<std::string>{"shop", "shop-pancha", "shop-front", "shop-led"}));
    EXPECT_LT(IndexOf("can"), IndexOf("cat 2"));
    EXPECT_GT(IndexOf("house 0"), IndexOf("cat 2"));
    // The pointer catcher comes first, under the world.
    EXPECT_EQ(Field()->Child(0)->name, "Field catcher");
    EXPECT_TRUE(Field()->Child(0)->raycast);
    EXPECT_FALSE(Shown("cat 2")->raycast);
    // Every thing drawn has its one image: the shop's four, the can, five houses, box and cat.
    EXPECT_EQ(order.size(), 4u + 1 + 5 + 2);
}

TEST_F(AlleyTest, ABoxShowsItsKindDamageAndDrop) {
    S().time = 50;
    Box& b = AddBox(1, 100, 300, 4, 2);
    b.born = 0;
    const float full = static_cast<float>(PurroModel::BoxResistance(2, 1));
    b.resistance = 0.4f * full;
    Draw();
    EXPECT_TRUE(ShowsSprite("box 1", "boxes/glass/closed"));
    const Node* image = Shown("box 1");
    EXPECT_NEAR(image->image->color.r, 0.85f, 1e-6);
    EXPECT_FLOAT_EQ(image->image->color.a, 1);
    EXPECT_FLOAT_EQ(image->rotation, 0);  // slot 4 mod 3 - 1
    EXPECT_NEAR(SideOf("box 1"), PurroModel::BoxSize(b) * 256 / 176, 1e-4);

    b.state = BoxOpen;
    AddPile(7, 1, 120, 310);
    Draw();
    EXPECT_TRUE(ShowsSprite("box 1", "boxes/glass/loaded"));
    EXPECT_FLOAT_EQ(Shown("box 1")->image->color.r, 1);
    S().junk[0].units = 0;  // the last piece was taken
    Draw();
    EXPECT_TRUE(ShowsSprite("box 1", "boxes/glass/empty"));

    b.hitAt = 49.8;
    Draw();
    EXPECT_TRUE(ShowsSprite("box 1", "boxes/glass/hit1"));

    // A new box flies out of the can and shakes it; under reduced motion it simply stands, and
    // the can stays still.
    b.born = 50;
    Draw();
    EXPECT_NEAR(At("box 1").x, 160, 1e-3);
    EXPECT_NEAR(At("box 1").y, 183, 1e-3);
    EXPECT_TRUE(ShowsSprite("can", "can/0"));
    S().time = 50.1;
    Draw();
    EXPECT_TRUE(ShowsSprite("can", "can/1"));
    S().time = 60;
    b.born = 60;
    S().reducedMotion = true;
    Draw();
    EXPECT_NEAR(At("box 1").x, b.x, 1e-3);
    EXPECT_NEAR(At("box 1").y, b.y, 1e-3);
    EXPECT_TRUE(ShowsSprite("can", "can/0"));
    // The box's flight under reduced motion started no shake to be seen once motion is back.
    S().reducedMotion = false;
    S().time = 60.5;
    Draw();
    EXPECT_TRUE(ShowsSprite("can", "can/0"));
}

TEST_F(AlleyTest, JunkAndLoadsAreCapped) {
    for (int i = 0; i < 81; ++i) AddPile(100 + i, -1, 20 + 3.0f * static_cast<float>(i), 320);
    Helper& h = AddCat(2, 1, 200, 380);  // at the front of the alley
    for (int i = 0; i < 5; ++i) h.cargo.push_back({"banana_peel", 1, 0, 1, i == 1});
    Helper& far = AddCat(3, 1, 100, 153);  // as far back as cats go
    far.cargo.push_back({"banana_peel", 1, 0, 1, false});
    // Cats just behind and just in front of the first pile's line and of the front cat's load.
    AddCat(4, 0, 20, 320.5f);
    AddCat(5, 0, 20, 321.5f);
    AddCat(6, 0, 250, 380.2f);
    Draw();
    EXPECT_NE(Shown("junk 179"), nullptr);
    EXPECT_EQ(Shown("junk 180"), nullptr);
    EXPECT_NEAR(At("junk 100").x, 20, 1e-3);
    EXPECT_NEAR(At("junk 100").y, 328, 1e-3);
    EXPECT_GT(IndexOf("junk 100"), IndexOf("cat 4"));
    EXPECT_LT(IndexOf("junk 100"), IndexOf("cat 5"));
    EXPECT_TRUE(ShowsSprite("cargo 2-0", "junk/banana_peel"));
    EXPECT_TRUE(ShowsSprite("cargo 2-1", "boxes/cardboard/empty"));
    EXPECT_NEAR(At("cargo 2-2").x, 222, 1e-3);
    EXPECT_NEAR(At("cargo 2-2").y, 344, 1e-3);
    // The load is just in front of its cat.
    EXPECT_GT(IndexOf("cargo 2-2"), IndexOf("cat 2"));
    EXPECT_LT(IndexOf("cargo 2-2"), IndexOf("cat 6"));
    EXPECT_EQ(Field()->Find("cargo 2-3"), nullptr);
    // A small cat far back carries its load at its own scale: nearer its back, and smaller.
    const float front = SideOf("cargo 2-0"), back = SideOf("cargo 3-0");
    const float ratio = SideOf("cat 3") / SideOf("cat 2");
    EXPECT_NEAR(back / front, ratio, 1e-4f);
    EXPECT_NEAR(At("cargo 3-0").x - 100, 14 * ratio, 1e-3f);
    EXPECT_NEAR(153 - At("cargo 3-0").y, 24 * ratio, 1e-3f);
}

TEST_F(AlleyTest, CatsShowTheirOutfitCellSizeAndFacing) {
    S().time = 10;
    S().equipped[1] = "tuna_hat";
    Helper& h = AddCat(3, 1, 200, 380);
    h.hitUntil = 11;
    h.target = -1;
    Draw();
    EXPECT_TRUE(ShowsSprite("cat 3", "cats/barrigon/tuna_hat", 8 + 90 % 4));
    EXPECT_NEAR(SideOf("cat 3"), 96.9f, 1e-3);
    EXPECT_FLOAT_EQ(Shown("cat 3")->scale.x, 1);

    // A hidden cat is inside its house until it is more than 4 units out, then faces home.
    const Point home = PurroModel::Home(1);
    h.hidden = true;
    h.x = home.x + 3;
    h.y = home.y;
    Draw();
    EXPECT_EQ(Shown("cat 3"), nullptr);
    h.x = home.x + 5;
    Draw();
    ASSERT_NE(Shown("cat 3"), nullptr);
    EXPECT_FLOAT_EQ(Shown("cat 3")->scale.x, -1);
}

TEST_F(AlleyTest, PanchaTakesTheShopkeepersPlaceWhileOut) {
    S().time = 100.3;
    Draw();
    EXPECT_TRUE(ShowsSprite("shop-pancha", "events/shop-bored-0"));  // 3 frames a second, bored
    EXPECT_NE(Shown("shop-front"), nullptr);
    EXPECT_EQ(Field()->Find("pancha"), nullptr);
    Node* front = Shown("shop-front");
    S().panchaUntil = 200;
    S().panchaX = 90;
    S().panchaY = 310;
    Draw();
    EXPECT_EQ(Shown("shop-pancha"), nullptr);
    EXPECT_EQ(Shown("shop-front"), nullptr);
    ASSERT_NE(Shown("pancha"), nullptr);
    EXPECT_TRUE(ShowsSprite("pancha", "events/pancha_sweep" + std::to_string(802 % 4)));
    EXPECT_NEAR(At("pancha").x, 90, 1e-3);
    EXPECT_NEAR(At("pancha").y, 310, 1e-3);
    EXPECT_NE(Shown("shop"), nullptr);
    EXPECT_EQ(Field()->Find("shop-front"), front);  // hidden, not destroyed
}

TEST_F(AlleyTest, RivalsShowWalkingFightingAndFleeingSprites) {
    S().time = 4.2;
    AddRival(5, 100, 300, RivalLoitering).left = true;
    AddRival(6, 200, 153, RivalFighting);
    AddRival(7, 250, 250, RivalFleeing);
    // Cats on either side of the loitering rival's drawing line, two units in front of its feet.
    AddCat(1, 0, 30, 301.5f);
    AddCat(2, 0, 30, 302.5f);
    Draw();
    EXPECT_TRUE(ShowsSprite("rival 5", "events/rival-walk-" + std::to_string(33 % 4)));
    EXPECT_FLOAT_EQ(Shown("rival 5")->scale.x, -1);
    EXPECT_GT(IndexOf("rival 5"), IndexOf("cat 1"));
    EXPECT_LT(IndexOf("rival 5"), IndexOf("cat 2"));
    EXPECT_TRUE(ShowsSprite("rival 6", "events/rival_gang3"));  // frame 1
    EXPECT_NEAR(SideOf("rival 6"), 59.5f, 1e-3);
    EXPECT_TRUE(ShowsSprite("rival 7", "events/rival-retreat-1"));
}

TEST_F(AlleyTest, LockedHousesAreDimmed) {
    S().classes = {true, true, false, false, false};
    Draw();
    EXPECT_FLOAT_EQ(Shown("house 1")->image->color.r, 1);
    EXPECT_FLOAT_EQ(Shown("house 2")->image->color.r, 1);
    EXPECT_FLOAT_EQ(Shown("house 3")->image->color.r, 0.55f);
    EXPECT_FLOAT_EQ(Shown("house 4")->image->color.g, 0.52f);
    EXPECT_FLOAT_EQ(Shown("house 3")->image->color.b, 0.5f);
    EXPECT_NEAR(At("house 4").x, 280, 1e-3);
    EXPECT_NEAR(At("house 4").y, 424, 1e-3);
}

TEST_F(AlleyTest, ImagesArePlacedInFieldUnitsAndTouchedOnlyWhereSomethingChanged) {
    AddCat(2, 0, 100, 300);
    Draw();
    Node* image = Shown("cat 2");
    ASSERT_NE(image, nullptr);
    EXPECT_NEAR(image->position.x, 100 * Sx(), 1e-4);
    EXPECT_NEAR(image->position.y, 300 * Sy(), 1e-4);
    EXPECT_NEAR(image->size.x, Alley::DepthSize(300) * Sx(), 1e-4);
    EXPECT_FLOAT_EQ(image->pivot.y, 0.875f);
    ASSERT_TRUE(image->image->sprite);

    // Nothing changed: the image is left alone, even where someone else touched it.
    image->image->sprite = nullptr;
    image->position = {1, 1};
    Draw();
    EXPECT_EQ(image->image->sprite, nullptr);
    EXPECT_EQ(image->position, (Host::Vec2{1, 1}));
    // The cat moved: only its place is applied again.
    S().helpers[0].x = 101;
    Draw();
    EXPECT_NEAR(image->position.x, 101 * Sx(), 1e-4);
    EXPECT_EQ(image->image->sprite, nullptr);
    EXPECT_EQ(Shown("cat 2"), image);  // the same image follows the same cat
}

TEST_F(AlleyTest, HiddenImagesArePrunedBeyond140) {
    const auto fill = [&](int boxes) {
        S().boxes.clear();
        for (int i = 0; i < boxes; ++i)
            AddBox(1000 + i, 20 + static_cast<float>(i % 28) * 10, 200 + i / 28 * 20);
        Draw();
    };
    // The shop (4 pieces), 5 houses and the can are always drawn.
    fill(180);
    ASSERT_EQ(KeptImages(), 190u);
    fill(40);
    EXPECT_EQ(KeptImages(), 190u);  // 140 wait hidden for reuse
    EXPECT_EQ(Shown("box 1100"), nullptr);
    EXPECT_NE(Field()->Find("box 1100"), nullptr);

    fill(190);
    ASSERT_EQ(KeptImages(), 200u);
    fill(40);
    EXPECT_EQ(KeptImages(), 50u);
    EXPECT_EQ(Field()->Find("box 1100"), nullptr);
    // The catcher, the world, the stars, the field's controls.
    EXPECT_EQ(Field()->ChildCount(), 1u + 50 + 1 + 1);
    // The next frame draws as before, and a box seen again gets its image back.
    Draw();
    EXPECT_NE(Shown("box 1039"), nullptr);
    fill(101);
    EXPECT_NE(Shown("box 1100"), nullptr);
}

TEST_F(AlleyTest, ReleasingCostumesKeepsOnlyTheWornAtlases) {
    AddCat(2, 2, 100, 300);
    Draw();
    ASSERT_TRUE(game->Art().HasCells("cats/maton/base"));
    game->ReleaseCostumes();
    EXPECT_TRUE(game->Art().HasCells("cats/maton/base"));
    S().equipped[2] = "gorro";
    game->ReleaseCostumes();
    EXPECT_FALSE(game->Art().HasCells("cats/maton/base"));
}

TEST_F(AlleyTest, FieldPointsAndTheFieldsAspect) {
    const float k = game->Widgets().Scale();
    const Host::Vec2 top = game->Alley().FieldPoint({0, 0});
    EXPECT_NEAR(top.y, 250 * k, 1e-4);
    const Host::Vec2 corner = game->Alley().FieldPoint({320, 450});
    EXPECT_NEAR(corner.x, 390, 1e-3);
    EXPECT_NEAR(corner.y, 250 * k + Field()->size.y, 1e-3);
    EXPECT_NEAR(game->Alley().FieldAspect(), (390.0f / 320) / (Field()->size.y / 450), 1e-6);
}

}  // namespace
}  // namespace Zorvello

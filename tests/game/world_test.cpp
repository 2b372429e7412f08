// Drawing the alley through the game: the draw list and its order, what each thing shows, the
// pooled images that follow it, hiding and pruning.

#include <gtest/gtest.h>

#include "alley_support.h"
#include "game/art.h"
#include "game/world_rules.h"

namespace Zorvello {
namespace {

using Host::Node;

TEST_F(AlleyTest, EqualSortsKeepTheOrderOfRequestSoABoxAt300IsBehindACatAt300) {
    Box& b = AddBox(1, 100, 300);
    ASSERT_FLOAT_EQ(PurroModel::BoxSort(b), 300);
    AddCat(2, 0, 100, 300);
    game->DrawWorld();
    EXPECT_LT(IndexOf("box1"), IndexOf("cat2"));
    // The shop stays behind everything, the houses in front of what stands above y 424.
    EXPECT_EQ(IndexOf("shop"), 0);
    EXPECT_EQ(IndexOf("shop-led"), 3);
    EXPECT_LT(IndexOf("can"), IndexOf("cat2"));
    EXPECT_GT(IndexOf("house0"), IndexOf("cat2"));
    // The images follow the sorted list: the catcher first, then the world in order.
    Node* field = game->Field;
    EXPECT_EQ(field->Child(0)->raycast, true);
    std::vector<std::string> children;
    for (std::size_t i = 1; i < field->ChildCount(); ++i)
        if (field->Child(i)->image && field->Child(i)->active)
            children.push_back(field->Child(i)->name);
    std::vector<std::string> expected;
    for (const PurroGame::Draw* d : game->draws) expected.push_back(*d->id);
    children.resize(std::min(children.size(), expected.size()));
    EXPECT_EQ(children, expected);
}

TEST_F(AlleyTest, ABoxShowsItsKindDamageAndDrop) {
    S().time = 50;
    Box& b = AddBox(1, 100, 300, 4, 2);
    b.born = 0;
    const float full = static_cast<float>(PurroModel::BoxResistance(2, 1));
    b.resistance = 0.4f * full;
    game->DrawWorld();
    EXPECT_EQ(KeyOf("box1"), "boxes/glass/closed");
    const PurroGame::Draw* d = Find("box1");
    EXPECT_NEAR(d->color.r, 0.85f, 1e-6);
    EXPECT_FLOAT_EQ(d->color.a, 1);
    EXPECT_FLOAT_EQ(d->rotation, 0);  // slot 4 mod 3 - 1
    EXPECT_FLOAT_EQ(d->size, PurroModel::BoxSize(b) * 256 / 176);

    b.state = BoxOpen;
    AddPile(7, 1, 120, 310);
    game->DrawWorld();
    EXPECT_EQ(KeyOf("box1"), "boxes/glass/loaded");
    EXPECT_FLOAT_EQ(Find("box1")->color.r, 1);
    S().junk[0].units = 0;  // the last piece was taken
    game->DrawWorld();
    EXPECT_EQ(KeyOf("box1"), "boxes/glass/empty");

    b.hitAt = 49.8;
    game->DrawWorld();
    EXPECT_EQ(KeyOf("box1"), "boxes/glass/hit1");

    // A new box flies out of the can and shakes it; under reduced motion it simply stands.
    b.born = 50;
    game->shakeAt = -100;
    game->DrawWorld();
    EXPECT_EQ(Find("box1")->position, (Point{160, 183}));
    EXPECT_DOUBLE_EQ(game->shakeAt, 50);
    EXPECT_EQ(KeyOf("can"), "can/0");
    S().time = 50.1;
    game->DrawWorld();
    EXPECT_EQ(KeyOf("can"), "can/1");
    S().reducedMotion = true;
    game->shakeAt = -100;
    game->DrawWorld();
    EXPECT_EQ(Find("box1")->position, (Point{b.x, b.y}));
    EXPECT_DOUBLE_EQ(game->shakeAt, -100);
}

TEST_F(AlleyTest, JunkAndLoadsAreCapped) {
    for (int i = 0; i < 81; ++i) AddPile(100 + i, -1, 20 + 3.0f * static_cast<float>(i), 320);
    Helper& h = AddCat(2, 1, 200, 380);  // at the front of the alley
    for (int i = 0; i < 5; ++i) h.cargo.push_back({"item-1", 1, 0, 1, i == 1});
    Helper& far = AddCat(3, 1, 100, 153);  // as far back as cats go
    far.cargo.push_back({"item-1", 1, 0, 1, false});
    game->DrawWorld();
    EXPECT_NE(Find("junk179"), nullptr);
    EXPECT_EQ(Find("junk180"), nullptr);
    EXPECT_EQ(Find("junk100")->position, (Point{20, 328}));
    EXPECT_FLOAT_EQ(Find("junk100")->sort, 321);
    EXPECT_EQ(KeyOf("cargo2-0"), "junk/item-1");
    EXPECT_EQ(KeyOf("cargo2-1"), "boxes/cardboard/empty");
    EXPECT_EQ(Find("cargo2-2")->position, (Point{222, 344}));
    EXPECT_FLOAT_EQ(Find("cargo2-2")->sort, 380.1f);
    EXPECT_EQ(Find("cargo2-3"), nullptr);
    // A small cat far back carries its load at its own scale: nearer its back, and smaller.
    const float front = Find("cargo2-0")->size, back = Find("cargo3-0")->size;
    const float ratio = Find("cat3")->size / Find("cat2")->size;
    EXPECT_NEAR(back / front, ratio, 1e-4f);
    EXPECT_NEAR(Find("cargo3-0")->position.x - 100, 14 * ratio, 1e-3f);
    EXPECT_NEAR(153 - Find("cargo3-0")->position.y, 24 * ratio, 1e-3f);
}

TEST_F(AlleyTest, CatsShowTheirOutfitCellSizeAndFacing) {
    S().time = 10;
    S().equipped[1] = "gorro";
    Helper& h = AddCat(3, 1, 200, 380);
    h.hitUntil = 11;
    h.target = -1;
    game->DrawWorld();
    const PurroGame::Draw* d = Find("cat3");
    EXPECT_EQ(*d->key, "cats/barrigon/gorro");
    EXPECT_EQ(d->frame, 8 + 90 % 4);
    EXPECT_NEAR(d->size, 96.9f, 1e-4);
    EXPECT_FALSE(d->left);

    // A hidden cat is inside its house until it is more than 4 units out, then faces home.
    const Point home = PurroModel::Home(1);
    h.hidden = true;
    h.x = home.x + 3;
    h.y = home.y;
    game->DrawWorld();
    EXPECT_EQ(Find("cat3"), nullptr);
    EXPECT_EQ(game->WorldImage("cat3"), nullptr);
    h.x = home.x + 5;
    game->DrawWorld();
    ASSERT_NE(Find("cat3"), nullptr);
    EXPECT_TRUE(Find("cat3")->left);
    Node* image = game->WorldImage("cat3");
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->scale.x, -1);
}

TEST_F(AlleyTest, PanchaTakesTheShopkeepersPlaceWhileOut) {
    S().time = 100.3;
    game->DrawWorld();
    EXPECT_EQ(KeyOf("shop-pancha"), "events/shop-bored-0");  // 3 frames per second when bored
    EXPECT_NE(Find("shop-front"), nullptr);
    EXPECT_EQ(Find("pancha"), nullptr);
    S().panchaUntil = 200;
    S().panchaX = 90;
    S().panchaY = 310;
    game->DrawWorld();
    EXPECT_EQ(Find("shop-pancha"), nullptr);
    EXPECT_EQ(Find("shop-front"), nullptr);
    ASSERT_NE(Find("pancha"), nullptr);
    EXPECT_EQ(KeyOf("pancha"), "events/pancha_sweep" + std::to_string(802 % 4));
    EXPECT_EQ(Find("pancha")->position, (Point{90, 310}));
    EXPECT_NE(game->WorldImage("shop"), nullptr);
    EXPECT_EQ(game->WorldImage("shop-front"), nullptr);  // hidden, not destroyed
}

TEST_F(AlleyTest, RivalsShowWalkingFightingAndFleeingSprites) {
    S().time = 4.2;
    AddRival(5, 100, 300, RivalLoitering).left = true;
    AddRival(6, 200, 153, RivalFighting);
    AddRival(7, 250, 250, RivalFleeing);
    game->DrawWorld();
    EXPECT_EQ(KeyOf("rival5"), "events/rival-walk-" + std::to_string(33 % 4));
    EXPECT_TRUE(Find("rival5")->left);
    EXPECT_FLOAT_EQ(Find("rival5")->sort, 302);
    EXPECT_EQ(KeyOf("rival6"), "events/rival_gang3");  // frame 1
    EXPECT_FLOAT_EQ(Find("rival6")->size, 59.5f);
    EXPECT_EQ(KeyOf("rival7"), "events/rival-retreat-1");
}

TEST_F(AlleyTest, LockedHousesAreDimmed) {
    S().classes = {true, true, false, false, false};
    game->DrawWorld();
    EXPECT_FLOAT_EQ(Find("house1")->color.r, 1);
    EXPECT_FLOAT_EQ(Find("house2")->color.r, 1);
    EXPECT_FLOAT_EQ(Find("house3")->color.r, 0.55f);
    EXPECT_FLOAT_EQ(Find("house4")->color.g, 0.52f);
    EXPECT_FLOAT_EQ(game->WorldImage("house3")->image->color.b, 0.5f);
    EXPECT_EQ(Find("house4")->position, (Point{280, 424}));
}

TEST_F(AlleyTest, ImagesArePlacedInFieldUnitsAndTouchedOnlyWhereSomethingChanged) {
    AddCat(2, 0, 100, 300);
    game->DrawWorld();
    Node* image = game->WorldImage("cat2");
    ASSERT_NE(image, nullptr);
    const float sx = game->Field->size.x / 320, sy = game->Field->size.y / 450;
    EXPECT_NEAR(image->position.x, 100 * sx, 1e-4);
    EXPECT_NEAR(image->position.y, 300 * sy, 1e-4);
    EXPECT_NEAR(image->size.x, Alley::DepthSize(300) * sx, 1e-4);
    EXPECT_FLOAT_EQ(image->pivot.y, 0.875f);
    ASSERT_TRUE(image->image->sprite);

    // Nothing changed: the image is left alone, even where someone else touched it.
    image->image->sprite = nullptr;
    image->position = {1, 1};
    game->DrawWorld();
    EXPECT_EQ(image->image->sprite, nullptr);
    EXPECT_EQ(image->position, (Host::Vec2{1, 1}));
    // The cat moved: only its place is applied again.
    S().helpers[0].x = 101;
    game->DrawWorld();
    EXPECT_NEAR(image->position.x, 101 * sx, 1e-4);
    EXPECT_EQ(image->image->sprite, nullptr);
    EXPECT_EQ(game->WorldImage("cat2"), image);  // the same image follows the same cat
}

TEST_F(AlleyTest, HiddenImagesArePrunedBeyond140) {
    const auto fill = [&](int boxes) {
        S().boxes.clear();
        for (int i = 0; i < boxes; ++i)
            AddBox(1000 + i, 20 + static_cast<float>(i % 28) * 10, 200 + i / 28 * 20);
        game->DrawWorld();
    };
    // The shop (4 pieces), 5 houses and the can are always drawn.
    fill(180);
    ASSERT_EQ(game->world.size(), 190u);
    fill(40);
    EXPECT_EQ(game->world.size(), 190u);  // 140 wait hidden for reuse
    EXPECT_EQ(game->WorldImage("box1100"), nullptr);
    EXPECT_FALSE(game->ids[0].empty());

    fill(190);
    ASSERT_EQ(game->world.size(), 200u);
    fill(40);
    EXPECT_EQ(game->world.size(), 50u);
    EXPECT_TRUE(game->ids[0].empty());
    // The catcher, the world, the stars, the field's controls.
    EXPECT_EQ(game->Field->ChildCount(), 1u + 50 + 1 + 1);
    // The next frame draws as before.
    game->DrawWorld();
    EXPECT_NE(game->WorldImage("box1039"), nullptr);
}

TEST_F(AlleyTest, ReleasingCostumesKeepsOnlyTheWornAtlases) {
    AddCat(2, 2, 100, 300);
    game->DrawWorld();
    ASSERT_TRUE(game->Art().HasCells("cats/maton/base"));
    game->ReleaseCostumes();
    EXPECT_TRUE(game->Art().HasCells("cats/maton/base"));
    S().equipped[2] = "gorro";
    game->ReleaseCostumes();
    EXPECT_FALSE(game->Art().HasCells("cats/maton/base"));
}

TEST_F(AlleyTest, FieldPointsAndTheFieldsAspect) {
    const float k = game->kit.Scale();
    const Host::Vec2 top = game->FieldPoint({0, 0});
    EXPECT_NEAR(top.y, 250 * k, 1e-4);
    const Host::Vec2 corner = game->FieldPoint({320, 450});
    EXPECT_NEAR(corner.x, 390, 1e-3);
    EXPECT_NEAR(corner.y, 250 * k + game->Field->size.y, 1e-3);
    EXPECT_NEAR(game->FieldAspect(), (390.0f / 320) / (game->Field->size.y / 450), 1e-6);
}

}  // namespace
}  // namespace Zorvello

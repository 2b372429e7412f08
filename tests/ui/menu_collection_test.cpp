// The album, the item page and the outfits.

#include <gtest/gtest.h>

#include "game/art.h"
#include "menu_support.h"
#include "model/names.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

class CollectionMenuTest : public MenuTest {
protected:
    const std::vector<JunkDef>& Items() { return game->Model()->Catalog.items; }
    const std::vector<OutfitDef>& Outfits() { return game->Model()->Catalog.outfits; }
    std::vector<Node*> Tiles() { return Kids(panel, "ui16/tile"); }
    static std::string TileName(const Node* tile) { return tile->Child(1)->text->value; }
    // The album page the open sheet shows: its lit dot, 0 to 4.
    int ShownPage() {
        const std::vector<Node*> dots = Kids(MenuContent(), "Panel");
        for (std::size_t d = 0; d < dots.size(); ++d)
            if (dots[d]->image->color.a == 1) return static_cast<int>(d);
        return -1;
    }
};

TEST_F(CollectionMenuTest, AlbumTilesShowFoundItemsInColourAndTheRestAsSilhouettes) {
    S().album = {Items()[0].id, Items()[5].id, Items()[42].id};
    EXPECT_FLOAT_EQ(Build("album"), 1374);
    EXPECT_EQ(Texts(panel), std::vector<std::string>{"3 / 100 descubiertos"});
    const std::vector<Node*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 20u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const JunkDef& item = Items()[i];
        const bool found = i == 0 || i == 5;
        const Host::RectF r = Layout(tiles[i]);
        EXPECT_NEAR(r.x, 25 + 200 * static_cast<float>(i % 4), 0.01);
        EXPECT_NEAR(r.y, 104 + 250 * static_cast<float>(i / 4), 0.01);
        EXPECT_EQ(TileName(tiles[i]), found ? ItemName(item) : "???") << item.id;
        const Host::Color picture = tiles[i]->Child(0)->image->color;
        EXPECT_EQ(picture.a, found ? 1 : Palette::Silhouette.a) << item.id;
        EXPECT_EQ(tiles[i]->image->color.g,
                  RarityColors[static_cast<std::size_t>(RarityIndex(item.rarity))].g);
    }

    TapOn(tiles[1]);  // not found: no reaction
    EXPECT_EQ(game->OpenMenu(), "");
    TapOn(tiles[5]);
    EXPECT_EQ(game->OpenMenu(), "item:" + Items()[5].id);
}

TEST_F(CollectionMenuTest, RarityKeysMapToTheirNamesAndColoursAndUnknownOnesToCommon) {
    struct Case {
        std::string key;
        int index;
    };
    for (const Case& c : {Case{"common", 0}, Case{"uncommon", 1}, Case{"rare", 2}, Case{"epic", 3},
                          Case{"legendary", 0}, Case{"", 0}}) {
        EXPECT_EQ(RarityIndex(c.key), c.index) << c.key;
    }
    EXPECT_EQ(RarityNames, (std::array<std::string, 4>{"común", "poco común", "raro", "épico"}));
}

TEST_F(CollectionMenuTest, PageButtonsTurnWithinTheFivePagesAndTheItemPageReturnsToItsPage) {
    Open("album");
    EXPECT_FALSE(Kid(panel, "ui16/btn-teal", 0)->press->interactable) << "no page before 1";
    TapOn(Kid(panel, "ui16/btn-teal", 0));
    EXPECT_EQ(ShownPage(), 0);
    for (int page = 1; page <= 4; ++page) {
        TapOn(Kid(panel, "ui16/btn-teal", 1));
        EXPECT_EQ(ShownPage(), page);
        panel = MenuContent();  // the menu was built again on the new page
        EXPECT_EQ(TileName(Tiles()[0]), "???");
        const std::vector<Node*> dots = Kids(panel, "Panel");
        ASSERT_EQ(dots.size(), 5u);
        for (int d = 0; d < 5; ++d) {
            EXPECT_EQ(dots[static_cast<std::size_t>(d)]->image->color.a, d == page ? 1 : 0.25f);
        }
    }
    EXPECT_FALSE(Kid(panel, "ui16/btn-teal", 1)->press->interactable) << "no page after 5";
    TapOn(Kid(panel, "ui16/btn-teal", 1));
    EXPECT_EQ(ShownPage(), 4);

    S().album.push_back(Items()[81].id);
    Open("album");
    TapOn(Tiles()[1]);
    ASSERT_EQ(game->OpenMenu(), "item:" + Items()[81].id);
    panel = MenuContent();
    TapOn(Kid(panel, "ui16/btn-teal"));
    EXPECT_EQ(game->OpenMenu(), "album");
    EXPECT_EQ(ShownPage(), 4);
    TapOn(Kid(MenuContent(), "ui16/btn-teal", 0));
    EXPECT_EQ(ShownPage(), 3);
}

TEST_F(CollectionMenuTest, TheItemPageShowsNameRarityAndBaseValue) {
    JunkDef item = Items()[7];
    game->Model()->Catalog.items[7].rarity = "epic";
    game->Model()->Catalog.items[7].coins = 12345;
    EXPECT_FLOAT_EQ(Build("item:" + item.id), 720);
    EXPECT_EQ(Texts(panel),
              (std::vector<std::string>{ItemName(item), "épico · valor base 12.345"}));
    EXPECT_NE(Kid(panel, "junk/" + item.id), nullptr);
    EXPECT_EQ(Texts(Kid(panel, "ui16/btn-teal")), std::vector<std::string>{"Volver al álbum"});

    LogCapture log;
    Build("item:no_such_item");
    EXPECT_EQ(Texts(panel), std::vector<std::string>{"???"});
    EXPECT_TRUE(log.Has(Host::LogLevel::Warning, "no_such_item"));
}

TEST_F(CollectionMenuTest, OutfitsMenuHeightFollowsTheCatalog) {
    for (const auto& [count, expected] :
         std::vector<std::pair<std::size_t, float>>{{20, 3526}, {7, 1618}, {1, 664}, {0, 346}}) {
        game->Model()->Catalog.outfits.resize(count);
        EXPECT_FLOAT_EQ(Build("outfits"), expected) << count << " outfits";
        EXPECT_EQ(Kids(panel, "ui16/card").size(), count);
    }
}

TEST_F(CollectionMenuTest, AnOutfitButtonShowsWhetherItIsWornOwnedOrAffordable) {
    const OutfitDef& worn = Outfits()[0];
    const OutfitDef& owned = Outfits()[1];
    const OutfitDef& cheap = Outfits()[2];
    S().outfits = {worn.id, owned.id};
    S().equipped[2] = worn.id;
    S().gems = cheap.price;
    Open("outfits");
    TapOn(Kids(panel, "ui16/portrait-frame")[2]);  // the third class's outfits
    panel = MenuContent();
    struct Case {
        std::size_t card;
        std::string sprite, label;
        bool icon;
        float labelX;
    };
    std::vector<Case> cases{{0, "ui16/badge", "Equipado", false, 24},
                            {1, "ui16/btn-teal", "Equipar", false, 24},
                            {2, "ui16/btn-gem", std::to_string(cheap.price), true, 120}};
    for (std::size_t j = 3; j < Outfits().size(); ++j) {
        if (Outfits()[j].price > cheap.price) {
            cases.push_back({j, "ui16/btn-grey", std::to_string(Outfits()[j].price), true, 120});
            break;
        }
    }
    ASSERT_EQ(cases.size(), 4u) << "the catalog has a dearer outfit";
    for (const Case& c : cases) {
        Node* card = Kids(panel, "ui16/card")[c.card];
        EXPECT_EQ(Texts(card)[0], PurroNames::OutfitName(Outfits()[c.card]));
        Node* button = Kid(card, "ui16/btn-gem");
        EXPECT_TRUE(Shows(button, c.sprite)) << c.label;
        EXPECT_EQ(Shown(Kid(button, "ui/gem")), c.icon) << c.label;
        Node* label = Kid(button, "Text");
        EXPECT_EQ(label->text->value, c.label);
        EXPECT_NEAR(label->position.x / k(), c.labelX, 0.01) << c.label;
        EXPECT_EQ(label->text->outline, c.label != "Equipado");
        EXPECT_EQ(label->text->color.r, c.label == "Equipado" ? Palette::Ink.r : 1);
    }
    EXPECT_EQ(Texts(Kid(panel, "ui16/btn-teal")),
              std::vector<std::string>{"Volver al aspecto original"});
    EXPECT_EQ(Texts(panel)[0], std::string(CatNames[2]));

    // Too dear: the tap changes nothing.
    const Case& dear = cases[3];
    const GameState before = S();
    TapOn(Kid(Kids(panel, "ui16/card")[dear.card], "ui16/btn-gem"));
    EXPECT_EQ(S().gems, before.gems);
    EXPECT_EQ(S().outfits, before.outfits);
    EXPECT_EQ(S().equipped, before.equipped);
}

TEST_F(CollectionMenuTest, BuyingWearsForOneClassAndTheBaseLookLetsItsAtlasGo) {
    const OutfitDef& outfit = Outfits()[0];
    S().gems = outfit.price + 5;
    Open("outfits");
    TapOn(Kid(Kids(panel, "ui16/card")[0], "ui16/btn-gem"));
    EXPECT_EQ(S().gems, 5);
    EXPECT_EQ(S().outfits, std::vector<std::string>{outfit.id});
    EXPECT_EQ(S().equipped[0], outfit.id);
    for (int c = 1; c < CatClasses; ++c) EXPECT_EQ(S().equipped[static_cast<std::size_t>(c)], "");
    Refresh();
    EXPECT_EQ(Texts(Kid(panel, "ui16/btn-teal")),
              std::vector<std::string>{"Volver al aspecto original"});
    EXPECT_EQ(Kid(Kid(Kids(panel, "ui16/card")[0], "ui16/btn-gem"), "Text")->text->value,
              "Equipado");

    // Another class: still its base look.
    TapOn(Kids(panel, "ui16/portrait-frame")[3]);
    panel = MenuContent();
    EXPECT_EQ(Texts(panel)[0], std::string(CatNames[3]));
    EXPECT_EQ(Texts(Kid(panel, "ui16/btn-teal")),
              std::vector<std::string>{"Aspecto original · equipado"});
    EXPECT_EQ(Kid(Kid(Kids(panel, "ui16/card")[0], "ui16/btn-gem"), "Text")->text->value, "Equipar")
        << "owned, worn by another class";

    // Back to class 0, and off with the outfit: its atlas is let go, the base one is kept.
    TapOn(Kids(panel, "ui16/portrait-frame")[0]);
    panel = MenuContent();
    const std::string worn = "cats/" + std::string(Cats[0]) + "/" + outfit.id;
    const std::string base = "cats/" + std::string(Cats[0]) + "/base";
    ASSERT_TRUE(game->Art().Get(worn, 0));
    ASSERT_TRUE(game->Art().Get(base, 0));
    TapOn(Kid(panel, "ui16/btn-teal"));
    EXPECT_EQ(S().equipped[0], "");
    EXPECT_FALSE(game->Art().HasCells(worn));
    EXPECT_TRUE(game->Art().HasCells(base));
    Refresh();
    EXPECT_EQ(Texts(Kid(panel, "ui16/btn-teal")),
              std::vector<std::string>{"Aspecto original · equipado"});
}

}  // namespace
}  // namespace Zorvello

// The album, the item page and the outfits.

#include <gtest/gtest.h>

#include "menu_support.h"
#include "model/names.h"
#include "presentation/art.h"
#include "ui/menus.h"

namespace Zorvello {
namespace {

// The lookups search `panel`, the menu content last built. Turning a page or picking a class
// builds the menu again, so a test has to take `panel` from `MenuContent()` afterwards or it goes
// on looking at the old nodes. Tests change the game state directly through `S()`, and the menu
// shows it after the next build or `Refresh()`.
class CollectionMenuTest : public MenuTest {
protected:
    const std::vector<JunkDef>& Items() { return game->Model()->Catalog.items; }
    const std::vector<OutfitDef>& Outfits() { return game->Model()->Catalog.outfits; }
    // Null when the item is on another album page, which the tests use to tell pages apart. The
    // index itself must be in the catalog, since `at` throws otherwise.
    Node* Tile(std::size_t item) { return Kid(panel, "Album item " + Items().at(item).id); }
    static std::string TileName(const Node* tile) { return TextOf(Kid(tile, "Text")); }
    static Node* Dot(const Node* content, int page) {
        return Kid(content, NodeName("Page dot", page));
    }
    // The album page the open sheet shows: its lit dot, 0 to 4.
    int ShownPage() {
        // Reads `MenuContent()` and not `panel`, so the answer holds right after a tap that
        // rebuilt the menu. The current page's dot has alpha 1 and the others 0.25; -1 means that
        // no dot is lit. An album must be open, as the dots are used without a null check.
        for (int d = 0; d < 5; ++d)
            if (Dot(MenuContent(), d)->image->color.a == 1) return d;
        return -1;
    }
    Node* OutfitCard(std::size_t j) { return Kid(panel, "Outfit card " + Outfits().at(j).id); }
    Node* Wear(std::size_t j) { return Kid(OutfitCard(j), "Wear " + Outfits().at(j).id); }
};

TEST_F(CollectionMenuTest, AlbumTilesShowFoundItemsInColourAndTheRestAsSilhouettes) {
    // Item 42 lies on the third page (items 40 to 59), so it counts towards the 3 found although
    // only items 0 and 5 appear in colour on the first page.
    S().album = {Items()[0].id, Items()[5].id, Items()[42].id};
    EXPECT_FLOAT_EQ(Build("album"), 1374);
    EXPECT_EQ(Texts(panel), std::vector<std::string>{"3 / 100 descubiertos"});
    EXPECT_EQ(Tile(20), nullptr) << "the second page's first item";
    for (std::size_t i = 0; i < 20; ++i) {
        const JunkDef& item = Items()[i];
        const bool found = i == 0 || i == 5;
        Node* tile = Tile(i);
        ASSERT_NE(tile, nullptr) << item.id;
        const Host::RectF r = Layout(tile);
        // Four columns 200 apart and rows 250 apart: item 5 is in column 1 of row 1, at x 225 and
        // y 354.
        EXPECT_NEAR(r.x, 25 + 200 * static_cast<float>(i % 4), 0.01);
        EXPECT_NEAR(r.y, 104 + 250 * static_cast<float>(i / 4), 0.01);
        EXPECT_EQ(TileName(tile), found ? ItemName(item) : "???") << item.id;
        const Host::Color picture = Kid(tile, "junk/" + item.id)->image->color;
        EXPECT_EQ(picture.a, found ? 1 : Palette::Silhouette.a) << item.id;
        // The tile's own colour follows the rarity for all twenty items, found or not; only the
        // name and the picture hide an unknown one.
        EXPECT_EQ(tile->image->color.g,
                  RarityColors[static_cast<std::size_t>(RarityIndex(item.rarity))].g);
    }

    TapOn(Tile(1));  // not found: no reaction
    EXPECT_EQ(game->OpenMenu(), "");
    TapOn(Tile(5));
    EXPECT_EQ(game->OpenMenu(), "item:" + Items()[5].id);
}

TEST_F(CollectionMenuTest, RarityKeysMapToTheirNamesAndColoursAndUnknownOnesToCommon) {
    struct Case {
        std::string key;
        int index;
    };
    // A key outside the four known ones, such as "legendary", maps to index 0, so the result still
    // fits the four names and the colour table.
    for (const Case& c : {Case{"common", 0}, Case{"uncommon", 1}, Case{"rare", 2}, Case{"epic", 3},
                          Case{"legendary", 0}, Case{"", 0}}) {
        EXPECT_EQ(RarityIndex(c.key), c.index) << c.key;
    }
    EXPECT_EQ(RarityNames, (std::array<std::string, 4>{"común", "poco común", "raro", "épico"}));
}

TEST_F(CollectionMenuTest, PageButtonsTurnWithinTheFivePagesAndTheItemPageReturnsToItsPage) {
    Open("album");
    EXPECT_FALSE(Kid(panel, "Page back")->press->interactable) << "no page before 1";
    EXPECT_TRUE(Shows(Kid(panel, "Page back"), "ui16/btn-grey"));
    EXPECT_TRUE(Shows(Kid(panel, "Page next"), "ui16/btn-teal"));
    TapOn(Kid(panel, "Page back"));
    // The tap on the disabled button must leave the first page showing, neither wrapping round to
    // the last one nor going below 0.
    EXPECT_EQ(ShownPage(), 0);
    for (int page = 1; page <= 4; ++page) {
        TapOn(Kid(panel, "Page next"));
        EXPECT_EQ(ShownPage(), page);
        panel = MenuContent();  // the menu was built again on the new page
        EXPECT_EQ(Tile(0), nullptr);
        // Pages hold twenty items, so page 4 starts with item 80. Finding that tile, and no tile
        // for item 0, proves that the content changed along with the dot.
        EXPECT_EQ(TileName(Tile(static_cast<std::size_t>(20 * page))), "???");
        EXPECT_EQ(Dot(panel, 5), nullptr);
        for (int d = 0; d < 5; ++d) {
            ASSERT_NE(Dot(panel, d), nullptr) << d;
            EXPECT_EQ(Dot(panel, d)->image->color.a, d == page ? 1 : 0.25f);
        }
    }
    EXPECT_FALSE(Kid(panel, "Page next")->press->interactable) << "no page after 5";
    EXPECT_TRUE(Shows(Kid(panel, "Page next"), "ui16/btn-grey"));
    TapOn(Kid(panel, "Page next"));
    EXPECT_EQ(ShownPage(), 4);

    S().album.push_back(Items()[81].id);
    // Opening the album again builds its tiles from the changed state. It must still open on page
    // 4, which holds items 80 to 99, or there would be no tile 81 to tap.
    Open("album");
    TapOn(Tile(81));
    ASSERT_EQ(game->OpenMenu(), "item:" + Items()[81].id);
    panel = MenuContent();
    TapOn(Kid(panel, "Back to album"));
    EXPECT_EQ(game->OpenMenu(), "album");
    EXPECT_EQ(ShownPage(), 4);
    TapOn(Kid(MenuContent(), "Page back"));
    EXPECT_EQ(ShownPage(), 3);
}

TEST_F(CollectionMenuTest, TheItemPageShowsNameRarityAndBaseValueOfAFoundItemOnly) {
    // A copy, because the catalog entry is changed next. Only the id and the name are taken from
    // it; the expected rarity and value are written out below.
    JunkDef item = Items()[7];
    // Fixed values in place of the catalog's own make the expected text independent of its data:
    // "epic" reads "épico" and 12345 is grouped with a dot as 12.345.
    game->Model()->Catalog.items[7].rarity = "epic";
    game->Model()->Catalog.items[7].coins = 12345;
    // Not found yet: the album's unknown card.
    S().album.clear();
    EXPECT_FLOAT_EQ(Build("item:" + item.id), 720);
    EXPECT_EQ(Texts(panel), std::vector<std::string>{"???"});
    ASSERT_NE(Kid(panel, "junk/" + item.id), nullptr);
    EXPECT_EQ(Kid(panel, "junk/" + item.id)->image->color.a, Palette::Silhouette.a);

    S().album.push_back(item.id);
    EXPECT_FLOAT_EQ(Build("item:" + item.id), 720);
    EXPECT_EQ(Texts(panel),
              (std::vector<std::string>{ItemName(item), "épico · valor base 12.345"}));
    EXPECT_NE(Kid(panel, "junk/" + item.id), nullptr);
    EXPECT_EQ(Texts(Kid(panel, "Back to album")), std::vector<std::string>{"Volver al álbum"});

    LogCapture log;
    // An id that is not in the catalog gets the same unknown card as an item not yet found, plus a
    // warning naming the id, so a stale menu key does not break the sheet.
    Build("item:no_such_item");
    EXPECT_EQ(Texts(panel), std::vector<std::string>{"???"});
    EXPECT_TRUE(log.Has(Host::LogLevel::Warning, "no_such_item"));
}

TEST_F(CollectionMenuTest, OutfitsMenuHeightFollowsTheCatalog) {
    // Cards stand two to a row and each row adds 318 to a base of 346: 7 outfits need 4 rows, 346
    // + 4 × 318 = 1618. The counts fall from case to case, so each later `resize` cuts entries off
    // and adds no blank ones.
    for (const auto& [count, expected] :
         std::vector<std::pair<std::size_t, float>>{{20, 3526}, {7, 1618}, {1, 664}, {0, 346}}) {
        game->Model()->Catalog.outfits.resize(count);
        EXPECT_FLOAT_EQ(Build("outfits"), expected) << count << " outfits";
        std::size_t cards = 0;
        // Counting by name prefix catches surplus cards, which looking up the expected ones by id
        // would miss.
        for (std::size_t i = 0; i < panel->ChildCount(); ++i)
            cards += panel->Child(i)->name.starts_with("Outfit card ");
        EXPECT_EQ(cards, count);
        for (std::size_t j = 0; j < count; ++j) EXPECT_NE(OutfitCard(j), nullptr) << j;
    }
}

TEST_F(CollectionMenuTest, AnOutfitButtonShowsWhetherItIsWornOwnedOrAffordable) {
    const OutfitDef& worn = Outfits()[0];
    const OutfitDef& owned = Outfits()[1];
    const OutfitDef& cheap = Outfits()[2];
    S().outfits = {worn.id, owned.id};
    S().equipped[2] = worn.id;
    // Exactly the price of the third outfit: equality must count as affordable, while any dearer
    // outfit gets the grey button.
    S().gems = cheap.price;
    Open("outfits");
    // The buttons speak for the chosen class, so class 2, the one given an outfit above, has to be
    // picked before its card can read "Equipado".
    TapOn(Kid(panel, NodeName("Outfit class", 2)));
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
    // Takes the first outfit dearer than the gems held. The assertion after the loop protects
    // `cases[3]`, which is read near the end of the test.
    for (std::size_t j = 3; j < Outfits().size(); ++j) {
        if (Outfits()[j].price > cheap.price) {
            cases.push_back({j, "ui16/btn-grey", std::to_string(Outfits()[j].price), true, 120});
            break;
        }
    }
    ASSERT_EQ(cases.size(), 4u) << "the catalog has a dearer outfit";
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(Kid(OutfitCard(c.card), "Outfit name")),
                  PurroNames::OutfitName(Outfits()[c.card]));
        Node* button = Wear(c.card);
        EXPECT_TRUE(Shows(button, c.sprite)) << c.label;
        EXPECT_EQ(Shown(Kid(button, "ui/gem")), c.icon) << c.label;
        Node* label = Kid(button, "Text");
        EXPECT_EQ(label->text->value, c.label);
        // Dividing by `k()` turns the position back into layout units. A price starts at 120 to
        // leave room for the gem, a plain label at 24.
        EXPECT_NEAR(label->position.x / k(), c.labelX, 0.01) << c.label;
        EXPECT_EQ(label->text->outline, c.label != "Equipado");
        EXPECT_EQ(label->text->color.r, c.label == "Equipado" ? Palette::Ink.r : 1);
    }
    EXPECT_EQ(Texts(Kid(panel, "Wear base")),
              std::vector<std::string>{"Volver al aspecto original"});
    EXPECT_EQ(TextOf(Kid(panel, "Class name")), std::string(CatNames[2]));

    // Too dear: the tap changes nothing.
    const Case& dear = cases[3];
    // A full copy of the state, since `S()` gives access to the live one that the tap could
    // change.
    const GameState before = S();
    TapOn(Wear(dear.card));
    EXPECT_EQ(S().gems, before.gems);
    EXPECT_EQ(S().outfits, before.outfits);
    EXPECT_EQ(S().equipped, before.equipped);
}

TEST_F(CollectionMenuTest, BuyingWearsForOneClassAndTheBaseLookLetsItsAtlasGo) {
    const OutfitDef& outfit = Outfits()[0];
    S().gems = outfit.price + 5;
    Open("outfits");
    // One tap both buys and wears: the price is taken, leaving the 5 spare gems, and the outfit
    // goes on the class being shown.
    TapOn(Wear(0));
    EXPECT_EQ(S().gems, 5);
    EXPECT_EQ(S().outfits, std::vector<std::string>{outfit.id});
    EXPECT_EQ(S().equipped[0], outfit.id);
    // Ownership is shared by all classes but wearing is per class, so the purchase must not dress
    // the others.
    for (int c = 1; c < CatClasses; ++c) EXPECT_EQ(S().equipped[static_cast<std::size_t>(c)], "");
    Refresh();
    EXPECT_EQ(Texts(Kid(panel, "Wear base")),
              std::vector<std::string>{"Volver al aspecto original"});
    EXPECT_EQ(TextOf(Kid(Wear(0), "Text")), "Equipado");

    // Another class: still its base look.
    TapOn(Kid(panel, NodeName("Outfit class", 3)));
    panel = MenuContent();
    EXPECT_EQ(TextOf(Kid(panel, "Class name")), std::string(CatNames[3]));
    EXPECT_EQ(Texts(Kid(panel, "Wear base")),
              std::vector<std::string>{"Aspecto original · equipado"});
    EXPECT_EQ(TextOf(Kid(Wear(0), "Text")), "Equipar") << "owned, worn by another class";

    // Back to class 0, and off with the outfit: its atlas is let go, the base one is kept.
    TapOn(Kid(panel, NodeName("Outfit class", 0)));
    panel = MenuContent();
    const std::string worn = "cats/" + std::string(Cats[0]) + "/" + outfit.id;
    const std::string base = "cats/" + std::string(Cats[0]) + "/base";
    // Both atlases are fetched first. Without that, `HasCells(worn)` could be false simply because
    // the atlas had never been loaded.
    ASSERT_TRUE(game->Art().Get(worn, 0));
    ASSERT_TRUE(game->Art().Get(base, 0));
    TapOn(Kid(panel, "Wear base"));
    EXPECT_EQ(S().equipped[0], "");
    EXPECT_FALSE(game->Art().HasCells(worn));
    EXPECT_TRUE(game->Art().HasCells(base));
    Refresh();
    EXPECT_EQ(Texts(Kid(panel, "Wear base")),
              std::vector<std::string>{"Aspecto original · equipado"});
}

}  // namespace
}  // namespace Zorvello

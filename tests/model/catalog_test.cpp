/*
 * Checks the catalog in two ways: the shipped file against the tables compiled into the game, and
 * the parser against small documents built in the test. ShippedCatalog reads the real file through
 * the same ParseCatalog, so a file the parser rejects fails those tests first. The parser tests
 * start from a minimal valid document and change one thing at a time, which ties each error
 * message to one cause. ParseCatalog returns either a catalog or an error text that gives the
 * source name and the place of the fault.
 */
#include "model/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>

#include "model/names.h"
#include "model/state.h"
#include "model/tables.h"

namespace Zorvello {
namespace {

ContentCatalog ShippedCatalog() {
    std::ifstream in(PURRO_CATALOG_FILE, std::ios::binary);
    std::ostringstream text;
    // A file that cannot be opened leaves the text empty, which the parser then reports as invalid
    // JSON.
    text << in.rdbuf();
    CatalogLoad load = ParseCatalog(text.str(), PURRO_CATALOG_FILE);
    EXPECT_TRUE(load.catalog) << load.error;
    // Falls back to an empty catalog, so that callers fail on their size checks instead of reading
    // a value that is not there.
    return load.catalog.value_or(ContentCatalog{});
}

// Gives the rarity's place in RarityKeys, which runs from common to epic, or -1 for a name that is
// not in it.
int RarityIndex(const std::string& rarity) {
    auto it = std::find(RarityKeys.begin(), RarityKeys.end(), rarity);
    return it == RarityKeys.end() ? -1 : static_cast<int>(it - RarityKeys.begin());
}

TEST(ShippedCatalog, ItemsFollowTheNameTableAndFormACollection) {
    ContentCatalog c = ShippedCatalog();
    const auto& names = PurroNames::Junk().Entries();
    // Both sizes are asserted, not just expected, because the loop uses one index for both lists.
    ASSERT_EQ(c.items.size(), 100u);
    ASSERT_EQ(names.size(), 100u);

    std::set<std::string> ids;
    int count[4] = {};
    double low[4], high[4];
    // Infinity and 0 make the first item of a rarity set both its lowest and its highest price.
    std::fill(low, low + 4, std::numeric_limits<double>::infinity());
    std::fill(high, high + 4, 0.0);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        const JunkDef& d = c.items[i];
        SCOPED_TRACE(d.id);
        // Compared by position, so an item inserted or moved in only one of the two lists fails
        // from there on.
        EXPECT_EQ(d.id, names[i].key) << "item " << i;
        EXPECT_TRUE(ids.insert(d.id).second) << "duplicate";
        EXPECT_FALSE(d.name.empty());
        EXPECT_TRUE(PurroNames::Junk().Find(d.id).has_value());
        EXPECT_GT(d.coins, 0);
        int r = RarityIndex(d.rarity);
        // Has to stop the test, as -1 would index outside the arrays below.
        ASSERT_GE(r, 0) << "an item of rarity '" << d.rarity << "' would never drop";
        ++count[r];
        low[r] = std::min(low[r], d.coins);
        high[r] = std::max(high[r], d.coins);
    }
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(RarityKeys[r]);
        EXPECT_GT(count[r], 0);
        // The most common rarity has nothing below it to compare with.
        if (r == 0) continue;
        // Rarer means fewer to find and each worth more than anything more common.
        EXPECT_LT(count[r], count[r - 1]);
        // Stricter than comparing averages: the cheapest item of a rarity must be worth more than
        // the dearest one of the rarity before, so the price ranges cannot touch.
        EXPECT_GT(low[r], high[r - 1]);
    }
}

TEST(ShippedCatalog, OutfitsFollowTheNameTableAndAreAffordable) {
    ContentCatalog c = ShippedCatalog();
    const auto& names = PurroNames::Outfits().Entries();
    ASSERT_EQ(c.outfits.size(), 20u);
    ASSERT_EQ(names.size(), 20u);
    // Taken from a default GameState, so lowering the starting gems there can fail this test with
    // the catalog unchanged.
    const int startingGems = GameState{}.gems;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < c.outfits.size(); ++i) {
        const OutfitDef& o = c.outfits[i];
        SCOPED_TRACE(o.id);
        EXPECT_EQ(o.id, names[i].key) << "outfit " << i;
        EXPECT_TRUE(ids.insert(o.id).second) << "duplicate";
        // Outfits only need a known rarity; unlike items, they are not required to cover each one
        // or to rise in price with it.
        EXPECT_GE(RarityIndex(o.rarity), 0);
        EXPECT_GT(o.price, 0);
        // Gems are never earned, so a dearer outfit could only ever come from the wheel.
        EXPECT_LE(o.price, startingGems);
        // The wheel's toast shows the catalog name, so it reads like the menu's.
        EXPECT_EQ(o.name, names[i].name);
    }
    // The catalog's cats must match the table in order as well as in content; the size is asserted
    // first because both are indexed together.
    ASSERT_EQ(c.cats.size(), Cats.size());
    for (std::size_t i = 0; i < Cats.size(); ++i) EXPECT_EQ(c.cats[i], Cats[i]);
}

// One item of each rarity and one outfit: the smallest catalog the game accepts.
constexpr const char* Items = R"({"id":"a","name":"A","rarity":"common","coins":1},)"
                              R"({"id":"b","name":"B","rarity":"uncommon","coins":2.5},)"
                              R"({"id":"c","name":"C","rarity":"rare","coins":10},)"
                              R"({"id":"d","name":"D","rarity":"epic","coins":50})";
constexpr const char* Outfit = R"({"id":"hat","name":"Hat","rarity":"common","price":10})";

// Takes the inside of each list without its brackets, so callers can append entries after a comma,
// and an empty string gives an empty list.
std::string Doc(const std::string& items, const std::string& outfits = Outfit,
                const std::string& cats = R"("flacucho")") {
    return R"({"items":[)" + items + R"(],"outfits":[)" + outfits + R"(],"cats":[)" + cats + "]}";
}

TEST(CatalogLoader, ReadsEveryFieldAndKeepsUnknownRarities) {
    // The fifth item has a rarity outside the four known ones and an additional field. Neither is
    // an error, since the first four already cover every rarity that must be present.
    std::string items =
        std::string(Items) + R"(,{"id":"e","name":"E","rarity":"legendary","coins":3,"note":"x"})";
    CatalogLoad load = ParseCatalog(Doc(items), "test.json");
    ASSERT_TRUE(load.catalog) << load.error;
    EXPECT_TRUE(load.error.empty());
    const ContentCatalog& c = *load.catalog;
    ASSERT_EQ(c.items.size(), 5u);
    EXPECT_EQ(c.items[1].id, "b");
    EXPECT_EQ(c.items[1].name, "B");
    EXPECT_EQ(c.items[1].rarity, "uncommon");
    // 2.5 has an exact binary form, so it can be compared without a tolerance.
    EXPECT_EQ(c.items[1].coins, 2.5);
    EXPECT_EQ(c.items[4].rarity, "legendary");
    ASSERT_EQ(c.outfits.size(), 1u);
    EXPECT_EQ(c.outfits[0].id, "hat");
    EXPECT_EQ(c.outfits[0].name, "Hat");
    EXPECT_EQ(c.outfits[0].rarity, "common");
    EXPECT_EQ(c.outfits[0].price, 10);
    EXPECT_EQ(c.cats, std::vector<std::string>{"flacucho"});
}

TEST(CatalogLoader, ReportsWhatIsWrongAndWhere) {
    // These four valid items come first in most documents below, so the faulty entry is items[4],
    // and no complaint about a missing rarity gets in before the one under test.
    const std::string items(Items);
    struct Case {
        const char* fault;
        std::string doc;
        // Syntax errors give line and column from 1 and the offset from 0. In the three-line case
        // the first two lines take 2 + 13 = 15 bytes, so offset 27 is column 27 - 15 + 1 = 13, the
        // closing quote of "a". A document cut after 40 bytes reports offset 40, column 41, just
        // past its end. Faults found after parsing name the list, the index and, once it has been
        // read, the id.
        std::string message;  // the whole message after "bad.json"
    } cases[] = {
        {"empty document", "", ":1:1: not valid JSON (offset 0): "},
        {"syntax error on the third line", "{\n  \"items\": [\n    {\"id\" \"a\"}\n",
         ":3:13: not valid JSON (offset 27): "},
        {"truncated", Doc(items).substr(0, 40), ":1:41: not valid JSON (offset 40): "},
        {"number out of range", Doc(R"({"id":"a","name":"A","rarity":"common","coins":1e999})"),
         ": not valid JSON: number overflow parsing '1e999'"},
        {"not an object", "[]", ": the document must be an object, not array"},
        {"no items", R"({"outfits":[],"cats":[]})", ": the document: 'items' is missing"},
        {"items not a list", R"({"items":{},"outfits":[],"cats":[]})",
         ": the document: 'items' must be an array, not object"},
        {"no outfits", R"({"items":[)" + items + R"(],"cats":[]})",
         ": the document: 'outfits' is missing"},
        {"no cats", R"({"items":[)" + items + R"(],"outfits":[]})",
         ": the document: 'cats' is missing"},
        {"entry not an object", Doc(items + ",7"), ": items[4] must be an object, not number"},
        {"missing id", Doc(items + R"(,{"name":"E","rarity":"common","coins":1})"),
         ": items[4]: 'id' is missing"},
        {"empty id", Doc(items + R"(,{"id":"","name":"E","rarity":"common","coins":1})"),
         ": items[4]: 'id' is empty"},
        {"missing coins", Doc(items + R"(,{"id":"e","name":"E","rarity":"common"})"),
         ": items[4] \"e\": 'coins' is missing"},
        {"coins as text", Doc(items + R"(,{"id":"e","name":"E","rarity":"common","coins":"3"})"),
         ": items[4] \"e\": 'coins' must be a number, not string"},
        {"zero coins", Doc(items + R"(,{"id":"e","name":"E","rarity":"common","coins":0})"),
         ": items[4] \"e\": 'coins' must be positive, is 0"},
        {"negative coins", Doc(items + R"(,{"id":"e","name":"E","rarity":"common","coins":-2})"),
         ": items[4] \"e\": 'coins' must be positive, is -2"},
        {"name not text", Doc(items + R"(,{"id":"e","name":null,"rarity":"common","coins":1})"),
         ": items[4] \"e\": 'name' must be a string, not null"},
        {"rarity not text", Doc(items + R"(,{"id":"e","name":"E","rarity":2,"coins":1})"),
         ": items[4] \"e\": 'rarity' must be a string, not number"},
        {"duplicate item", Doc(items + R"(,{"id":"b","name":"B2","rarity":"common","coins":1})"),
         ": items[4] \"b\": duplicate id, first used by items[1]"},
        {"a rarity with no item",
         Doc(R"({"id":"a","name":"A","rarity":"common","coins":1},)"
             R"({"id":"b","name":"B","rarity":"uncommon","coins":2},)"
             R"({"id":"c","name":"C","rarity":"rare","coins":10})"),
         ": 'items' has no item of rarity \"epic\""},
        {"no items at all", Doc(""), ": 'items' has no item of rarity \"common\""},
        {"missing price", Doc(items, R"({"id":"hat","name":"Hat","rarity":"common"})"),
         ": outfits[0] \"hat\": 'price' is missing"},
        {"fractional price",
         Doc(items, R"({"id":"hat","name":"Hat","rarity":"common","price":9.5})"),
         ": outfits[0] \"hat\": 'price' must be a whole number, not number"},
        {"negative price", Doc(items, R"({"id":"hat","name":"Hat","rarity":"common","price":-5})"),
         ": outfits[0] \"hat\": 'price' must be from 0 to 2147483647, is -5"},
        {"price beyond 32 bits",
         Doc(items, R"({"id":"hat","name":"Hat","rarity":"common","price":2147483648})"),
         ": outfits[0] \"hat\": 'price' must be from 0 to 2147483647, is 2147483648"},
        {"outfit without rarity", Doc(items, R"({"id":"hat","name":"Hat","price":5})"),
         ": outfits[0] \"hat\": 'rarity' is missing"},
        {"duplicate outfit", Doc(items, std::string(Outfit) + "," + Outfit),
         ": outfits[1] \"hat\": duplicate id, first used by outfits[0]"},
        {"cat not text", Doc(items, Outfit, R"("flacucho",3)"),
         ": cats[1] must be a string, not number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        CatalogLoad load = ParseCatalog(c.doc, "bad.json");
        // One bad entry rejects the whole document; the valid entries beside it are not returned.
        EXPECT_FALSE(load.catalog.has_value());
        const std::string expected = "bad.json" + c.message;
        // Parse errors end with the library's own description, which is kept but not pinned.
        if (expected.ends_with(": ") && expected.find("not valid JSON") != std::string::npos) {
            EXPECT_TRUE(load.error.starts_with(expected)) << load.error;
            // The message must go on after the colon, so losing the library's description would
            // fail here.
            EXPECT_GT(load.error.size(), expected.size()) << load.error;
        } else {
            // The number overflow also says "not valid JSON", but its entry does not end in a
            // colon and a space, so it is compared in full like the rest.
            EXPECT_EQ(load.error, expected);
        }
    }
}

}  // namespace
}  // namespace Zorvello

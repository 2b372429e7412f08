/*
 * Checks the tables that map item and outfit keys to the names shown to the player. Whole tables
 * are walked for duplicates, empty names and broken UTF-8, a few entries are compared exactly, and
 * the last test covers the fallback to the catalog's own name when a key is absent.
 */
#include "model/names.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace Zorvello {
namespace {

TEST(Names, TablesHoldUniqueKeysAndWellFormedNames) {
    struct Case {
        const char* table;
        // The cases hold references, so Junk() and Outfits() must return tables that outlive the
        // loop.
        const NameTable& names;
        std::size_t size;
    } cases[] = {{"Junk", PurroNames::Junk(), 100}, {"Outfits", PurroNames::Outfits(), 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.names.Size(), c.size);
        std::set<std::string_view> keys;
        for (const NameTable::Entry& e : c.names.Entries()) {
            // insert reports false in second when the key is already in the set, which is how a
            // duplicate shows up.
            EXPECT_TRUE(keys.insert(e.key).second) << "duplicate key " << e.key;
            EXPECT_FALSE(e.name.empty()) << e.key;
            // The library refuses to write a string that is not valid UTF-8.
            EXPECT_NO_THROW(nlohmann::json(std::string(e.name)).dump()) << e.key;
            // Walking the entries and looking up by key must agree, so an entry that Find cannot
            // reach fails here.
            EXPECT_EQ(c.names.Find(e.key), e.name);
        }
    }
}

TEST(Names, QuotedNamesAreExact) {
    struct Case {
        const NameTable& table;
        std::string_view key, name;
    } cases[] = {
        {PurroNames::Junk(), "tuna_can", "Lata de atún"},
        {PurroNames::Junk(), "tea_bag", "Bolsita de té antigua"},
        {PurroNames::Junk(), "rubber_duck", "Patito furioso"},
        {PurroNames::Junk(), "spare_wheel", "Rueda de juguete"},
        {PurroNames::Junk(), "space_spork", "Cuchador espacial"},
        {PurroNames::Junk(), "mini_trophy", "Trofeo de participación"},
        {PurroNames::Junk(), "time_capsule", "Cápsula del tiempo"},
        {PurroNames::Outfits(), "red_bandana", "Bandido chatarrero"},
        {PurroNames::Outfits(), "neon_antenna", "Invasor de neón"},
        {PurroNames::Outfits(), "cardboard_wings", "Ángel de cartón"},
        {PurroNames::Outfits(), "golden_toupee", "Ejecutivo dorado"},
    };
    // The comparison is byte by byte: an accented letter stored in another Unicode form would fail
    // even if it looked the same.
    for (const Case& c : cases) EXPECT_EQ(c.table.Find(c.key), c.name) << c.key;
}

TEST(Names, DisplayNameFallsBackToTheCatalogName) {
    JunkDef known{"rubber_duck", "Rubber duck", "uncommon", 5};
    // This key is in no table, so ItemName must hand back the definition's second field, "Mystery
    // box", unchanged.
    JunkDef unknown{"mystery_box", "Mystery box", "common", 1};
    EXPECT_EQ(PurroNames::ItemName(known), "Patito furioso");
    EXPECT_EQ(PurroNames::ItemName(unknown), "Mystery box");

    OutfitDef knownOutfit{"monocle", "Monocle", "uncommon", 18};
    OutfitDef unknownOutfit{"party_hat", "Party hat", "common", 5};
    // The two tables are separate: an item key names no outfit.
    OutfitDef itemKey{"tuna_can", "Tin suit", "common", 5};
    EXPECT_EQ(PurroNames::OutfitName(knownOutfit), "Magnate elegante");
    EXPECT_EQ(PurroNames::OutfitName(unknownOutfit), "Party hat");
    EXPECT_EQ(PurroNames::OutfitName(itemKey), "Tin suit");
    EXPECT_FALSE(PurroNames::Junk().Find("").has_value());
}

}  // namespace
}  // namespace Zorvello

#pragma once

// The packaged content: junk items and outfits, and reading it from its JSON document.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zorvello {

struct JunkDef {
    std::string id;
    std::string name;
    std::string rarity;  // "common", "uncommon", "rare" or "epic"
    double coins = 0;
};

struct OutfitDef {
    std::string id;
    std::string name;
    std::string rarity;
    int price = 0;  // gems
};

struct ContentCatalog {
    std::vector<JunkDef> items;
    std::vector<OutfitDef> outfits;
    std::vector<std::string> cats;
};

// The rarity keys an item can be drawn with, in the order of a Weights row.
inline constexpr std::array<std::string_view, 4> RarityKeys{"common", "uncommon", "rare", "epic"};

// A catalog read from its document, or the reason it could not be: the game cannot run on a
// partial catalog, so the first fault found is reported and nothing is returned.
struct CatalogLoad {
    std::optional<ContentCatalog> catalog;
    std::string error;  // "<source>: what is wrong, and where"; empty when catalog is set
};

// Reads the catalog document `text`; `source` names it in messages (a file or resource path).
// Unknown keys are ignored; an item whose rarity is none of RarityKeys is kept but never drawn.
CatalogLoad ParseCatalog(std::string_view text, std::string_view source);

}  // namespace Zorvello

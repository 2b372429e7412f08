#pragma once

// The packaged content: junk items and outfits.

#include <string>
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

}  // namespace Zorvello

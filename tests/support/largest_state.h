#pragma once

// The largest state Validate lets through, for the save's size test and the start-up benchmark:
// more of every list than its bound (100,000 fighting rivals among them, as a hostile document
// might hold), every number in its longest written form and every text as long as it may be, then
// validated. What is left is the worst a valid save can be.

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "model/catalog.h"
#include "model/model.h"

namespace Zorvello::testing {

inline ContentCatalog CatalogFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    CatalogLoad load = ParseCatalog(text.str(), path);
    return load.catalog ? *load.catalog : ContentCatalog{};
}

// The catalog's longest item id: the longest text a pile or a load may hold.
inline std::string LongestItem(const ContentCatalog& catalog) {
    std::string longest;
    for (const JunkDef& d : catalog.items)
        if (d.id.size() > longest.size()) longest = d.id;
    return longest;
}

// The model over the largest valid state, saved at `time` (its clock). `light`: its boxes and
// junk are of the smallest size, so that every cat can work on them.
inline PurroModel LargestValidModel(const ContentCatalog& catalog, bool light = false,
                                    double time = 9876543210.987654) {
    GameState s;
    s.time = time;
    // Numbers of the most significant digits, signs and the widest exponents their bounds allow,
    // for the longest text.
    const double stamp = -1.2345678901234567e-300;
    const double worth = 1.2345678901234567e-300;
    const float far = -1.17549435e-38f;
    const float pause = 1.17549435e-38f;
    const std::string item = LongestItem(catalog);
    // 64 control characters, each written as six.
    const std::string text(64, '\x01');
    Id next = std::numeric_limits<Id>::max() - (Id{1} << 41);
    s.sequence = next;
    s.fish = s.sold = 1.2345678901234567e300;
    s.savedUtc = std::numeric_limits<std::int64_t>::min();
    s.shieldUntil = 0;  // so that the rivals fight
    s.lastReward = s.wheelOutfit = text;
    for (std::string& e : s.equipped) e = text;
    for (const JunkDef& d : catalog.items) s.album.push_back(d.id);
    for (const OutfitDef& o : catalog.outfits) s.outfits.push_back(o.id);
    for (int k = 0; k < 200; ++k) {
        s.album.push_back(text.substr(0, 60) + std::to_string(1000 + k));
        s.outfits.push_back(text.substr(0, 60) + std::to_string(1000 + k));
    }
    for (int i = 0; i < 15000; ++i) {
        Helper& h = s.helpers.Add();
        h.id = ++next;
        h.type = i % CatClasses;
        h.x = h.y = far;
        h.wait = h.birthCooldown = pause;
        h.hitUntil = h.liftUntil = stamp;
        h.fightUntil = time + 2.4567890123456789;
        for (int k = 0; k < 9; ++k)
            h.cargo.push_back({item, 111111, MaterialCount - 1, worth, false});
    }
    for (int i = 0; i < 1000; ++i) {
        Box& b = s.boxes.Add();
        b.id = ++next;
        b.pile = next - i % PileCapacity;
        b.slot = i % PileCapacity;
        b.type = MaterialCount - 1;
        b.size = light ? 1 : 50;
        b.anchorX = b.anchorY = far;
        b.resistance = pause;
        b.wait = pause;
        b.hitAt = b.born = stamp;
        b.state = BoxClosed;
    }
    for (int i = 0; i < 20000; ++i) {
        JunkPile& j = s.junk.Add();
        j.id = ++next;
        j.box = next - 1;
        j.type = MaterialCount - 1;
        j.weight = light ? 1 : 50;
        j.units = 12499;  // 10^8 on the ground in all
        j.item = item;
        j.value = worth;
        j.x = j.y = far;
    }
    for (int i = 0; i < 100000; ++i) {
        Rival& r = s.rivals.Add();
        r.id = ++next;
        r.spot = i % 5;
        r.state = RivalFighting;
        r.target = s.helpers[static_cast<std::size_t>(i) % s.helpers.size()].id;
        r.x = r.y = r.tx = r.ty = far;
        r.arrived = r.lastHit = r.nextCheck = stamp;
        r.fightUntil = time + 2.4567890123456789;
        r.threatened = true;
    }
    s.sequence = next;
    return PurroModel(catalog, std::move(s));
}

}  // namespace Zorvello::testing

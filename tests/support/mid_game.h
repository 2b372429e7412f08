#pragma once

// A busy mid-game alley grown by the rules themselves: 40 cats of all classes, every material and
// size, 100+ boxes, about 60 junk piles and rivals about. Used by the tick and catch-up
// benchmarks and the soak test.

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "model/catalog.h"
#include "model/model.h"

namespace Zorvello::testing {

inline ContentCatalog ShippedCatalog(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    CatalogLoad load = ParseCatalog(text.str(), path);
    if (!load.catalog) throw std::runtime_error(load.error);
    return std::move(*load.catalog);
}

inline PurroModel MidGameAlley(ContentCatalog catalog) {
    PurroModel m(std::move(catalog));
    GameState& s = m.S;
    s.market = 4;
    s.fish = 1e18;
    for (int type = 0; type < CatClasses; ++type) {
        m.Recruit(type);  // owning a class opens its house for expansion
        for (int i = 0; i < 3 && m.Slots(type) < 8; ++i) m.Expand(type);
        for (int i = 0; i < 8 && m.Population(type) < 8; ++i) m.Recruit(type);
    }
    for (int type = 1; type < MaterialCount; ++type) m.UnlockMaterial(type);
    for (int index = 1; index < SizeCount; ++index) m.UnlockSize(index);
    for (int track = 0; track < UpgradeTracks; ++track)
        for (int level = 0; level < 3; ++level) m.Upgrade(track);
    // Drop boxes of every size, let the cats work a while, then refill the alley.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; static_cast<int>(s.boxes.size()) < 110 && i < 400; ++i) {
            s.size = Sizes[static_cast<std::size_t>(i % SizeCount)];
            m.Dispense(-1);
        }
        for (int t = 0; t < 150; ++t) m.Tick(0.1f);
    }
    for (int i = 0; static_cast<int>(s.boxes.size()) < 110 && i < 400; ++i) {
        s.size = Sizes[static_cast<std::size_t>(i % SizeCount)];
        m.Dispense(-1);
    }
    s.size = 8;
    // Rivals: a few arrivals, some already threatening.
    s.shieldUntil = 0;
    for (int i = 0; i < 3; ++i) m.StartRival();
    for (Rival& r : s.rivals) r.threatened = r.id % 2 == 0;
    // No further arrivals: five threatening rivals would send every cat home and the alley would
    // rest, and the benchmarks want it busy.
    s.nextRival = 1e12;
    s.fish = 1e6;
    return m;
}

}  // namespace Zorvello::testing

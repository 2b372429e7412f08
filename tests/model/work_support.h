#pragma once

// Helpers for the tests of the cats' work and the sales: a catalog with every rarity, and the
// part of the simulation step that the cats need.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "model/model.h"
#include "test_support.h"

namespace Zorvello::testing {

// `perRarity` items of each rarity, named by the rarity's first letter and their index ("c0",
// "u1", ...), each worth `coins`.
inline ContentCatalog RarityCatalog(int perRarity = 1, double coins = 1) {
    ContentCatalog c;
    for (std::string_view rarity : RarityKeys)
        for (int i = 0; i < perRarity; ++i)
            c.items.push_back(JunkDef{std::string(1, rarity[0]) + std::to_string(i),
                                      std::string(rarity), std::string(rarity), coins});
    return c;
}

// One simulation step as far as the cats are concerned, in the order the game runs it: time
// advances, the boxes wait and the broken ones whose wait ran out open, then every cat works
// (a cat born during the step first works in the next). `after` runs after every opening and
// after every cat's work.
inline void WorkStep(PurroModel& m, float dt, const std::function<void()>& after = {}) {
    m.S.time += static_cast<double>(dt);
    for (std::size_t i = 0; i < m.S.boxes.size(); ++i) {
        Box& b = m.S.boxes[i];
        b.wait = std::max(0.0f, b.wait - dt);
        if (b.state == BoxBroken && b.wait <= 0.0f) {
            m.Reveal(b);
            if (after) after();
        }
    }
    std::size_t n = m.S.helpers.size();
    for (std::size_t i = 0; i < n; ++i) {
        m.Work(m.S.helpers[i], dt);
        if (after) after();
    }
}

// The state from which n draws lead to `next`.
inline std::uint32_t StateDrawsBefore(std::uint32_t next, int n) {
    for (int i = 0; i < n; ++i) next = StateBefore(next);
    return next;
}

inline std::uint32_t NextState(std::uint32_t s) {
    return s * LcgA + LcgC;
}

// How many draws took the random source from `from` to `to` (at most `limit`, else -1).
inline int DrawsBetween(std::uint32_t from, std::uint32_t to, int limit = 100000) {
    for (int n = 0; n <= limit; ++n) {
        if (from == to) return n;
        from = NextState(from);
    }
    return -1;
}

}  // namespace Zorvello::testing

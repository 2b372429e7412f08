/*
 * Walks a GameState once and reports each broken rule as a test failure, checking the scalar
 * fields first, then cats, boxes, junk and rivals. One set of ids spans all four lists, so a cat
 * and a box with the same id also fail. The catalog serves only to look up the items of junk
 * piles.
 */
#pragma once

// What every state the simulation runs on must satisfy after the model is built over it: every
// code a valid table index, no stale claims, box piles sound, every number finite.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "model/model.h"

namespace Zorvello::testing {

inline void ExpectRunnable(const GameState& s, const ContentCatalog& catalog) {
    auto finite = [](double v) { return std::isfinite(v); };
    EXPECT_GE(SizeIndex(s.size), 0) << s.size;
    EXPECT_TRUE(s.material >= 0 && s.material < MaterialCount) << s.material;
    EXPECT_TRUE(s.wheelReward >= -1 && s.wheelReward <= 7) << s.wheelReward;
    EXPECT_GE(s.market, 0);
    EXPECT_GE(s.fish, 0);
    EXPECT_GE(s.gems, 0);
    // The checks for at least 0 let positive infinity through, so finiteness is tested separately.
    // The casts give the braced list a single element type, which its deduction requires.
    for (double v : {s.fish, s.sold, s.time, s.nextPancha, s.nextRival, s.panchaUntil,
                     s.shopSmileUntil, double(s.autoIn), double(s.panchaX), double(s.panchaCredit)})
        EXPECT_TRUE(finite(v));

    std::set<Id> ids;
    // New ids come from incrementing the sequence, so an id above it could be handed out a second
    // time later.
    auto uniqueId = [&](Id id) {
        EXPECT_TRUE(id >= 1 && id <= s.sequence) << id;
        EXPECT_TRUE(ids.insert(id).second) << "id " << id << " twice";
    };

    // Unlike the expectations, this one returns from the function, so an alley without cats gets
    // no further checks.
    ASSERT_FALSE(s.helpers.empty());
    for (const Helper& h : s.helpers) {
        uniqueId(h.id);
        EXPECT_TRUE(h.type >= 0 && h.type < CatClasses) << h.type;
        EXPECT_EQ(h.target, -1);
        // Phase must follow from cargo: a cat with anything to carry delivers, and one with empty
        // paws works.
        EXPECT_EQ(h.phase, h.cargo.empty() ? PhaseWorking : PhaseDelivering);
        EXPECT_TRUE(finite(h.x) && finite(h.y) && finite(h.wait) && finite(h.fightUntil));
        for (const Cargo& c : h.cargo) EXPECT_TRUE(c.type >= 0 && c.type < MaterialCount);
        EXPECT_GE(PurroModel::Units(h.cargo), 0);
    }

    EXPECT_LE(s.boxes.size(), static_cast<std::size_t>(MaxBoxes));
    std::map<Id, std::set<int>> slots;
    std::map<Id, int> counts;
    for (const Box& b : s.boxes) {
        uniqueId(b.id);
        EXPECT_TRUE(b.type >= 0 && b.type < MaterialCount) << b.type;
        EXPECT_GE(SizeIndex(b.size), 0) << b.size;
        EXPECT_TRUE(b.state >= BoxClosed && b.state <= BoxOpen) << b.state;
        EXPECT_EQ(b.owner, -1);
        EXPECT_TRUE(b.slot >= 0 && b.slot < PileCapacity) << b.slot;
        EXPECT_TRUE(slots[b.pile].insert(b.slot).second) << "slot " << b.slot << " twice";
        EXPECT_LE(++counts[b.pile], PileCapacity);
        // The box is const, so a copy is placed again. Exact comparison is right because the same
        // function on the same inputs gives the same bits.
        Box placed = b;
        PurroModel::Place(placed);
        EXPECT_EQ(placed.x, b.x);
        EXPECT_EQ(placed.y, b.y);
        EXPECT_TRUE(finite(b.resistance) && finite(b.wait) && finite(b.x) && finite(b.y));
    }

    for (const JunkPile& j : s.junk) {
        uniqueId(j.id);
        EXPECT_GE(j.units, 1);
        EXPECT_EQ(j.owner, -1);
        EXPECT_TRUE(j.type >= 0 && j.type < MaterialCount) << j.type;
        EXPECT_TRUE(std::any_of(catalog.items.begin(), catalog.items.end(), [&](const JunkDef& d) {
            return d.id == j.item;
        })) << j.item;
    }

    for (const Rival& r : s.rivals) {
        uniqueId(r.id);
        EXPECT_TRUE(r.spot >= 0 && r.spot < 5) << r.spot;
        EXPECT_TRUE(r.state >= RivalArriving && r.state <= RivalFleeing) << r.state;
        EXPECT_TRUE(finite(r.x) && finite(r.tx) && finite(r.nextCheck));
    }
}

}  // namespace Zorvello::testing

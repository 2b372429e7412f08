/*
 * Checks what building a model does to the state handed to it. Without a state it starts a new
 * game; with one it keeps what it can and repairs the rest: sizes, materials, missing cats,
 * unknown junk, claims and pile slots. The tests fill a GameState, often with damaged values,
 * build a PurroModel over it and read the repaired copy in m.S. Several of them set sequence to a
 * known value, because a cat added by the repair takes the next id.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/save_document.h"
#include "support/busy_alley.h"
#include "support/state_checks.h"
#include "test_support.h"

using namespace Zorvello;
using Zorvello::testing::AddBox;
using Zorvello::testing::BusyAlley;
using Zorvello::testing::BusyCatalog;

namespace {

ContentCatalog TwoItems() {
    ContentCatalog c;
    c.items.push_back({"lata", "Lata", "common", 2});
    c.items.push_back({"reloj", "Reloj", "rare", 40});
    return c;
}

// Everything but the cat and the first drop (and the draws it took) is a fresh record's default.
TEST(Construction, ANewGameIsOneCatOneBoxAndDefaultsEverywhereElse) {
    PurroModel m{BusyCatalog()};
    ASSERT_EQ(m.S.helpers.size(), 1u);
    const Helper& cat = m.S.helpers[0];
    EXPECT_EQ(cat.target, -1);
    EXPECT_EQ(cat.phase, PhaseWorking);
    EXPECT_TRUE(cat.cargo.empty());
    ASSERT_EQ(m.S.boxes.size(), 1u);
    EXPECT_EQ(m.S.boxes[0].owner, -1);
    EXPECT_EQ(m.S.sequence, 3);

    // The new game's own additions are put back to their defaults; comparing the saved text then
    // shows any other saved field that building changed.
    GameState rest = m.S;
    rest.helpers.clear();
    rest.boxes.clear();
    rest.sequence = 0;
    rest.rng = GameState{}.rng;
    EXPECT_EQ(SaveDocument(rest), SaveDocument(GameState{}));
}

TEST(Construction, AGivenStateIsKeptAndRepaired) {
    GameState s;
    s.fish = 77;
    s.sequence = 40;
    s.size = 4;
    PurroModel m(TwoItems(), s);
    EXPECT_EQ(m.S.fish, 77);
    EXPECT_EQ(m.S.size, 1);
    ASSERT_EQ(m.S.helpers.size(), 1u);
    EXPECT_EQ(m.S.helpers[0].id, 41);
    EXPECT_TRUE(m.S.boxes.empty()) << "a loaded game drops no box of its own";
}

TEST(Validate, AStateWithoutCatsGetsOneOfTheFirstClassAtItsHouse) {
    GameState s;
    s.sequence = 12;
    // Only the second class is on; the repair adds a cat of class 0 and switches that class on as
    // well.
    s.classes = {false, true, false, false, false};
    PurroModel m(TwoItems(), s);
    ASSERT_EQ(m.S.helpers.size(), 1u);
    EXPECT_EQ(m.S.helpers[0].id, 13);
    EXPECT_EQ(m.S.helpers[0].type, 0);
    EXPECT_EQ(m.S.helpers[0].x, 40);
    EXPECT_EQ(m.S.helpers[0].y, 430);
    EXPECT_EQ(m.S.classes, (std::array<bool, 5>{true, true, false, false, false}));
}

TEST(Validate, ASizeThatIsNoSizeValueBecomesOneAndTheMaterialIsClamped) {
    // A value that is no size falls back to 1 and not to its nearest neighbour: 51 becomes 1, not
    // 50. Materials are held to 0 to 5, so 9 becomes 5.
    const std::vector<std::pair<int, int>> sizes = {{4, 1}, {0, 1}, {-8, 1}, {51, 1},
                                                    {1, 1}, {8, 8}, {50, 50}};
    for (auto [stored, repaired] : sizes) {
        GameState s;
        s.size = stored;
        EXPECT_EQ(PurroModel(TwoItems(), s).S.size, repaired) << stored;
    }
    const std::vector<std::pair<int, int>> materials = {{-3, 0}, {0, 0}, {2, 2}, {5, 5}, {9, 5}};
    for (auto [stored, repaired] : materials) {
        GameState s;
        s.material = stored;
        EXPECT_EQ(PurroModel(TwoItems(), s).S.material, repaired) << stored;
    }
}

TEST(Validate, AShortUpgradesListLoadsAndIsFilledWithZeros) {
    PurroModel fresh{TwoItems()};
    auto j = nlohmann::ordered_json::parse(SaveDocument(fresh.S));
    // Seven entries where the state has nine; those present keep their places and values.
    j["upgrades"] = {3, 1, 4, 1, 5, 9, 2};
    ParsedSave p = ParseSaveDocument(j.dump());
    ASSERT_TRUE(p.state) << p.error;
    PurroModel m(TwoItems(), std::move(p.state));
    EXPECT_EQ(m.S.upgrades, (std::array<int, 9>{3, 1, 4, 1, 5, 9, 2, 0, 0}));
}

TEST(Validate, JunkOfUnknownItemsOrWithoutUnitsIsRemovedAndTheRestKeepsItsOrder) {
    GameState s;
    struct Pile {
        const char* item;
        int units;
    };
    const std::vector<Pile> piles = {{"lata", 2}, {"gone", 3},  {"reloj", 0}, {"reloj", 1},
                                     {"", 4},     {"lata", -1}, {"lata", 1}};
    for (const Pile& p : piles) {
        JunkPile& j = s.junk.Add();
        // Numbers the piles 1 to 7 in order, so the ids left at the end tell which ones survived.
        j.id = ++s.sequence;
        j.item = p.item;
        j.units = p.units;
        // No cat has the id 99, so this claim must be gone after building.
        j.owner = 99;
    }
    s.helpers.Add().id = ++s.sequence;
    PurroModel m(TwoItems(), s);
    std::vector<Id> kept;
    for (const JunkPile& j : m.S.junk) {
        kept.push_back(j.id);
        EXPECT_EQ(j.owner, -1);
    }
    EXPECT_EQ(kept, (std::vector<Id>{1, 4, 7}));
}

TEST(Validate, EveryClaimIsDroppedAndCatsWithCargoGoDelivering) {
    GameState s = BusyAlley();
    PurroModel m(BusyCatalog(), s);
    // Works by position: the repair neither drops nor reorders these cats, so the same index is
    // the same cat in both states.
    for (std::size_t i = 0; i < m.S.helpers.size(); ++i) {
        const Helper& h = m.S.helpers[i];
        EXPECT_EQ(h.target, -1);
        EXPECT_EQ(h.phase, h.cargo.empty() ? PhaseWorking : PhaseDelivering);
        EXPECT_EQ(h.hidden, s.helpers[i].hidden) << "nothing else is touched";
        EXPECT_EQ(h.fightUntil, s.helpers[i].fightUntil);
    }
    for (const Box& b : m.S.boxes) EXPECT_EQ(b.owner, -1);
    for (const JunkPile& j : m.S.junk) EXPECT_EQ(j.owner, -1);
    Zorvello::testing::ExpectRunnable(m.S, m.Catalog);
}

// Piles with a repeated or impossible slot are renumbered in list order; sound piles keep their
// slots. Every box is placed afresh, whichever it is.
TEST(Validate, BrokenPileSlotsAreRenumberedAndEveryBoxIsPlacedAfresh) {
    GameState s;
    s.helpers.Add().id = 1;
    s.sequence = 100;
    struct Stored {
        int pile, slot;
    };
    // Slot 19 is accepted and 20 is not. One bad slot renumbers the whole pile: pile 10 holds 3, 3
    // and 5 and gets 0, 1 and 2, and pile 40 holds 20 and 2 and gets 0 and 1. Piles 20 and 30 are
    // sound and keep theirs, in whatever order they are listed.
    const std::vector<Stored> stored = {{10, 3}, {20, 4},  {10, 3}, {30, 19}, {20, 7},
                                        {10, 5}, {40, 20}, {40, 2}, {50, -1}, {30, 0}};
    int id = 60;
    for (const Stored& b : stored) {
        Box& box = AddBox(s, ++id, b.pile, 0, 0, 1, 50.0f + b.pile, 200.0f + b.pile);
        box.slot = b.slot;  // after AddBox, which places the box and cannot take a bad slot
        // Marks the old position, so a box that was not placed again would show it.
        box.x = -1;
        box.y = -1;
    }
    PurroModel m(TwoItems(), s);
    std::vector<int> slots;
    for (const Box& b : m.S.boxes) {
        slots.push_back(b.slot);
        Box placed = b;
        PurroModel::Place(placed);
        EXPECT_EQ(b.x, placed.x);
        EXPECT_EQ(b.y, placed.y);
        EXPECT_NE(b.x, -1);
    }
    EXPECT_EQ(slots, (std::vector<int>{0, 4, 1, 19, 7, 2, 0, 1, 0, 0}));
}

}  // namespace

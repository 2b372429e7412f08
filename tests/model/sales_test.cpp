/*
 * Follows junk from the random pick to the money it brings. Pick draws a rarity and then an item;
 * Reveal turns a broken box into piles on the ground, adds new items to the album and may start a
 * boost; SellJunk, SellCarton and Deliver turn piles, cartons and cargo into fish, and a delivery
 * may also bring a new cat. Everything draws from the single stream in m.S.rng, so the tests set
 * it to the state just before a wanted draw and count the draws used. A change in the number or
 * order of draws therefore fails here even if the results look right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// One call of the Currency callback. Its last flag is dropped, as no test here reads it.
struct Earning {
    double amount;
    Point point;
    bool earn;
};

// Records what a model reports while a test runs: payments through Currency, sounds through the
// SfxLog. Attach stores a callback that captures this, so the notes must stay where they are and
// live for as long as the model may still report.
struct SaleNotes {
    std::vector<Earning> earnings;
    SfxLog sfx;
    void Attach(PurroModel& m) {
        m.Currency = [this](double amount, Point p, bool earn, bool) {
            earnings.push_back({amount, p, earn});
        };
        sfx.Attach(m);
    }
    // Matches on the event's name alone and ignores its number. The count runs from Attach on,
    // over all calls, not just the last one.
    int Count(const std::string& name) const {
        return static_cast<int>(std::count_if(sfx.events.begin(), sfx.events.end(),
                                              [&](const auto& e) { return e.first == name; }));
    }
};

// Adds a pile without going through Reveal, so no draw is used and the album stays as it was. The
// value is for one unit: with no bonus running, selling 1 of 3 units at the default 5 pays 5. The
// returned reference points at the stored pile, so a caller can still set its owner.
JunkPile& AddPricedPile(GameState& s, int id, int units, double value = 5, int type = 0) {
    JunkPile p;
    p.id = id;
    p.type = type;
    p.weight = 1;
    p.units = units;
    p.item = "c0";
    p.value = value;
    p.x = 120;
    p.y = 260;
    return s.junk.Add(p);
}

// Reveals a size-1 box of `material` whose boost roll (the fifth draw) and boost choice (the
// sixth) fall in the given ranges.
std::uint32_t StateForBuff(float rollBelow, float choiceFrom, float choiceTo, bool buff = true) {
    // Tries about a million states spread over the whole 32-bit range. The counter has 64 bits
    // because a 32-bit one would wrap round before reaching the limit and the loop would not end.
    for (std::uint64_t s = 0; s < (1ull << 32); s += 4099) {
        auto state = static_cast<std::uint32_t>(s);
        // A state is also its own draw, scaled by 2^-32 to the range from 0 to 1, so the roll
        // comes from this state and the choice from the one after it.
        float roll = static_cast<float>(state) * 0x1p-32f;
        float choice = static_cast<float>(NextState(state)) * 0x1p-32f;
        // With buff false the first test is turned round and looks for a roll at or above the
        // limit. Going back five draws makes the roll the fifth: for a size-1 box the rarity, the
        // item and the two coordinates of its pile come before it.
        if ((roll < rollBelow) == buff && choice >= choiceFrom && choice < choiceTo)
            return StateDrawsBefore(state, 5);
    }
    // Marks the test as failed but does not stop it, so a value still has to be returned.
    ADD_FAILURE() << "no state found";
    return 0;
}

}  // namespace

TEST(Sales, PickDrawsTheRarityFromTheMaterialsWeights) {
    const struct {
        int material;
        double draw;
        const char* item;
    } cases[] = {
        {0, 0.69, "c0"}, {0, 0.70, "u0"}, {0, 0.99, "r0"}, {0, 0.999, "e0"},
        {0, 1.0, "e0"},  {0, 0.0, "c0"},  {5, 0.0, "c0"},  {5, 0.05, "u0"},
        {5, 0.11, "r0"}, {5, 0.51, "e0"}, {3, 0.39, "u0"}, {3, 0.86, "e0"},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel(RarityCatalog());
        // A draw of exactly 1.0 comes from rounding: 0xFFFFFF80 lies halfway between two floats
        // and goes up to 2^32, which scales to 1.0. That is past every weight, and the pick must
        // still end at the last rarity.
        m.S.rng = c.draw >= 1.0 ? StateBefore(0xFFFFFF80u) : StateForDraw(c.draw);
        std::uint32_t rng = m.S.rng;
        const JunkDef* item = m.Pick(c.material);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id, c.item) << c.material << " " << c.draw;
        EXPECT_EQ(DrawsBetween(rng, m.S.rng), 2);
    }
}

// The second draw times 3 gives the index: 0x80000000 is 0.5, so 1.5 and item 1. 0xAAAAAAAA rounds
// up to just over two thirds as a float and reaches item 2. 0xFFFFFF80 rounds to 1.0, which would
// give 3, one past the end, and has to be held at 2.
TEST(Sales, PickChoosesWithinTheRarityAndNeverPastItsEnd) {
    const struct {
        std::uint32_t secondState;
        char index;
    } cases[] = {{0x00000000u, '0'}, {0x80000000u, '1'}, {0xAAAAAAAAu, '2'}, {0xFFFFFF80u, '2'}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel(RarityCatalog(3));
        // The first draw is left to fall as it may, since only the last character of the id, the
        // index within the rarity, is compared.
        m.S.rng = StateDrawsBefore(c.secondState, 2);
        const JunkDef* item = m.Pick(2);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->id.back(), c.index) << std::hex << c.secondState;
    }
}

TEST(Sales, PickFallsBackToTheNearestRarityTheCatalogHas) {
    const struct {
        const char* name;
        std::vector<std::string> rarities;  // one item each, named after the rarity
        double draw;                        // cardboard: common, uncommon, rare, epic
        const char* expected;               // null: no item
    } cases[] = {
        {"uncommon missing: the commoner one", {"common", "rare"}, 0.80, "common"},
        {"epic missing: rare", {"common", "rare"}, 0.999, "rare"},
        {"only epic items", {"epic"}, 0.10, "epic"},
        {"rare missing, none commoner: uncommon", {"uncommon", "epic"}, 0.0, "uncommon"},
        {"an unknown rarity is never drawn", {"legendary"}, 0.10, nullptr},
        {"empty catalog", {}, 0.10, nullptr},
    };
    for (const auto& c : cases) {
        ContentCatalog catalog;
        for (const std::string& r : c.rarities) catalog.items.push_back(JunkDef{r, r, r, 1});
        PurroModel m = BlankModel(catalog);
        m.S.rng = StateForDraw(c.draw);
        std::uint32_t rng = m.S.rng;
        const JunkDef* item = m.Pick(0);
        if (c.expected) {
            ASSERT_NE(item, nullptr) << c.name;
            EXPECT_EQ(item->id, c.expected) << c.name;
        } else {
            EXPECT_EQ(item, nullptr) << c.name;
        }
        EXPECT_EQ(DrawsBetween(rng, m.S.rng), 2) << c.name;  // the stream keeps its shape
    }

    // A box opened over an empty catalog still opens and rolls its boost; it spills nothing.
    PurroModel m = BlankModel();
    Box& box = AddBox(m.S, 50, 49, 0, 0, 8);
    box.state = BoxBroken;
    std::uint32_t rng = m.S.rng;
    m.Reveal(box);
    EXPECT_EQ(box.state, BoxOpen);
    EXPECT_TRUE(m.S.junk.empty());
    EXPECT_TRUE(m.S.album.empty());
    int draws = DrawsBetween(rng, m.S.rng);
    // Eight units take two draws each even though nothing is found, which makes 16; the boost roll
    // is the 17th and its choice, if there is one, the 18th. No pile is made, so no position is
    // drawn.
    EXPECT_TRUE(draws == 17 || draws == 18) << draws;
}

// An opening remembers which items the album has; the album and the catalog are public, and an
// edit of either between openings counts at the next one.
TEST(Sales, RevealSeesTheAlbumAndCatalogAsTheyAreNow) {
    ContentCatalog one;
    one.items.push_back(JunkDef{"c0", "common", "common", 1});
    PurroModel m = BlankModel(one);
    SaleNotes notes;
    notes.Attach(m);
    Id id = 10;
    // Each call opens a box with a fresh id and pile. Its eight units are all the catalog's one
    // item, so a call adds at most one discovery. The result is the running total, which stays the
    // same when the item was already known.
    auto open = [&] {
        id += 2;
        Box& b = AddBox(m.S, id, id - 1, 0, 0, 8);
        b.state = BoxBroken;
        m.Reveal(b);
        return notes.Count("discover");
    };
    EXPECT_EQ(open(), 1);
    EXPECT_EQ(open(), 1);  // known now
    m.S.album.clear();
    EXPECT_EQ(open(), 2);
    // The album keeps its length here, so comparing sizes would not reveal the edit. The catalog
    // edits below are of the same kind: an id changed in place, then one item added and one
    // removed.
    m.S.album[0] = "other";
    EXPECT_EQ(open(), 3);
    EXPECT_EQ(m.S.album, (std::vector<std::string>{"other", "c0"}));
    m.Catalog.items[0].id = "c1";
    EXPECT_EQ(open(), 4);
    EXPECT_EQ(m.S.album.back(), "c1");
    m.Catalog.items.push_back(JunkDef{"c0", "common", "common", 1});
    m.Catalog.items.erase(m.Catalog.items.begin());  // only the known "c0" is left
    EXPECT_EQ(open(), 4);
    m.S.album.insert(m.S.album.begin(), "x");  // "c0" is still there, one place on
    EXPECT_EQ(open(), 4);
    m.S.album.erase(m.S.album.begin() + 2);  // now it is not
    // The album was x, other, c0, c1 before the third entry went, so c0 counts as new and returns
    // at the end.
    EXPECT_EQ(open(), 5);
    EXPECT_EQ(m.S.album, (std::vector<std::string>{"x", "other", "c1", "c0"}));
}

TEST(Sales, RevealSpillsOneItemPerUnitIntoOnePilePerBoxAndItem) {
    for (int size : {1, 8, 50}) {
        PurroModel m = BlankModel(RarityCatalog(2, 3));
        // A fixed seed for each size keeps the run repeatable, which the pile count expected for
        // size 50 relies on.
        m.S.rng = 777u + static_cast<std::uint32_t>(size);
        // Puts the sequence above both box ids, so a new pile's id can be told from them.
        m.S.sequence = 100;
        m.S.album = {"c0"};
        // The first reference is used after the second box is added, so adding to the list must
        // not move the boxes already in it.
        Box& first = AddBox(m.S, 60, 59, 0, 1, size, 150, 300);
        Box& second = AddBox(m.S, 70, 69, 0, 1, size, 200, 320);
        first.state = second.state = BoxBroken;
        // A leftover wait, set so that the reset to 0 can be seen.
        first.wait = 0.2f;
        SaleNotes notes;
        notes.Attach(m);

        std::uint32_t rng = m.S.rng;
        m.Reveal(first);
        EXPECT_EQ(first.state, BoxOpen);
        EXPECT_EQ(first.wait, 0.0f);
        EXPECT_EQ(first.owner, -1);
        ASSERT_FALSE(notes.sfx.events.empty());
        EXPECT_EQ(notes.sfx.events[0], (std::pair<std::string, int>{"box_open", 1}));

        std::set<std::string> items;
        int units = 0;
        Point centre = PurroModel::BoxGround(first);
        centre.y += 10;
        for (const JunkPile& p : m.S.junk) {
            EXPECT_EQ(p.box, 60);
            // The insert reports false for an item seen before, which would mean that equal units
            // were not gathered in one pile.
            EXPECT_TRUE(items.insert(p.item).second) << "two piles of " << p.item;
            EXPECT_EQ(p.type, 1);
            // The weight comes from the size of the box, not from the number of units in the pile.
            EXPECT_EQ(p.weight, size);
            EXPECT_EQ(p.value, 6.0);  // 3 coins x 2 for plastic
            EXPECT_EQ(p.owner, -1);
            EXPECT_GT(p.id, 100);
            EXPECT_LE(std::fabs(p.x - centre.x), 12.5f);
            EXPECT_LE(std::fabs(p.y - centre.y), 8.0f);
            units += p.units;
        }
        EXPECT_EQ(units, size);
        if (size == 1) {
            EXPECT_EQ(m.S.junk.size(), 1u);
        }
        if (size == 50) {
            EXPECT_GE(m.S.junk.size(), 3u);
        }
        // The album gained every new item once, in order, each with a "discover".
        EXPECT_EQ(m.S.album.front(), "c0");
        std::set<std::string> album(m.S.album.begin(), m.S.album.end());
        EXPECT_EQ(album.size(), m.S.album.size());
        // The album knew c0 beforehand, whether or not this box held one, so it has to be in both
        // sets. It also explains the 1 taken off below, as it had no "discover".
        items.insert("c0");
        EXPECT_EQ(album, items);
        EXPECT_EQ(notes.Count("discover"), static_cast<int>(m.S.album.size()) - 1);
        // Two draws per item, two per new pile, the boost roll and, with a boost, its choice.
        int expected = 2 * size + 2 * static_cast<int>(m.S.junk.size()) + 1 + notes.Count("buff");
        // A size-1 box uses 2 + 2 + 1 = 5 draws, or 6 with a boost, which is the count
        // StateForBuff relies on.
        EXPECT_EQ(DrawsBetween(rng, m.S.rng), expected);

        // The same items from another box lie in piles of their own.
        std::size_t piles = m.S.junk.size();
        m.Reveal(second);
        int secondUnits = 0;
        // Starts at the first new pile. Both boxes share a material and a catalog, so items can
        // repeat between them and must still not be merged.
        for (std::size_t i = piles; i < m.S.junk.size(); ++i) {
            EXPECT_EQ(m.S.junk[i].box, 70);
            secondUnits += m.S.junk[i].units;
        }
        EXPECT_EQ(secondUnits, size);
        for (std::size_t i = 0; i < piles; ++i) EXPECT_EQ(m.S.junk[i].box, 60);
    }

    // Junk near the edge of the alley is kept inside the area cats can reach.
    PurroModel m = BlankModel(RarityCatalog());
    Box& box = AddBox(m.S, 60, 59, 0, 0, 1, 5, 395);
    box.state = BoxBroken;
    m.Reveal(box);
    ASSERT_EQ(m.S.junk.size(), 1u);
    // Exact values, because the limits of the area decide them and not the random scatter.
    EXPECT_EQ(m.S.junk[0].x, 20.0f);
    EXPECT_EQ(m.S.junk[0].y, 379.0f);
}

// A box's buff never cuts a longer running boost short (a 10-minute wheel prize keeps its end),
// and lengthens a shorter one.
TEST(Sales, ABoxBuffKeepsTheLaterEndOfItsBoost) {
    const struct {
        const char* name;
        float from, to;
        bool buff;
        double GameState::*boost;
    } cases[] = {
        {"neon", 0.0f, 0.2f, true, &GameState::neonUntil},
        {"sale", 0.2f, 0.6f, true, &GameState::saleUntil},
        {"speed", 0.6f, 1.0f, true, &GameState::speedUntil},
        {"no buff", 0.0f, 1.0f, false, nullptr},
    };
    // A 12 s buff at 1.4 times ends at about 116.8. The product is taken in float before widening
    // because the comparison below is exact, and a product in double would differ in the last
    // digits.
    const double buffEnd = 100.0 + static_cast<double>(12.0f * 1.4f);
    for (const auto& c : cases) {
        for (double running : {700.0, 105.0}) {  // a wheel prize's end, then one nearly over
            PurroModel m = BlankModel(RarityCatalog());
            m.S.time = 100;
            m.S.upgrades[7] = 2;  // boosts last 1.4 times as long
            m.S.neonUntil = m.S.saleUntil = m.S.speedUntil = running;
            // A roll below 0.04 gives a buff, and the choice then picks neon below 0.2, sale below
            // 0.6 and speed above that.
            m.S.rng = StateForBuff(0.04f, c.from, c.to, c.buff);
            Box& box = AddBox(m.S, 60, 59, 0);
            box.state = BoxBroken;
            SaleNotes notes;
            notes.Attach(m);
            m.Reveal(box);
            EXPECT_EQ(notes.Count("buff"), c.buff ? 1 : 0) << c.name;
            // All three timers are checked, so a buff that touched a second one would show. In the
            // case without a buff the pointer is null, equals none of the fields, and every timer
            // must keep its end: 700 stays 700, while 105 moves to 116.8 only for the chosen
            // boost.
            for (double GameState::*field :
                 {&GameState::neonUntil, &GameState::saleUntil, &GameState::speedUntil})
                EXPECT_EQ(m.S.*field, field == c.boost ? std::max(running, buffEnd) : running)
                    << c.name << " over " << running;
        }
    }
}

TEST(Sales, JunkPaysItsValueTimesBonusesAndTheTinExamplePays108) {
    PurroModel m = BlankModel(RarityCatalog(1, 3));
    Box& box = AddBox(m.S, 60, 59, 0, 3, 1);  // tin
    box.state = BoxBroken;
    m.S.time = 40;
    m.Reveal(box);
    ASSERT_EQ(m.S.junk.size(), 1u);
    JunkPile& pile = m.S.junk[0];
    EXPECT_EQ(pile.value, 24.0);  // 3 coins x 2^3
    pile.units = 2;
    // The pile's value was fixed at 24 when the box opened, yet upgrades set after that still
    // count, because they are applied at the sale. Two units make 48, and the two upgrades
    // together raise that by 2.25 to 108.
    m.S.materialValues[3] = 2;
    m.S.upgrades[1] = 5;
    m.S.neonUntil = m.S.saleUntil = 0;  // whatever the box's own buff was
    // Selling every unit removes the pile, so its place and id are copied while the reference is
    // still good.
    Point at{pile.x, pile.y};
    Id id = pile.id;
    SaleNotes notes;
    notes.Attach(m);

    EXPECT_TRUE(m.SellJunk(id, 2));
    EXPECT_EQ(m.S.fish, 108.0);
    EXPECT_EQ(m.S.sold, 108.0);
    EXPECT_TRUE(m.S.junk.empty());
    ASSERT_EQ(notes.earnings.size(), 1u);
    EXPECT_EQ(notes.earnings[0].amount, 108.0);
    EXPECT_EQ(notes.earnings[0].point, at);
    EXPECT_TRUE(notes.earnings[0].earn);
    EXPECT_EQ(notes.sfx.events.back(), (std::pair<std::string, int>{"sell", 3}));
    // A sale at 40 keeps the shopkeeper smiling for 1.8 s.
    EXPECT_DOUBLE_EQ(m.S.shopSmileUntil, 41.8);

    // The same load delivered by a cat pays the same, from the shop.
    Helper& cat = m.AddHelper(2);
    // Two units of material 3 at 24 each, the same load as the pile above, so the total doubles to
    // 216.
    cat.cargo.push_back(Cargo{"c0", 2, 3, 24, false});
    cat.phase = PhaseDelivering;
    m.Deliver(cat);
    EXPECT_EQ(m.S.fish, 216.0);
    EXPECT_EQ(notes.earnings.back().point, PurroModel::Shop);
}

TEST(Sales, ACartonPaysTheSaleMultiplier) {
    PurroModel m = BlankModel();
    m.S.market = 1;
    m.S.time = 10;
    m.S.saleUntil = 20;
    Helper& cat = m.AddHelper(0);
    Box& carton = AddBox(m.S, 60, 59, 0, 5, 50);
    carton.state = BoxOpen;
    carton.owner = cat.id;
    cat.target = 60;
    Point at{carton.x, carton.y};
    SaleNotes notes;
    notes.Attach(m);

    EXPECT_TRUE(m.SellCarton(60));
    EXPECT_EQ(m.S.fish, 8.0);  // market 1 (x4) under the sale boost (x2); size and gold don't count
    EXPECT_TRUE(m.S.boxes.empty());
    // The cat was on its way to this box, and the sale must release it.
    EXPECT_EQ(cat.target, -1);
    ASSERT_EQ(notes.earnings.size(), 1u);
    EXPECT_EQ(notes.earnings[0].point, at);
    EXPECT_EQ(notes.sfx.events, (std::vector<std::pair<std::string, int>>{{"sell", 5}}));
    EXPECT_DOUBLE_EQ(m.S.shopSmileUntil, 11.8);

    // The final flag marks a carton. Its value is 0 because the price does not come from the load:
    // it is the market and sale multiplier again, another 8.
    cat.cargo.push_back(Cargo{"", 1, 2, 0, true});
    m.Deliver(cat);
    EXPECT_EQ(m.S.fish, 16.0);

    // Only open boxes sell.
    AddBox(m.S, 61, 59, 0);
    AddBox(m.S, 62, 59, 1).state = BoxBroken;
    AddPricedPile(m.S, 63, 1);
    // In turn: a box not opened, a broken one whose junk is still inside, a junk pile, and an id
    // that nothing has.
    for (int id : {61, 62, 63, 64}) EXPECT_FALSE(m.SellCarton(id)) << id;
    EXPECT_EQ(m.S.boxes.size(), 2u);
    EXPECT_EQ(m.S.fish, 16.0);
}

// Asking for more than the pile has sells what is there, so 5 out of 2 pays for 2. A count of 0 or
// less is refused and must change nothing, neither the pile nor the cat's claim on it.
TEST(Sales, SellJunkSellsWhatThePileHasAndFreesItsCat) {
    const struct {
        int units, count;
        bool sells;
        int left;  // -1: the pile is gone
    } cases[] = {
        {2, 5, true, -1}, {2, 2, true, -1}, {3, 1, true, 2}, {2, 0, false, 2}, {2, -1, false, 2}};
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        Helper& cat = m.AddHelper(0);
        cat.cargo.push_back(Cargo{"c0", 1, 0, 1, false});
        JunkPile& pile = AddPricedPile(m.S, 30, c.units);
        pile.owner = cat.id;
        cat.target = 30;
        SaleNotes notes;
        notes.Attach(m);
        EXPECT_EQ(m.SellJunk(30, c.count), c.sells) << c.units << " " << c.count;
        // A left of -1 stands for a pile that is gone and counts as 0 here: 2 units with -1 left
        // sold 2, and 3 units with 2 left sold 1.
        int sold = c.sells ? c.units - std::max(0, c.left) : 0;
        EXPECT_EQ(m.S.fish, 5.0 * sold);
        // Looked up again by id, since the earlier reference no longer holds once the pile is sold
        // out.
        JunkPile* p = m.FindJunk(30);
        ASSERT_EQ(p != nullptr, c.left >= 0);
        if (p) {
            EXPECT_EQ(p->units, c.left);
        }
        if (c.sells) {
            EXPECT_EQ(cat.target, -1);
            EXPECT_EQ(cat.phase, PhaseDelivering);  // it carries something: off to the shop
            if (p) {
                EXPECT_EQ(p->owner, -1);
            }
            EXPECT_EQ(notes.Count("sell"), 1);
        } else {
            EXPECT_EQ(cat.target, 30);
            EXPECT_EQ(p->owner, cat.id);
            EXPECT_TRUE(notes.sfx.events.empty());
        }
    }

    PurroModel m = BlankModel();
    AddBox(m.S, 40, 39, 0).state = BoxOpen;
    EXPECT_FALSE(m.SellJunk(40, 1));  // a box is no pile
    EXPECT_FALSE(m.SellJunk(41, 1));
    EXPECT_EQ(m.S.boxes.size(), 1u);
}

TEST(Sales, DeliveriesPayEachLoadAndEmptyOrHiddenOnesPayNothing) {
    PurroModel m = BlankModel();
    m.S.time = 50;
    Helper& cat = m.AddHelper(3);
    SaleNotes notes;
    notes.Attach(m);

    // Empty: the shopkeeper smiles, nothing is paid or announced.
    cat.target = 77;
    m.Deliver(cat);
    // Even an empty visit at 50 starts the 1.8 s smile, drops the target and sends the cat back to
    // work.
    EXPECT_DOUBLE_EQ(m.S.shopSmileUntil, 51.8);
    EXPECT_TRUE(notes.earnings.empty());
    EXPECT_TRUE(notes.sfx.events.empty());
    EXPECT_EQ(cat.target, -1);
    EXPECT_EQ(cat.phase, PhaseWorking);

    // Hidden: nothing at all happens.
    m.S.time = 60;
    cat.cargo = {Cargo{"c0", 2, 1, 10, false}, Cargo{"", 1, 4, 0, true}};
    cat.phase = PhaseDelivering;
    cat.hidden = true;
    m.Deliver(cat);
    EXPECT_EQ(cat.cargo.size(), 2u);
    EXPECT_EQ(cat.phase, PhaseDelivering);
    // The clock has moved to 60, so a delivery would have set 61.8; the old end shows that the
    // hidden cat was passed over.
    EXPECT_DOUBLE_EQ(m.S.shopSmileUntil, 51.8);
    EXPECT_TRUE(notes.earnings.empty());
    EXPECT_TRUE(notes.sfx.events.empty());

    // Out again: each load is its own earning from the shop.
    cat.hidden = false;
    m.S.materialValues[1] = 1;
    m.Deliver(cat);
    ASSERT_EQ(notes.earnings.size(), 2u);
    EXPECT_EQ(notes.earnings[0].amount, 25.0);  // 10 x 1.25 x 2 units
    // The carton pays the plain market multiplier, 1 in the first market, whatever its material.
    EXPECT_EQ(notes.earnings[1].amount, 1.0);
    EXPECT_EQ(notes.earnings[0].point, PurroModel::Shop);
    // One sound for the whole visit, numbered by the cat's class, although two loads were paid.
    EXPECT_EQ(notes.sfx.events, (std::vector<std::pair<std::string, int>>{{"deliver", 3}}));
    EXPECT_TRUE(cat.cargo.empty());
    EXPECT_EQ(cat.phase, PhaseWorking);
    EXPECT_EQ(m.S.fish, 26.0);
}

TEST(Sales, ADeliveryBringsANewCatOnlyWhenEveryConditionHolds) {
    // Each case changes one thing in a setup where a birth is certain, so a failure points to a
    // single condition.
    enum Change {
        Nothing,
        NoUpgrade,
        Cooldown,
        CooldownOver,
        HouseFull,
        MateHidden,
        MateCarrying,
        MateOtherClass,
        DrawAtChance,
        LowLevelHit,
        LowLevelMiss
    };
    const struct {
        const char* name;
        Change change;
        bool born;
        // The draws show the order of the checks: the chance is rolled only after all other
        // conditions hold, and a visit that fails one of them leaves the random stream untouched.
        int draws;
    } cases[] = {
        {"every condition holds", Nothing, true, 1},
        {"no breeding upgrade", NoUpgrade, false, 0},
        {"the cat's cooldown runs", Cooldown, false, 0},
        {"cooldown just over", CooldownOver, true, 1},
        {"the house is full", HouseFull, false, 0},
        {"the only mate is hidden", MateHidden, false, 0},
        {"the only mate carries something", MateCarrying, false, 0},
        {"the only other cat is of another class", MateOtherClass, false, 0},
        {"the draw reaches the chance", DrawAtChance, false, 1},
        {"level 1 and a draw below 0.02", LowLevelHit, true, 1},
        {"level 1 and a draw above 0.02", LowLevelMiss, false, 1},
    };
    for (const auto& c : cases) {
        PurroModel m = BlankModel();
        m.S.upgrades[4] = 25;  // chance 0.5
        double draw = 0.25;
        Helper& cat = m.AddHelper(1);
        cat.x = PurroModel::Shop.x;
        cat.y = PurroModel::Shop.y;
        cat.cargo.push_back(Cargo{"", 1, 0, 0, true});
        cat.phase = PhaseDelivering;
        // The cat's reference is still used after more cats are added, including the newborn, so
        // the helper list must keep its entries in place when it grows.
        Helper& mate = m.AddHelper(1);
        switch (c.change) {
            case Nothing:
                break;
            case NoUpgrade:
                m.S.upgrades[4] = 0;
                break;
            case Cooldown:
                cat.birthCooldown = 0.5f;
                break;
            case CooldownOver:
                cat.birthCooldown = 0;
                break;
            case HouseFull:
                // A third cat of the class fills its house; with two there is still room for the
                // newborn.
                m.AddHelper(1);
                break;
            case MateHidden:
                mate.hidden = true;
                break;
            case MateCarrying:
                mate.cargo.push_back(Cargo{"c0", 1, 0, 1, false});
                break;
            case MateOtherClass:
                mate.type = 2;
                break;
            case DrawAtChance:
                // The chance at level 25 is 0.5 and a draw must lie below it, so a draw of exactly
                // 0.5 brings no cat.
                draw = 0.5;
                break;
            case LowLevelHit:
                // Each level adds 0.02. The two draws, 1/64 and 1/32, lie on either side of that
                // and are exact in binary, so rounding cannot move them across.
                m.S.upgrades[4] = 1, draw = 0.015625;
                break;
            case LowLevelMiss:
                m.S.upgrades[4] = 1, draw = 0.03125;
                break;
        }
        // Set after all the cats are in place, so that nothing in the setup can use up the chosen
        // draw.
        m.S.rng = StateForDraw(draw);
        std::uint32_t rng = m.S.rng;
        std::size_t before = m.S.helpers.size();
        SaleNotes notes;
        notes.Attach(m);
        m.Deliver(cat);
        EXPECT_EQ(DrawsBetween(rng, m.S.rng), c.draws) << c.name;
        ASSERT_EQ(m.S.helpers.size(), before + (c.born ? 1 : 0)) << c.name;
        EXPECT_EQ(notes.Count("birth"), c.born ? 1 : 0) << c.name;
        // A birth starts a 20 s cooldown on the delivering cat. Otherwise the cooldown stays as it
        // was, even when the draw was made and missed.
        EXPECT_EQ(cat.birthCooldown, c.born ? 20.0f : (c.change == Cooldown ? 0.5f : 0.0f))
            << c.name;
        if (c.born) {
            const Helper& kitten = m.S.helpers.back();
            EXPECT_EQ(kitten.type, 1);
            // The newborn starts at the house of its class, not at the shop where the delivery
            // took place.
            EXPECT_EQ(kitten.x, PurroModel::Home(1).x);
            EXPECT_EQ(kitten.y, PurroModel::Home(1).y);
            EXPECT_EQ(notes.sfx.events.back(), (std::pair<std::string, int>{"birth", 1}));
        }
    }
}

// The piles' table answers exactly as the searches through the list, also after the model's own
// changes made through it (claims, releases, removals, additions), which keep it from pass to pass.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

#include "model/junk_grid.h"
#include "model/nearest.h"

using namespace Zorvello;

namespace {

// Piles on a coarse lattice, so that many lie at equal distances and at the same place; a few
// off the ground.
void AddRandomPile(RecordList<JunkPile>& junk, std::mt19937& rng, Id id) {
    std::uniform_int_distribution<int> col(-2, 34), row(13, 40), weight(0, 3), owner(0, 3);
    JunkPile& p = junk.Add();
    p.id = id;
    p.box = id % 7;
    p.x = static_cast<float>(col(rng)) * 10.0f;
    p.y = static_cast<float>(row(rng)) * 10.0f;
    const int weights[] = {1, 8, 20, 50};
    p.weight = weights[weight(rng)];
    p.units = 1 + static_cast<int>(id % 3);
    p.owner = owner(rng) == 0 ? 9 : -1;
}

// Every query the table can be asked agrees with the list: the same pile, and when there is none
// the same lightest pile too heavy.
void ExpectSameAnswers(JunkGrid& grid, RecordList<JunkPile>& junk, std::mt19937& rng) {
    ASSERT_TRUE(grid.Describes(junk));
    long long units = 0;
    for (std::size_t i = 0; i < junk.size(); ++i) {
        const JunkPile& p = std::as_const(junk)[i];
        units += p.units;
        JunkPile* first = nullptr;
        for (std::size_t k = 0; k < junk.size() && !first; ++k)
            if (junk.Untracked(k).id == p.id) first = &junk.Untracked(k);
        EXPECT_EQ(grid.Find(p.id), first);
    }
    EXPECT_EQ(grid.Units(), units);
    if (!grid.Placed(junk)) return;
    std::uniform_int_distribution<int> x(-40, 360), y(100, 460), f(0, 4);
    const int forces[] = {0, 1, 8, 20, 50};
    for (int q = 0; q < 200; ++q) {
        // Half the queries from lattice points, where ties are most likely.
        Point from{static_cast<float>(x(rng)), static_cast<float>(y(rng))};
        if (q % 2 == 0) from = {std::round(from.x / 10) * 10, std::round(from.y / 10) * 10};
        int force = forces[f(rng)];
        int lightest = std::numeric_limits<int>::max(), expectLightest = lightest;
        JunkPile* expected = Nearest(junk, from, [&](const JunkPile& p) {
            if (p.owner >= 0) return false;
            if (p.weight <= force) return true;
            expectLightest = std::min(expectLightest, p.weight);
            return false;
        });
        JunkPile* got = grid.Nearest(from, force, lightest);
        ASSERT_EQ(got, expected) << "from " << from.x << "," << from.y << " force " << force;
        if (!expected) {
            EXPECT_EQ(lightest, expectLightest);
        }
    }
}

TEST(JunkGrid, AnswersAsTheListDoesWhileTheModelChangesThePiles) {
    std::mt19937 rng(7);
    RecordList<JunkPile> junk;
    Id next = 1;
    for (int i = 0; i < 300; ++i) AddRandomPile(junk, rng, next++);
    JunkGrid grid;
    grid.Follow(junk);
    ASSERT_TRUE(grid.Placed(junk));
    ExpectSameAnswers(grid, junk, rng);

    // Passes of claims, releases, removals and additions, each told to the table as the model
    // does; every other pass defers its removals from the list to its end, as the cats' pass does.
    std::uniform_int_distribution<int> what(0, 3);
    std::size_t live = junk.size();
    for (int pass = 0; pass < 30; ++pass) {
        grid.Follow(junk);
        if (pass % 2 == 1) grid.Defer();
        for (int change = 0; change < 12; ++change) {
            std::uniform_int_distribution<std::size_t> at(0, junk.size() - 1);
            JunkPile& p = junk.Untracked(at(rng));
            // The model finds its piles through the table, which has let go of those removed.
            ASSERT_TRUE(grid.Describes(junk));
            if (grid.Find(p.id) != &p) continue;
            switch (what(rng)) {
                case 0:
                    p.owner = 3;
                    grid.SetFree(&p, false);
                    break;
                case 1:
                    p.owner = -1;
                    grid.SetFree(&p, true);
                    break;
                case 2:
                    grid.Remove(junk, &p);
                    --live;
                    break;
                default: {
                    std::uint64_t before = grid.Adding(junk);
                    AddRandomPile(junk, rng, next);
                    grid.Added(junk, junk.Untracked(junk.size() - 1), before);
                    ++next;
                    ++live;
                }
            }
        }
        grid.Settle(junk);
        ASSERT_EQ(junk.size(), live);
        ExpectSameAnswers(grid, junk, rng);
    }
}

TEST(JunkGrid, AnyOtherChangeOfTheListIsSeen) {
    std::mt19937 rng(11);
    RecordList<JunkPile> junk;
    for (Id id = 1; id <= 200; ++id) AddRandomPile(junk, rng, id);
    JunkGrid grid;
    grid.Follow(junk);
    ASSERT_TRUE(grid.Describes(junk));
    const struct {
        const char* how;
        void (*change)(RecordList<JunkPile>&);
    } changes[] = {
        {"operator[]", [](RecordList<JunkPile>& j) { j[5].x = 300; }},
        {"loop", [](RecordList<JunkPile>& j) { for (JunkPile& p : j) p.owner = -1; }},
        {"front", [](RecordList<JunkPile>& j) { j.front().weight = 1; }},
        {"Add", [](RecordList<JunkPile>& j) { j.Add().id = 9999; }},
        {"RemoveAt", [](RecordList<JunkPile>& j) { j.RemoveAt(0); }},
        {"assignment", [](RecordList<JunkPile>& j) { j = RecordList<JunkPile>(j); }},
        {"Touch", [](RecordList<JunkPile>& j) { j.Touch(); }},
    };
    for (const auto& c : changes) {
        grid.Follow(junk);
        ASSERT_TRUE(grid.Describes(junk)) << c.how;
        c.change(junk);
        EXPECT_FALSE(grid.Describes(junk)) << c.how;
        grid.Follow(junk);
        ExpectSameAnswers(grid, junk, rng);
    }
    // Reading through const access changes nothing.
    grid.Follow(junk);
    float x = std::as_const(junk)[3].x;
    for (const JunkPile& p : std::as_const(junk)) x += p.y;
    EXPECT_TRUE(grid.Describes(junk)) << x;

    // A copy of a table describes nothing: its pointers are the original's piles.
    JunkGrid copy = grid;
    EXPECT_FALSE(copy.Describes(junk));
}

}  // namespace

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// Finds the first way in which the claims of a state are not two-sided. The table indexed by
// id is kept between calls, since the check runs after every step of a long run.
class ClaimCheck {
public:
    std::string Fault(const GameState& s) {
        std::size_t n = static_cast<std::size_t>(s.sequence) + 1;
        if (slots_.size() < n) slots_.resize(n);
        std::string fault = Scan(s);
        for (const JunkPile& j : s.junk) slots_[Index(j.id)] = Slot{};
        for (const Box& b : s.boxes) slots_[Index(b.id)] = Slot{};
        for (const Helper& h : s.helpers) {
            slots_[Index(h.id)] = Slot{};
            if (h.target >= 0 && h.target < static_cast<int>(n)) slots_[Index(h.target)] = Slot{};
        }
        return fault;
    }

private:
    static constexpr int None = -2;
    struct Slot {
        int owner = None;  // None: no pile or box has this id
        bool broken = false;
        int aimedBy = None;
        const Helper* cat = nullptr;
    };
    static std::size_t Index(int id) { return static_cast<std::size_t>(id); }

    std::string Scan(const GameState& s) {
        for (const Helper& h : s.helpers) slots_[Index(h.id)].cat = &h;
        for (const JunkPile& j : s.junk) slots_[Index(j.id)].owner = j.owner;
        for (const Box& b : s.boxes) {
            slots_[Index(b.id)].owner = b.owner;
            slots_[Index(b.id)].broken = b.state == BoxBroken;
        }
        // Every owner is a cat that targets the thing.
        for (const JunkPile& j : s.junk)
            if (std::string f = OwnerFault(j.id, j.owner, s); !f.empty()) return "pile " + f;
        for (const Box& b : s.boxes)
            if (std::string f = OwnerFault(b.id, b.owner, s); !f.empty()) return "box " + f;
        // Every target names a thing that the cat owns, and no two cats aim at one thing.
        for (const Helper& h : s.helpers) {
            if (h.target < 0) continue;
            auto cat = [&] { return "cat " + std::to_string(h.id); };
            if (h.phase == PhaseDelivering) return cat() + " delivers holding a claim";
            if (h.target > s.sequence || slots_[Index(h.target)].owner == None)
                return cat() + " aims at " + std::to_string(h.target) + ", which is gone";
            Slot& thing = slots_[Index(h.target)];
            if (thing.aimedBy != None)
                return cat() + " and cat " + std::to_string(thing.aimedBy) + " aim at " +
                       std::to_string(h.target);
            thing.aimedBy = h.id;
            // A tap broke the box this cat had claimed: a broken box cannot be claimed by
            // anyone, and it is this cat's carton again once it opens.
            if (thing.owner != h.id && !(thing.owner == -1 && thing.broken))
                return cat() + " aims at " + std::to_string(h.target) + " owned by " +
                       std::to_string(thing.owner);
        }
        return "";
    }

    std::string OwnerFault(int id, int owner, const GameState& s) {
        if (owner < 0) return "";
        const Helper* cat = owner > s.sequence ? nullptr : slots_[Index(owner)].cat;
        if (cat && cat->target == id) return "";
        return std::to_string(id) + " owned by " + std::to_string(owner) +
               (cat ? ", which targets " + std::to_string(cat->target) : ", no such cat");
    }

    std::vector<Slot> slots_;
};

struct Tally {
    int deliveries = 0, births = 0, opened = 0, catBlows = 0, tapBreaksOfClaims = 0,
        cartonsCarried = 0, sales = 0;
};

// A long run of cats, boxes and junk with everything else that touches claims thrown in at
// random: taps, sales on the field, rivals' attacks, scares, releases and speed boosts.
void RunAndCheckClaims(unsigned seed, int steps, Tally& tally) {
    PurroModel m = BlankModel(RarityCatalog(3, 2));
    std::mt19937 chance(seed);
    auto below = [&](int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); };
    auto any = [&](auto& list) -> auto& {
        return list[static_cast<std::size_t>(below(static_cast<int>(list.size())))];
    };
    m.S.rng = seed * 2654435761u;
    m.S.materials.fill(true);
    m.S.sizes.fill(true);
    m.S.houseLevels.fill(1);
    m.S.upgrades[0] = below(4);
    m.S.upgrades[2] = below(4);
    m.S.upgrades[4] = 5 + below(21);
    m.S.upgrades[5] = below(3);
    m.S.upgrades[7] = below(3);
    m.S.upgrades[8] = below(10);
    for (int type : {0, 0, 1, 1, 2, 3, 4}) m.AddHelper(type);
    m.Sfx = [&](std::string_view name, int) {
        if (name == "deliver") ++tally.deliveries;
        if (name == "birth") ++tally.births;
        if (name == "box_open") ++tally.opened;
        if (name == "cat_hit") ++tally.catBlows;
        if (name == "sell") ++tally.sales;
    };

    ClaimCheck check;
    std::string fault;
    int step = 0;
    const char* when = "";
    auto verify = [&](const char* what) {
        if (!fault.empty()) return;
        fault = check.Fault(m.S);
        when = what;
    };
    int scared = 0;
    for (step = 0; step < steps && fault.empty(); ++step) {
        if (below(20) == 0 && m.S.boxes.size() < 40 && m.S.junk.size() < 60) {
            m.S.size = Sizes[static_cast<std::size_t>(below(SizeCount))];
            m.Dispense(-1);
            verify("a drop");
        }
        if (below(8) == 0 && !m.S.boxes.empty()) {
            Box& b = any(m.S.boxes);
            bool claimed = b.owner >= 0;
            if (m.Hit(b.id, static_cast<float>(1 + below(3)), -1) && claimed &&
                b.state == BoxBroken)
                ++tally.tapBreaksOfClaims;
            verify("a tap");
        }
        if (below(40) == 0 && !m.S.junk.empty()) {
            int id = any(m.S.junk).id;
            m.SellJunk(id, 1 + below(3));
            verify("a junk sale");
        }
        if (below(40) == 0 && !m.S.boxes.empty()) {
            m.SellCarton(any(m.S.boxes).id);
            verify("a carton sale");
        }
        if (below(120) == 0)
            scared = below(3) == 0 ? below(static_cast<int>(m.S.helpers.size()) + 1) : 0;
        for (std::size_t i = 0; i < m.S.helpers.size(); ++i) {  // as rivals scare the first cats
            Helper& h = m.S.helpers[i];
            bool hide = static_cast<int>(i) < scared;
            if (hide && !h.hidden) {
                if (h.target >= 0) m.ReleaseTarget(h.target);
                h.target = -1;
            }
            h.hidden = hide;
        }
        verify("a scare");
        if (below(200) == 0) {  // a rival's attack
            Helper& h = any(m.S.helpers);
            if (h.target >= 0) m.ReleaseTarget(h.target);
            h.target = -1;
            h.fightUntil = m.S.time + 2.5;
            verify("an attack");
        }
        if (below(100) == 0 && !m.S.junk.empty()) {
            m.ReleaseTarget(any(m.S.junk).id);
            verify("a release");
        }
        if (below(500) == 0) m.S.speedUntil = m.S.time + 12;

        std::vector<std::size_t> carried(m.S.helpers.size());
        for (std::size_t i = 0; i < carried.size(); ++i) carried[i] = m.S.helpers[i].cargo.size();
        float dt = 0.005f + 0.095f * static_cast<float>(below(1000)) / 1000.0f;
        WorkStep(m, dt, [&] { verify("a cat's work or a box opening"); });
        for (std::size_t i = 0; i < carried.size(); ++i) {
            const std::vector<Cargo>& cargo = m.S.helpers[i].cargo;
            if (cargo.size() > carried[i] && cargo.back().carton) ++tally.cartonsCarried;
        }
    }
    ASSERT_TRUE(fault.empty()) << "seed " << seed << ", step " << step << ", after " << when << ": "
                               << fault;
}

}  // namespace

TEST(Claims, StayTwoSidedThroughALongRandomRun) {
    Tally tally;
    for (unsigned seed : {1u, 2u, 3u}) {
        RunAndCheckClaims(seed, 12000, tally);
        if (HasFatalFailure()) return;
    }
    // The run must really have gone through the paths that make and break claims.
    EXPECT_GT(tally.deliveries, 100);
    EXPECT_GT(tally.births, 0);
    EXPECT_GT(tally.opened, 100);
    EXPECT_GT(tally.catBlows, 100);
    EXPECT_GT(tally.tapBreaksOfClaims, 0);
    EXPECT_GT(tally.cartonsCarried, 10);
    EXPECT_GT(tally.sales, 10);
}

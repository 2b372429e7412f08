/*
 * Plays a model through long seeded runs of random interference and has ClaimCheck inspect the
 * state after the disturbances and during the work steps. The first fault found is kept with the
 * name of what came just before it, and it ends the run. Sound names and cargo sizes feed a tally
 * shared by the three runs, which the test reads at the end to prove that the play was varied
 * enough.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/claim_check.h"
#include "test_support.h"
#include "work_support.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

struct Tally {
    int deliveries = 0, births = 0, opened = 0, catBlows = 0, tapBreaksOfClaims = 0,
        cartonsCarried = 0, sales = 0;
};

// A long run of cats, boxes and junk with everything else that touches claims thrown in at
// random: taps, sales on the field, rivals' attacks, scares, releases and speed boosts.
void RunAndCheckClaims(unsigned seed, int steps, Tally& tally) {
    PurroModel m = BlankModel(RarityCatalog(3, 2));
    std::mt19937 chance(seed);
    // Gives 0 to n - 1. n must be above zero, which is why boxes and junk are tested for empty
    // before any() picks from them.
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
    // Gives 5 to 25, and 25 is the level at which UpgradeMaxed reports this track as full.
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
        // Keeps the first fault: a later check in the same step would otherwise overwrite both the
        // fault and the name of its cause.
        if (!fault.empty()) return;
        fault = check.Fault(m.S);
        when = what;
    };
    int scared = 0;
    // The increment runs before the condition sees a fault, so the message counts steps from one:
    // a fault in the first pass prints step 1.
    for (step = 0; step < steps && fault.empty(); ++step) {
        if (below(20) == 0 && m.S.boxes.size() < 40 && m.S.junk.size() < 60) {
            m.S.size = Sizes[static_cast<std::size_t>(below(SizeCount))];
            m.Dispense(-1);
            verify("a drop");
        }
        if (below(8) == 0 && !m.S.boxes.empty()) {
            Box& b = any(m.S.boxes);
            // Read before the tap, so the tally asks whether the box was claimed when struck,
            // whatever Hit does to its owner.
            bool claimed = b.owner >= 0;
            if (m.Hit(b.id, static_cast<float>(1 + below(3)), -1) && claimed &&
                b.state == BoxBroken)
                ++tally.tapBreaksOfClaims;
            verify("a tap");
        }
        if (below(40) == 0 && !m.S.junk.empty()) {
            Id id = any(m.S.junk).id;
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
            // A claim is given up only at the moment of hiding. ReleaseTarget needs the id, so
            // target is cleared after the call.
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

        // Cargo sizes before the step, matched by index afterwards. This relies on WorkStep not
        // removing or reordering cats; a cat born in the step is counted from the next one.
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
        // A failed ASSERT leaves only the helper, so the test has to stop itself here.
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

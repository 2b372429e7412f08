/*
 * Plays the shipped catalog with an automatic player and checks the state after every tick, so a
 * broken rule is reported at the tick that broke it and not at the end. The state then passes
 * through a save, a load and a long catch-up into a second model. The same player and the same
 * checker go on with that model. The game's own random source starts from a fixed seed.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "autoplay.h"
#include "fake_save_storage.h"
#include "model/purro_save.h"
#include "model/save_document.h"
#include "support/claim_check.h"
#include "support/mid_game.h"
#include "support/state_checks.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

// What must hold after every tick of any game: no debt, unique ids, two-sided claims, the alley's
// limits, and only catalog items on the ground.
class Invariants {
public:
    explicit Invariants(const ContentCatalog& catalog) {
        for (const JunkDef& d : catalog.items) items_.insert(d.id);
    }

    std::string Fault(const GameState& s) {
        // Negated so that a NaN, for which >= is false, would be reported too.
        if (!(s.fish >= 0)) return "fish " + std::to_string(s.fish);
        if (s.gems < 0) return "gems " + std::to_string(s.gems);
        if (s.boxes.size() > static_cast<std::size_t>(MaxBoxes)) return "too many boxes";
        ids_.clear();
        piles_.clear();
        // One set serves cats, boxes, junk and rivals, so an id shared between two kinds is a
        // fault as well. No id may exceed sequence, the last one handed out.
        auto id = [&](Id v) { return v >= 1 && v <= s.sequence && ids_.insert(v).second; };
        for (const Helper& h : s.helpers)
            if (!id(h.id)) return "cat id " + std::to_string(h.id);
        for (const Box& b : s.boxes) {
            if (!id(b.id)) return "box id " + std::to_string(b.id);
            if (++piles_[b.pile] > PileCapacity) return "pile " + std::to_string(b.pile);
        }
        for (const JunkPile& j : s.junk) {
            if (!id(j.id)) return "junk id " + std::to_string(j.id);
            if (j.units < 1) return "empty junk pile";
            if (!items_.count(j.item)) return "unknown item " + j.item;
        }
        for (const Rival& r : s.rivals)
            if (!id(r.id)) return "rival id " + std::to_string(r.id);
        return claims_.Fault(s);
    }

private:
    std::set<std::string> items_;
    std::set<Id> ids_;
    std::map<Id, int> piles_;
    ClaimCheck claims_;
};

void Play(PurroModel& m, AutoPlayer& player, Invariants& check, int ticks) {
    for (int t = 0; t < ticks; ++t) {
        player.Act(m);
        m.Tick(0.1f);
        std::string fault = check.Fault(m.S);
        ASSERT_EQ(fault, "") << "at time " << m.S.time;
    }
}

}  // namespace

// A seeded game played for an hour, saved, loaded, caught up over three days away, and played
// on: the invariants hold throughout and nothing is lost across the save.
TEST(Soak, PlaySaveLoadCatchUpAndPlayOn) {
    const ContentCatalog catalog = ShippedCatalog(PURRO_CATALOG_FILE);
    PurroModel m(catalog);
    m.S.rng = 20261223;
    Invariants check(catalog);
    AutoPlayer player;
    Play(m, player, check, 36000);
    // A failed ASSERT inside Play leaves only Play, so the test has to stop itself here.
    if (HasFatalFailure()) return;
    EXPECT_GT(m.S.sold, 0);
    EXPECT_GT(m.S.helpers.size(), 3u);

    FakeSaveStorage storage;
    PurroSave save(storage, "/data");
    save.Write(m.S, 1800000000);
    std::optional<GameState> loaded = save.Load();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(SaveDocument(*loaded), SaveDocument(m.S)) << "the save lost something";

    PurroModel again(catalog, std::move(loaded));
    ExpectRunnable(again.S, catalog);
    again.CatchUp(3 * 86400.0);
    ASSERT_EQ(check.Fault(again.S), "");
    // The slack allows for rounding in the game time.
    EXPECT_GE(again.S.time, m.S.time + 3 * 86400.0 - 1e-3);
    // Ten more minutes: 6000 ticks of 0.1 s.
    Play(again, player, check, 6000);
}

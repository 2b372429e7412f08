/*
 * Builds one fixed GameState record by record, without running the simulation, plus a catalog that
 * defines the item and outfit ids it uses. BusyAlley adds cats first, then boxes, junk and rivals,
 * because later records store ids looked up by index in the earlier lists. Ids come from the
 * state's one sequence counter, so no two records share one. The uneven numbers come from a
 * generator with a constant seed, created afresh in the call, so two calls return the same state;
 * adding or moving a draw changes the numbers after it.
 */
#pragma once

// A busy mid-game alley built directly, for the save tests and the benchmarks: 40 cats of every
// class (some carrying, some hidden or fighting), 108 boxes in piles of every material, size and
// state, 60 junk piles, rivals in every state, every timer running. Every field of every record
// kind holds something other than its default somewhere, so a reader that skips a field shows.

#include <cstdint>
#include <string>

#include "model/catalog.h"
#include "model/model.h"

namespace Zorvello::testing {

inline constexpr int BusyItems = 30;

inline std::string BusyItem(int k) {
    return "item-" + std::to_string(k % BusyItems);
}

inline ContentCatalog BusyCatalog() {
    ContentCatalog c;
    for (int k = 0; k < BusyItems; ++k)
        c.items.push_back({BusyItem(k), "Cosa " + std::to_string(k), "common", 1.5 + k});
    c.outfits.push_back({"gorro", "Gorro", "rare", 40});
    return c;
}

// Awkward numbers (no short decimal form) so the writer has real work.
class Scatter {
public:
    float Float(float lo, float hi) {
        // The top 24 bits fit a float exactly, and scaling by 2^-24 puts them in [0, 1). A draw of
        // 0x800000 becomes 0.5, so Float(10, 310) gives 160.
        return lo + (hi - lo) * static_cast<float>(Next() >> 40) * 0x1p-24f;
    }
    double Double(double lo, double hi) {
        return lo + (hi - lo) * static_cast<double>(Next() >> 11) * 0x1p-53;
    }

private:
    std::uint64_t Next() {
        // A linear congruential step whose unsigned product wraps modulo 2^64. The low bits of
        // such a sequence repeat in short cycles, so both callers shift them away.
        return state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    }
    std::uint64_t state_ = 7;
};

inline GameState BusyAlley() {
    Scatter r;
    GameState s;
    s.market = 3;
    s.material = 2;
    s.size = 8;
    s.gems = 117;
    s.rng = 3756554284u;
    s.fish = 12345678.901234567;
    s.sold = 98765432.1 / 3.0;
    // 216000 and a third. The timers below are offsets from it, so it must be set first.
    s.time = 86400.0 * 2.5 + 1.0 / 3.0;
    s.nextPancha = s.time + 123.456;
    s.nextRival = s.time + 17.25;
    s.panchaUntil = s.time + 5.5;
    s.panchaStart = s.time - 2.5;
    s.saleUntil = s.time + 30.1;
    s.speedUntil = s.time + 40.2;
    s.motorUntil = s.time + 50.3;
    // Expired by a hair: doubles near 216000 are about 3e-11 apart, so the nanosecond survives
    // only if the writer keeps enough digits.
    s.shieldUntil = s.time - 1.0e-9;
    s.neonUntil = s.time + 0.7;
    s.wheelAt = s.time + 86400.0;
    s.wheelClaimAt = s.time + 3.0;
    s.guardUntil = s.time + 600.0;
    s.burstUntil = s.time + 9.9;
    s.autoIn = 1.2345678f;
    s.panchaX = 161.1f;
    s.panchaY = 271.9f;
    s.panchaCredit = 0.3333333f;
    s.wheelReward = 6;
    s.wheelOutfit = "gorro";
    s.lastReward = "¡Ráfaga de cajas! \"x3\"";
    s.savedUtc = 1798000000;
    s.upgrades = {5, 4, 3, 6, 2, 7, 1, 3, 2};
    s.houseLevels = {6, 4, 3, 2, 1};
    s.purchases = {9, 7, 5, 3, 2};
    s.materialValues = {4, 3, 2, 1, 1, 0};
    s.classes = {true, true, true, true, true};
    s.materials = {true, true, true, true, false, true};
    s.sizes = {true, true, true, false, true};
    s.equipped = {"gorro", "", "", "", "gorro"};
    for (int k = 0; k < 24; ++k) s.album.push_back(BusyItem(k));
    s.outfits = {"gorro"};
    s.sound = false;
    s.haptics = false;
    s.reducedMotion = true;
    s.shopDirty = true;
    s.panchaGuarding = true;
    s.shopSmileUntil = s.time + 1.8;

    for (int i = 0; i < 40; ++i) {
        Helper& h = s.helpers.Add();
        h.id = ++s.sequence;
        h.type = i % CatClasses;
        // Cats 0, 3, ... 39 deliver, 14 of the 40. Cargo is added under the same condition below,
        // which keeps phase and cargo in agreement.
        h.phase = i % 3 == 0 ? PhaseDelivering : PhaseWorking;
        h.x = r.Float(10, 310);
        h.y = r.Float(140, 440);
        h.wait = r.Float(0, 0.5f);
        h.birthCooldown = i % 4 == 0 ? r.Float(0, 20) : 0.0f;
        h.hitUntil = s.time + r.Double(0, 0.3);
        h.liftUntil = s.time + r.Double(0, 0.3);
        // Cat 7 is the one the fighting rival targets below; both fights end at the same moment.
        h.fightUntil = i == 7 ? s.time + 1.25 : 0.0;
        h.hidden = i < 3;
        if (h.phase == PhaseDelivering) {
            for (int k = 0; k < 1 + i % 3; ++k)
                h.cargo.push_back(
                    {BusyItem(i + k), 1 + k, k % MaterialCount, r.Double(1, 900), false});
            if (i % 2 == 0) h.cargo.push_back({"", 1, 3, 0.0, true});
        }
    }

    // Hands out box owners in order: 4 boxes in each of 6 piles use cats 0 to 23, within the 40
    // added above.
    int first = 0;
    for (int pile = 0; pile < 6; ++pile) {
        Id pileId = ++s.sequence;
        float ax = 40.0f + 48.0f * static_cast<float>(pile);
        float ay = 180.0f + 31.0f * static_cast<float>(pile);
        for (int slot = 0; slot < 18; ++slot) {
            Box& b = s.boxes.Add();
            b.id = ++s.sequence;
            b.type = pile;
            b.size = Sizes[static_cast<std::size_t>(pile % SizeCount)];
            b.pile = pileId;
            b.slot = slot;
            b.anchorX = ax;
            b.anchorY = ay;
            PurroModel::Place(b);
            b.state = slot < 12 ? BoxClosed : slot < 15 ? BoxBroken : BoxOpen;
            // Only closed boxes draw a number here, so changing the split of states also shifts
            // the later random values.
            b.resistance =
                b.state == BoxClosed
                    ? r.Float(0.1f, static_cast<float>(PurroModel::BoxResistance(b.type, b.size)))
                    : 0.0f;
            b.wait = r.Float(0, 0.45f);
            b.hitAt = slot % 2 ? s.time - r.Double(0, 5) : -100.0;
            b.born = s.time - r.Double(1, 3000);
            b.owner = slot % 5 == 0 ? s.helpers[static_cast<std::size_t>(first++)].id : -1;
        }
    }

    for (int k = 0; k < 60; ++k) {
        JunkPile& j = s.junk.Add();
        j.id = ++s.sequence;
        // A box's index is pile * 18 + slot, so this picks slot 12, the first broken box of a
        // pile: k = 8 gives 12 + 2 * 18 = 48, in pile 2.
        j.box = s.boxes[static_cast<std::size_t>(12 + k % 6 * 18)].id;
        j.type = k % MaterialCount;
        j.weight = Sizes[static_cast<std::size_t>(k % SizeCount)];
        j.units = 1 + k % 7;
        j.item = BusyItem(k);
        j.value = r.Double(0.5, 5000);
        j.x = r.Float(20, 300);
        j.y = r.Float(160, 400);
        j.owner = k % 10 == 0 ? s.helpers[static_cast<std::size_t>(20 + k / 10)].id : -1;
    }

    for (int k = 0; k < 5; ++k) {
        Rival& v = s.rivals.Add();
        v.id = ++s.sequence;
        v.spot = k;
        v.hits = 5 - k;
        // The index doubles as the state code, so the comparisons of k with state names below
        // select rivals by state.
        v.state = k;
        v.target = k >= RivalStalking && k <= RivalFighting ? s.helpers[7].id : -1;
        v.x = r.Float(0, 320);
        v.y = r.Float(150, 420);
        v.tx = r.Float(0, 320);
        v.ty = r.Float(150, 420);
        v.arrived = s.time - r.Double(1, 90);
        v.lastHit = k == 1 ? s.time - 0.5 : -100.0;
        v.nextCheck = s.time + r.Double(0, 4);
        v.fightUntil = k == RivalFighting ? s.time + 1.25 : 0.0;
        v.left = k % 2 == 1;
        v.threatened = k >= RivalFighting;
    }
    s.helpers[5].target = s.junk[0].id;
    return s;
}

// The same alley cut down to 8 cats, 20 boxes in two piles, 10 junk piles and the 5 rivals, for
// tests that read or write it thousands of times. Some claims then name records that are gone.
inline GameState SmallBusyAlley() {
    // Trimming from the end keeps the low indices, so cat 7, whom the rivals target, and junk pile
    // 0, which cat 5 targets, both stay. Pile 0 still names cat 20 as its owner, though, and pile
    // 1 still names box 30.
    GameState s = BusyAlley();
    while (s.helpers.size() > 8) s.helpers.RemoveAt(s.helpers.size() - 1);
    while (s.boxes.size() > 20) s.boxes.RemoveAt(s.boxes.size() - 1);
    while (s.junk.size() > 10) s.junk.RemoveAt(s.junk.size() - 1);
    return s;
}

}  // namespace Zorvello::testing

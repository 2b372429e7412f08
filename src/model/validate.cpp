#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/model.h"
#include "model/repairs.h"

namespace Zorvello {

namespace {

// Bounds far beyond anything a game reaches, chosen so that the rules' arithmetic stays exact and
// finite and that no state the rules reach from a valid one lies beyond them: levels and cats
// bought stop where their price becomes infinite, int sums of bag units and units on the ground
// cannot overflow, a game time of three centuries still advances by a tenth of a second, and
// every timer lies within reach.
constexpr int MaxLevel = 1000;      // upgrades and material values cost infinitely from about 850
constexpr int MaxPurchases = 2000;  // a cat costs infinitely from about 1,750 bought
constexpr int MaxMarket = 1000000;
constexpr int MaxCarried = 1000000;
constexpr int MaxOnGround = 100000000;
// Ids are issued one at a time, so a sequence below this is 2^40 (10^12) ids short of the 64-bit
// end: no game issues that many, however long it runs.
constexpr Id MaxId = std::numeric_limits<Id>::max() - (Id{1} << 40);
constexpr double MaxGameTime = PurroModel::LastGameTime;
constexpr double Hour = 3600;
constexpr double Year = PurroModel::LongestProtection;
constexpr float LongestPause = 60;   // every pause of cats and boxes is under a few seconds
constexpr float LongestDrop = 4;     // the can's interval at upgrade level 0
constexpr float FarBehind = 1e7f;    // the can's countdown after the longest catch-up is -1e6
constexpr float FieldMargin = 1000;  // positions stay within this of the field

std::string Show(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", v);
    return text;
}

// Clamps one stored value into lo..hi, noting the field when it had to.
class Bounds {
public:
    explicit Bounds(RepairLog& log) : log_(log) {}

    template <class T>
    void operator()(T& v, T lo, T hi, const char* field) {
        if (v >= lo && v <= hi) return;
        T clamped = v != v ? lo : std::clamp(v, lo, hi);  // NaN compares false with everything
        log_.Note(field, Show(static_cast<double>(v)) + " is out of " +
                             Show(static_cast<double>(lo)) + ".." + Show(static_cast<double>(hi)) +
                             "; set to " + Show(static_cast<double>(clamped)));
        v = clamped;
    }
    // Times: none can lie so far back that subtracting it loses meaning, nor further ahead than
    // the longest stretch the rules ever schedule.
    void Time(double& v, double now, double ahead, const char* field) {
        (*this)(v, -MaxGameTime, now + ahead, field);
    }
    void Position(float& x, float& y, const char* fx, const char* fy) {
        (*this)(x, -FieldMargin, 320 + FieldMargin, fx);
        (*this)(y, -FieldMargin, 480 + FieldMargin, fy);
    }

private:
    RepairLog& log_;
};

void BoundNumbers(GameState& s, Bounds& bound) {
    bound(s.time, 0.0, MaxGameTime, "time");
    const double now = s.time;
    bound(s.market, 0, MaxMarket, "market");
    bound(s.gems, 0, std::numeric_limits<int>::max(), "gems");
    bound(s.fish, 0.0, std::numeric_limits<double>::max(), "fish");
    bound(s.sold, 0.0, std::numeric_limits<double>::max(), "sold");
    bound(s.wheelReward, -1, 7, "wheelReward");
    for (int& l : s.upgrades) bound(l, 0, MaxLevel, "upgrades");
    for (int& l : s.houseLevels) bound(l, 0, PurroModel::LastHouseLevel, "houseLevels");
    for (int& l : s.purchases) bound(l, 0, MaxPurchases, "purchases");
    for (int& l : s.materialValues) bound(l, 0, MaxLevel, "materialValues");

    bound.Time(s.nextPancha, now, Hour, "nextPancha");
    bound.Time(s.nextRival, now, Hour, "nextRival");
    bound.Time(s.wheelAt, now, PurroModel::WheelCooldown, "wheelAt");
    bound.Time(s.wheelClaimAt, now, Hour, "wheelClaimAt");
    // Protection and boosts stack with every purchase, video and prize, so only a bound no
    // player reaches.
    bound.Time(s.panchaUntil, now, Year, "panchaUntil");
    bound.Time(s.panchaStart, now, Year, "panchaStart");
    bound.Time(s.saleUntil, now, Year, "saleUntil");
    bound.Time(s.speedUntil, now, Year, "speedUntil");
    bound.Time(s.motorUntil, now, Year, "motorUntil");
    bound.Time(s.shieldUntil, now, Year, "shieldUntil");
    bound.Time(s.neonUntil, now, Year, "neonUntil");
    bound.Time(s.guardUntil, now, Year, "guardUntil");
    bound.Time(s.burstUntil, now, Year, "burstUntil");
    bound.Time(s.shopSmileUntil, now, Hour, "shopSmileUntil");
    bound(s.autoIn, -FarBehind, LongestDrop, "autoIn");
    bound(s.panchaCredit, -FarBehind, FarBehind, "panchaCredit");
    bound.Position(s.panchaX, s.panchaY, "panchaX", "panchaY");

    for (Helper& h : s.helpers) {
        bound(h.type, 0, CatClasses - 1, "helpers[].type");
        bound.Position(h.x, h.y, "helpers[].x", "helpers[].y");
        bound(h.wait, 0.0f, LongestPause, "helpers[].wait");
        bound(h.birthCooldown, 0.0f, LongestPause, "helpers[].birthCooldown");
        bound.Time(h.hitUntil, now, Hour, "helpers[].hitUntil");
        bound.Time(h.liftUntil, now, Hour, "helpers[].liftUntil");
        bound.Time(h.fightUntil, now, Hour, "helpers[].fightUntil");
        int carried = 0;
        for (Cargo& c : h.cargo) {
            bound(c.type, 0, MaterialCount - 1, "helpers[].cargo[].type");
            bound(c.units, 0, MaxCarried - carried, "helpers[].cargo[].units");
            bound(c.value, 0.0, std::numeric_limits<double>::max(), "helpers[].cargo[].value");
            carried += c.units;
        }
    }
    for (Box& b : s.boxes) {
        bound(b.type, 0, MaterialCount - 1, "boxes[].type");
        bound(b.state, BoxClosed, BoxOpen, "boxes[].state");
        bound.Position(b.anchorX, b.anchorY, "boxes[].anchorX", "boxes[].anchorY");
        bound(b.resistance, 0.0f, static_cast<float>(PurroModel::BoxResistance(b.type, b.size)),
              "boxes[].resistance");
        bound(b.wait, 0.0f, LongestPause, "boxes[].wait");
        bound.Time(b.hitAt, now, Hour, "boxes[].hitAt");
        bound.Time(b.born, now, Hour, "boxes[].born");
    }
    int onGround = 0;
    for (JunkPile& j : s.junk) {
        bound(j.type, 0, MaterialCount - 1, "junk[].type");
        bound(j.weight, 1, Sizes.back(), "junk[].weight");  // the size of the box it came from
        bound(j.units, std::numeric_limits<int>::min(), MaxOnGround - onGround, "junk[].units");
        bound(j.value, 0.0, std::numeric_limits<double>::max(), "junk[].value");
        bound.Position(j.x, j.y, "junk[].x", "junk[].y");
        onGround += std::max(0, j.units);
    }
    for (Rival& r : s.rivals) {
        bound(r.spot, 0, 4, "rivals[].spot");
        bound(r.state, RivalArriving, RivalFleeing, "rivals[].state");
        bound(r.hits, 0, Rival::RivalHits, "rivals[].hits");
        bound.Position(r.x, r.y, "rivals[].x", "rivals[].y");
        bound.Position(r.tx, r.ty, "rivals[].tx", "rivals[].ty");
        bound.Time(r.arrived, now, Hour, "rivals[].arrived");
        bound.Time(r.lastHit, now, Hour, "rivals[].lastHit");
        bound.Time(r.nextCheck, now, Hour, "rivals[].nextCheck");
        bound.Time(r.fightUntil, now, Hour, "rivals[].fightUntil");
    }
}

// Every list is bounded far above what the rules reach, so that the largest valid state still
// writes a document well under the loader's cap (save_document.h) and starts in well under a
// second. Later records beyond a bound are dropped.
constexpr std::size_t MaxRivals = 64;        // five lanes, and those walking off
constexpr std::size_t MaxStoredBoxes = 500;  // the can drops none while the alley holds 120
constexpr std::size_t MaxJunkPiles = PurroModel::MostJunkPiles;
constexpr std::size_t MaxLoads = 14000;            // in all bags together
constexpr std::size_t MaxBagLoads = MaxLevel + 1;  // a load is a unit at least; a bag holds 1001
// A class's house holds this many at its last level, and no cat is born or recruited into a
// full house.
constexpr int MaxCatsOfClass = 2 * PurroModel::LastHouseLevel + 3;
constexpr std::size_t MaxText = 64;       // the catalog's ids and names are a few words
constexpr std::size_t SpareEntries = 64;  // album and outfit entries the catalog no longer has

template <class List, class Drop>
void DropBeyond(List& list, RepairLog& log, const char* field, const std::string& what, Drop drop) {
    std::size_t before = list.size();
    list.RemoveIf(drop);
    if (list.size() < before) log.Note(field, std::to_string(before - list.size()) + " " + what);
}

template <class T>
std::unordered_set<std::string> Ids(const std::vector<T>& defs) {
    std::unordered_set<std::string> ids;
    for (const T& d : defs) ids.insert(d.id);
    return ids;
}

// A list of catalog ids the rules only ever add missing ones to: each id once, and only a few
// the catalog does not have (an item or outfit taken out since), none of them long.
void BoundIds(std::vector<std::string>& list, const std::unordered_set<std::string>& known,
              RepairLog& log, const char* field) {
    std::unordered_set<std::string> seen;
    std::size_t repeated = 0, unknown = 0, kept = 0;
    std::erase_if(list, [&](const std::string& id) {
        if (!seen.insert(id).second) return ++repeated, true;
        if (known.count(id)) return false;
        if (id.size() > MaxText || ++kept > SpareEntries) return ++unknown, true;
        return false;
    });
    if (repeated > 0) log.Note(field, std::to_string(repeated) + " repeated entries dropped");
    if (unknown > 0)
        log.Note(field, std::to_string(unknown) + " entries the catalog does not have dropped");
}

void BoundText(std::string& text, RepairLog& log, const char* field) {
    if (text.size() <= MaxText) return;
    log.Note(field, "a text of " + std::to_string(text.size()) + " bytes cleared");
    text.clear();
}

void BoundLists(GameState& s, const ContentCatalog& catalog, RepairLog& log) {
    // A box of no size cannot be placed, and a pile's slots past 19 have no place: later boxes
    // beyond a pile's 20 are dropped. The alley's own 120 is the can's limit, not the state's.
    DropBeyond(s.boxes, log, "boxes[].size", "boxes of no size dropped",
               [](const Box& b) { return SizeIndex(b.size) < 0; });
    std::unordered_map<Id, int> inPile;
    DropBeyond(s.boxes, log, "boxes[].pile",
               "boxes beyond " + std::to_string(PileCapacity) + " in a pile dropped",
               [&](const Box& b) { return ++inPile[b.pile] > PileCapacity; });
    std::size_t kept = 0;
    DropBeyond(s.boxes, log, "boxes", "boxes beyond " + std::to_string(MaxStoredBoxes) + " dropped",
               [&](const Box&) { return ++kept > MaxStoredBoxes; });
    kept = 0;
    DropBeyond(s.junk, log, "junk", "piles beyond " + std::to_string(MaxJunkPiles) + " dropped",
               [&](const JunkPile&) { return ++kept > MaxJunkPiles; });
    kept = 0;
    DropBeyond(s.rivals, log, "rivals", "rivals beyond " + std::to_string(MaxRivals) + " dropped",
               [&](const Rival&) { return ++kept > MaxRivals; });
    std::array<int, CatClasses> ofClass{};
    DropBeyond(
        s.helpers, log, "helpers",
        "cats beyond " + std::to_string(MaxCatsOfClass) + " of a class dropped",
        [&](const Helper& h) {
            return ++ofClass[static_cast<std::size_t>(std::clamp(h.type, 0, CatClasses - 1))] >
                   MaxCatsOfClass;
        });

    const std::unordered_set<std::string> items = Ids(catalog.items);
    std::size_t loads = 0, beyond = 0;
    for (Helper& h : s.helpers) {
        std::size_t room = std::min(MaxBagLoads, MaxLoads - std::min(loads, MaxLoads));
        if (h.cargo.size() > room) {
            beyond += h.cargo.size() - room;
            h.cargo.resize(room);
        }
        loads += h.cargo.size();
        for (Cargo& c : h.cargo) {
            if (c.item.empty() || items.count(c.item)) continue;
            log.Note("helpers[].cargo[].item", "an id the catalog does not have cleared");
            c.item.clear();
        }
    }
    if (beyond > 0)
        log.Note("helpers[].cargo", std::to_string(beyond) + " loads beyond a bag's " +
                                        std::to_string(MaxBagLoads) + " or the gang's " +
                                        std::to_string(MaxLoads) + " dropped");

    BoundIds(s.album, items, log, "album");
    BoundIds(s.outfits, Ids(catalog.outfits), log, "outfits");
    for (std::string& e : s.equipped) BoundText(e, log, "equipped");
    BoundText(s.wheelOutfit, log, "wheelOutfit");
    BoundText(s.lastReward, log, "lastReward");
}

// Ids must be unique for claims and lookups to mean anything, and every id must lie at or below
// `sequence`, or a new record would get an id already in use.
void RenumberIds(GameState& s, RepairLog& log) {
    auto valid = [](Id id) { return id >= 1 && id <= MaxId; };
    Id highest = 0;
    auto see = [&](Id id) {
        if (valid(id)) highest = std::max(highest, id);
    };
    for (const Helper& h : s.helpers) see(h.id);
    for (const Box& b : s.boxes) see(b.id), see(b.pile);
    for (const JunkPile& j : s.junk) see(j.id), see(j.box);
    for (const Rival& r : s.rivals) see(r.id);
    if (s.sequence < 0 || s.sequence > MaxId) {
        log.Note("sequence", std::to_string(s.sequence) + " is out of range");
        s.sequence = 0;
    }
    if (s.sequence < highest) {
        log.Note("sequence", std::to_string(s.sequence) + " is below the id " +
                                 std::to_string(highest) + "; raised");
        s.sequence = highest;
    }

    std::unordered_set<Id> used;
    auto fresh = [&](Id& id, const char* field) {
        if (valid(id) && used.insert(id).second) return;
        log.Note(field, std::to_string(id) + " is repeated or out of range; given " +
                            std::to_string(s.sequence + 1));
        id = ++s.sequence;
        used.insert(id);
    };
    for (Helper& h : s.helpers) fresh(h.id, "helpers[].id");
    for (Box& b : s.boxes) fresh(b.id, "boxes[].id");
    for (JunkPile& j : s.junk) fresh(j.id, "junk[].id");
    for (Rival& r : s.rivals) fresh(r.id, "rivals[].id");

    // A pile id names a group of boxes: every box of a bad one moves to one fresh group.
    std::unordered_map<Id, Id> regrouped;
    for (Box& b : s.boxes) {
        if (valid(b.pile)) continue;
        auto [it, added] = regrouped.try_emplace(b.pile, 0);
        if (added) {
            it->second = ++s.sequence;
            log.Note("boxes[].pile", std::to_string(b.pile) + " is out of range; given " +
                                         std::to_string(it->second));
        }
        b.pile = it->second;
    }
    // The box a pile came from only lets equal items of that box stack; a bad one names none.
    for (JunkPile& j : s.junk)
        if (!valid(j.box)) j.box = 0;
}

}  // namespace

// Repairs what a stored state may get wrong before anything runs on it. Arrays cannot be short
// here: their lengths are fixed by the record, and reading a document fills missing levels with 0.
// First every value the rules cannot run with safely is clamped, or its record dropped, and noted
// in Repairs; then the usual repairs of a stored state, which a healthy save needs too.
void PurroModel::Validate() {
    RepairLog log;
    Bounds bound(log);
    BoundLists(S, Catalog, log);
    BoundNumbers(S, bound);
    RenumberIds(S, log);
    for (std::string& line : log.Lines()) Repairs.push_back(std::move(line));

    if (S.helpers.empty()) AddHelper(0);
    if (SizeIndex(S.size) < 0) S.size = 1;
    S.material = std::clamp(S.material, 0, MaterialCount - 1);

    S.junk.RemoveIf([&](const JunkPile& j) {
        return j.units <= 0 || std::none_of(Catalog.items.begin(), Catalog.items.end(),
                                            [&](const JunkDef& d) { return d.id == j.item; });
    });

    // Claims are not stored reliably enough to trust: every cat looks for work afresh.
    for (Helper& h : S.helpers) {
        h.target = -1;
        h.phase = h.cargo.empty() ? PhaseWorking : PhaseDelivering;
    }
    for (Box& b : S.boxes) b.owner = -1;
    for (JunkPile& j : S.junk) j.owner = -1;

    // Box piles in order of first appearance; a pile with a repeated or impossible slot is
    // renumbered in list order. Every box is placed afresh from its anchor, slot and size.
    std::vector<Id> piles;
    for (const Box& b : S.boxes)
        if (std::find(piles.begin(), piles.end(), b.pile) == piles.end()) piles.push_back(b.pile);
    for (Id pile : piles) {
        std::uint32_t used = 0;
        bool broken = false;
        for (const Box& b : S.boxes) {
            if (b.pile != pile) continue;
            if (b.slot < 0 || b.slot >= PileCapacity || (used & (1u << b.slot))) {
                broken = true;
                break;
            }
            used |= 1u << b.slot;
        }
        int next = 0;
        for (Box& b : S.boxes) {
            if (b.pile != pile) continue;
            if (broken) b.slot = next++;
            Place(b);
        }
    }
}

}  // namespace Zorvello

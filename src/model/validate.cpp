#include <algorithm>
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
// finite: int sums of levels, bag units and units on the ground cannot overflow, a game time of
// three centuries still advances by a tenth of a second, and every timer lies within reach.
constexpr int MaxLevel = 1000000;  // prices stop being finite within a thousand levels
constexpr int MaxCarried = 1000000;
constexpr int MaxOnGround = 100000000;
constexpr Id MaxId = Id{1} << 62;
constexpr double MaxGameTime = 1e10;
constexpr double Hour = 3600;
constexpr double Year = 365.0 * 86400.0;
constexpr float LongestPause = 60;  // every pause of cats and boxes is under a few seconds
constexpr float LongestDrop = 4;    // the can's interval at upgrade level 0
constexpr float FarBehind = 1e7f;   // the can's countdown after the longest catch-up is -1e6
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
    bound(s.market, 0, MaxLevel, "market");
    bound(s.gems, 0, std::numeric_limits<int>::max(), "gems");
    bound(s.fish, 0.0, std::numeric_limits<double>::max(), "fish");
    bound(s.sold, 0.0, std::numeric_limits<double>::max(), "sold");
    bound(s.wheelReward, -1, 7, "wheelReward");
    for (int& l : s.upgrades) bound(l, 0, MaxLevel, "upgrades");
    for (int& l : s.houseLevels) bound(l, 0, MaxLevel, "houseLevels");
    for (int& l : s.purchases) bound(l, 0, MaxLevel, "purchases");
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

// The alley holds at most MaxBoxes boxes and a pile at most PileCapacity; a box of no size
// cannot be placed. Later boxes beyond a limit are dropped.
void BoundBoxes(GameState& s, RepairLog& log) {
    std::size_t before = s.boxes.size();
    s.boxes.RemoveIf([](const Box& b) { return SizeIndex(b.size) < 0; });
    if (s.boxes.size() < before)
        log.Note("boxes[].size", std::to_string(before - s.boxes.size()) +
                                     " boxes of no size dropped");
    std::unordered_map<Id, int> inPile;
    std::size_t kept = 0, overfull = 0, beyond = 0;
    s.boxes.RemoveIf([&](const Box& b) {
        if (++inPile[b.pile] > PileCapacity) return ++overfull, true;
        if (++kept > static_cast<std::size_t>(MaxBoxes)) return ++beyond, true;
        return false;
    });
    if (overfull > 0)
        log.Note("boxes[].pile", std::to_string(overfull) + " boxes beyond " +
                                     std::to_string(PileCapacity) + " in a pile dropped");
    if (beyond > 0)
        log.Note("boxes", std::to_string(beyond) + " boxes beyond the alley's " +
                              std::to_string(MaxBoxes) + " dropped");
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
    BoundBoxes(S, log);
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

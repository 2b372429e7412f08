#include <algorithm>
#include <cmath>

#include "model/kept.h"
#include "model/model.h"

namespace Zorvello {

namespace {
constexpr int Lanes = 5;
constexpr float WalkSpeed = 45;
constexpr float FleeSpeed = 52;
constexpr float StalkSpeed = 120;  // times the cats' speed factor
constexpr float StalkOffset = 25;  // the rival aims this far left of its cat
constexpr float Reach = 32;
constexpr double FightSeconds = 2.5;
constexpr double FirstCheck = 5;
constexpr double CheckEvery = 10;
constexpr double TapSpacing = 0.12;
constexpr double Bounty = 5;

float LaneY(int lane) {
    return 175.0f + 34.0f * static_cast<float>(lane);
}

// Found without counting a change: a stalking rival looks its cat up every tick, and the cats'
// kept marks would go with each. Whoever changes the cat counts it (Touch).
Helper* FindHelper(RecordList<Helper>& helpers, Id id) {
    for (std::size_t i = 0; i < helpers.size(); ++i)
        if (helpers.Untracked(i).id == id) return &helpers.Untracked(i);
    return nullptr;
}
}  // namespace

int PurroModel::ActiveRivals() const {
    int n = 0;
    for (const Rival& r : S.rivals)
        if (r.state != RivalFleeing) ++n;
    return n;
}

// A running smile hides the dirt, which shows again once the smile's time is up.
int PurroModel::ShopMood() const {
    if (S.time < S.shopSmileUntil) return 1;
    return S.shopDirty ? 2 : 0;
}

bool PurroModel::StartRival() {
    if (ActiveRivals() >= Lanes) return false;
    if (S.shieldUntil > S.time) return false;
    // Fleeing rivals give up their lane at once.
    std::array<bool, Lanes> held{};
    for (const Rival& r : S.rivals)
        if (r.state != RivalFleeing && r.spot >= 0 && r.spot < Lanes) held[Index(r.spot)] = true;
    auto free = std::find(held.begin(), held.end(), false);
    if (free == held.end()) return false;  // only a damaged state holds two rivals on one lane
    int lane = static_cast<int>(free - held.begin());

    // Odd lanes enter from the right and even ones from the left, both walking inward: lane 3
    // starts at x 352, y 277 and heads for x 250.
    bool right = lane % 2 == 1;
    Rival r;
    r.left = right;
    r.arrived = S.time;
    r.id = ++S.sequence;
    r.spot = lane;
    r.x = right ? 352.0f : -32.0f;
    r.y = LaneY(lane);
    r.tx = right ? 250.0f : 70.0f;
    r.ty = r.y;
    r.nextCheck = S.time + FirstCheck;
    S.rivals.Add(r);
    RaiseSfx("rival_arrive", lane);
    return true;
}

// Takes one step towards tx, ty and returns true on arrival, which callers use to choose a new
// goal or remove the rival.
bool PurroModel::MoveRival(Rival& r, float dt, float speed) {
    // Small horizontal differences keep the old facing, so a rival walking straight up or down
    // does not flicker.
    if (std::fabs(r.tx - r.x) > 1.0f) r.left = r.tx < r.x;
    float dx = r.tx - r.x;
    float dy = r.ty - r.y;
    float d2 = dx * dx + dy * dy;
    float step = dt * speed;
    // Snapping to a goal within one step prevents overshooting, and the zero test keeps the
    // division below from dividing by zero. At speed 45 and dt 0.1 the step is 4.5, so a goal 4
    // away is reached at once.
    if (d2 == 0.0f || (step >= 0.0f && d2 <= step * step)) {
        r.x = r.tx;
        r.y = r.ty;
    } else {
        float d = std::sqrt(d2);
        r.x += dx / d * step;
        r.y += dy / d * step;
    }
    return Gap({r.x, r.y}, r.tx, r.ty) < 0.1f;
}

// A percentage that grows by 10 for each full ten seconds since arrival: 25 s gives 40, and from
// 80 s on it stays at 100.
int PurroModel::AttackChance(const Rival& r) const {
    double tens = std::floor(std::max(0.0, S.time - r.arrived) / 10.0);
    return static_cast<int>(std::min(100.0, 20.0 + 10.0 * tens));
}

bool PurroModel::Attack(Rival* r, Helper* h) {
    if (!r || !h || r->state == RivalFleeing || h->hidden) return false;
    if (h->fightUntil > S.time) return false;
    S.helpers.Touch();
    if (h->target >= 0) {
        ReleaseTarget(h->target);
        h->target = -1;
    }
    r->state = RivalFighting;
    r->target = h->id;
    r->threatened = true;
    r->fightUntil = S.time + FightSeconds;
    h->fightUntil = S.time + FightSeconds;
    RaiseSfx("fight", h->type);
    return true;
}

void PurroModel::Flee(Rival& r) {
    r.state = RivalFleeing;
    r.tx = r.x < 160.0f ? -40.0f : 360.0f;
    r.ty = r.y;
    if (Helper* h = FindHelper(S.helpers, r.target)) {
        h->fightUntil = 0;
        S.helpers.Touch();
    }
}

bool PurroModel::DoRepel(Id id) {
    Rival* r = nullptr;
    for (Rival& candidate : S.rivals) {
        if (candidate.id == id && candidate.state != RivalFleeing) {
            r = &candidate;
            break;
        }
    }
    if (!r || S.time - r->lastHit < TapSpacing) return false;
    r->lastHit = S.time;
    // Chosen before the count drops: with 2 hits left the first tap plays rival_hit, the second
    // rival_flee.
    RaiseSfx(r->hits > 1 ? "rival_hit" : "rival_flee", 0);
    r->hits -= 1;
    if (r->hits > 0) return true;
    // Once fleeing, the rival is no longer found by the search above, so the bounty is paid once.
    Flee(*r);
    Earn(Bounty * MarketMultiplier(), {r->x, r->y});
    return true;
}

void PurroModel::MoveRivals(float dt) {
    kept_->rivalScratch.clear();
    for (Rival& r : S.rivals) kept_->rivalScratch.push_back(&r);

    for (Rival* rp : kept_->rivalScratch) {
        Rival& r = *rp;
        switch (r.state) {
            case RivalStalking: {
                Helper* cat = FindHelper(S.helpers, r.target);
                if (!cat || cat->hidden) {
                    r.state = RivalLoitering;
                    r.target = -1;
                    break;
                }
                r.tx = cat->x - StalkOffset;
                r.ty = cat->y;
                MoveRival(r, dt, StalkSpeed * Speed());
                // A failed attack (the cat is in another fight) is tried again next tick.
                if (Gap({r.x, r.y}, cat->x, cat->y) <= Reach) Attack(&r, cat);
                break;
            }
            case RivalFighting:
                if (S.time >= r.fightUntil) {
                    r.state = RivalLoitering;
                    r.target = -1;
                }
                break;
            case RivalFleeing:
                // The record dies here; the walk goes on over the copy.
                if (MoveRival(r, dt, FleeSpeed)) S.rivals.Remove(&r);
                break;
            default:
                Loiter(r, dt);
                break;
        }
    }
    kept_->rivalScratch.clear();  // holds no pointer to a removed record between ticks
}

// Arriving and loitering rivals wander; a loitering one rolls at its regular checks whether it
// picks a cat to stalk.
void PurroModel::Loiter(Rival& r, float dt) {
    if (MoveRival(r, dt, WalkSpeed)) {
        r.state = RivalLoitering;
        float r1 = Random();
        float r2 = Random();
        r.tx = 30.0f + r1 * 260.0f;
        r.ty = 160.0f + r2 * 205.0f;
    }
    if (r.state != RivalLoitering || S.time < r.nextCheck) return;
    r.nextCheck = S.time + CheckEvery;
    if (S.shieldUntil > S.time) return;

    auto candidate = [&](const Helper& h) { return !h.hidden && h.fightUntil <= S.time; };
    const RecordList<Helper>& cats = S.helpers;  // read only
    int count = static_cast<int>(std::count_if(cats.begin(), cats.end(), candidate));
    if (count == 0) return;  // no draw is taken
    float d = Random();
    if (!(d * 100.0f < static_cast<float>(AttackChance(r)))) return;
    float e = Random();
    int pick = std::min(count - 1, static_cast<int>(e * static_cast<float>(count)));
    for (const Helper& h : cats) {
        if (!candidate(h)) continue;
        if (pick-- == 0) {
            r.target = h.id;
            r.state = RivalStalking;
            return;
        }
    }
}

}  // namespace Zorvello

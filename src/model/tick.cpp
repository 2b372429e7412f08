#include <algorithm>
#include <cmath>
#include <utility>

#include "model/kept.h"
#include "model/model.h"
#include "model/nearest.h"

namespace Zorvello {

namespace {

constexpr float FearDivisor = 5;
constexpr float GuardSpeed = 140;
constexpr float GuardReach = 22;
constexpr float SweepSpeed = 110;
constexpr float SweepReach = 16;
constexpr float SweepRate = 4;
constexpr float SweepCreditCap = 2;
constexpr float HomeReach = 1;

// Whether the tick's loop over the boxes changes this one: a broken box, or a pause other than +0
// (the loop leaves +0 as it is, and makes -0 and NaN +0).
bool Waits(const Box& b) {
    return b.state == BoxBroken || !(b.wait == 0.0f && !std::signbit(b.wait));
}

}  // namespace

void PurroModel::DoTick(float dt) {
    // At the last game time the clock stops, and with it the alley.
    if (!(dt > 0) || !(S.time < LastGameTime)) return;
    S.time = std::min(S.time + static_cast<double>(dt), LastGameTime);
    ClaimWheel();

    if (S.time >= S.nextPancha) {
        float r = Random();
        S.nextPancha = S.time + 180.0 + static_cast<double>(r * 120.0f);
        TriggerPancha(18);
    }
    if (S.time >= S.nextRival) {
        float r = Random();
        S.nextRival = S.time + 30.0 + static_cast<double>(r * 20.0f);
        StartRival();
    }
    MoveRivals(dt);

    const std::size_t hiding = TickFear();

    // Any overshoot is dropped: the next drop is a full interval away.
    S.autoIn -= dt;
    if (S.autoIn <= 0) {
        DispenseFromCan();
        S.autoIn = Interval();
    }

    // Broken boxes open before the cats work, so a cat waiting at one takes its carton this tick.
    TickBoxes(dt);

    // A cat born during this loop first works in the next tick.
    std::size_t cats = S.helpers.size();
    ForgetNothing();
    kept_->nothing.active = true;
    kept_->piles.Follow(S.junk);
    kept_->piles.Defer();
    WorkAll(cats, hiding, dt);
    kept_->piles.Settle(S.junk);
    kept_->nothing.active = false;

    TickMess();
    TickPancha(dt);
}

// Each box's pause runs down, and a broken one opens once it has. A box at rest (+0, as the loop
// leaves every pause) and not broken is left as it is: only those listed are passed over.
void PurroModel::TickBoxes(float dt) {
    KeptBoxes& kept = kept_->keptBoxes;
    if (kept.at != S.boxes.Changes()) KeepBoxes();
#ifndef NDEBUG
    // The list in the list's order, and every box that waits in it.
    std::size_t k = 0, open = 0;
    for (const Box& b : std::as_const(S.boxes)) {
        open += b.state == BoxOpen ? 1 : 0;
        if (k < kept.waiting.size() && kept.waiting[k] == &b) {
            ++k;
        } else if (Waits(b)) {
            KeptReferenceChanged("a box's pause");
        }
    }
    if (k != kept.waiting.size() || open != kept.open) KeptReferenceChanged("a box's state");
#endif
    // An opening adds piles, and no box: the list stands.
    std::size_t still = 0;
    for (Box* b : kept.waiting) {
        b->wait = std::max(0.0f, b->wait - dt);
        if (b->state == BoxBroken && b->wait <= 0) {
            Reveal(*b);
            ++kept.open;
        }
        if (Waits(*b)) kept.waiting[still++] = b;
    }
    kept.waiting.resize(still);
}

void PurroModel::KeepBoxes() {
    KeptBoxes& kept = kept_->keptBoxes;
    kept.waiting.clear();
    kept.open = 0;
    bool ascending = true;
    for (std::size_t i = 0; i < S.boxes.size(); ++i) {
        Box& b = S.boxes.Untracked(i);  // the loop and the steps that tell of it change them
        ascending &= i == 0 || b.id > S.boxes.Untracked(i - 1).id;
        if (Waits(b)) kept.waiting.push_back(&b);
        kept.open += b.state == BoxOpen ? 1 : 0;
    }
    kept.at = ascending ? S.boxes.Changes() : KeptBoxes::Never;
}

void PurroModel::NoteWaiting(Box& b) {
    std::vector<Box*>& waiting = kept_->keptBoxes.waiting;
    if (kept_->keptBoxes.at != S.boxes.Changes() || !Waits(b)) return;
    auto at = std::lower_bound(waiting.begin(), waiting.end(), b.id,
                               [](const Box* x, Id id) { return x->id < id; });
    if (at == waiting.end() || *at != &b) waiting.insert(at, &b);
}

void PurroModel::RemoveBox(Box* b) {
    const bool kept = kept_->keptBoxes.at == S.boxes.Changes();
    if (kept) {
        std::erase(kept_->keptBoxes.waiting, b);
        kept_->keptBoxes.open -= b->state == BoxOpen ? 1 : 0;
    }
    kept_->boxIds.Remove(S.boxes, b);
    if (kept) kept_->keptBoxes.at = S.boxes.Changes();
}

// The first cats of the list hide while threatening rivals are about; the rest come out again.
std::size_t PurroModel::TickFear() {
    int threats = 0;
    if (!(S.shieldUntil > S.time)) {
        for (const Rival& r : S.rivals)
            if (r.state != RivalFleeing && r.threatened) ++threats;
    }
    std::size_t n = S.helpers.size();
    double scared =
        std::min(static_cast<double>(n), std::ceil(static_cast<double>(n) * threats / FearDivisor));
    // scared is a whole number from 0 to n: the first `hiding` cats hide.
    std::size_t hiding = static_cast<std::size_t>(scared);
    if (kept_->fearLeft.at == S.helpers.Changes() && kept_->fearLeft.hiding == hiding)
        return hiding;
    for (std::size_t i = 0; i < hiding; ++i) {
        Helper& h = S.helpers.Untracked(i);
        if (!h.hidden) {
            if (h.target >= 0) ReleaseTarget(h.target);
            h.target = -1;
        }
        h.hidden = true;
    }
    for (std::size_t i = hiding; i < n; ++i) S.helpers.Untracked(i).hidden = false;
    kept_->fearLeft.at = S.helpers.Changes();
    kept_->fearLeft.hiding = hiding;
    return hiding;
}

// The shop front turns dirty at 16 and clean again at 8 or below.
void PurroModel::TickMess() {
    int units = 0;
    if (kept_->piles.Describes(S.junk)) {
        units = static_cast<int>(kept_->piles.Units());
    } else {
        for (const JunkPile& j : std::as_const(S.junk)) units += j.units;
    }
    auto sum = [this] {
        double boxes = 0;
        for (const Box& b : std::as_const(S.boxes)) boxes += b.state == BoxOpen ? 2.0 : 0.6;
        return boxes;
    };
    if (kept_->boxMess.at != S.boxes.Changes()) {
        kept_->boxMess.sum = sum();
        kept_->boxMess.at = S.boxes.Changes();
    }
#ifndef NDEBUG
    if (kept_->boxMess.sum != sum()) KeptReferenceChanged("a box's state");
#endif
    float mess = static_cast<float>(units) + static_cast<float>(kept_->boxMess.sum);
    S.shopDirty = S.shopDirty ? mess > 8.0f : mess >= 16.0f;
}

void PurroModel::TickPancha(float dt) {
    const Point from{S.panchaX, S.panchaY};
    const Point counter = Counter;

    if (S.guardUntil > S.time) {
        Rival* nearest =
            Nearest(S.rivals, from, [](const Rival& r) { return r.state != RivalFleeing; });
        if (nearest) {
            if (!Pancha() && !S.panchaGuarding) {
                S.panchaX = counter.x;
                S.panchaY = counter.y;
                RaiseSfx("pancha", 0);
            }
            S.panchaGuarding = true;
            Point to =
                MoveTowards({S.panchaX, S.panchaY}, {nearest->x, nearest->y}, GuardSpeed * dt);
            S.panchaX = to.x;
            S.panchaY = to.y;
            if (Gap(to, nearest->x, nearest->y) < GuardReach) {
                RaiseSfx("broom", 0);
                nearest->hits = 1;
                nearest->lastHit = -100;
                Repel(nearest->id);
            }
            return;  // no sweeping and no walk back while she guards
        }
    }

    if (S.panchaUntil > S.time) {
        // Claimed piles count too: her sale frees the cat aiming at it.
        const JunkPile* pile = Nearest(S.junk, from, [](const JunkPile&) { return true; });
        const Box* carton = Nearest(S.boxes, from, [](const Box& b) { return b.state == BoxOpen; });
        if (!pile && !carton) return;
        Point goal = pile ? Point{pile->x, pile->y} : Point{carton->x, carton->y};
        Id id = pile ? pile->id : carton->id;
        bool isPile = pile != nullptr;
        Point to = MoveTowards(from, goal, SweepSpeed * dt);
        S.panchaX = to.x;
        S.panchaY = to.y;
        if (Gap(to, goal.x, goal.y) < SweepReach) {
            S.panchaCredit = std::min(SweepCreditCap, S.panchaCredit + SweepRate * dt);
            if (S.panchaCredit >= 1) {
                S.panchaCredit -= 1;
                RaiseSfx("broom", 0);
                if (isPile) {
                    SellJunk(id, 1);
                } else {
                    SellCarton(id);
                }
            }
        }
        return;
    }

    if (S.panchaGuarding) {
        Point to = MoveTowards(from, counter, SweepSpeed * dt);
        S.panchaX = to.x;
        S.panchaY = to.y;
        if (Gap(to, counter.x, counter.y) < HomeReach) S.panchaGuarding = false;
    }
}

}  // namespace Zorvello

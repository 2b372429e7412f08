#include <algorithm>
#include <cmath>
#include <limits>

#include "model/kept.h"
#include "model/model.h"
#include "model/nearest.h"

namespace Zorvello {

namespace {

constexpr float WorkOffset = 19.0f;  // a cat stands this far left of a box's ground point
constexpr float HitPause = 0.45f;
constexpr float BoxCooldown = 0.14f;
constexpr float BreakDelay = 0.45f;
constexpr float LiftPause = 0.34f;
constexpr double LiftPose = 0.34;

template <class T>
void Claim(Helper& h, T& thing) {
    thing.owner = h.id;
    h.target = thing.id;
}

// Done with the target: keep collecting while the bag has room, else go and deliver. `carried`
// is what the bag holds now.
void Settle(PurroModel& m, Helper& h, int carried) {
    h.target = -1;
    h.phase = carried < m.Bag() ? PhaseWorking : PhaseDelivering;
}

void Lift(PurroModel& m, Helper& h) {
    h.liftUntil = m.S.time + LiftPose;
    h.wait = LiftPause / m.Speed();
}

}  // namespace

void PurroModel::TakeJunk(Helper& h, JunkPile& pile, float dt) {
    if (!Move(h, {pile.x, pile.y}, dt)) return;
    int carried = Units(h.cargo);
    int n = std::min(Bag() - carried, pile.units);
    if (n >= 1) {
        std::string item;
        if (!kept_->spareTexts.empty()) {
            item = std::move(kept_->spareTexts.back());
            kept_->spareTexts.pop_back();
        }
        item.assign(pile.item);
        h.cargo.push_back(Cargo{std::move(item), n, pile.type, pile.value, false});
        pile.units -= n;
        kept_->piles.Took(n);
        carried += n;
        Lift(*this, h);
    }
    pile.owner = -1;
    if (pile.units <= 0) {
        kept_->piles.Remove(S.junk, &pile);
    } else {
        kept_->piles.SetFree(&pile, true);
        ForgetNothing();
    }
    Settle(*this, h, carried);
}

void PurroModel::WorkOnBox(Helper& h, Box& box, float dt) {
    Point ground = BoxGround(box);
    if (!Move(h, {ground.x - WorkOffset, ground.y}, dt)) return;
    if (box.state == BoxOpen) {
        int material = box.type;
        RemoveBox(&box);
        h.cargo.push_back(Cargo{"", 1, material, 0, true});
        Settle(*this, h, Units(h.cargo));
        Lift(*this, h);
        return;
    }
    float power = (1.0f + 0.25f * static_cast<float>(S.upgrades[5])) *
                  static_cast<float>(Force[static_cast<std::size_t>(h.type)]);
    if (Hit(box.id, power, h.id)) {
        h.hitUntil = S.time + static_cast<double>(HitPause / Speed());
        h.wait = HitPause / Speed();
    }
    // A broken box stays this cat's target, so that it is there to take the carton.
    if (box.owner != -1 && box.owner != h.id) {
        h.target = -1;
        h.phase = PhaseWorking;
    }
}

// Junk first, then cartons of any size while the bag has room; boxes only with an empty bag.
void PurroModel::LookForWork(Helper& h, float dt) {
    int force = Force[static_cast<std::size_t>(h.type)];
    Point at{h.x, h.y};
    bool memo = kept_->nothing.active;
    if (Bag() - Units(h.cargo) >= 1) {
        if (!memo || force > kept_->nothing.junk) {
            // A search that finds nothing has seen every free pile: the lightest tells which
            // weaker cats would find nothing too.
            int lightest = std::numeric_limits<int>::max();
            bool grid = kept_->piles.Placed(S.junk) && std::isfinite(at.x) && std::isfinite(at.y);
            if (!grid)
                kept_->piles.Settle(S.junk);  // the list as it is: no pile waiting to leave it
            JunkPile* j = grid ? kept_->piles.Nearest(at, force, lightest)
                               : Nearest(S.junk, at, [&](const JunkPile& p) {
                                     if (p.owner >= 0) return false;
                                     if (p.weight <= force) return true;
                                     lightest = std::min(lightest, p.weight);
                                     return false;
                                 });
            if (j) {
                Claim(h, *j);
                kept_->piles.SetFree(j, false);
                return;
            }
            if (memo) kept_->nothing.junk = lightest - 1;
        }
        if (!memo || !kept_->nothing.open) {
            // None open, none found: the cat at a box takes its carton as it opens.
            bool none = kept_->keptBoxes.at == S.boxes.Changes() && kept_->keptBoxes.open == 0;
            if (Box* b = none ? nullptr : Nearest(S.boxes, at, [](const Box& x) {
                    return x.state == BoxOpen && x.owner < 0;
                })) {
                Claim(h, *b);
                return;
            }
            if (memo) kept_->nothing.open = true;
        }
    }
    if (!h.cargo.empty()) {
        h.phase = PhaseDelivering;
        return;
    }
    if (!memo || force > kept_->nothing.closed) {
        int smallest = std::numeric_limits<int>::max();
        if (Box* b = Nearest(S.boxes, at, [&](const Box& x) {
                if (x.state != BoxClosed || x.owner >= 0) return false;
                if (x.size <= force) return true;
                smallest = std::min(smallest, x.size);
                return false;
            })) {
            Claim(h, *b);
            return;
        }
        if (memo) kept_->nothing.closed = smallest - 1;
    }
    GoHome(h, dt);
}

// Scales walking and every pause of the cats, and the rivals' stalking.
float PurroModel::Speed() const {
    float speed = 1.0f + 0.1f * static_cast<float>(S.upgrades[0]);
    return S.time < S.speedUntil ? speed * 1.5f : speed;
}

bool PurroModel::Move(Helper& h, Point to, float dt) {
    float step = Speed() * (90.0f + 5.0f * static_cast<float>(h.type)) * dt;
    float dist;
    Point at = MoveTowards({h.x, h.y}, to, step, dist);
    h.x = at.x;
    h.y = at.y;
    // A cat left more than a unit short, in an alley of coordinates below 2^16, is farther than
    // 0.1 however the step rounded (its error is some hundredths): most steps of a walk need
    // not measure the gap again.
    if (step >= 0 && dist - step > 1.0f && std::fabs(to.x) + std::fabs(to.y) + dist < 65536.0f)
        return false;
    return Gap(at, to.x, to.y) < 0.1f;
}

// A negative actor is the player, whose taps ignore the box's cooldown.
bool PurroModel::DoHit(Id id, float power, Id actor) {
    Box* b = BoxById(id);
    if (!b || b->state != BoxClosed) return false;
    if (!(power > 0.0f)) return false;
    if (actor >= 0 && b->wait > 0.0f) return false;
    int critical = S.upgrades[8];
    if (critical >= 1 && Random() < 0.02f * static_cast<float>(critical)) power *= 10.0f;
    b->hitAt = S.time;
    if (Struck) Struck(*b, actor < 0);
    b->resistance = std::max(0.0f, b->resistance - power);
    RaiseSfx(actor < 0 ? "hit" : "cat_hit", b->type);
    if (b->resistance > 0.0f) {
        b->wait = BoxCooldown / Speed();
    } else {
        b->state = BoxBroken;
        b->owner = actor < 0 ? -1 : actor;
        b->wait = BreakDelay / Speed();
    }
    NoteWaiting(*b);
    return true;
}

// Frees the pile or box with this id and every cat aiming at it.
// An id below 0 names nothing, so it must not touch the idle cats whose target is -1.
void PurroModel::ReleaseTarget(Id id) {
    if (id < 0) return;
    for (Helper& h : S.helpers) {
        if (h.target != id) continue;
        h.target = -1;
        h.phase = h.cargo.empty() ? PhaseWorking : PhaseDelivering;
    }
    if (JunkPile* j = PileById(id)) {
        j->owner = -1;
        kept_->piles.SetFree(j, true);
    }
    if (Box* b = BoxById(id)) b->owner = -1;
    ForgetNothing();
}

void PurroModel::Work(Helper& h, float dt) {
    if (Pause(h, dt)) Act(h, dt);
}

void PurroModel::Act(Helper& h, float dt) {
    if (h.hidden) {
        GoHome(h, dt);
        return;
    }
    if (h.phase == PhaseDelivering) {
        if (Move(h, Shop, dt)) Deliver(h);
        return;
    }
    if (h.target >= 0) {
        if (JunkPile* pile = PileById(h.target)) {
            TakeJunk(h, *pile, dt);
            return;
        }
        if (Box* box = BoxById(h.target)) {
            WorkOnBox(h, *box, dt);
            return;
        }
        // The target is gone (another cat took the carton first). A cat with cargo goes to
        // deliver without searching, so it never walks to the shop holding a claim; one with an
        // empty bag searches in this same step.
        h.target = -1;
        if (!h.cargo.empty()) {
            h.phase = PhaseDelivering;
            return;
        }
        h.phase = PhaseWorking;
    }
    // An empty-handed cat of a class known to find nothing goes home without searching, as the
    // search would send it.
    if (h.cargo.empty() && FindsNothing(Force[static_cast<std::size_t>(h.type)])) {
        GoHome(h, dt);
        return;
    }
    LookForWork(h, dt);
}

// The first `cats` of the list, in order, taken untracked: no step changes a cat's class, which
// is counted while the list stands (Population), nor a parked cat other than itself. The first
// `hiding` cats hide this tick. A cat the last pass left parked or hiding at rest, while the list
// has not changed since, is passed over without reading its record when its step would leave it
// as it is: it still hides, or it is parked and its class is known to find nothing. A step that
// only runs a cat's pauses down changes nothing the rest of the pass reads.
void PurroModel::WorkAll(std::size_t cats, std::size_t hiding, float dt) {
    const std::uint64_t start = S.helpers.Changes();
    const bool kept = kept_->parked.at == start && kept_->parked.force.size() >= cats;
    if (kept_->parked.force.size() < cats) kept_->parked.force.resize(cats, ParkedCats::No);
    int* marks = kept_->parked.force.data();
    // False when the step was only the pauses.
    auto step = [&](std::size_t i) {
        Helper& h = S.helpers.Untracked(i);
        if (!Pause(h, dt)) {
            marks[i] = ParkedCats::No;
            return false;
        }
        Act(h, dt);
        marks[i] = Parked(h)                         ? Force[static_cast<std::size_t>(h.type)]
                   : i < hiding && HidingAtRest(h) ? ParkedCats::Hiding
                                                     : ParkedCats::No;
        return true;
    };
    std::size_t i = 0;
    if (kept) {
        // The greatest force known to find nothing (FindsNothing), at most the greatest force, and
        // below every force when none is; only a cat's step changes it. No other mark is as great.
        auto nothingUpTo = [this] {
            return kept_->nothing.active && kept_->nothing.open
                       ? std::min(
                             {kept_->nothing.junk, kept_->nothing.closed, ParkedCats::Hiding - 1})
                       : std::numeric_limits<int>::min();
        };
        int upTo = nothingUpTo();
        for (; i < cats; ++i) {
            int parked = marks[i];
            if (parked <= upTo || (i < hiding && parked != ParkedCats::No)) {
#ifndef NDEBUG
                const Helper& h = S.helpers.Untracked(i);
                bool still = parked == ParkedCats::Hiding
                                 ? HidingAtRest(h)
                                 : Parked(h) && Force[static_cast<std::size_t>(h.type)] == parked &&
                                       h.hidden == (i < hiding) &&
                                       (i < hiding || FindsNothing(parked));
                if (!still) KeptReferenceChanged("a cat");
#endif
                continue;
            }
            if (!step(i)) continue;
            upTo = nothingUpTo();
            // Whatever changed the list may have changed a cat not yet passed.
            if (S.helpers.Changes() != start) {
                ++i;
                break;
            }
        }
    }
    for (; i < cats; ++i) step(i);
    // Or one already passed.
    kept_->parked.at = S.helpers.Changes() == start ? start : ParkedCats::Never;
}

}  // namespace Zorvello

/*
 * Derives what the alley draws from model state and a game time passed in, and keeps no state of
 * its own, so equal inputs give an equal picture. Reduced motion holds the can, the shopkeeper and
 * the eight-per-second cycle at frame 0 and puts a new box straight at its place; cat cells take
 * no such flag. DepthSize also sets the scale of a cat's load, and CatFacesLeft relies on TargetX.
 */
#include "presentation/world_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/model.h"
#include "model/tables.h"

namespace Zorvello::Alley {
namespace {

int Frame(double t, double rate) {
    // The product becomes a long long before the remainder, so a long game time does not overflow
    // int.
    return static_cast<int>(static_cast<long long>(std::floor(t * rate)) % 4);
}

}  // namespace

int BoxKind(const Box& b, bool pending, double t) {
    const double since = t - b.hitAt;
    // At 0.25 s the sum is 0.25 / 0.42 * 4 = 2.38, which gives hit frame 2.
    if (since >= 0 && since < HitFlash)
        return KindHit0 + std::min(3, static_cast<int>(since / HitFlash * 4));
    if (b.state == BoxOpen) return pending ? KindLoaded : KindEmpty;
    return KindClosed;
}

float BoxDamage(const Box& b) {
    if (b.state == BoxOpen) return 0;
    const float full = static_cast<float>(PurroModel::BoxResistance(b.type, b.size));
    // A full strength of 0 counts as intact, which avoids dividing by it.
    const float left = full > 0 ? b.resistance / full : 1.0f;
    return 0.25f * std::clamp(1.0f - left, 0.0f, 1.0f);
}

Drop BoxDrop(const Box& b, double t, bool reducedMotion) {
    const double since = t - b.born;
    if (reducedMotion || !(since < DropTime)) return {{b.x, b.y}, false};
    const float p = static_cast<float>(since / DropTime);
    const float q = std::clamp(p, 0.0f, 1.0f);
    // Field y grows downward, so the arc is negative: halfway, at p = 0.5, the box is 35 units
    // above the straight line.
    const float arc = DropRise * std::sin(-std::numbers::pi_v<float> * p);
    return {{CanMouth.x + (b.x - CanMouth.x) * q, CanMouth.y + (b.y - CanMouth.y) * q + arc}, true};
}

int CanFrame(double t, double shakeAt, bool reducedMotion) {
    const double since = t - shakeAt;
    if (reducedMotion || !(since < ShakeTime)) return 0;
    return std::min(5, std::max(0, static_cast<int>(std::floor(since / ShakeTime * 6))));
}

int ShopkeeperFrame(double t, int mood, bool reducedMotion) {
    return reducedMotion ? 0 : Frame(t, mood == 0 ? 3 : 8);
}

int Cycle8(double t, bool reducedMotion) {
    return reducedMotion ? 0 : Frame(t, 8);
}

int CatCell(const Helper& h, double t) {
    // A fight wins over a hit and a hit over a lift when their times overlap.
    if (t < h.fightUntil) return 12 + Frame(t, 10);
    if (t < h.hitUntil) return 8 + Frame(t, 9);
    if (t < h.liftUntil) return 4 + Frame(t, 12);
    return Frame(t, 8);
}

float DepthSize(float y) {
    // The size runs from 59.5 at y 153 to 96.9 at y 380 and stays there beyond.
    return 85 * (0.7f + 0.44f * std::clamp((y - 153) / 227, 0.0f, 1.0f));
}

bool CatVisible(const Helper& h) {
    if (!h.hidden) return true;
    const Point home = PurroModel::Home(h.type);
    return PurroModel::Gap(home, h.x, h.y) > 4;
}

float TargetX(const GameState& s, const Helper& h) {
    for (const Box& b : s.boxes)
        if (b.id == h.target) return b.x;
    for (const JunkPile& j : s.junk)
        if (j.id == h.target) return j.x;
    return h.x;
}

bool CatFacesLeft(const GameState& s, const Helper& h) {
    if (h.hidden) return PurroModel::Home(h.type).x < h.x;
    if (h.phase == PhaseDelivering) return h.x > PurroModel::Shop.x;
    if (h.target < 0) return false;
    return TargetX(s, h) < h.x;
}

// The offsets are those of a cat at the front of the alley, scaled with the cat's own depth, so
// a small cat far back carries its load on its back rather than above it.
float CargoScale(const Helper& h) {
    return DepthSize(h.y) / DepthSize(380);
}

Point CargoPoint(const Helper& h, int i) {
    const float n = static_cast<float>(i);
    const float s = CargoScale(h);
    return {h.x + (14 + 4 * n) * s, h.y - (24 + 6 * n) * s};
}

int RivalRow(const Rival& r) {
    if (r.state == RivalFighting) return 2;
    return r.state == RivalFleeing ? 1 : 0;
}

float FieldAspect(float fieldWidth, float fieldHeight) {
    // Written as negations so that a NaN size also ends up here.
    if (!(fieldHeight >= 1) || !(fieldWidth > 0)) return 1;
    return (fieldWidth / FieldSize.x) / (fieldHeight / FieldSize.y);
}

}  // namespace Zorvello::Alley

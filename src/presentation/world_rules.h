#pragma once

// The alley's drawing rules that need no screen: which sprite a box, the can, a cat or a rival
// shows at a given game time, where a dropping box flies, how big a cat stands at its depth and
// which way it faces, and how field units map onto the field rectangle.

#include "model/state.h"

namespace Zorvello::Alley {

// Indexes of the box kinds: "closed", "loaded", "empty", then the four hit frames.
inline constexpr int KindClosed = 0;
inline constexpr int KindLoaded = 1;
inline constexpr int KindEmpty = 2;
inline constexpr int KindHit0 = 3;

// A box's hit flash lasts this long and its drop from the can this long (game seconds).
inline constexpr double HitFlash = 0.42;
inline constexpr double DropTime = 0.45;
inline constexpr double ShakeTime = 0.6;
inline constexpr Point CanMouth{160, 183};
inline constexpr float DropRise = 35;

// The kind a box shows: its resting kind, or a hit frame while the flash runs. `pending` is
// whether junk of the box still lies on the ground.
int BoxKind(const Box& b, bool pending, double t);
// How much a closed box has darkened with lost strength: 0 intact .. 0.25 nearly broken.
float BoxDamage(const Box& b);

struct Drop {
    Point position;
    bool flying = false;  // still on its way from the can
};
// Where a box stands, or flies along its arc out of the can while it is new.
Drop BoxDrop(const Box& b, double t, bool reducedMotion);

// The can's shake frame 0..5 after a shake that started at `shakeAt`.
int CanFrame(double t, double shakeAt, bool reducedMotion);
// The shopkeeper's frame 0..3: slow when bored (mood 0), lively otherwise.
int ShopkeeperFrame(double t, int mood, bool reducedMotion);
// Four frames at 8 per second (Pancha's sweep, the rivals' walk), 0 under reduced motion.
int Cycle8(double t, bool reducedMotion);

// A cat's atlas cell 0..15: fighting, hitting, lifting or walking rows. Cats animate always.
int CatCell(const Helper& h, double t);
// The side of a cat or rival standing at depth y (horizontal field units).
float DepthSize(float y);
// A hidden cat this close to its home is inside it and not drawn.
bool CatVisible(const Helper& h);
// The x of what the cat is after: its box, else its junk pile, else its own x.
float TargetX(const GameState& s, const Helper& h);
bool CatFacesLeft(const GameState& s, const Helper& h);
// Where load entry i (0..2) of a cat is drawn.
float CargoScale(const Helper& h);
Point CargoPoint(const Helper& h, int i);
// The row of the rival sprites: 2 fighting, 1 fleeing, else 0.
int RivalRow(const Rival& r);

// Vertical field units that one horizontal field unit spans on screen (1 without a usable
// field).
float FieldAspect(float fieldWidth, float fieldHeight);

}  // namespace Zorvello::Alley

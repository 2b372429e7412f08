#pragma once

// Which thing one tap on the alley is for, in the order the player expects: a rival, the row of
// houses, the can, junk on the ground, then a box (with a little slack around it).

#include "model/model.h"

namespace Zorvello::Alley {

enum class TapKind { Nothing, Repel, Recruit, Can, SellJunk, SellCarton, Hit };

struct TapChoice {
    TapKind kind = TapKind::Nothing;
    Id id = -1;  // the rival, the cat class, the junk pile or the box
    bool operator==(const TapChoice&) const = default;
};

// The hit areas, in field units.
inline constexpr float RivalReach = 36;
inline constexpr float RivalChest = 26;  // the tap aims at a rival this far above its feet
inline constexpr float HouseRow = 378;
inline constexpr float JunkReach = 18;
inline constexpr float BoxSlack = 14;
inline constexpr float CanSort = 270;

// `aspect` is the field's FieldAspect. Reads the model only (BoxAt is a lookup).
TapChoice ChooseTap(PurroModel& model, Point p, float aspect);

}  // namespace Zorvello::Alley

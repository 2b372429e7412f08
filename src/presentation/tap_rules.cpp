#include "presentation/tap_rules.h"

#include <cmath>

#include "model/queries.h"

namespace Zorvello::Alley {

TapChoice ChooseTap(PurroModel& model, Point p, float aspect) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
    const GameState& s = model.S;
    // Rivals, newest first: the one drawn last lies on top.
    for (std::size_t i = s.rivals.size(); i-- > 0;) {
        const Rival& r = s.rivals[i];
        if (r.state == RivalFleeing) continue;
        if (PurroModel::Gap(p, r.x, r.y - RivalChest) < RivalReach) return {TapKind::Repel, r.id};
    }
    if (p.y >= HouseRow) {
        return {TapKind::Recruit, HouseNearest(p.x)};
    }
    Box* b = model.BoxAt(p, aspect, 0);
    if (p.x > 112 && p.x < 208 && p.y > 160 && p.y < 274 &&
        (!b || PurroModel::BoxSort(*b) <= CanSort))
        return {TapKind::Can, -1};
    // The front-most pile in reach: the largest y, the first in the list on a tie.
    const JunkPile* pile = nullptr;
    for (const JunkPile& j : s.junk) {
        if (PurroModel::Gap(p, j.x, j.y) < JunkReach && (!pile || j.y > pile->y)) pile = &j;
    }
    if (pile && (!b || PurroModel::BoxSort(*b) < pile->y + 1)) return {TapKind::SellJunk, pile->id};
    if (!pile && !b) b = model.BoxAt(p, aspect, BoxSlack);
    if (!b) return {};
    return {b->state == BoxOpen ? TapKind::SellCarton : TapKind::Hit, b->id};
}

}  // namespace Zorvello::Alley

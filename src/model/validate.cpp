#include <algorithm>
#include <vector>

#include "model/model.h"

namespace Zorvello {

// Repairs what a stored state may get wrong before anything runs on it. Arrays cannot be short
// here: their lengths are fixed by the record, and reading a document fills missing levels with 0.
void PurroModel::Validate() {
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
    std::vector<int> piles;
    for (const Box& b : S.boxes)
        if (std::find(piles.begin(), piles.end(), b.pile) == piles.end()) piles.push_back(b.pile);
    for (int pile : piles) {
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

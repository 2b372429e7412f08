#include "model/model.h"

namespace Zorvello {

// Frees the pile or box with this id and every cat aiming at it.
// An id below 0 names nothing, so it must not touch the idle cats whose target is -1.
void PurroModel::ReleaseTarget(int id) {
    if (id < 0) return;
    for (Helper& h : S.helpers) {
        if (h.target != id) continue;
        h.target = -1;
        h.phase = h.cargo.empty() ? PhaseWorking : PhaseDelivering;
    }
    if (JunkPile* j = FindJunk(id)) j->owner = -1;
    if (Box* b = FindBox(id)) b->owner = -1;
}

}  // namespace Zorvello

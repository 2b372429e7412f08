#include "model/model.h"

namespace Zorvello {

// Scales walking and every pause of the cats, and the rivals' stalking.
float PurroModel::Speed() const {
    float speed = 1.0f + 0.1f * static_cast<float>(S.upgrades[0]);
    return S.time < S.speedUntil ? speed * 1.5f : speed;
}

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

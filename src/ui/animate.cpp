// Once per frame: the sheet's slide in, the wheel disc's spin and the open menu's toast.

#include <algorithm>

#include "game/purro_game.h"

namespace Zorvello {

void PurroGame::AnimateUi() {
    if (!Model) return;
    const GameState& s = Model->S;
    const bool still = s.reducedMotion;

    if (sheet && sheet->active) {
        const double since = realTime - sheetShownAt;
        const float t = still ? 1 : std::clamp(static_cast<float>(since / 0.18), 0.0f, 1.0f);
        // The rise eases out from 35 % of the screen below; whatever offset is left in the first
        // half second (the rise's last fraction of a unit, or a drag's) is pulled back.
        if (t < 1 || (sheet->position.y != 0 && since < 0.5)) {
            const float rest = 1 - t;
            sheet->position = {0, 0.35f * kit.Height() * rest * rest * rest};
        }
    }

    if (Node* disc = wheelDisc.Get()) {
        const float a = static_cast<float>((s.time - wheelStart) * 0.5);  // a spin lasts 2 s
        const float p = still ? 0 : 1 - std::clamp(a, 0.0f, 1.0f);
        const float e = std::clamp(1 - p * p * p, 0.0f, 1.0f);
        disc->rotation = wheelFrom + (wheelTo - wheelFrom) * e;
    }

    if (away) away->Animate(realTime, still);

    if (Node* text = toast.Get()) {
        if (Node* box = text->Parent()) box->active = s.time < toastUntil;
    }
}

}  // namespace Zorvello

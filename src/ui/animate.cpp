// Once per frame: the sheet's slide in, then each menu's own motion (the wheel's spin).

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

    if (away) away->Animate(realTime, still);

    for (auto& [name, m] : menus_) m->Animate();
}

}  // namespace Zorvello

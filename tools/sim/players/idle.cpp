#include "players/idle.h"

namespace Zorvello::sim {

namespace {
constexpr double TapEvery = 0.25;
}  // namespace

double IdlePlayer::Act(PurroModel& m) {
    const double now = m.S.time;
    bool arrived = false;
    if (double away = visits_.Away(now, arrived); away > 0) return away;
    if (now < nextTap_) return 0;
    nextTap_ = now + TapEvery;
    // One tap a turn: the first junk pile, else the first open carton.
    if (!m.S.junk.empty()) {
        const JunkPile& pile = m.S.junk[0];
        m.SellJunk(pile.id, pile.units);
        return 0;
    }
    for (const Box& b : m.S.boxes) {
        if (b.state == BoxOpen) {
            m.SellCarton(b.id);
            break;
        }
    }
    return 0;
}

}  // namespace Zorvello::sim

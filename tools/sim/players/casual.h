#pragma once

#include "players/player.h"
#include "players/visits.h"

namespace Zorvello::sim {

// Looks at the game for a minute every half hour: taps rivals away, spins the wheel when it is
// free, buys what pays back soonest and moves market as soon as the market menu allows it.
class CasualPlayer final : public Player {
public:
    static constexpr double Every = 1800;
    static constexpr double Look = 60;

    double Act(PurroModel& model) override;

private:
    void Shop(PurroModel& model);
    double Income(const PurroModel& model) const;

    Visits visits_{Every, Look};
    bool started_ = false;
    double nextTap_ = 0;
    double nextShop_ = 0;
    // Income is judged over the span since the previous visit began (or the market opened).
    double markTime_ = 0, markSold_ = 0;
    double lastTime_ = 0, lastSold_ = 0;
};

}  // namespace Zorvello::sim

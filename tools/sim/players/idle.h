#pragma once

#include "players/player.h"
#include "players/visits.h"

namespace Zorvello::sim {

// Opens the game once a day for a minute and collects: taps the junk and the open cartons lying
// in the alley to sell them. It buys nothing.
class IdlePlayer final : public Player {
public:
    static constexpr double Every = 86400;
    static constexpr double Look = 60;

    double Act(PurroModel& model) override;

private:
    Visits visits_{Every, Look};
    double nextTap_ = 0;
};

}  // namespace Zorvello::sim

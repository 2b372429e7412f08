#pragma once

#include "model/model.h"

namespace Zorvello {

// A simple, deterministic player that exercises every system between ticks: it taps the can,
// boxes and rivals, spins the wheel, buys the cheapest thing it can afford and moves market
// once the goal is reached.
class AutoPlayer {
public:
    void Act(PurroModel& model);

private:
    void Tap(PurroModel& model);
    void Shop(PurroModel& model);
    bool BuyCheapest(PurroModel& model);

    double nextTap_ = 0;
    double nextShop_ = 0;
};

}  // namespace Zorvello

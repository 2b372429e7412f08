#pragma once

// Figures the page and the charts both show: what a run's absences add up to, and a length of
// time as it reads.

#include <string>

#include "report/record.h"

namespace Zorvello::sim {

// Seconds of the catch-ups' time: some cat out, every cat hidden, and the rest, jumped over
// with nothing to do (or left alone past the catch-up's 30 days); with the fish they earned.
struct AwayTime {
    double away = 0, out = 0, hidden = 0, rest = 0;
    double fish = 0;
};
AwayTime TimeAway(const RunRecord& run);

// "1 min" under an hour, "2,5 h" from an hour up.
std::string Lasting(double seconds);

}  // namespace Zorvello::sim

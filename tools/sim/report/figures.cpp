/*
 * Adds up the catch-up reports of a run and puts seconds into words.
 */
#include "report/figures.h"

#include <algorithm>
#include <cmath>

#include "presentation/format.h"

namespace Zorvello::sim {

AwayTime TimeAway(const RunRecord& run) {
    AwayTime t;
    for (const Absence& a : run.absences) {
        const CatchUpReport& r = a.report;
        t.away += r.away;
        t.out += r.worked;
        t.hidden += r.hidden;
        // Clamped for each absence, so one whose parts exceed its time does not reduce another's
        // rest.
        t.rest += std::max(0.0, r.away - r.worked - r.hidden);
        t.fish += r.fish;
    }
    return t;
}

std::string Lasting(double seconds) {
    if (seconds < 3600) {
        long minutes = std::lround(seconds / 60);
        // Any time above 0 reads as at least 1 min, even 20 s, which rounds to 0.
        return std::to_string(seconds > 0 ? std::max(1L, minutes) : 0L) + " min";
    }
    return Format::Dec(seconds / 3600, "0.#") + " h";
}

}  // namespace Zorvello::sim

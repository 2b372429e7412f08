/*
 * Puts a game and a catch-up into words for the simulator's output, one as a returned line and the
 * other printed straight to standard output.
 */
#include "summary.h"

#include <cstdio>

#include "replay/replay.h"

namespace Zorvello::sim {

// The game prints the same line after a replay, so the line is the replay library's.
std::string Summary(const GameState& s) { return Replay::Summary(s); }


void PrintCatchUpReport(const CatchUpReport& r) {
    // The casts make the counts match %lld whatever integer type the report uses.
    std::printf("away %.0f s, simulated %.0f s: fish %.0f, items sold %lld, boxes broken %lld, "
                "new in the album %zu\n",
                r.away, r.simulated, r.fish, static_cast<long long>(r.itemsSold),
                static_cast<long long>(r.boxesBroken), r.newAlbum.size());
    std::printf("away: cats out %.0f s (%.0f s of it extrapolated)", r.worked, r.extrapolated);
    if (r.Stopped()) std::printf(", all hidden from %.0f s", r.hiddenFrom);
    std::printf(", rivals at the end %d", r.rivalsAtEnd);
    // A negative time means the truce did not run out; zero is a real moment, the very start of
    // the absence, so it is printed. The guard below works the same way.
    if (r.truceEnded >= 0) std::printf(", truce ran out at %.0f s", r.truceEnded);
    if (r.guardEnded >= 0) std::printf(", guard ran out at %.0f s", r.guardEnded);
    std::printf("\n");
}

}  // namespace Zorvello::sim

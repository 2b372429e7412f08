#pragma once

// What a catch-up did while the player was away, gathered as it runs; reading it changes nothing.

#include <cstdint>
#include <string>
#include <vector>

namespace Zorvello {

struct CatchUpReport {
    double away = 0;       // the time away asked for, in seconds
    double simulated = 0;  // the part of it the catch-up ran (at most 30 days)
    double fish = 0;       // fish earned, extrapolated earnings included
    std::int64_t itemsSold = 0;  // junk units and cartons sold (not those of an extrapolation)
    std::int64_t boxesBroken = 0;
    std::vector<std::string> newAlbum;  // items found for the first time, in order
    double worked = 0;       // seconds during which some cat was out and about
    double hidden = 0;       // seconds during which every cat hid; the rest had nothing to do
    double extrapolated = 0;  // seconds of protected work earned at the measured rate, not run
    // Seconds into the absence from which every cat stayed hidden to the end; -1 when some cat
    // was out at the end.
    double hiddenFrom = -1;
    int rivalsAtEnd = 0;  // rivals still in the alley at the end
    // Seconds into the absence at which a running truce or guard ran out; -1 when none did.
    double truceEnded = -1;
    double guardEnded = -1;

    // Whether the cats stopped working before the player came back.
    bool Stopped() const { return hiddenFrom >= 0; }
};

}  // namespace Zorvello

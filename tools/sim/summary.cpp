#include "summary.h"

#include <cstdio>

namespace Zorvello::sim {

std::string Summary(const GameState& s) {
    char line[256];
    std::snprintf(
        line, sizeof line,
        "time %.1f s  fish %.0f  sold %.0f  market %d  cats %zu  boxes %zu  junk %zu  album %zu",
        s.time, s.fish, s.sold, s.market, s.helpers.size(), s.boxes.size(), s.junk.size(),
        s.album.size());
    return line;
}

}  // namespace Zorvello::sim

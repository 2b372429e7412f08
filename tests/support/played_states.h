#pragma once

// The alleys a real player has: the states the built-in player reaches after 1, 6 and 24 hours
// (`purro-sim --autoplay --ticks K --save F`, K = 36000, 216000, 864000), kept as save documents
// in tests/support/states/, and the three ways the tick and catch-up benchmarks and the golden
// test send them away for a while. Used with PURRO_STATES_DIR naming that folder.

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "model/model.h"
#include "model/save_document.h"

namespace Zorvello::testing {

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `name` is "alley-1h", "alley-6h" or "alley-24h".
inline GameState PlayedState(const std::string& dir, std::string_view name) {
    std::string path = dir + "/" + std::string(name) + ".json";
    ParsedSave parsed = ParseSaveDocument(ReadText(path));
    if (!parsed.state) throw std::runtime_error(path + ": " + parsed.error + parsed.refused);
    return std::move(*parsed.state);
}

// How the player left: as the game was saved; with the rivals gone for good, so that no cat
// ever hides, the alley never rests and a long absence runs into the pass limit; or with a truce
// running, whose income the catch-up extrapolates.
enum class Away { AsSaved, NoRivals, Truce };

inline void LeaveAlley(PurroModel& m, Away how) {
    if (how == Away::NoRivals) {
        m.S.rivals.clear();
        m.S.nextRival = 1e300;
    } else if (how == Away::Truce) {
        m.AddTruce(3600);
    }
}

// FNV-1a over the save document: equal digests mean, for all practical purposes, equal games.
inline std::uint64_t Digest(const GameState& s) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : SaveDocument(s)) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace Zorvello::testing

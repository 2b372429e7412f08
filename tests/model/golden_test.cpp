// The simulation's results pinned down: digests of the saved document after ticks and catch-ups,
// from a new game, the mid-game bench alley and the alleys of a real player (1, 6 and 24 hours of
// the built-in player). A change that is meant to leave every rule alone, such as making the tick
// faster, must leave every digest alone; a change of a rule moves them, and then the new values are
// taken from this test's failure messages once the change is known to be right.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "autoplay.h"
#include "support/mid_game.h"
#include "support/played_states.h"

using namespace Zorvello;
using namespace Zorvello::testing;

namespace {

const ContentCatalog& Catalog() {
    static const ContentCatalog catalog = ShippedCatalog(PURRO_CATALOG_FILE);
    return catalog;
}

// Where a case starts: "new", "mid" or the name of a played state.
PurroModel Start(const std::string& from) {
    if (from == "new") return PurroModel(Catalog());
    if (from == "mid") return MidGameAlley(Catalog());
    return PurroModel(Catalog(), PlayedState(PURRO_STATES_DIR, from));
}

struct Case {
    const char* name;
    const char* from;
    int played;   // ticks with the built-in player before leaving, 0 for none
    double away;  // seconds of catch-up, 0 for none
    Away how;
    int ticks;   // plain ticks after coming back
    bool heavy;  // takes minutes under the sanitizers, which have nothing more to find in it
    std::uint64_t digest;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif

std::string Hex(std::uint64_t v) {
    char text[24];
    std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(v));
    return text;
}

class Golden : public ::testing::TestWithParam<Case> {};

TEST_P(Golden, SavedDocumentIsUnchanged) {
    const Case& c = GetParam();
    if (Sanitized && c.heavy) GTEST_SKIP() << "a long run; the plain build checks it";
    PurroModel m = Start(c.from);
    // The shipped states are documents the game wrote: nothing in them needs a repair.
    EXPECT_TRUE(m.Repairs.empty());
    AutoPlayer player;
    for (int t = 0; t < c.played; ++t) {
        player.Act(m);
        m.Tick(0.1f);
    }
    if (c.away > 0) {
        LeaveAlley(m, c.how);
        m.CatchUp(c.away);
    }
    for (int t = 0; t < c.ticks; ++t) m.Tick(0.1f);
    EXPECT_EQ(Hex(Digest(m.S)), Hex(c.digest));
}

constexpr double Day = 86400;
constexpr bool Heavy = true;

// Between them these reach every path the tick and the catch-up have: the jumps over rest, the
// extrapolated truce and the pass limit (a new game's 60,000 passes are cheap).
INSTANTIATE_TEST_SUITE_P(
    Runs, Golden,
    ::testing::Values(
        Case{"NewGamePlayed", "new", 6000, 0, Away::AsSaved, 0, !Heavy, 0xcaf71ab3cd7fe6aaull},
        Case{"NewGameTicks", "new", 0, 0, Away::AsSaved, 3000, !Heavy, 0x0897ce6259266fcbull},
        Case{"NewGameAway", "new", 3000, 30 * Day, Away::AsSaved, 300, !Heavy,
             0xd1e8edc7dfd9e6bdull},
        Case{"NewGameAwayWithoutRivals", "new", 1000, 30 * Day, Away::NoRivals, 300, !Heavy,
             0xb06e1d72ac8439a6ull},
        Case{"NewGameAwayInATruce", "new", 3000, 30 * Day, Away::Truce, 300, !Heavy,
             0x3ecfad0f9a894884ull},
        Case{"MidGameTicks", "mid", 0, 0, Away::AsSaved, 1500, !Heavy, 0x57ce4f5c0638e20bull},
        Case{"OneHourTicks", "alley-1h", 0, 0, Away::AsSaved, 1000, !Heavy, 0x9092b7dfd16534a8ull},
        Case{"OneHourPlayed", "alley-1h", 1000, 0, Away::AsSaved, 0, !Heavy, 0x5fe6eb525a19a415ull},
        Case{"OneHourAway", "alley-1h", 0, 30 * Day, Away::AsSaved, 300, !Heavy,
             0x7713174f1d3ff028ull},
        Case{"OneHourAwayWithoutRivals", "alley-1h", 0, 600, Away::NoRivals, 300, Heavy,
             0x85ddd83c24680078ull},
        Case{"OneHourAwayInATruce", "alley-1h", 0, 30 * Day, Away::Truce, 300, Heavy,
             0xa6740d672801789cull},
        Case{"SixHoursTicks", "alley-6h", 0, 0, Away::AsSaved, 300, !Heavy, 0xd3f753af1bf28b98ull},
        Case{"SixHoursPlayed", "alley-6h", 2000, 0, Away::AsSaved, 0, Heavy, 0x44d98829bbf81563ull},
        Case{"SixHoursAway", "alley-6h", 0, 30 * Day, Away::AsSaved, 300, Heavy,
             0x9a6a308f8229ac38ull},
        Case{"SixHoursAwayWithoutRivals", "alley-6h", 0, 600, Away::NoRivals, 300, Heavy,
             0x8d222e2f421f7d3dull},
        Case{"SixHoursAwayInATruce", "alley-6h", 0, 30 * Day, Away::Truce, 300, Heavy,
             0x5475ca4f22c7980dull},
        Case{"DayTicks", "alley-24h", 0, 0, Away::AsSaved, 300, !Heavy, 0x6d7da4a313e2cb9dull},
        Case{"DayPlayed", "alley-24h", 2000, 0, Away::AsSaved, 0, Heavy, 0x2b9eb278b77cba04ull},
        Case{"DayAway", "alley-24h", 0, 30 * Day, Away::AsSaved, 300, Heavy, 0x6db3e2bdca70699full},
        Case{"DayAwayWithoutRivals", "alley-24h", 0, 600, Away::NoRivals, 300, Heavy,
             0x1c76e004f0bb02e0ull},
        Case{"DayAwayInATruce", "alley-24h", 0, 30 * Day, Away::Truce, 300, Heavy,
             0xd9371657bd701338ull}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

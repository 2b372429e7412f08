/*
 * Turns command-line words into PlayOptions, checks them as a whole and then plays the run.
 * ReadPlayOption sees one argument at a time, so it judges only that argument; clashes between
 * options wait for CheckPlay, which needs all of them read first. RunPlay relies on both: it
 * chooses between a report, a run by hours and counted ticks without checking again.
 */
#include "report/play_options.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "players/player.h"
#include "report/report.h"

namespace Zorvello::sim {

namespace {

// The hours of a leap year, 8784. The bound also turns away the infinity that strtod accepts as a
// number.
constexpr double MostHours = 24 * 366;

std::string Known() {
    std::string names;
    for (std::string_view n : PlayerNames) names += (names.empty() ? "" : ", ") + std::string(n);
    return names;
}

// Appends each comma-separated name to o.players. For "greedy,idle" the comma is at 6, so the
// first name is characters 0 to 5 and the next search starts at 7. Names accepted before a bad one
// stay in the list, so the options are not to be used after false.
bool AddPlayers(const std::string& list, PlayOptions& o) {
    std::size_t from = 0;
    while (true) {
        std::size_t comma = list.find(',', from);
        std::string name = list.substr(from, comma == std::string::npos ? comma : comma - from);
        if (!MakePlayer(name)) {
            std::cerr << "purro-sim: no player '" << name << "' (there are " << Known() << ")\n";
            return false;
        }
        // The list gathers names over all the options, so --player greedy followed by --autoplay
        // counts as a repeat too.
        if (std::find(o.players.begin(), o.players.end(), name) != o.players.end()) {
            std::cerr << "purro-sim: player '" << name << "' is named twice\n";
            return false;
        }
        o.players.push_back(name);
        if (comma == std::string::npos) return true;
        from = comma + 1;
    }
}

}  // namespace

PlayOption ReadPlayOption(int argc, char** argv, int& i, PlayOptions& o) {
    std::string arg = argv[i];
    // An option that lacks its value matches none of the branches below and comes back as NotMine,
    // leaving the caller to deal with it.
    bool hasValue = i + 1 < argc;
    if (arg == "--autoplay") {
        // The old name of --player greedy.
        return AddPlayers("greedy", o) ? PlayOption::Taken : PlayOption::Bad;
    }
    if (arg == "--player" && hasValue)
        return AddPlayers(argv[++i], o) ? PlayOption::Taken : PlayOption::Bad;
    if (arg == "--hours" && hasValue) {
        const char* text = argv[++i];
        char* end = nullptr;
        double v = std::strtod(text, &end);
        // No digits at all, or text left over as in "5h", is refused. Writing !(v > 0) rather than
        // v <= 0 also catches NaN, for which every comparison is false.
        if (end == text || *end != '\0' || !(v > 0) || v > MostHours) {
            std::cerr << "purro-sim: --hours takes hours above 0 and at most " << MostHours
                      << ", not '" << text << "'\n";
            return PlayOption::Bad;
        }
        o.hours = v;
        return PlayOption::Taken;
    }
    if (arg == "--report" && hasValue) {
        o.reportDir = argv[++i];
        if (o.reportDir.empty()) {
            std::cerr << "purro-sim: --report takes a folder\n";
            return PlayOption::Bad;
        }
        return PlayOption::Taken;
    }
    return PlayOption::NotMine;
}

const char* PlayUsage() {
    return "  --player NAME      let a player act between ticks: greedy (buys the cheapest thing\n"
           "                     every second), casual (a minute every half hour) or idle (a\n"
           "                     minute a day); several, comma-separated, with --report\n"
           "  --autoplay         the same as --player greedy\n"
           "  --hours H          play H hours of game time (instead of --ticks); casual and idle\n"
           "                     leave the game between visits, so they play by the hours only\n"
           "  --report DIR       write a pace report of the players' --hours into DIR: charts,\n"
           "                     their numbers as CSV and report.html\n";
}

bool CheckPlay(const PlayOptions& o, bool ticks, bool saves) {
    auto bad = [](const char* why) {
        std::cerr << "purro-sim: " << why << "\n";
        return false;
    };
    // Hours that were read are above 0 and the default is -1, so the sign alone tells whether
    // --hours was given.
    if (ticks && o.hours >= 0) return bad("give --ticks or --hours, not both");
    if (!o.reportDir.empty()) {
        if (o.players.empty()) return bad("--report needs --player");
        if (o.hours < 0) return bad("--report needs --hours");
        if (saves) return bad("--report plays a game per player: it takes no --save or --data-dir");
        return true;
    }
    if (o.players.size() > 1) return bad("several players play side by side only in a --report");
    // Exactly one player or none is left at this point, so looking at the first name is enough.
    if (o.hours < 0 && !o.players.empty() && o.players[0] != "greedy")
        return bad("casual and idle leave the game between visits: give their run in --hours");
    return true;
}

std::optional<int> RunPlay(const PlayOptions& o, PurroModel& m, long long ticks, float dt,
                           const std::string& start) {
    if (!o.reportDir.empty())
        return WriteReport({o.reportDir, o.players, o.hours, dt, start}, m);
    std::unique_ptr<Player> player = o.players.empty() ? nullptr : MakePlayer(o.players[0]);
    if (o.hours >= 0) {
        Play(m, player.get(), o.hours * 3600, dt, nullptr);
        return std::nullopt;
    }
    // Counted ticks: only the greedy player, which never leaves, plays by them.
    for (long long t = 0; t < ticks; ++t) {
        // The player acts before the tick, so its purchases already count in that tick.
        if (player) player->Act(m);
        m.Tick(dt);
    }
    return std::nullopt;
}

}  // namespace Zorvello::sim

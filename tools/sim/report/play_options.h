#pragma once

// The simulator's options for who plays and for how long, and the pace report: read from the
// command line here so that the simulator's main stays a list of options.

#include <optional>
#include <string>
#include <vector>

#include "model/model.h"

namespace Zorvello::sim {

struct PlayOptions {
    std::vector<std::string> players;
    double hours = -1;  // below 0: not given
    std::string reportDir;
};

enum class PlayOption { NotMine, Taken, Bad };

// Reads argv[i] when it is one of --player, --autoplay, --hours or --report, moving i past its
// value. Bad means a message is printed and the program should exit with 2.
PlayOption ReadPlayOption(int argc, char** argv, int& i, PlayOptions& options);

// The usage lines of these options.
const char* PlayUsage();

// Checks these options against the others (`ticks` given, a game to save); prints what is
// wrong and returns false.
bool CheckPlay(const PlayOptions& options, bool ticks, bool saves);

// Plays as asked: `ticks` ticks, with the greedy player or none, or the hours with any player.
// A report is the whole run: its exit code is returned. Otherwise nothing is returned and the
// caller prints and saves the game as usual. `start` says for the report how the game began.
std::optional<int> RunPlay(const PlayOptions& options, PurroModel& model, long long ticks,
                           float dt, const std::string& start);

}  // namespace Zorvello::sim

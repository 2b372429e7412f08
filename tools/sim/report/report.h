#pragma once

// A pace report: each player plays the same game for the same hours, and a folder receives the
// charts, the tables behind them and a page that shows them.

#include <string>
#include <vector>

#include "model/model.h"

namespace Zorvello::sim {

struct ReportRequest {
    std::string dir;
    std::vector<std::string> players;
    double hours = 0;
    float dt = 0.1f;
    std::string start;  // how the game began, for the page: "a new game", a file's name...
};

// Plays every player from its own copy of `game` and writes the report; prints one summary line
// per player on standard output. Returns the process's exit code: 0, or 1 with a message on
// standard error when the folder or a file cannot be written.
int WriteReport(const ReportRequest& request, const PurroModel& game);

}  // namespace Zorvello::sim

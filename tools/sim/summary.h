#pragma once

#include <string>

#include "model/catchup_report.h"
#include "model/state.h"

namespace Zorvello::sim {

// The simulator's one-line summary of a game, without the line break.
std::string Summary(const GameState& state);

// What a catch-up did, on lines of their own beginning with "away".
void PrintCatchUpReport(const CatchUpReport& report);

}  // namespace Zorvello::sim

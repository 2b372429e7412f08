#pragma once

#include <string>

#include "model/state.h"

namespace Zorvello::sim {

// The simulator's one-line summary of a game, without the line break.
std::string Summary(const GameState& state);

}  // namespace Zorvello::sim

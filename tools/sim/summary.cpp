#include "summary.h"

#include "replay/replay.h"

namespace Zorvello::sim {

// The game prints the same line after a replay, so the line is the replay library's.
std::string Summary(const GameState& s) { return Replay::Summary(s); }

}  // namespace Zorvello::sim

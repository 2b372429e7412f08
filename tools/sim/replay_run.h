#pragma once

// The simulator's replays: reading a replay file and running it, with what went wrong printed to
// the error stream.

#include <optional>
#include <string>

#include "model/model.h"
#include "replay/replay.h"

namespace Zorvello::sim {

// The script in the file, or none after printing every line that does not parse.
std::optional<Replay::Script> ReadReplay(const std::string& path);

// Runs the script over the model; false after printing how the run left the recording.
bool RunReplay(const Replay::Script& script, const std::string& path, PurroModel& model);

}  // namespace Zorvello::sim

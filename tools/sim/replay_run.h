#pragma once

// The simulator's replays: opening a replay file and running it, with what went wrong printed to
// the error stream.

#include <memory>
#include <string>

#include "model/model.h"
#include "replay/replay.h"

namespace Zorvello::sim {

// The file open for its run, or none after printing every line that does not parse.
std::unique_ptr<Replay::File> OpenReplay(const std::string& path);

// Runs the replay over the model; false after printing how the run left the recording.
bool RunReplay(Replay::Reader& replay, const std::string& path, PurroModel& model);

}  // namespace Zorvello::sim

/*
 * Puts the program's name and the replay's path before each problem found in opening or running a
 * replay, leaving the caller just a null pointer or false to turn into an exit status.
 */
#include "replay_run.h"

#include <iostream>

namespace Zorvello::sim {

std::unique_ptr<Replay::File> OpenReplay(const std::string& path) {
    auto file = std::make_unique<Replay::File>(path);
    for (const std::string& error : file->Errors())
        std::cerr << "purro-sim: " << path << ": " << error << "\n";
    if (!file->Errors().empty()) return nullptr;
    return file;
}

bool RunReplay(Replay::Reader& replay, const std::string& path, PurroModel& model) {
    const Replay::RunResult result = Replay::RunToEnd(replay, model);
    for (const std::string& line : Replay::Describe(result))
        std::cerr << "purro-sim: " << path << ": " << line << "\n";
    return result.Ok();
}

}  // namespace Zorvello::sim

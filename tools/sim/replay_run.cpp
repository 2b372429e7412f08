/*
 * Parses replay files and plays their scripts on a model, putting the program's name and the
 * file's path before each problem it prints.
 */
#include "replay_run.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>

namespace Zorvello::sim {

std::optional<Replay::Script> ReadReplay(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << "purro-sim: " << path << ": cannot read: " << std::strerror(errno) << "\n";
        return std::nullopt;
    }
    Replay::ParseResult parsed = Replay::Parse(in);
    // Errors are printed whether or not the parse gave a script.
    for (const std::string& error : parsed.errors)
        std::cerr << "purro-sim: " << path << ": " << error << "\n";
    return std::move(parsed.script);
}

bool RunReplay(const Replay::Script& script, const std::string& path, PurroModel& model) {
    const Replay::RunResult result = Replay::RunScript(script, model);
    for (const std::string& line : Replay::Describe(result, script))
        std::cerr << "purro-sim: " << path << ": " << line << "\n";
    // The description is printed for a good run too, if it has lines.
    return result.Ok();
}

}  // namespace Zorvello::sim

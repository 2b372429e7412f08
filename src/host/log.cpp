/*
 * Sends each line to SDL's log and then to the sink, if one is set; the public logging functions
 * differ only in the level they pass on.
 */
#include "host/log.h"

#include <SDL.h>

#include <string>
#include <utility>

namespace Zorvello::Host {
namespace {

LogSink& Sink() {
    static LogSink sink;
    return sink;
}

void Write(LogLevel level, std::string_view line) {
    // Indexed by the value of LogLevel, so the order here must match the enum.
    static const SDL_LogPriority priorities[] = {SDL_LOG_PRIORITY_INFO, SDL_LOG_PRIORITY_WARN,
                                                 SDL_LOG_PRIORITY_ERROR};
    // SDL needs a terminated string, which a string_view does not promise; the %s below keeps
    // percent signs in the line from acting as formats.
    const std::string text(line);
    SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priorities[static_cast<int>(level)], "%s",
                   text.c_str());
    if (Sink()) Sink()(level, line);
}

}  // namespace

void LogInfo(std::string_view line) {
    Write(LogLevel::Info, line);
}
void LogWarning(std::string_view line) {
    Write(LogLevel::Warning, line);
}
void LogError(std::string_view line) {
    Write(LogLevel::Error, line);
}
void SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

}  // namespace Zorvello::Host

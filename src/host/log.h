// The app's log: information, warning and error lines. They go to SDL's log output (stderr on
// desktop, logcat on Android); tests can also capture them through a sink.
#pragma once

#include <functional>
#include <string_view>

namespace Zorvello::Host {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);

// Receives every line in addition to the normal output; an empty function removes the sink.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);

}  // namespace Zorvello::Host

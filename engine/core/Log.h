// The debug log: info and error lines, delivered to every registered sink.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

using LogSink = std::function<void(LogLevel level, std::string_view line)>;

// Sinks are called in the order they were added, on the calling thread.
int addLogSink(LogSink sink);
void removeLogSink(int sinkId);

void logInfo(std::string_view line);
void logError(std::string_view line);

// Concatenates anything that streams: cat("Currlevelindex", 3) is "Currlevelindex3".
template <typename... Args> std::string cat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

} // namespace engine

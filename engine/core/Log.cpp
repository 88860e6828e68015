// The debug log's sink list.
#include "engine/core/Log.h"

#include <mutex>
#include <vector>

namespace engine {
namespace {

struct SinkEntry {
    int id;
    LogSink sink;
};

// The analytics worker may log from its own thread, so the list is guarded.
std::recursive_mutex& sinkMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> list;
    return list;
}
int nextSinkId = 1;

void deliver(LogLevel level, std::string_view line) {
    std::lock_guard lock(sinkMutex());
    for (const SinkEntry& entry : sinks())
        entry.sink(level, line);
}

} // namespace

int addLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    sinks().push_back({nextSinkId, std::move(sink)});
    return nextSinkId++;
}

void removeLogSink(int sinkId) {
    std::lock_guard lock(sinkMutex());
    std::erase_if(sinks(), [sinkId](const SinkEntry& e) { return e.id == sinkId; });
}

void logInfo(std::string_view line) {
    deliver(LogLevel::Info, line);
}
void logError(std::string_view line) {
    deliver(LogLevel::Error, line);
}

} // namespace engine

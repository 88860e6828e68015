// The desktop analytics stand-in: the events file and the threaded start-up check.
#include "engine/kits/DesktopAnalyticsService.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/UserFolders.h"

namespace engine {
namespace {

// UTC with milliseconds, so the lines of one session sort and read as times.
std::string utcTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[64]; // room for the widest ints the fields could hold: GCC checks that case
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(millis));
    return text;
}

// The stand-in's only dependency is a file it can append to.
DependencyStatus checkEventsFile(const std::filesystem::path& file) {
    if (file.empty()) return DependencyStatus::Missing;
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    return out ? DependencyStatus::Available : DependencyStatus::Missing;
}

} // namespace

DesktopAnalyticsService::DesktopAnalyticsService(std::filesystem::path eventsFile)
    : fixedFile(std::move(eventsFile)) {}

DesktopAnalyticsService::~DesktopAnalyticsService() {
    std::lock_guard lock(workerMutex);
    for (std::thread& t : workers)
        t.join();
}

std::filesystem::path DesktopAnalyticsService::eventsFilePath() const {
    if (!fixedFile.empty()) return fixedFile;
    const std::filesystem::path dir = userDataDir();
    return dir.empty() ? std::filesystem::path() : dir / kEventsFileName;
}

void DesktopAnalyticsService::runCheck(DependencyCallback done,
                                       std::optional<DependencyStatus> forced) {
    // The path is read here: the data folder override is main-thread state.
    std::filesystem::path file = eventsFilePath();
    std::lock_guard lock(workerMutex);
    workers.emplace_back([done = std::move(done), forced, file = std::move(file)]() mutable {
        const DependencyStatus found = checkEventsFile(file);
        finishCheck(std::move(done), forced.value_or(found));
    });
}

void DesktopAnalyticsService::storeEvent(std::string_view name) {
    const std::filesystem::path file = eventsFilePath();
    if (file.empty()) {
        logError(cat("analytics: no user data folder; the event \"", name, "\" is not written"));
        return;
    }
    nlohmann::ordered_json line;
    line["time"] = utcTimestamp();
    line["name"] = std::string(name);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    // One write of the whole line: a reader never sees half an event.
    if (out)
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    out.flush();
    if (!out)
        logError(
            cat("analytics: cannot write ", file.string(), ": the event \"", name, "\" is lost"));
}

} // namespace engine

// Rotating the game's log files by renames, oldest first, so no run's log is overwritten.
#include "engine/platform/LogFiles.h"

#include <string>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path runLog(const std::filesystem::path& folder, int age) {
    return folder /
           (age == 0 ? std::string("robocity.log") : "robocity." + std::to_string(age) + ".log");
}

} // namespace

std::filesystem::path rotateLogFiles(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder, error)) return {};
    std::filesystem::remove(runLog(folder, kKeptLogRuns), error);
    for (int age = kKeptLogRuns - 1; age >= 0; --age) {
        if (std::filesystem::exists(runLog(folder, age), error))
            std::filesystem::rename(runLog(folder, age), runLog(folder, age + 1), error);
    }
    return runLog(folder, 0);
}

} // namespace engine

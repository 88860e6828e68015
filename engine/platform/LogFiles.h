// The game's own log files in the user's state folder: one per run, the last few runs kept.
#pragma once

#include <filesystem>

namespace engine {

// Runs kept beside the current one: robocity.log is this run's, robocity.1.log the run before, up
// to robocity.3.log.
constexpr int kKeptLogRuns = 3;

// Moves each kept log one place back (the oldest is removed) and returns the path for this run's
// log, robocity.log in `folder`, which it creates. Empty when the folder cannot be made.
std::filesystem::path rotateLogFiles(const std::filesystem::path& folder);

} // namespace engine

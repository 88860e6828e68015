// Runs the game as its command line would, from a folder of its own, for the windowed tests.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"

namespace testsupport {

// Runs runApp on `args` (the program's name first) from `work`, made afresh, where a scenario's
// screenshots land, as a player's would; the working folder is the old one again afterwards.
// Returns the exit status.
inline int runAppIn(const std::filesystem::path& work, std::vector<std::string> args) {
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(work);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    const int status = runApp(static_cast<int>(argv.size()), argv.data());
    std::filesystem::current_path(previous);
    return status;
}

} // namespace testsupport

// The robocity command line: its options and their values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
    bool isHeadless = false;
    bool showHelp = false;
    std::vector<std::string> scenarioFiles; // in the order given
    std::string dataDir;                    // empty: a temporary one per scenario
    std::string logFile;                    // empty: the log goes nowhere
    uint64_t seed = 1;
    std::string contentDir;
};

struct CommandLineParse {
    std::optional<AppOptions> options;
    std::string error; // one line, when options is empty
};

// `args` excludes the program name.
CommandLineParse parseCommandLine(std::span<const std::string> args,
                                  const std::string& defaultContentDir);
std::string helpText();

} // namespace app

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
    bool showVersion = false;
    std::vector<std::string> scenarioFiles; // in the order given
    std::string dataDir;                    // empty: a temporary one per scenario
    std::string logFile;                    // empty: the log goes nowhere
    uint64_t seed = 1;
    std::string contentDir;
    // The window's, with or without scenarios.
    bool isEs = false; // --gles: an OpenGL ES 3.0 context, as on phones
    // --mobile: the phone's profile: GLES, platform android, touch only, a phone-sized window.
    bool isMobile = false;
    bool isMuted = false;
    bool isFullscreen = false; // or the settings file's fullscreen
    std::string settingsFile;  // empty: the player's own settings file
    int windowWidth = 1280;    // screen points
    int windowHeight = 720;
    bool isSizeGiven = false; // --size; else the profile's or the settings file's size
};

struct CommandLineParse {
    std::optional<AppOptions> options;
    std::string error; // one line, when options is empty
};

// `args` excludes the program name.
CommandLineParse parseCommandLine(std::span<const std::string> args,
                                  const std::string& defaultContentDir);
std::string helpText();
// "robocity 1.2.3", the line --version prints.
std::string versionText();

} // namespace app
